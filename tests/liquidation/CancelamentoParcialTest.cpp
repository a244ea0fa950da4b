// Partial cancellation through the cancellation window's handlers: the mirror copied in one database
// transaction, the editor opened on it, its posting cancelling the original and liquidating the rest
// in one transaction, "&Cancela" dropping it, and the settlement dialog's partial mode.
#include "framework/search/TF_PesquisaGlobal5.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/core/Errors.h"
#include "platform/ui/DBText.h"
#include "tests/liquidation/CancelamentoLiquidacaoTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <sqlite3.h>

#include <functional>

namespace {

// Closes the dialog without the focus loss of its closing running the focused field's exit check:
// whether the offscreen dialog still holds the focus when it closes depends on the timing of its
// activation, and these tests drive the exits themselves.
void fecha(QWidget* d)
{
    const QSignalBlocker quieto(d->focusWidget());
    d->close();
}

void rawExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// Liquidation 77 posted; its titles carry what the editor's lists join (commitment, species,
// customer, parameters), its bank receipt a numeric species, its first cheque a cost object, and every key sequence of a liquidation's
// rows stands at 5000, above the model's own keys.
class CancelamentoParcial : public CancelamentoLiquidacao
{
protected:
    void SetUp() override
    {
        CancelamentoLiquidacao::SetUp();
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (10, 'Vendas', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (42, 'Açougue Central')"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 10, SEQUENCIAL_ESPECIE_TITULO = 1, "
             "DATA_EMISSAO = TO_DATE('01/11/2026', 'DD/MM/YYYY')"_s);
        exec(u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET CODIGO_OBJETO_CUSTO = 7701 WHERE ID_TRANSACAO_RECEBIMENTO = 402"_s);
        // The editor checks the bank receipt's species by its numeric code.
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (71, 'Depósito', 'C')"_s);
        exec(u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET CODIGO_ESPECIE_MOVIMENTO = 71 WHERE ID_TRANSACAO_RECEBIMENTO = 401"_s);
        exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 5000 WHERE NAME IN ('KORVA_FIN.SQ_TRANSACAO_LIQUIDACAO', "
             "'KORVA_FIN.SQ_TRANSACAO_TITULO_RECEBER', 'KORVA_FIN.SQ_TRANSACAO_TIPO_BAIXA', 'KORVA_FIN.SQ_TRANSACAO_RECEBIMENTO')"_s);
        abertos = {titulo(1), titulo(2)};
        posta();
        liquidados = {titulo(1), titulo(2)};
    }

    /// Partial cancellation of 77 from the window, answering Yes; noEditor runs on the editor, which
    /// is cancelled afterwards unless it closed by itself.
    void parcial(const std::function<void(TF_Liquidacao_Titulo_Detalhe&)>& noEditor)
    {
        abre();
        ASSERT_TRUE(janela->Q_Transacao->Locate(u"ID_TRANSACAO_LIQUIDACAO"_s, u"77"_s));
        ASSERT_TRUE(janela->B_Cancelar_Parcial->isEnabled());
        dialogs->queue(DialogButton::Yes);
        whenModal([&](QWidget* w) {
            auto* e = qobject_cast<TF_Liquidacao_Titulo_Detalhe*>(w);
            if (!e) {
                ADD_FAILURE() << "the editor did not open";
                w->close();
                return;
            }
            noEditor(*e);
            if (e->isVisible())
                e->B_Cancela->click();
        });
        janela->B_Cancelar_Parcial->click();
        EXPECT_TRUE(modalActionsDone());
    }
    /// The editor drops R2 and takes 300,00 less in the bank type.
    void semR2(TF_Liquidacao_Titulo_Detalhe& e)
    {
        ASSERT_TRUE(e.Q_Transacao_Titulo_Receber->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 2));
        dialogs->queue(DialogButton::Yes);
        e.b_excluiClick();
        Query& t = *e.Q_Transacao_Tipo_Baixa;
        ASSERT_TRUE(t.Locate(u"CODIGO_TIPO_BAIXA"_s, 1));
        t.Edit();
        t.FieldByName(u"VALOR"_s).setAsFloat(300);
        t.Post();
        ASSERT_TRUE(e.B_OK->isEnabled());
    }
    /// The copied columns of each level of a liquidation, in key order.
    QList<QVariantList> copia(const QVariant& id)
    {
        return rows(u"SELECT 'T', SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, NULL, NULL, NULL "
                    "FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE ID_TRANSACAO_LIQUIDACAO = :id "
                    "UNION ALL SELECT 'B', B.CODIGO_TIPO_BAIXA, B.VALOR, R.VALOR, R.NUMERO_CHEQUE, R.DOCUMENTO, "
                    "R.VALOR_CREDITO_INDEFINIDO, R.CODIGO_OBJETO_CUSTO, R.DATA_VENCIMENTO "
                    "FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA B, KORVA_FIN.TRANSACAO_RECEBIMENTO R "
                    "WHERE B.ID_TRANSACAO_LIQUIDACAO = :id AND R.ID_TRANSACAO_TIPO_BAIXA = B.ID_TRANSACAO_TIPO_BAIXA "
                    "UNION ALL SELECT 'H', SEQUENCIAL_CONTA_CORRENTE, DATA_BAIXA, CODIGO_INDICE, TC_VALOR, NULL, NULL, NULL, NULL "
                    "FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = :id ORDER BY 1, 2, 3, 4, 5"_s,
                    {{u"id"_s, id}});
    }
    /// What the provisional rows hold: liquidations, title rows, payment-type rows, items.
    QList<int> transacoes()
    {
        return {rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s),
                rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s)};
    }
    QList<QVariantList> diario()
    {
        return rows(u"SELECT TIPO, VALOR, SEQUENCIAL, LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA "
                    "WHERE ID_CAIXA_FINANCEIRA > 0 ORDER BY ID_CAIXA_FINANCEIRA"_s);
    }

    QList<QVariantList> abertos, liquidados;
};

TEST_F(CancelamentoParcial, APlugBoletoLiquidationAsksTwiceAndEachNoStops)
{
    retorno();
    const struct
    {
        const char* caso;
        bool plugBoleto;
        QList<DialogButton> respostas;
        QList<DialogKind> perguntas;
    } casos[] = {
        {"PlugBoleto, No to the warning", true, {DialogButton::No}, {DialogKind::Warning}},
        {"PlugBoleto, Yes then No", true, {DialogButton::Yes, DialogButton::No}, {DialogKind::Warning, DialogKind::Confirmation}},
        {"other, No", false, {DialogButton::No}, {DialogKind::Confirmation}},
    };
    const QList<int> antes = transacoes();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET TIPO_REMESSA = :t WHERE SEQUENCIAL_TITULO_RECEBER = 3"_s,
             {{u"t"_s, c.plugBoleto ? QVariant(u"PA"_s) : QVariant()}});
        abre(true);
        ASSERT_TRUE(janela->Q_Transacao->Locate(u"ID_TRANSACAO_LIQUIDACAO"_s, u"R3"_s));
        const qsizetype vistos = dialogs->shown().size();
        for (DialogButton r : c.respostas)
            dialogs->queue(r);
        refuseModal();
        janela->B_Cancelar_ParcialClick();
        QList<DialogKind> perguntas;
        for (const auto& d : dialogs->shown().mid(vistos))
            perguntas << d.kind;
        EXPECT_EQ(perguntas, c.perguntas);
        if (c.plugBoleto) {
            EXPECT_TRUE(dialogs->shownTexts().at(vistos).startsWith(u"Atenção! Essa Liquidação foi realizada automaticamente pelo PlugBoleto."_s));
        }
        if (c.respostas.size() == 2) {
            EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja iniciar o processo de cancelamento?"_s);
        }
        EXPECT_EQ(transacoes(), antes);
    }
}

// Keys from the sequences (all above the model's), nothing liquidated, the same copied values at
// every level including the cheque's cost object; list 2 holds the distinct titles; "&Cancela" drops
// the mirror and leaves the original liquidated.
TEST_F(CancelamentoParcial, TheMirrorCopiesEveryLevelUnderNewKeysAndCancelaDropsIt)
{
    const QList<int> antes = transacoes();
    const QList<int> escrito = postado();
    double espelho = 0;
    parcial([&](TF_Liquidacao_Titulo_Detalhe& e) {
        espelho = e.v_id_transacao_liquidacao;
        EXPECT_GT(espelho, 5000);
        EXPECT_EQ(e.v_id_transacao_liquidacao_cancela, 77);
        EXPECT_EQ(e.Tag, 1);
        EXPECT_TRUE(e.vCancelamento);
        EXPECT_EQ(e.EmpresaLiquidacao(), 1);
        EXPECT_EQ(rows(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY 1"_s),
                  (QList<QVariantList>{{1}, {2}}));
        EXPECT_EQ(copia(espelho), copia(77));
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE CODIGO_OBJETO_CUSTO = 7701"_s), 2);
        EXPECT_EQ(rows(u"SELECT MIN(T.ID_TRANSACAO_TITULO_RECEBER), SUM(T.VALOR_LIQUIDADO), SUM(T.ACRESCIMO1_DADO + T.ACRESCIMO2_DADO "
                       "+ T.DESCONTO1_DADO + T.DESCONTO2_DADO), MIN(B.ID_TRANSACAO_TIPO_BAIXA), MIN(R.ID_TRANSACAO_RECEBIMENTO) "
                       "FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER T, KORVA_FIN.TRANSACAO_TIPO_BAIXA B, KORVA_FIN.TRANSACAO_RECEBIMENTO R "
                       "WHERE T.ID_TRANSACAO_LIQUIDACAO = :m AND B.ID_TRANSACAO_LIQUIDACAO = :m "
                       "AND R.ID_TRANSACAO_TIPO_BAIXA = B.ID_TRANSACAO_TIPO_BAIXA"_s,
                       {{u"m"_s, espelho}})
                      .first(),
                  (QVariantList{5001, 0, 0, 5001, 5001}));
        EXPECT_EQ(e.Q_Transacao_Titulo_Receber->RecordCount(), 2);
        EXPECT_TRUE(e.B_OK->isEnabled());
        e.B_Cancela->click();
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(transacoes(), antes);
    });
    EXPECT_EQ(transacoes(), antes);
    EXPECT_EQ(postado(), escrito);
    EXPECT_EQ((QList<QVariantList>{titulo(1), titulo(2)}), liquidados);
}

// A statement of the copy that fails (here the second payment item) undoes the whole mirror: its
// header, titles and payment types go too, the clerk reads why, and no editor opens.
TEST_F(CancelamentoParcial, AFailedCopyLeavesNoMirrorAndOpensNothing)
{
    rawExec(handle, "CREATE TEMP TRIGGER falha_item BEFORE INSERT ON \"KORVA_FIN.TRANSACAO_RECEBIMENTO\" "
                    "WHEN NEW.ID_TRANSACAO_RECEBIMENTO = 5002 BEGIN SELECT RAISE(ABORT, 'item recusado'); END;");
    const QList<int> antes = transacoes();
    abre();
    ASSERT_TRUE(janela->Q_Transacao->Locate(u"ID_TRANSACAO_LIQUIDACAO"_s, u"77"_s));
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    refuseModal();
    janela->B_Cancelar_Parcial->click();
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Problemas ao cancelar a liquidação.\r"_s));
    EXPECT_TRUE(dialogs->shownTexts().last().contains(u"item recusado"_s));
    EXPECT_EQ(transacoes(), antes);
    EXPECT_EQ(listados(), QStringList{u"77"_s});
}

// Posting the mirror without R2: 77 is cancelled ("-" rows for both its titles) and R1 liquidated
// again ("C" and "+" rows) in one transaction; R2 is back at its open value.
TEST_F(CancelamentoParcial, PostingTheMirrorCancelsTheOriginalAndLiquidatesTheRest)
{
    double espelho = 0;
    parcial([&](TF_Liquidacao_Titulo_Detalhe& e) {
        espelho = e.v_id_transacao_liquidacao;
        semR2(e);
        e.B_OKClick();
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(e.v_id_transacao_liquidacao, 0);
    });
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_LIQUIDACAO FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), (QList<QVariantList>{{espelho}}));
    EXPECT_EQ(titulo(1), liquidados[0]);
    EXPECT_EQ(titulo(2), abertos[1]);
    EXPECT_EQ(rows(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{350}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.CHEQUE_PRE"_s), 2);
    const QList<QVariantList> d = diario();
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[0], (QVariantList{u"-"_s, 510, 0, linha(1, 510)}));
    EXPECT_EQ(d[1], (QVariantList{u"-"_s, 300, 0, linha(2, 300)}));
    EXPECT_EQ(d[2].mid(0, 3), (QVariantList{u"C"_s, 0, 0}));
    EXPECT_EQ(d[3].mid(0, 3), (QVariantList{u"+"_s, 510, 5}));
    // The mirror is no longer in the list: the window searched again.
    EXPECT_EQ(listados(), QStringList{QString::number(static_cast<qint64>(espelho))});
}

// The mirror's own settlement fails: the original stays liquidated with its receipts, no journal row
// is written, the editor keeps the mirror, and "&Cancela" drops it.
TEST_F(CancelamentoParcial, AFailedPostingLeavesTheOriginalLiquidatedAndTheJournalUnchanged)
{
    const QList<int> escrito = postado();
    const QList<int> antes = transacoes();
    parcial([&](TF_Liquidacao_Titulo_Detalhe& e) {
        semR2(e);
        rawExec(handle, "CREATE TEMP TRIGGER falha_recebimento BEFORE INSERT ON \"KORVA_FIN.RECEBIMENTO_TITULO\" "
                        "BEGIN SELECT RAISE(ABORT, 'recebimento recusado'); END;");
        dialogs->queue(DialogButton::Ok);
        e.B_OKClick();
        EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Problemas ao Executar o Cancelamento da Liquidação dos Títulos! \r"_s));
        EXPECT_TRUE(e.isVisible());
        EXPECT_NE(e.v_id_transacao_liquidacao, 0);
        // The receipts, movement, credit and cheques of 77; the mirror is one more liquidation.
        EXPECT_EQ(postado().mid(0, 5), escrito.mid(0, 5));
        EXPECT_EQ((QList<QVariantList>{titulo(1), titulo(2)}), liquidados);
        EXPECT_TRUE(diario().isEmpty());
        e.B_Cancela->click();
    });
    EXPECT_EQ(transacoes(), antes);
    EXPECT_EQ(postado(), escrito);
}

// "Adiciona" in the partial mode: a number shared by two open titles (one with a quote in it) goes to
// the search as a bound value; the title chosen enters a new mirror that replaces the old one, the
// payment types keep their first filter, and the open value label adds back what 77 settled.
TEST_F(CancelamentoParcial, TheSettlementDialogAddsATitleByNumberIntoANewMirror)
{
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES "
         "(5, 'X''1', 42, 70, 1, 1, 1, 10, 1, :D, :D), (6, 'X''1', 42, 80, 1, 1, 1, 10, 1, :D, :D)"_s,
         {{u"D"_s, QDate(2026, 11, 30)}});
    parcial([&](TF_Liquidacao_Titulo_Detalhe& e) {
        const double primeiro = e.v_id_transacao_liquidacao;
        const auto tipos = [&e] {
            QStringList r;
            for (e.Q_Transacao_Tipo_Baixa->First(); !e.Q_Transacao_Tipo_Baixa->Eof(); e.Q_Transacao_Tipo_Baixa->Next())
                r << e.Q_Transacao_Tipo_Baixa->FieldByName(u"TIPO"_s).AsString();
            return r;
        };
        EXPECT_TRUE(tipos().contains(u"CD"_s));

        // R1: 500,00 of it settled by 77 (510,00 less the 10,00 addition), nothing open now.
        ASSERT_TRUE(e.Q_Transacao_Titulo_Receber->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 1));
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->lblValorAberto->isVisible());
            EXPECT_FALSE(d->dbValorAberto->isVisible());
            EXPECT_EQ(d->lblValorAberto->text(), u"500,00"_s);
            fecha(d);
        });
        e.b_modificaClick();

        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            if (!d) {
                ADD_FAILURE() << "no settlement dialog";
                w->close();
                return;
            }
            d->ComboBox1->setCurrentIndex(1);
            d->Edit1->setText(u"X'1"_s);
            whenModal([](QWidget* p) {
                auto* pesquisa = qobject_cast<TF_PesquisaGlobal5*>(p);
                ASSERT_NE(pesquisa, nullptr);
                EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
                EXPECT_TRUE(pesquisa->Query.Locate(u"Chave"_s, 6));
                pesquisa->B_OK->Click();
            });
            d->Edit1Exit();
            EXPECT_NE(e.v_id_transacao_liquidacao, primeiro);
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = :id"_s,
                             {{u"id"_s, primeiro}}),
                      0);
            EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                           "WHERE ID_TRANSACAO_LIQUIDACAO = :id ORDER BY 1"_s,
                           {{u"id"_s, e.v_id_transacao_liquidacao}}),
                      (QList<QVariantList>{{1}, {2}, {6}}));
            EXPECT_EQ(e.Q_Transacao_Titulo_Receber->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(), 6);
            EXPECT_EQ(e.Q_Transacao_Titulo_Receber->State(), DataSetState::dsEdit);
            EXPECT_EQ(d->lblValorAberto->text(), u"80,00"_s);
            EXPECT_TRUE(d->Edit1->text().isEmpty());
            e.Q_Transacao_Titulo_Receber->Cancel();
            fecha(d);
        });
        e.b_adicionaClick();
        EXPECT_TRUE(tipos().contains(u"CD"_s));
    });
    // Leaving the editor dropped the second mirror as well.
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_LIQUIDACAO FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), (QList<QVariantList>{{77}}));
}

// The partial mode's refusals of a typed key, each with its message and nothing changed; a new mirror
// whose copy fails is shown the same way and the editor keeps the mirror it had.
TEST_F(CancelamentoParcial, TheSettlementDialogRefusesTitlesOutsideTheLiquidation)
{
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, DATA_BAIXA, VALOR_RECEBIDO) VALUES "
         "(8, 'R8', 42, 70, 1, 1, 1, 10, 1, :D, 70), (9, 'R9', 42, 70, 2, 2, 1, 10, 1, NULL, NULL), "
         "(10, 'R10', 42, 70, 1, 1, 1, 10, 1, NULL, NULL)"_s,
         {{u"D"_s, QDate(2026, 11, 30)}});
    rawExec(handle, "CREATE TEMP TRIGGER falha_titulo BEFORE INSERT ON \"KORVA_FIN.TRANSACAO_TITULO_RECEBER\" "
                    "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 10 BEGIN SELECT RAISE(ABORT, 'linha recusada'); END;");
    const struct
    {
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {"999", "Título receber inexistente nesta empresa ou não pertence a esta Liquidação!"},
        {"9", "Título receber inexistente nesta empresa ou não pertence a esta Liquidação!"},
        {"8", "Título receber baixado ou não perternce a esta liquidação!"},
        {"1", "Este Título já existe nesta Liquidação! "},
        {"10", "Problemas ao cancelar a liquidação.\r"},
    };
    parcial([&](TF_Liquidacao_Titulo_Detalhe& e) {
        const double espelho = e.v_id_transacao_liquidacao;
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            if (!d) {
                ADD_FAILURE() << "no settlement dialog";
                w->close();
                return;
            }
            for (const auto& c : casos) {
                SCOPED_TRACE(c.chave);
                d->Edit1->setText(QString::fromUtf8(c.chave));
                dialogs->queue(DialogButton::Ok);
                EXPECT_THROW(d->Edit1Exit(), SilentAbort);
                EXPECT_TRUE(dialogs->shownTexts().last().startsWith(QString::fromUtf8(c.mensagem))) << dialogs->shownTexts().last().toStdString();
                EXPECT_EQ(e.v_id_transacao_liquidacao, espelho);
                EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 2);
            }
            e.Q_Transacao_Titulo_Receber->Cancel();
            fecha(d);
        });
        e.b_adicionaClick();
    });
}

} // namespace
