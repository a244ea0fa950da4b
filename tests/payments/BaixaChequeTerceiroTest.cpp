// Write-offs of type "T": the company's received customer cheques chosen in "Adicionar Cheques"
// (searches, ticks, "Exclui") and handed over to pay the titles in one database transaction; the
// paid tab's cancellation giving the cheques back.
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <sqlite3.h>

namespace {

using Dialogo = TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro;

class BaixaChequeTerceiro : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (8, 'Cheque de terceiro', 'T', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (100, 'Cerealista Boa Safra'), (200, 'Granja Sul')"_s);
        // 41 and 44 share bank and number; 44 has an agency, 42 neither agency nor account; 43 is
        // settled; 45 belongs to another local company.
        cheque(41, u"000101"_s, 600, u"1500"_s, u"123456"_s, 100, u"34115002000101"_s);
        cheque(42, u"000102"_s, 400, {}, {}, 100, u"34115002000102"_s);
        cheque(43, u"000103"_s, 300, u"1500"_s, u"123456"_s, 200, {});
        exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET DATA_BAIXA = :D, VALOR_BAIXADO = 300 WHERE SEQUENCIAL_CHEQUE_PRE = 43"_s,
             {{u"D"_s, kQuarta.addDays(-2)}});
        cheque(44, u"000102"_s, 250, u"1500"_s, u"123456"_s, 200, {});
        cheque(45, u"000105"_s, 100, u"1500"_s, u"123456"_s, 100, {});
        exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET CODIGO_EMPRESA_LOCAL = 2 WHERE SEQUENCIAL_CHEQUE_PRE = 45"_s);
    }

    void cheque(int chave, const QString& numero, double valor, const QVariant& agencia, const QVariant& conta, int cliente,
                const QVariant& barra)
    {
        exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, VENCIMENTO, CODIGO_CLIENTE, CODIGO_BARRA) "
             "VALUES (:K, 1, 1, 341, :A, :C, :N, :V, :VE, :CL, :B)"_s,
             {{u"K"_s, chave}, {u"A"_s, agencia}, {u"C"_s, conta}, {u"N"_s, numero}, {u"V"_s, valor},
              {u"VE"_s, kQuarta.addDays(chave - 40)}, {u"CL"_s, cliente}, {u"B"_s, barra}});
    }

    std::unique_ptr<Dialogo> dialogo(std::function<void()> aoConfirmar = {})
    {
        auto d = std::make_unique<Dialogo>(std::move(aoConfirmar));
        d->codigo_empresa = 0;
        d->codigo_empresa_local = 1;
        d->FormShow();
        return d;
    }
    void modo(Dialogo& d, QRadioButton* r)
    {
        r->setChecked(true);
        d.rbChaveClick();
    }
    void porChave(Dialogo& d, int chave)
    {
        d.Edit1->setValue(chave);
        d.Edit1Exit();
    }
    /// The candidates listed: (key, tick).
    QList<std::pair<int, int>> lista(Dialogo& d)
    {
        QList<std::pair<int, int>> r;
        Query& q = *d.Q_ChequesTerceiro;
        if (q.Active())
            for (q.First(); !q.Eof(); q.Next())
                r.append({int(q.FieldByName(u"CHAVE"_s).AsInteger()), int(q.FieldByName(u"FLAG"_s).AsInteger())});
        return r;
    }
    QList<int> escolhidos()
    {
        QList<int> r;
        for (const QVariantList& l : rows(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9 AND NUMERO IS NOT NULL ORDER BY 1"_s))
            r << l[0].toInt();
        return r;
    }
    bool tickVisivel(Dialogo& d) { return d.View_Cheques->ColumnByField(u"FLAG"_s)->Visible(); }
};

using Par = QList<std::pair<int, int>>;

// Searches by key: several in a row; one already chosen, one unknown, one settled (taken but never
// listed, so "&OK" stays off); by number with a blank agency only the cheque without one; the
// bar code read with its separators; another local company's cheque is never found.
TEST_F(BaixaChequeTerceiro, PesquisasDeCheques)
{
    LimpaClausulaIn(9);
    InsereClausulaIn(9, 42.0);
    auto d = dialogo();
    EXPECT_FALSE(d->B_OK->isEnabled());
    porChave(*d, 41);
    porChave(*d, 44);
    EXPECT_EQ(lista(*d), (Par{{41, 1}, {44, 1}}));
    EXPECT_TRUE(d->B_OK->isEnabled());
    struct Caso
    {
        int chave;
        const char* texto;
    };
    for (const Caso& c : {Caso{42, "A Chave 42 já foi selecionado pra esta liquidação.!"},
                          Caso{999, "A Chave 999 inexistente ou já foi liquidado.!"},
                          Caso{45, "A Chave 45 inexistente ou já foi liquidado.!"}}) {
        dialogs->queue(DialogButton::Ok);
        porChave(*d, c.chave);
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(*d), (Par{{41, 1}, {44, 1}}));
    }
    modo(*d, d->rbChave);
    porChave(*d, 43);
    EXPECT_TRUE(lista(*d).isEmpty());
    EXPECT_FALSE(d->B_OK->isEnabled());

    LimpaClausulaIn(9);
    modo(*d, d->rbNumeroCheque);
    d->Edt_Banco->setText(u"341"_s);
    d->Edt_Cheque->setText(u"000102"_s);
    d->Edt_ChequeExit();
    EXPECT_EQ(lista(*d), (Par{{42, 1}}));
    EXPECT_TRUE(d->Edt_Banco->text().isEmpty());
    d->Edt_Banco->setText(u"341"_s);
    d->Edt_Agencia->setText(u"1500"_s);
    d->Edt_Conta->setText(u"123456"_s);
    d->Edt_Cheque->setText(u"000102"_s);
    d->Edt_ChequeExit();
    EXPECT_EQ(lista(*d), (Par{{42, 1}, {44, 1}}));

    // The reader's packet in "Número Cheque": bank, agency, cheque and account from their places.
    modo(*d, d->rbNumeroCheque);
    d->ComDataPacket1Packet(u"34115002<0000001025>000001234567"_s);
    EXPECT_EQ(lista(*d), (Par{{44, 1}}));

    // The reader's packet in "Código de Barras": separators dropped, the cheque found.
    modo(*d, d->rbCodigoBarras);
    d->ComDataPacket1Packet(u"34115002<000101>"_s);
    EXPECT_EQ(lista(*d), (Par{{41, 1}}));
    dialogs->queue(DialogButton::Ok);
    d->Edit8->setText(u"<99999999>"_s);
    d->Edit8Exit();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Código de Barras 99999999 inexistente ou já foi liquidado.!"_s);
}

// "Chave", "Número Cheque" and "Código de Barras" tick every candidate with the tick column hidden;
// "Cliente" and "Período" tick nothing until the user does, and "&OK" adds only the ticked ones.
TEST_F(BaixaChequeTerceiro, MarcacaoPorModo)
{
    LimpaClausulaIn(9);
    bool confirmou = false;
    auto d = dialogo([&] { confirmou = true; });
    for (QRadioButton* r : {d->rbChave, d->rbNumeroCheque, d->rbCodigoBarras}) {
        modo(*d, r);
        EXPECT_FALSE(tickVisivel(*d)) << r->text().toStdString();
    }
    modo(*d, d->rbPeriodo);
    EXPECT_TRUE(tickVisivel(*d));
    d->Edt_DataInicio->setDate(kQuarta.addDays(5));
    d->Edt_DataFinal->setDate(kQuarta);
    dialogs->queue(DialogButton::Ok);
    d->Edt_DataFinalExit();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Data Inicial não pode ser maior que Data Final !"_s);
    d->Edt_DataInicio->setDate(kQuarta);
    d->Edt_DataFinal->setDate(kQuarta.addDays(10));
    d->Edt_DataFinalExit();
    EXPECT_EQ(lista(*d), (Par{{41, 0}, {42, 0}, {44, 0}}));

    modo(*d, d->rbCliente);
    EXPECT_TRUE(tickVisivel(*d));
    d->Edt_Cliente->setValue(100);
    d->Edt_ClienteExit();
    EXPECT_EQ(d->Lbl_Cliente->text(), u"Cerealista Boa Safra"_s);
    EXPECT_EQ(lista(*d), (Par{{41, 0}, {42, 0}}));
    dialogs->queue(DialogButton::Ok);
    d->B_OKClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! Nenhum cheque foi selecionado. Por favor verifique."_s);
    EXPECT_FALSE(confirmou);
    ASSERT_TRUE(d->Q_ChequesTerceiro->Locate(u"CHAVE"_s, 42));
    d->View_ChequesFLAGPropertiesEditValueChanged();
    d->B_OKClick();
    EXPECT_TRUE(confirmou);
    EXPECT_EQ(escolhidos(), (QList<int>{42}));
    // Closed, the dialog forgets the companies it was given.
    EXPECT_EQ(d->codigo_empresa_local, 0);
}

class PostagemChequeTerceiro : public BaixaChequeTerceiro
{
protected:
    /// The write-off of titles 1 (600,00) and 2 (400,00) open with cheques 41 and 42 chosen by key.
    void escolheCheques(TF_Pagamento_Titulo_Novo_Baixa& d, std::initializer_list<int> chaves)
    {
        EXPECT_FALSE(d.Pn_ChequesSelecionados->isHidden());
        whenModal([&, chaves](QWidget* w) {
            auto* c = qobject_cast<Dialogo*>(w);
            ASSERT_NE(c, nullptr);
            for (int k : chaves)
                porChave(*c, k);
            c->B_OKClick();
        });
        EXPECT_TRUE(tenta([&] { d.btn_AdicionaChequeClick(); }));
    }
    int conta(const char* tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + QLatin1String(tabela)).toInt(); }
    /// Nothing of a posting of type "T": no payment, no liquidation, cheques and titles open; nor posted
    /// lines unless a cancellation may have left them.
    void nadaGravado(bool linhasPostadas = true)
    {
        if (linhasPostadas) {
            for (const char* t : {"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA", "KORVA_FIN.TRANSACAO_TITULO_PAGAR"}) {
                EXPECT_EQ(conta(t), 0) << t;
            }
        }
        for (const char* t : {"KORVA_FIN.PAGAMENTO_FATURA", "KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE", "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE",
                              "KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA", "KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE",
                              "KORVA_FIN.TRANSACAO_PAGAR_CHEQUES"})
            EXPECT_EQ(conta(t), 0) << t;
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE IN (41, 42) "
                         "AND DATA_BAIXA IS NULL AND VALOR_BAIXADO IS NULL"_s)
                      .toInt(),
                  2);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL AND ORIGEM = 'D'"_s).toInt(), 0);
    }
};

// "Exclui" leaves the others; the totals must match; a failure inside the cheques' liquidation
// leaves nothing and a retry posts: per title an invoice payment, the cheques liquidated and tied to
// the payment transaction. The paid tab's cancellation undoes all of it.
TEST_F(PostagemChequeTerceiro, UmaTransacaoQueFalhaSemDeixarNadaECancelarDevolveOsCheques)
{
    titulo({.chave = 1, .valor = 600});
    titulo({.chave = 2, .valor = 400});
    abreComTitulos(u"8"_s);
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! Nenhum Cheque foi informado. Por favor verifique."_s);
        escolheCheques(d, {41, 44});
        EXPECT_EQ(d.View_Cheques->footerText(10), u"850,00"_s);
        ASSERT_TRUE(d.Q_ChequesSelecionados->Locate(u"SEQUENCIAL_CHEQUE_PRE"_s, 44));
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.btn_ExcluiChequeClick(); }));
        EXPECT_EQ(escolhidos(), (QList<int>{41}));
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Operação não permitida! O valor líquido total do(s) título(s) R$1.000,00 "
                                                 "não confere com o valor total R$ 600,00 do(s) cheque(s)."_s);
        escolheCheques(d, {42});
        // The cheques' liquidation fails after the titles' payments were written.
        ASSERT_EQ(sqlite3_exec(handle,
                               "CREATE TEMP TRIGGER FALHA BEFORE INSERT ON \"KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA\" "
                               "BEGIN SELECT RAISE(ABORT, 'Falha simulada na liquidação dos cheques'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(handle);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        const ScriptedDialogs::Shown& aviso = dialogs->shown().last();
        EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
        EXPECT_TRUE(aviso.text.contains(u"Falha simulada na liquidação dos cheques"_s)) << aviso.text.toStdString();
        EXPECT_TRUE(d.isVisible());
        nadaGravado();
        EXPECT_EQ(d.v_id_transacao_liquidacao, 0);
        sqlite3_exec(handle, "DROP TRIGGER FALHA", nullptr, nullptr, nullptr);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    const double transacao = janela->seqTransacaoPag;
    EXPECT_EQ(conta("KORVA_FIN.PAGAMENTO_FATURA"), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA WHERE ID_TRANSACAO_PAGAMENTO = :T "
                     "AND ID_PAGAMENTO_FATURA IN (SELECT ID_PAGAMENTO_FATURA FROM KORVA_FIN.PAGAMENTO_FATURA)"_s,
                     {{u"T"_s, transacao}})
                  .toInt(),
              2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL AND ORIGEM = 'D'"_s).toInt(), 2);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CHEQUE_PRE, VALOR_BAIXADO, DATA_BAIXA IS NOT NULL FROM KORVA_FIN.CHEQUE_PRE "
                   "WHERE SEQUENCIAL_CHEQUE_PRE IN (41, 42) ORDER BY 1"_s),
              (QList<QVariantList>{{41, 600.0, 1}, {42, 400.0, 1}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_CHEQUES P, KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE B, "
                     "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE T WHERE P.ID_TRANSACAO_PAGAMENTO = :T "
                     "AND B.ID_RECEBIMENTO_CHEQUE_FATURA = P.ID_RECEBIMENTO_CHEQUE_FATURA "
                     "AND T.ID_TRANSACAO_TIPO_BAIXA_CHEQUE = B.ID_TRANSACAO_TIPO_BAIXA_CHEQUE AND T.CODIGO_TIPO_BAIXA = 8 "
                     "AND T.VALOR = 1000"_s,
                     {{u"T"_s, transacao}})
                  .toInt(),
              2);

    // Read back in the paid tab: one row of kind 'T'; cancelling it reopens the titles and the cheques.
    janela->dDataInicial->setDate(kQuarta);
    janela->dDataFinal->setDate(kQuarta);
    janela->b_ExecutaTitClick();
    ASSERT_TRUE(janela->Q_Cheque->Locate(u"ID_PAGAMENTO_FATURA"_s, transacao));
    janela->permite_cancelar = 1;
    dialogs->queue(DialogButton::Yes);
    EXPECT_TRUE(roda([&] { janela->SpeedButton2Click(); }));
    nadaGravado(false);
}

// With BLOQUEA_PAGAMENTO_VALOR_MAIOR off the window lets a line above its title's open value through;
// the server refuses it inside the posting's transaction and nothing is written.
TEST_F(PostagemChequeTerceiro, AcimaDoAbertoRecusadoPeloServidor)
{
    titulo({.chave = 1, .valor = 600});
    titulo({.chave = 2, .valor = 400});
    abreComTitulos(u"8"_s);
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        Query& l = *janela->Q_Pagamento_Titulo;
        ASSERT_TRUE(l.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
        l.Edit();
        l.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(650);
        l.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(650);
        l.Post();
        l.ApplyUpdates();
        l.CommitUpdates();
        d.AtualizaTotais();
        escolheCheques(d, {41, 42, 44});
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_TRUE(dialogs->shownTexts().last().contains(u"O Valor da Baixa do Título T2 ultrapassa o Valor Aberto! O Saldo disponível é R$ 400,00"_s))
            << dialogs->shownTexts().last().toStdString();
        nadaGravado();
        d.B_CancelaClick();
    }));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE VALOR_PAGO IS NOT NULL"_s).toInt(), 0);
}

} // namespace
