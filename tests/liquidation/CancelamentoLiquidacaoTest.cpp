// The cancellation window: its button rule, the kinds of rows it lists, and the integral cancellation
// of a liquidation posted through the package (journal rows unprinted or stamped on a file-backed
// port) and of bank-return receipts, with every refusal undoing the whole cancellation.
#include "tests/liquidation/CancelamentoLiquidacaoTest.h"

namespace {

TEST_F(CancelamentoLiquidacao, ButtonRule)
{
    retorno();
    const struct
    {
        const char* caso;
        bool direito;
        bool fechado;
        bool retornoBancario;
        bool encontro;
        bool integral;
        bool parcial;
        bool detalhe;
    } casos[] = {
        {"open register, right", true, false, false, false, true, true, false},
        {"no right", false, false, false, false, false, false, false},
        {"closed register", true, true, false, false, false, false, false},
        {"offset (CD)", true, false, false, true, true, false, true},
        {"bank return", true, true, true, false, true, false, false},
        {"bank return, no right", false, false, true, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(u"UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = :D"_s, {{u"D"_s, c.direito ? 1 : 0}});
        exec(u"UPDATE KORVA_FIN.TRANSACAO_LIQUIDACAO SET ID_CAIXA_FECHAMENTO = :F"_s,
             {{u"F"_s, c.fechado ? QVariant(900) : QVariant()}});
        exec(u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET CODIGO_TIPO_BAIXA = :T WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s,
             {{u"T"_s, c.encontro ? 4 : 2}});
        abre(c.retornoBancario);
        ASSERT_FALSE(janela->Q_Transacao->IsEmpty());
        EXPECT_EQ(janela->B_Cancelar_Integral->isEnabled(), c.integral);
        EXPECT_EQ(janela->B_Cancelar_Parcial->isEnabled(), c.parcial);
        EXPECT_EQ(!janela->B_Detalhe->isHidden(), c.detalhe);
        EXPECT_EQ(janela->B_Reabertura->isEnabled(), c.direito);
        // A closed register is drawn in black, an open one in blue.
        if (!c.retornoBancario) {
            EXPECT_EQ(janela->grdMovimento->cellStyle(0, 0, false).foreground, c.fechado ? QColor(Qt::black) : QColor(Qt::blue));
        }
    }
}

// Transactions 78 (an offset receipt of payables, LTP) and 79 (behind a merchandise return settled in
// credit) are not listed; 80 (no account) shows only when no account is chosen or "Caixa Recebedor"
// is unticked; bank-return mode lists the receipts by title number with their totals.
TEST_F(CancelamentoLiquidacao, ListsTheKindsOfRowsWithBothExclusionsAndTotals)
{
    retorno();
    for (int id : {78, 79})
        transacao(id);
    transacao(80, QVariant());
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
         "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (211, 78, 1, 50, 50), (212, 79, 2, 40, 40), "
         "(213, 80, 1, 30, 25), (214, 80, 2, 20, 20)"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, ORIGEM_LANCAMENTO) "
         "VALUES (91, 1, 'LTP'), (92, 2, NULL)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_RECEBIMENTO_FATURA) "
         "VALUES (78, 1, 91), (77, 2, 92)"_s);
    exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, REGRA_FINANCEIRA_DEVOLUCAO) VALUES (31, 'C'), (32, 'D')"_s);
    exec(u"INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 31, 700), (2, 32, 700)"_s);
    exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (60, 700)"_s);
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 60)"_s);
    // 79 names the credit return of R2's order; 77 names the debit one, which does not exclude it.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (79, 3, 31), (77, 4, 32)"_s);

    abre();
    EXPECT_EQ(janela->edtConta->Value(), 100);
    EXPECT_EQ(janela->lblNomeConta->text(), u"Caixa Loja"_s);
    EXPECT_EQ(listados(), QStringList{u"77"_s});
    EXPECT_EQ(janela->Q_Transacao->FieldByName(u"QUANTIDADE"_s).AsInteger(), 2);
    EXPECT_EQ(janela->lblTotalLiquido->text(), u"810,00"_s);
    EXPECT_EQ(janela->lblTotalBruto->text(), u"810,00"_s);

    janela->edtConta->clear();
    janela->edtContaExit();
    EXPECT_EQ(janela->lblNomeConta->text(), u"Nenhum"_s);
    janela->b_executaClick();
    EXPECT_EQ(listados(), QStringList{u"80"_s});

    janela->CheckBoxCaixa->setChecked(false);
    janela->CheckBoxCaixaClick();
    EXPECT_TRUE(janela->edtConta->isHidden());
    janela->b_executaClick();
    EXPECT_EQ(listados(), (QStringList{u"77"_s, u"80"_s}));
    EXPECT_EQ(janela->lblTotalLiquido->text(), u"855,00"_s);
    EXPECT_EQ(janela->lblQuantidade->text(), u"4"_s);

    abre(true);
    EXPECT_FALSE(janela->CheckBoxCaixa->isChecked());
    EXPECT_EQ(listados(), (QStringList{u"R3"_s, u"R4"_s}));
    EXPECT_EQ(janela->grdMovimento->Columns(1).Caption(), u"Número do Título"_s);
    EXPECT_EQ(janela->lblTotalLiquido->text(), u"160,00"_s);
}

// Printing off: the titles are open again at their earlier values, the movement, credit, cheques and
// receipts are gone, the transaction leaves the list, and each title got its unprinted "-" row
// under the register's next document number.
TEST_F(CancelamentoLiquidacao, IntegralCancellationUndoesThePostingAndWritesTheMinusRows)
{
    const QVariantList antes1 = titulo(1);
    const QVariantList antes2 = titulo(2);
    posta();
    abre();
    cancela(u"77"_s);

    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Confirma o cancelamento?"_s});
    EXPECT_EQ(titulo(1), antes1);
    EXPECT_EQ(titulo(2), antes2);
    EXPECT_EQ(postado(), (QList<int>{0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL, LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA "
                   "WHERE TIPO = '-' ORDER BY ID_CAIXA_FINANCEIRA"_s),
              (QList<QVariantList>{{10, 510.0, u"-"_s, 0, linha(1, 510)}, {10, 300.0, u"-"_s, 0, linha(2, 300)}}));
    EXPECT_TRUE(listados().isEmpty());
}

// The register was closed after the list was read: the cancellation is refused when pressed and
// writes no "-" row into the closed register.
TEST_F(CancelamentoLiquidacao, ARegisterClosedSinceTheListWasReadRefusesTheCancellation)
{
    posta();
    const QList<int> postados = postado();
    abre();
    exec(u"UPDATE KORVA_FIN.TRANSACAO_LIQUIDACAO SET ID_CAIXA_FECHAMENTO = 1 WHERE ID_TRANSACAO_LIQUIDACAO = 77"_s);
    cancela(u"77"_s, 1);
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Problemas ao cancelar a liquidação.\rO caixa desta transação já foi fechado. Reabra o caixa para cancelar."_s);
    EXPECT_EQ(postado(), postados);
    EXPECT_FALSE(janela->B_Cancelar_Integral->isEnabled());
    // The partial cancellation makes no mirror of it either.
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    janela->B_Cancelar_ParcialClick();
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Problemas ao cancelar a liquidação.\rO caixa desta transação já foi fechado. Reabra o caixa para cancelar."_s);
    EXPECT_EQ(postado(), postados);
}

// Printing on: the closed-month check passes, the cancellation stores one "-" row per title and, once
// it is committed, the authentication dialog stamps them and the totals on the port. A port lost while
// the clerk stamps fails only the paper: the cancellation stands, the message says so, Esc leaves.
TEST_F(CancelamentoLiquidacao, PrintedCancellationStampsEachTitleAfterTheCommitAndALostPortFailsOnlyThePaper)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = 1"_s);
    posta();
    abre();
    EXPECT_TRUE(janela->autentica_documento_liquidacao);
    whenModal([this](QWidget* w) {
        auto* d = qobject_cast<TF_Liquidacao_Titulo_Autenticacao*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->IdTransacao(), 77);
        EXPECT_FALSE(db.InTransaction()) << "the clerk stamps with the cancellation committed";
        EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 0);
        d->B_Autenticar->click();
        d->B_Proximo->click();
        QSettings(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat).setValue(u"portas/LPT1"_s, pasta.filePath(u"sem/lpt1.prn"_s));
        d->B_Autenticar->click();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        EXPECT_TRUE(d->Abortado());
    });
    cancela(u"77"_s, 1);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Erro na comunicação com a impressora!\nA operação foi registrada; a autenticação não foi concluída."_s);
    const QByteArray bytes = impresso();
    EXPECT_TRUE(bytes.contains(linha(1, 510).toLatin1())) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains(linha(2, 300, 6).toLatin1()));
    EXPECT_EQ(rows(u"SELECT VALOR, LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE TIPO = '-' ORDER BY ID_CAIXA_FINANCEIRA"_s),
              (QList<QVariantList>{{510.0, linha(1, 510)}, {300.0, linha(2, 300, 6)}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 0);
    EXPECT_FALSE(listados().contains(u"77"_s));
}

// A closed accounting month, a reconciled statement of the movement and an identified undefined credit
// each stop the cancellation with their message; the posting and the journal stay as they were.
TEST_F(CancelamentoLiquidacao, RefusalsRollBackWithTheirMessages)
{
    posta();
    const struct
    {
        const char* caso;
        QString preparo;
        QStringList mensagens;
    } casos[] = {
        {"closed month", u"INSERT INTO KORVA_FIS.PERIODO_FECHADO (CODIGO_EMPRESA, MES) VALUES (1, TO_DATE('01/12/2026', 'DD/MM/YYYY'))"_s,
         {}},
        {"reconciled statement",
         u"BEGIN UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET CODIGO_HISTORICO_BANCARIO = 5; "
          "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, SITUACAO) "
          "VALUES (1, 10, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'C'); "
          "INSERT INTO KORVA_FIN.ITEM_EXTRATO_BANCARIO (ID_ITEM_EXTRATO_BANCARIO, ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, "
          "VALOR, DOCUMENTO) VALUES (1, 1, 5, 650, 'DOC-9'); END;"_s,
         {u"Existem Documento(s) lançado(s) em Extrato Bancário conciliado(s) na data 10/12/2026 para a conta 100.\r"
          "Desfaça a Conciliação do Extrato Bancário para continuar."_s,
          u"Problemas ao cancelar a liquidação.\rOperation aborted"_s}},
        {"identified credit",
         u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO) "
          "SELECT 1, ID_CREDITO_INDEFINIDO, (SELECT MIN(ID_RECEBIMENTO_TITULO) FROM KORVA_FIN.RECEBIMENTO_TITULO) "
          "FROM KORVA_FIN.CREDITO_INDEFINIDO"_s,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.StartTransaction();
        const QList<int> antes = postado();
        db.Execute(c.preparo);
        db.Commit();
        abre();
        const qsizetype vistas = dialogs->shownTexts().size();
        cancela(u"77"_s, c.mensagens.isEmpty() ? 1 : static_cast<int>(c.mensagens.size()));
        const QStringList mostradas = dialogs->shownTexts().mid(vistas + 1);
        if (c.mensagens.isEmpty()) {
            ASSERT_EQ(mostradas.size(), 1);
            EXPECT_TRUE(mostradas[0].startsWith(u"Problemas ao cancelar a liquidação.\r"_s)) << mostradas[0].toStdString();
            EXPECT_TRUE(mostradas[0].contains(QString::fromLatin1(c.caso).startsWith(u"closed"_s) ? u"fechad"_s : u"identificado"_s))
                << mostradas[0].toStdString();
        } else {
            EXPECT_EQ(mostradas, c.mensagens);
        }
        EXPECT_EQ(postado(), antes);
        EXPECT_EQ(rowCount(u"KORVA_FIN.CAIXA_FINANCEIRA"_s), 1);
        EXPECT_FALSE(db.InTransaction());
        exec(u"DELETE FROM KORVA_FIS.PERIODO_FECHADO"_s);
        exec(u"DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"_s);
        exec(u"DELETE FROM KORVA_FIN.CREDITO_IDENTIFICADO"_s);
    }
}

// Bank return: R3's receipt goes with every rebate link of it (instructions and approvals too) while
// R4's link stays, and the movement keeps R4's net; R4's, the last one, takes the movement with it.
// A receipt the credit identification created is refused and nothing changes. A title that another
// receipt still pays keeps that received value.
TEST_F(CancelamentoLiquidacao, BankReturnReceiptsLeaveTheRemainingNetThenTheMovementGoes)
{
    retorno();
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET TIPO_REMESSA = 'PA' WHERE SEQUENCIAL_TITULO_RECEBER = 3"_s);
    // R3, of 130,00 here, also had 30,00 received at the counter: that receipt stays and keeps paying it.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 130 WHERE SEQUENCIAL_TITULO_RECEBER = 3"_s);
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR) "
         "VALUES (501, 10, :D, 30)"_s,
         {{u"D"_s, QDate(2026, 12, 9)}});
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO) VALUES (603, 501, 3, 1, :D, 30, 30, 'MARIA')"_s,
         {{u"D"_s, QDate(2026, 12, 9)}});
    abre(true);
    ASSERT_TRUE(janela->Q_Transacao->Locate(u"ID_TRANSACAO_LIQUIDACAO"_s, u"R3"_s));
    dialogs->queue(DialogButton::Yes);
    janela->B_Cancelar_Integral->click();
    EXPECT_TRUE(dialogs->shownTexts().first().startsWith(u"Atenção! Essa Liquidação foi realizada automaticamente pelo PlugBoleto."_s));
    EXPECT_EQ(rows(u"SELECT ID_RECEBIMENTO_TITULO FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY 1"_s),
              (QList<QVariantList>{{602}, {603}}));
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 500"_s), 60.0);
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), 30.0, 100.0}));
    EXPECT_EQ(rows(u"SELECT ID_RECEBIMENTO_TITULO FROM KORVA_FIN.RELAC_ABATIMENTO_COBRANCA"_s), (QList<QVariantList>{{602}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR_APROVACAO"_s), 0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM KORVA_FIN.INSTRUCAO_TITULO"_s), (QList<QVariantList>{{803}}));
    EXPECT_EQ(listados(), QStringList{u"R4"_s});

    exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO) VALUES (1, 0, 602)"_s);
    const qsizetype vistas = dialogs->shownTexts().size();
    cancela(u"R4"_s, 1);
    EXPECT_EQ(dialogs->shownTexts().mid(vistas),
              (QStringList{u"Confirma o cancelamento?"_s,
                           u"Problemas ao cancelar a liquidação.\rEsse Titulo foi Liquidado pela Tela de Identificação de Crédito!\r"
                           "Por favor efetuar o cancelamento da liquidação na tela que originou a Baixa(Identificação de Crédito)."_s}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 2);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 2);

    exec(u"DELETE FROM KORVA_FIN.CREDITO_IDENTIFICADO"_s);
    cancela(u"R4"_s);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
    EXPECT_EQ(titulo(4), (QVariantList{QVariant(), 0.0, 60.0}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.RELAC_ABATIMENTO_COBRANCA"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.INSTRUCAO_TITULO"_s), 0);
    EXPECT_TRUE(listados().isEmpty());
}

// The offset details of 77 once it has an offset type: each title with the offset receipts that name
// it through the transaction, each counted once however many links lead to it (two of equal value
// are two), and the payables its payment transaction paid (its invoice payments, another
// transaction's left out), summed per title, with the footer sums.
TEST_F(CancelamentoLiquidacao, OffsetDetailsListTheTitlesWithTheirOffsetReceiptsAndThePayablesPaid)
{
    exec(u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET CODIGO_TIPO_BAIXA = 4 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
         "VALUES (91, 2, 70), (92, 2, 70), (93, 1, 5)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_RECEBIMENTO_FATURA) "
         "VALUES (77, 600, 91), (77, 600, 92)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXAS_EFETUADAS, ID_TRANSACAO_TITULO_RECEBER, "
         "SEQUENCIAL_RECEBIMENTO_FATURA) VALUES (1, 202, 91)"_s);
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_INDICE) VALUES (7, 'DV-7', 150, 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO) "
         "VALUES (1, 7, 100, 100), (2, 7, 40, 40), (3, 7, 10, 10)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_PAGAR_EFETUADA (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO, ID_PAGAMENTO_FATURA, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (1, 600, 1, 7), (2, 600, 2, 7), (3, 601, 3, 7)"_s);

    TF_Cancelamento_DetalhesLiquidacao d;
    d.setIdTransacaoLiquidacao(77);
    d.FormShow();
    const auto valores = [](Query& q, const char* chave, const char* valor) {
        QList<QVariantList> r;
        for (q.First(); !q.Eof(); q.Next())
            r << QVariantList{q.FieldByName(QLatin1String(chave)).AsInteger(), q.FieldByName(QLatin1String(valor)).AsFloat()};
        return r;
    };
    EXPECT_EQ(valores(*d.Q_Receber, "CHAVE", "VALOR_LIQUIDADO_COMPENSACAO"), (QList<QVariantList>{{1, 0.0}, {2, 140.0}}));
    EXPECT_EQ(valores(*d.Q_Pagar, "CHAVE", "VALOR_LIQUIDADO"), (QList<QVariantList>{{7, 140.0}}));
    EXPECT_EQ(d.grdReceber->footerText(8), u"140,00"_s);
    EXPECT_EQ(d.grdPagar->footerText(7), u"150,00"_s);
}

} // namespace
