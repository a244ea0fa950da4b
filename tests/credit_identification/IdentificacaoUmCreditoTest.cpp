// The identification of one credit: totals and the identification date, the over-allocation rule
// (a modified row counted once), the client and network rules, the type and its client, and the
// viewer that writes nothing.
#include "tests/credit_identification/IdentificacaoCreditoTest.h"

#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>

namespace {

class IdentificacaoUmCredito : public IdentificacaoCreditoTest
{
protected:
    void SetUp() override
    {
        IdentificacaoCreditoTest::SetUp();
        credito({.chave = 1});
    }
};

// 600.00 of titles and 400.00 of cheques identify a 1,000.00 credit today; removing a title makes it
// pending again; a credit that has its own return movement keeps its date either way.
TEST_F(IdentificacaoUmCredito, TitulosEChequesIdentificamOCredito)
{
    credito({.chave = 2});
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET SEQUENCIAL_MOVIMENTO_DEVOLUCAO = 9999 WHERE ID_CREDITO_INDEFINIDO = 2"_s);
    for (int c : {1, 2}) {
        tituloIdentificado(c, 10 * c + 1, 350);
        tituloIdentificado(c, 10 * c + 2, 250);
        chequeIdentificado(c, 10 * c + 3, 400);
    }
    abre();
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        naIdentificacao(c, [&](TF_Identificacao_Credito_Detalhe& d) {
            EXPECT_DOUBLE_EQ(d.AtualizaTotais(0), 1000);
            EXPECT_EQ(d.lbValorPendente->text(), u"0,00"_s);
            d.AtualizaDataIdentificacao();
            EXPECT_EQ(dataIdentificacao(c).toDate(), kHoje);
            EXPECT_EQ(d.Credito().FieldByName(u"DATA_IDENTIFICACAO"_s).AsDateTime().date(), kHoje);

            exec(u"DELETE FROM KORVA_FIN.CREDITO_IDENTIFICADO WHERE ID_RECEBIMENTO_TITULO = :R"_s, {{u"R"_s, 10 * c + 2}});
            d.AtualizaTotais(0);
            EXPECT_EQ(d.lbValorPendente->text(), u"250,00"_s);
            d.AtualizaDataIdentificacao();
            EXPECT_EQ(dataIdentificacao(c).isNull(), c == 1);
        });
    }
}

// The over-allocation rule compares full precision, the identification two decimals: 1,000.004
// is refused, 999.996 identifies, and a floating-point rest beyond fifteen digits is accepted.
TEST_F(IdentificacaoUmCredito, TotalAcimaDoCreditoEIdentificacaoPorCentavo)
{
    credito({.chave = 2, .valor = 1000.3});
    tituloIdentificado(1, 11, 600);
    tituloIdentificado(2, 21, 700.7);
    abre();
    naIdentificacao(1, [&](TF_Identificacao_Credito_Detalhe& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(d.TotalUltrapassaCredito(400.004));
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"ATENÇÃO: O Total líquido dos (Títulos, Cheques e Devoluções Créditos) ultrapassam o valor do crédito!"_s);
        EXPECT_FALSE(d.TotalUltrapassaCredito(399.996));
        chequeIdentificado(1, 12, 399.996);
        d.AtualizaTotais(0);
        d.AtualizaDataIdentificacao();
        EXPECT_EQ(dataIdentificacao(1).toDate(), kHoje);
    });
    naIdentificacao(2, [&](TF_Identificacao_Credito_Detalhe& d) {
        EXPECT_FALSE(d.TotalUltrapassaCredito(299.6));
        chequeIdentificado(2, 22, 299.6);
        d.AtualizaTotais(0);
        d.AtualizaDataIdentificacao();
        EXPECT_EQ(dataIdentificacao(2).toDate(), kHoje);
    });
    EXPECT_EQ(dialogs->shownTexts().size(), 1);
}

// 800.00 saved of 1,000.00: modifying the 300.00 row (its accounts) counts nothing new and is
// accepted; raising it to 550.00 counts the 250.00 more and is refused.
TEST_F(IdentificacaoUmCredito, LinhaModificadaContaSoADiferenca)
{
    tituloIdentificado(1, 11, 500);
    tituloIdentificado(1, 12, 300);
    abre();
    naIdentificacao(1, [&](TF_Identificacao_Credito_Detalhe& d) {
        Query& titulos = *d.Q_Titulo;
        ASSERT_TRUE(titulos.Locate(u"ID_RECEBIMENTO_TITULO"_s, 12));
        titulos.Edit();
        EXPECT_DOUBLE_EQ(ValorPendenteDaLinha(titulos, u"VALOR_LIQUIDO"_s), 0);
        EXPECT_FALSE(d.TotalUltrapassaCredito(ValorPendenteDaLinha(titulos, u"VALOR_LIQUIDO"_s)));
        titulos.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(550);
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(d.TotalUltrapassaCredito(ValorPendenteDaLinha(titulos, u"VALOR_LIQUIDO"_s)));
        titulos.Cancel();
    });
}

// The network rule: an advance accepts every pair; an undefined credit accepts clients sharing a
// head-office CNPJ, and others only when a title of the reference client or the assignor was
// settled today.
TEST_F(IdentificacaoUmCredito, RegrasDeRede)
{
    credito({.chave = 2, .tipo = u"A"_s});
    titulo(40, 10, 9, kHoje.addDays(-1));
    abre();
    struct Caso
    {
        int credito;
        int referencia;
        int cliente;
        int cedente;
        int baixadoHojeCliente; // a title of this client settled today (0: none)
        bool recusado;
    };
    const Caso casos[] = {
        {2, 7, 9, 0, 0, false}, // advance
        {1, 7, 8, 0, 0, false}, // same head office
        {1, 7, 9, 0, 0, true},  // no common CNPJ, nothing settled today
        {1, 7, 9, 0, 7, false}, // the reference client settled a title today
        {1, 7, 9, 8, 8, false}, // the assignor settled a title today
        {1, 9, 7, 8, 0, true},
    };
    int chave = 50;
    for (const Caso& c : casos) {
        SCOPED_TRACE(chave);
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 50"_s);
        if (c.baixadoHojeCliente)
            titulo(++chave, 10, c.baixadoHojeCliente, kHoje);
        naIdentificacao(c.credito, [&](TF_Identificacao_Credito_Detalhe& d) {
            EXPECT_EQ(d.ClienteForaDaRede(c.referencia, c.cliente, c.cedente), c.recusado);
        });
    }
}

// Saving with titles of clients outside one network is refused and clears the credit's client; a
// client on the credit refuses a settled title outside its network and accepts one of its network.
TEST_F(IdentificacaoUmCredito, GravarComTitulosForaDaRede)
{
    credito({.chave = 2, .tipo = u"A"_s});
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET CODIGO_CLIENTE = 7 WHERE ID_CREDITO_INDEFINIDO IN (1, 2)"_s);
    tituloIdentificado(1, 11, 100, 7);
    tituloIdentificado(1, 12, 100, 9);
    tituloIdentificado(2, 21, 100, 8, kHoje.addDays(-2));
    tituloIdentificado(2, 22, 100, 9, kHoje.addDays(-2));
    // The receipts settled the titles today, which would let any pair through: they were settled before.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = :D"_s, {{u"D"_s, kHoje.addDays(-2)}});
    abre();
    const QString corrija = u"Atenção! Operação não permitida! Os Títulos vinculados pertencem a Clientes ou Cedentes diferentes do "
                            "Cliente ou Rede do Cliente da Identificação de Crédito! Por favor, efetue a correção para prosseguir!"_s;
    naIdentificacao(1, [&](TF_Identificacao_Credito_Detalhe& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { d.B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), corrija);
        EXPECT_TRUE(d.Credito().FieldByName(u"CODIGO_CLIENTE"_s).IsNull());
    });
    naIdentificacao(2, [&](TF_Identificacao_Credito_Detalhe& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { d.B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), corrija);
        // The advance's client stays: the refusal came from the settled title of client 9.
        EXPECT_EQ(d.Credito().FieldByName(u"CODIGO_CLIENTE"_s).AsInteger(), 7);
    });
    // A settled title of the client's network passes.
    credito({.chave = 3, .tipo = u"A"_s});
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET CODIGO_CLIENTE = 7 WHERE ID_CREDITO_INDEFINIDO = 3"_s);
    tituloIdentificado(3, 31, 100, 8);
    registro->b_executaClick();
    naIdentificacao(3, [&](TF_Identificacao_Credito_Detalhe& d) { EXPECT_TRUE(roda([&] { d.B_GravaClick(); })); });
    EXPECT_EQ(dialogs->shownTexts().size(), 2);
}

// Switching the type: away from the creation type shows "Data Alteração" with the server's date and
// time, back hides and clears it; "Indefinido" hides and clears the client. The viewer of one
// credit shows the same panels over a browse row and writes nothing.
TEST_F(IdentificacaoUmCredito, TipoECliente)
{
    credito({.chave = 2, .tipo = u"A"_s, .tipoCriacao = u"A"_s});
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET CODIGO_CLIENTE = 7 WHERE ID_CREDITO_INDEFINIDO = 2"_s);
    abre();
    naIdentificacao(2, [&](TF_Identificacao_Credito_Detalhe& d) {
        Query& c = d.Credito();
        EXPECT_TRUE(d.pnCliente->isVisibleTo(&d));
        EXPECT_FALSE(d.pnDataAlteracao->isVisibleTo(&d));
        d.rgTipo->Buttons(0)->click();
        EXPECT_EQ(c.FieldByName(u"TIPO"_s).AsString(), u"I"_s);
        EXPECT_FALSE(d.pnCliente->isVisibleTo(&d));
        EXPECT_TRUE(c.FieldByName(u"CODIGO_CLIENTE"_s).IsNull());
        EXPECT_TRUE(d.pnDataAlteracao->isVisibleTo(&d));
        EXPECT_EQ(c.FieldByName(u"DATA_ALTERACAO_TIPO"_s).AsDateTime(), QDateTime(kHoje, QTime(9, 30)));
        d.rgTipo->Buttons(1)->click();
        EXPECT_FALSE(d.pnDataAlteracao->isVisibleTo(&d));
        EXPECT_TRUE(c.FieldByName(u"DATA_ALTERACAO_TIPO"_s).IsNull());
    });

    // The viewer: an undefined credit created as an advance, with a client and no change date.
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET TIPO = 'I' WHERE ID_CREDITO_INDEFINIDO = 2"_s);
    auto visualizador = std::make_unique<TF_Identificacao_Credito>();
    whenModal([&](QWidget* w) {
        auto& d = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
        Query& c = d.Credito();
        EXPECT_EQ(c.RecordCount(), 1);
        EXPECT_EQ(c.State(), dsBrowse);
        EXPECT_FALSE(c.UpdatesPending());
        EXPECT_EQ(c.FieldByName(u"CODIGO_CLIENTE"_s).AsInteger(), 7);
        EXPECT_TRUE(c.FieldByName(u"DATA_ALTERACAO_TIPO"_s).IsNull());
        EXPECT_TRUE(d.pnDataAlteracao->isVisibleTo(&d));
        EXPECT_FALSE(d.pnCliente->isVisibleTo(&d));
        EXPECT_FALSE(d.Grava1->isVisible());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.B_Sair->isEnabled());
        d.B_Sair->click();
    });
    visualizador->MostraCredito(2, 100, kHoje);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(linha(u"SELECT TIPO, CODIGO_CLIENTE, DATA_ALTERACAO_TIPO FROM KORVA_FIN.CREDITO_INDEFINIDO "
                    "WHERE ID_CREDITO_INDEFINIDO = 2"_s),
              QStringList({u"I"_s, u"7"_s, u"<null>"_s}));
}

} // namespace
