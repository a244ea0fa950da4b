// Offsetting a supplier's receivable titles in the write-off: the chooser and the panel of the
// dialog, the posting of type "CD" and the offer of the others, the paid tab's detail and the
// cancellation that reopens the receivables; a failure leaving nothing behind.
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/routines/ClausulaIn.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao.h"
#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

namespace {

using Escolha = TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao;

class EncontroContas : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (8, 'Encontro de contas', 'CD', 1)"_s);
        // Supplier 10 is also a customer: the client row of entity 10. Client 21 is somebody else.
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (10, 'Fornecedor A'), (21, 'Outro')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
             "(900, 10, 'Fornecedor A Cliente'), (921, 21, 'Outro Cliente')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, 'Vendas')"_s);
    }

    void receber(int chave, double valor, int diasVencimento = 0, int cliente = 900)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR) VALUES (:K, 1, 1, :N, :C, 1, 1, 1, :E, :V, :V, :VAL)"_s,
             {{u"K"_s, chave}, {u"N"_s, u"R%1"_s.arg(chave)}, {u"C"_s, cliente}, {u"E"_s, kQuarta.addDays(-20)},
              {u"V"_s, kQuarta.addDays(diasVencimento)}, {u"VAL"_s, valor}});
    }

    double abertoReceber(int chave)
    {
        return scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:K) FROM DUAL"_s, {{u"K"_s, chave}}).toDouble();
    }
    double abertoPagar(int chave)
    {
        return scalar(u"SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:K) FROM DUAL"_s, {{u"K"_s, chave}}).toDouble();
    }
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }

    /// "Adicionar" of the dialog with every listed receivable ticked in the chooser.
    void adicionaTodos(TF_Pagamento_Titulo_Novo_Baixa& d)
    {
        whenModal([&](QWidget* w) {
            auto* e = qobject_cast<Escolha*>(w);
            ASSERT_TRUE(e);
            e->b_MarcarTodosClick();
            e->btnAdicionaClick();
            EXPECT_FALSE(e->isVisible());
        });
        d.btn_AdicionaCompensacaoClick();
        EXPECT_TRUE(modalActionsDone());
    }

    /// A bank write-off (type 5) of title 1 (1.000,00) whose company uses financial offsetting:
    /// the offer accepted, receivable 101 (300,00) chosen, the account and history given, confirmed.
    void baixaComOferta()
    {
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1"_s);
        titulo({.chave = 1, .valor = 1000});
        receber(101, 300);
        abreComTitulos();
        marca({1});
        dialogs->queue(DialogButton::Yes);
        // The chooser opens while the dialog shows; the dialog is acted on once it is up.
        whenModal([&](QWidget* w) {
            auto* e = qobject_cast<Escolha*>(w);
            ASSERT_TRUE(e);
            e->b_MarcarTodosClick();
            e->btnAdicionaClick();
            whenModal([&](QWidget* w2) {
                auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w2);
                ASSERT_TRUE(d);
                EXPECT_EQ(dialogs->shownTexts().first(),
                          u"Identificamos que o Fornecedor 10 - Fornecedor A possui Títulos a Receber abertos. Deseja compensá-los?"_s);
                EXPECT_FALSE(d->Pn_CompensacaoFinanceira->isHidden());
                EXPECT_EQ(d->lblTotalCompValor->text(), u"300,00"_s);
                EXPECT_EQ(d->lblLiquidoValor->text(), u"700,00"_s);
                Query& cab = *janela->Q_TransacaoPag;
                if (cab.State() != dsEdit)
                    cab.Edit();
                cab.FieldByName(u"NUMERO_CONTA"_s).setValue(u"1234"_s);
                EXPECT_TRUE(tenta([&] { d->dbNumeroContaExit(d->dbNumeroConta); }));
                if (cab.State() != dsEdit)
                    cab.Edit();
                cab.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(10);
                EXPECT_TRUE(tenta([&] { d->dbHistBancExit(d->dbHistBanc); }));
                dialogs->queue(DialogButton::Yes);
                EXPECT_TRUE(tenta([&] { d->B_OKClick(); }));
                EXPECT_FALSE(d->isVisible());
            });
        });
        ASSERT_TRUE(roda([&] { janela->SpeedButton3Click(); }));
        EXPECT_TRUE(modalActionsDone());
    }

    /// Nothing of an offsetting is recorded: no payment, receipt, liquidation or link; titles open.
    void nadaCompensado()
    {
        for (const QString& t : {u"KORVA_FIN.PAGAMENTO_FATURA"_s, u"KORVA_FIN.RECEBIMENTO_FATURA"_s,
                                 u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s, u"KORVA_FIN.TRANSACAO_RECEBER_PAGAR"_s,
                                 u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s, u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s,
                                 u"KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS"_s, u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s})
            EXPECT_EQ(conta(t), 0) << t.toStdString();
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 0);
    }
};

// Type "CD": the chosen receivables offset the 1.000,00 of the line up to the smaller total; "&OK"
// only once nothing is left to pay.
TEST_F(EncontroContas, AdicionarCompensaAteOTotalDasLinhas)
{
    struct Caso
    {
        std::vector<double> receber;
        const char* compensar;
        const char* liquido;
        bool ok;
    };
    for (const Caso& c : {Caso{{300}, "300,00", "700,00", false}, Caso{{1000, 500}, "1.000,00", "0,00", true}}) {
        SCOPED_TRACE(c.compensar);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR"_s);
        titulo({.chave = 1, .valor = 1000});
        int k = 100;
        for (double v : c.receber)
            receber(++k, v);
        receber(150, 400, 0, 921); // another customer's: never offered
        abreComTitulos(u"8"_s);
        marca({1});
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            EXPECT_FALSE(d.Pn_CompensacaoFinanceira->isHidden());
            EXPECT_EQ(d.lblLiquidoValor->text(), u"1.000,00"_s);
            EXPECT_FALSE(d.B_OK->isEnabled());
            adicionaTodos(d);
            EXPECT_EQ(d.Q_Titulo_Compensacao->RecordCount(), static_cast<int>(c.receber.size()));
            EXPECT_EQ(d.Label9->text(), u"1.000,00"_s);
            EXPECT_EQ(d.lblTotalCompValor->text(), QString::fromUtf8(c.compensar));
            EXPECT_EQ(d.lblLiquidoValor->text(), QString::fromUtf8(c.liquido));
            EXPECT_EQ(d.B_OK->isEnabled(), c.ok);
            d.B_CancelaClick();
        }));
        janela.reset();
    }
}

// The chooser refuses "&OK" without a tick and stays open; a customer with nothing open gets the
// message and no chooser.
TEST_F(EncontroContas, EscolhaSemMarcaOuSemTitulos)
{
    titulo({.chave = 1, .valor = 1000});
    receber(101, 300);
    abreComTitulos(u"8"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        whenModal([&](QWidget* w) {
            auto* e = qobject_cast<Escolha*>(w);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->windowTitle(), u"Adicionar Títulos a Receber"_s);
            dialogs->queue(DialogButton::Ok);
            e->btnAdicionaClick();
            EXPECT_EQ(dialogs->shownTexts().last(), u"Não há Títulos selecionados!"_s);
            EXPECT_TRUE(e->isVisible());
            e->B_SairClick();
            EXPECT_FALSE(e->InseriuCompensacao);
        });
        d.btn_AdicionaCompensacaoClick();
        EXPECT_EQ(d.lblTotalCompValor->text(), u"0,00"_s);
        adicionaTodos(d);
        // Already chosen: nothing more to offer.
        dialogs->queue(DialogButton::Ok);
        d.btn_AdicionaCompensacaoClick();
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"Não há títulos a receber desse fornecedor para realizar a compensação financeira!"_s);
        EXPECT_EQ(d.lblTotalCompValor->text(), u"300,00"_s);
        d.B_CancelaClick();
    }));
}

// "Exclui" of the only offset title empties key 7: nothing to offset, "Líquido" back to the total,
// "&OK" off for type "CD"; "Não" keeps it.
TEST_F(EncontroContas, ExcluiOUnicoTituloCompensado)
{
    titulo({.chave = 1, .valor = 300});
    receber(101, 300);
    abreComTitulos(u"8"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adicionaTodos(d);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"0,00"_s);
        EXPECT_TRUE(d.B_OK->isEnabled());
        dialogs->queue(DialogButton::No);
        d.btn_ExcluiCompensacaoClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja excluir registro?"_s);
        EXPECT_EQ(d.Q_Titulo_Compensacao->RecordCount(), 1);
        dialogs->queue(DialogButton::Yes);
        d.btn_ExcluiCompensacaoClick();
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"_s).toInt(), 0);
        EXPECT_TRUE(d.Q_Titulo_Compensacao->IsEmpty());
        EXPECT_EQ(d.lblTotalCompValor->text(), u"0,00"_s);
        EXPECT_EQ(d.lblLiquidoValor->text(), u"300,00"_s);
        EXPECT_FALSE(d.B_OK->isEnabled());
        d.B_CancelaClick();
    }));
}

// A "CD" write-off of 1.000,00 against receivables of 300,00 (due first) and 900,00: the first is
// settled, the second keeps 200,00, the payable is paid without a movement. The paid tab lists it
// with its kind and origin, "&Detalhe" shows both sides, and cancelling it reopens everything.
TEST_F(EncontroContas, CompensacaoListadaDetalhadaECancelada)
{
    titulo({.chave = 1, .valor = 1000});
    receber(102, 900, 5);
    receber(101, 300, 0);
    abreComTitulos(u"8"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adicionaTodos(d);
        ASSERT_TRUE(d.B_OK->isEnabled());
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Confirma baixa do título!"_s);
    }));
    EXPECT_DOUBLE_EQ(abertoPagar(1), 0);
    EXPECT_FALSE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).isNull());
    EXPECT_DOUBLE_EQ(abertoReceber(101), 0);
    EXPECT_DOUBLE_EQ(abertoReceber(102), 200);
    EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 0);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_TITULO_PAGAR"_s), 0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO, ORIGEM_LANCAMENTO, CODIGO_TIPO_BAIXA FROM KORVA_FIN.PAGAMENTO_FATURA"_s),
              (QList<QVariantList>{{1, 1000.0, u"LTP"_s, 8}}));

    janela->dDataInicial->setDate(kQuarta);
    janela->dDataFinal->setDate(kQuarta);
    janela->b_ExecutaTitClick();
    Query& pagos = *janela->Q_Cheque;
    ASSERT_EQ(pagos.RecordCount(), 1);
    EXPECT_EQ(pagos.FieldByName(u"TIPO"_s).AsString(), u"CD"_s);
    EXPECT_EQ(pagos.FieldByName(u"ORIGEM_LANCAMENTO"_s).AsString(), u"LTP"_s);
    EXPECT_DOUBLE_EQ(pagos.FieldByName(u"VALOR"_s).AsFloat(), 1000);
    EXPECT_FALSE(janela->b_DetalheLiquidacao->isHidden());
    {
        TF_Pagamento_Titulo_Novo_Delathe_Liquidacao detalhe(pagos.FieldByName(u"ID_PAGAMENTO_FATURA"_s).AsFloat());
        Query& pagar = *detalhe.Q_Detalhe;
        ASSERT_EQ(pagar.RecordCount(), 1);
        EXPECT_EQ(pagar.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 1);
        EXPECT_EQ(pagar.FieldByName(u"FAVORECIDO"_s).AsString(), u"Fornecedor A Cliente"_s);
        EXPECT_EQ(pagar.FieldByName(u"VALOR_LIQUIDO"_s).DisplayText(), u"1.000,00"_s);
        Query& recebidos = *detalhe.Q_Titulo_Compensacao;
        QList<QVariantList> lados;
        for (recebidos.First(); !recebidos.Eof(); recebidos.Next())
            lados.append({recebidos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(),
                          recebidos.FieldByName(u"VALOR_LIQUIDO"_s).DisplayText()});
        EXPECT_EQ(lados, (QList<QVariantList>{{101, u"300,00"_s}, {102, u"700,00"_s}}));
    }

    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(roda([&] { janela->SpeedButton2Click(); }));
    EXPECT_DOUBLE_EQ(abertoPagar(1), 1000);
    EXPECT_DOUBLE_EQ(abertoReceber(101), 300);
    EXPECT_DOUBLE_EQ(abertoReceber(102), 900);
    nadaCompensado();
    EXPECT_TRUE(janela->Q_Cheque->IsEmpty());
}

// A failure inside the offsetting (the last link refused) leaves nothing: no payment, receipt or
// liquidation, the titles open, the header unwritten; the dialog stays open and a retry posts.
TEST_F(EncontroContas, FalhaNaCompensacaoNaoDeixaNada)
{
    titulo({.chave = 1, .valor = 1000});
    receber(101, 700);
    receber(102, 300, 3);
    abreComTitulos(u"8"_s);
    marca({1});
    exec(u"CREATE TRIGGER FALHA_VINCULO BEFORE INSERT ON \"KORVA_FIN.TRANSACAO_RECEBER_PAGAR\" "
         "WHEN (SELECT COUNT(*) FROM \"KORVA_FIN.TRANSACAO_RECEBER_PAGAR\") = 1 "
         "BEGIN SELECT RAISE(ABORT, 'Falha simulada no encontro'); END"_s);
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adicionaTodos(d);
        Query& cab = *janela->Q_TransacaoPag;
        if (cab.State() != dsEdit)
            cab.Edit();
        cab.FieldByName(u"DOCUMENTO"_s).setValue(u"ENC-1"_s);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        const ScriptedDialogs::Shown& aviso = dialogs->shown().last();
        EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
        EXPECT_TRUE(aviso.text.contains(u"Falha simulada no encontro"_s)) << aviso.text.toStdString();
        EXPECT_TRUE(d.isVisible());
        nadaCompensado();
        EXPECT_DOUBLE_EQ(abertoReceber(101), 700);
        EXPECT_TRUE(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).isNull());
        exec(u"DROP TRIGGER FALHA_VINCULO"_s);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_DOUBLE_EQ(abertoPagar(1), 0);
    EXPECT_DOUBLE_EQ(abertoReceber(101), 0);
    EXPECT_DOUBLE_EQ(abertoReceber(102), 0);
    EXPECT_EQ(scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toString(), u"ENC-1"_s);
}

// Declining the confirmation of a "CD" offsetting cancels the provisional transaction, as declining
// any other write-off does; nothing is offset.
TEST_F(EncontroContas, RecusarACompensacaoCancelaATransacao)
{
    titulo({.chave = 1, .valor = 300});
    receber(101, 300);
    abreComTitulos(u"8"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adicionaTodos(d);
        EXPECT_EQ(transacoes(), 1);
        dialogs->queue(DialogButton::No);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhasTemporarias(), 0);
    nadaCompensado();
}

// A bank write-off of a supplier with open receivables, its company using financial offsetting: the
// dialog offers them when it shows; accepted, the posting offsets 300,00 first and the movement
// pays the 700,00 left.
TEST_F(EncontroContas, OfertaAoMostrarCompensaAntesDoMovimento)
{
    baixaComOferta();
    EXPECT_EQ(rows(u"SELECT ABS(VALOR) FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{700.0}}));
    EXPECT_EQ(rows(u"SELECT VALOR_LIQUIDO, ORIGEM_LANCAMENTO FROM KORVA_FIN.PAGAMENTO_FATURA"_s),
              (QList<QVariantList>{{300.0, u"LTP"_s}}));
    EXPECT_DOUBLE_EQ(abertoPagar(1), 0);
    EXPECT_DOUBLE_EQ(abertoReceber(101), 0);
}

// The offsetting of a bank write-off is listed as its own payment row (kind 'B', origin 'LTP', the
// payment's key): "&Detalhe" and "C&ancelar" reach its transaction through the payment (they used
// the payment's key as a transaction's and found nothing: the receivable stayed settled while the
// payable reopened). Cancelled, the receivable reopens and the movement's 700,00 stays paid.
TEST_F(EncontroContas, CompensacaoDeBaixaEmBancoDetalhadaECancelada)
{
    // Payment keys and transaction keys come from different counters: never the same number here.
    for (int i = 0; i < 5; ++i)
        scalar(u"SELECT KORVA_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL FROM DUAL"_s);
    baixaComOferta();
    ASSERT_NE(scalar(u"SELECT ID_PAGAMENTO_FATURA FROM KORVA_FIN.PAGAMENTO_FATURA"_s).toInt(),
              scalar(u"SELECT ID_TRANSACAO_PAGAMENTO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toInt());
    janela->permite_cancelar = 1;
    janela->dDataInicial->setDate(kQuarta);
    janela->dDataFinal->setDate(kQuarta);
    janela->b_ExecutaTitClick();
    Query& pagos = *janela->Q_Cheque;
    ASSERT_TRUE(pagos.Locate(u"ORIGEM_LANCAMENTO"_s, u"LTP"_s));
    EXPECT_EQ(pagos.FieldByName(u"TIPO"_s).AsString(), u"B"_s);
    EXPECT_FALSE(janela->b_DetalheLiquidacao->isHidden());
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Delathe_Liquidacao*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Q_Detalhe->RecordCount(), 1);
        EXPECT_EQ(d->Q_Titulo_Compensacao->RecordCount(), 1);
        d->B_SairClick();
    });
    janela->b_DetalheLiquidacaoClick();
    EXPECT_TRUE(modalActionsDone());

    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(roda([&] { janela->SpeedButton2Click(); }));
    EXPECT_DOUBLE_EQ(abertoReceber(101), 300);
    EXPECT_DOUBLE_EQ(abertoPagar(1), 300);
    EXPECT_EQ(conta(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_RECEBER_PAGAR"_s), 0);
    EXPECT_EQ(conta(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 0);
    EXPECT_EQ(rows(u"SELECT ABS(VALOR) FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{700.0}}));
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 1);
}

} // namespace
