// Write-offs of type "A": the titles paid by offsetting the supplier's open advances through the
// group "Adiantamentos"; the alert on settled advances of the suppliers the host is paying; and the
// cancellation in the paid tab giving the advance its balance back.
#include "tests/payments/BaixaPagamentoTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Adiantamento.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>

namespace {

class BaixaAdiantamento : public BaixaPagamentoTest
{
protected:
    void SetUp() override
    {
        BaixaPagamentoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (7, 'Compensação', 'A', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES (20, 'Compensação de adiantamento', 'DEM', 0, 1)"_s);
    }

    /// A settled advance title of the supplier (paid long before the base date).
    void adiantamento(int chave, double valor, int fornecedor = 10)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, "
             "CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DATA_BAIXA, "
             "VALOR_PAGO, ORIGEM, SITUACAO_APROVACAO) VALUES (:K, 1, 1, :N, :F, 1, 1, :D, :D, :V, :D, :V, 'A', 'A')"_s,
             {{u"K"_s, chave}, {u"N"_s, u"ADT-%1"_s.arg(chave)}, {u"F"_s, fornecedor}, {u"D"_s, kQuarta.addDays(-120)},
              {u"V"_s, valor}});
    }

    /// Chooses the advance in the advances window that "Adicionar" shows; oferecidos receives the
    /// advances it offered.
    void adiciona(TF_Pagamento_Titulo_Novo_Baixa& d, int chave, QList<int>* oferecidos = nullptr)
    {
        whenModal([&, chave, oferecidos](QWidget* w) {
            auto* a = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Adiantamento*>(w);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->grdAdiantamentos->isVisible());
            EXPECT_FALSE(a->DBGrid1->isVisible());
            Query& q = *a->Q_TitulosAdiantamento;
            for (q.First(); !q.Eof(); q.Next())
                if (oferecidos)
                    *oferecidos << int(q.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger());
            if (q.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave))
                a->btnAdicionarClick();
            else
                a->close();
        });
        EXPECT_TRUE(tenta([&] { d.b_add_receberClick(); }));
    }

    /// The session's advance rows: (advance, amount), in key order.
    QList<std::pair<int, double>> linhas()
    {
        QList<std::pair<int, double>> r;
        for (const QVariantList& l : rows(u"SELECT SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS "
                                          "ORDER BY ID_TEMP_PAG_ADIANTAMENTOS"_s))
            r.append({l[0].toInt(), l[1].toDouble()});
        return r;
    }

    double emAberto(int adiantamento)
    {
        return scalar(u"SELECT VALOR - KORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(SEQUENCIAL_TITULO_PAGAR) "
                      "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                      {{u"K"_s, adiantamento}})
            .toDouble();
    }
};

// 1.000,00 of titles: the advances take 600,00, then 400,00 of the next one's 800,00, then 0; an
// advance chosen is not offered again; 700,00 typed on the first is refused back to 600,00 and
// 600,004 accepted; OK refuses advances short of the titles. The posting is one movement of the
// demonstrative species (the balance does not move), the title paid, and per advance what it gave.
// Cancelling it in the paid tab gives the advances their balance back.
TEST_F(BaixaAdiantamento, AdiantamentosCobremOsTitulosECancelarDevolveOSaldo)
{
    titulo({.chave = 1, .valor = 1000});
    adiantamento(31, 600);
    adiantamento(32, 800);
    adiantamento(33, 500);
    abreComTitulos(u"7"_s);
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_FALSE(d.gbAdiantamentos->isHidden());
        EXPECT_TRUE(d.dbDocumento->isHidden());
        EXPECT_TRUE(d.dbNominal->isHidden());
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(tenta([&] { d.b_exclui_receberClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! Não existem adiantamentos lançados!"_s);

        QList<int> oferecidos;
        adiciona(d, 31, &oferecidos);
        EXPECT_EQ(oferecidos, (QList<int>{31, 32, 33}));
        oferecidos.clear();
        adiciona(d, 32, &oferecidos);
        EXPECT_EQ(oferecidos, (QList<int>{32, 33}));
        adiciona(d, 33);
        EXPECT_EQ(linhas(), (QList<std::pair<int, double>>{{31, 600}, {32, 400}, {33, 0}}));
        EXPECT_EQ(d.View_Adiantamentos->footerText(3), u"1.000,00"_s);

        ASSERT_TRUE(d.Q_Adiantamentos->Locate(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, 31));
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(tenta([&] { d.EditaValorAdiantamento(u"700,00"_s); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! O Valor em aberto do Título de Adiantamento é de R$ 600,00\r\n"
                                                 "O Valor do pagamento não poderá exeder este valor. Por favor verifique."_s);
        EXPECT_EQ(linhas().first().second, 600);
        ASSERT_TRUE(d.Q_Adiantamentos->Locate(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, 31));
        EXPECT_TRUE(tenta([&] { d.EditaValorAdiantamento(u"600,004"_s); }));
        EXPECT_DOUBLE_EQ(linhas().first().second, 600.004);

        // Without the 400,00 the advances fall short; added again it takes what is missing.
        ASSERT_TRUE(d.Q_Adiantamentos->Locate(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, 32));
        EXPECT_TRUE(tenta([&] { d.b_exclui_receberClick(); }));
        // The demonstrative history first: its species is the one the account keeps.
        Query& c = *janela->Q_TransacaoPag;
        c.Edit();
        c.FieldByName(u"CODIGO_HISTORICO_BANCARIO"_s).setValue(20);
        EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
        if (c.State() != dsEdit)
            c.Edit();
        c.FieldByName(u"NUMERO_CONTA"_s).setValue(u"1234"_s);
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"ATENÇÃO! O Valor Total dos Adiantamentos é diferente do Valor Total dos Títulos. Por favor verifique."_s);
        adiciona(d, 32);
        EXPECT_EQ(scalar(u"SELECT MAX(ID_TEMP_PAG_ADIANTAMENTOS) FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS"_s).toInt(), 4);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    const QList<QVariantList> mov = rows(u"SELECT CODIGO_ESPECIE_MOVIMENTO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    ASSERT_EQ(mov.size(), 1);
    EXPECT_EQ(mov[0][0].toString(), u"DEM"_s);
    EXPECT_DOUBLE_EQ(mov[0][1].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scalar(u"SELECT SALDO FROM KORVA_FIN.V_SALDO_CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1"_s).toDouble(), 0);
    EXPECT_FALSE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).isNull());
    EXPECT_EQ(rows(u"SELECT C.SEQUENCIAL_TITULO_ADIANTAMENTO, C.VALOR_PAGO FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO C, "
                   "KORVA_FIN.PAGAMENTO_TITULO P WHERE P.ID_PAGAMENTO_TITULO = C.ID_PAGAMENTO_TITULO "
                   "AND P.SEQUENCIAL_TITULO_PAGAR = 1 ORDER BY 1"_s),
              (QList<QVariantList>{{31, 600.0}, {32, 400.0}}));
    EXPECT_DOUBLE_EQ(emAberto(31), 0);
    EXPECT_DOUBLE_EQ(emAberto(32), 400);
    EXPECT_DOUBLE_EQ(emAberto(33), 500);
    EXPECT_TRUE(linhas().isEmpty());

    // The paid tab cancels the movement: the title reopens, the advances have their balance again.
    janela->dDataInicial->setDate(kQuarta);
    janela->dDataFinal->setDate(kQuarta);
    janela->b_ExecutaTitClick();
    ASSERT_FALSE(janela->Q_Cheque->IsEmpty());
    janela->permite_cancelar = 1;
    dialogs->queue(DialogButton::Yes);
    EXPECT_TRUE(roda([&] { janela->SpeedButton2Click(); }));
    EXPECT_TRUE(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).isNull());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(emAberto(31), 600);
    EXPECT_DOUBLE_EQ(emAberto(32), 800);
}

// Advances already above the titles leave nothing to take: the next one added takes 0, not the
// negative rest, and no negative amount is typed either; either made the sum match while the posting
// consumed more advance balance than it paid.
TEST_F(BaixaAdiantamento, AdiantamentosAcimaDosTitulosNaoDaoValorNegativo)
{
    titulo({.chave = 1, .valor = 1000});
    adiantamento(31, 600);
    adiantamento(32, 800);
    adiantamento(33, 500);
    abreComTitulos(u"7"_s);
    marca({1});
    baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adiciona(d, 31);
        adiciona(d, 32);
        ASSERT_TRUE(d.Q_Adiantamentos->Locate(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, 32));
        EXPECT_TRUE(tenta([&] { d.EditaValorAdiantamento(u"800,00"_s); }));
        adiciona(d, 33);
        EXPECT_EQ(linhas(), (QList<std::pair<int, double>>{{31, 600}, {32, 800}, {33, 0}}));
        // Nor typed: -400,00 would match the sum as well.
        ASSERT_TRUE(d.Q_Adiantamentos->Locate(u"SEQUENCIAL_TITULO_ADIANTAMENTO"_s, 33));
        dialogs->queue(DialogButton::Ok);
        EXPECT_TRUE(tenta([&] { d.EditaValorAdiantamento(u"-400,00"_s); }));
        EXPECT_TRUE(dialogs->shownTexts().contains(u"ATENÇÃO! O Valor do pagamento não pode ser negativo. Por favor verifique."_s));
        EXPECT_EQ(linhas().last().second, 0);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"ATENÇÃO! O Valor Total dos Adiantamentos é diferente do Valor Total dos Títulos. Por favor verifique."_s);
        d.B_CancelaClick();
    });
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"_s).toInt(), 0);
}

// The server refuses advances that do not cover the lines or take more than an advance has open,
// leaving nothing written.
TEST_F(BaixaAdiantamento, LiquidacaoRecusaAdiantamentosQueNaoFecham)
{
    titulo({.chave = 1, .valor = 1000});
    adiantamento(31, 600);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_PAGAMENTO (ID_TRANSACAO_PAGAMENTO, CODIGO_EMPRESA, DATA_BAIXA, "
         "SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO) VALUES (50, 1, :D, 1, 'DEM')"_s,
         {{u"D"_s, kQuarta}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 50, 1, 700, 700)"_s);
    struct Caso
    {
        const char* linhas;
        const char* erro;
    };
    for (const Caso& c : {Caso{"", "não tem adiantamentos"}, Caso{"(1, 31, 1, 600)", "difere do valor líquido"},
                          Caso{"(1, 31, 1, 700)", "ultrapassa o seu saldo de R$ 600,00"}}) {
        SCOPED_TRACE(c.linhas);
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS"_s);
        if (*c.linhas)
            exec(u"INSERT INTO KORVA_FIN.TEMP_PAG_ADIANTAMENTOS (ID_TEMP_PAG_ADIANTAMENTOS, SEQUENCIAL_TITULO_ADIANTAMENTO, "
                 "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES "_s + QLatin1String(c.linhas));
        try {
            exec(u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULO_ADIANTAMENTO(50); END;"_s);
            ADD_FAILURE() << "aceitou";
        } catch (const KorvaError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.erro))) << e.message().toStdString();
        }
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s).toInt(), 0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"_s).toInt(), 0);
    }
}

// "Existem Adiantamentos..." shows when the type asks for it and a supplier of the titles the host
// put in KORVA_FIN.TEMP_PAGAMENTO has a settled advance not marked compensated; a click lists them.
TEST_F(BaixaAdiantamento, AlertaDeAdiantamentosDosFornecedoresQueOHostPaga)
{
    titulo({.chave = 1, .valor = 1000});
    adiantamento(31, 600);
    adiantamento(41, 900, 20);
    exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO) VALUES (3, 'Adiantamento compensado')"_s);
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET OCORRENCIA_ADIANTAMENTO = 3"_s);
    struct Caso
    {
        int alerta;
        bool hostPaga;
        bool compensado;
        bool mostra;
    };
    for (const Caso& c : {Caso{1, true, false, true}, Caso{0, true, false, false}, Caso{1, false, false, false},
                          Caso{1, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.alerta << c.hostPaga << c.compensado);
        exec(u"UPDATE KORVA_FIN.TIPO_BAIXA SET EXIBIR_ALERTA_ADIANTAMENTO = :A WHERE CODIGO_TIPO_BAIXA = 5"_s, {{u"A"_s, c.alerta}});
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAGAMENTO"_s);
        if (c.hostPaga)
            exec(u"INSERT INTO KORVA_FIN.TEMP_PAGAMENTO (SEQUENCIAL_TITULO_PAGAR) VALUES (1)"_s);
        exec(u"DELETE FROM KORVA_FIN.HISTORICO_OCORRENCIA"_s);
        if (c.compensado)
            exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR) "
                 "VALUES (1, 3, 31)"_s);
        janela.reset();
        abreComTitulos();
        marca({1});
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            EXPECT_EQ(!d.PanelAdiantamento->isHidden(), c.mostra);
            if (c.mostra) {
                whenModal([&](QWidget* w) {
                    auto* a = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Adiantamento*>(w);
                    ASSERT_NE(a, nullptr);
                    EXPECT_TRUE(a->DBGrid1->isVisible());
                    EXPECT_FALSE(a->grdAdiantamentos->isVisible());
                    EXPECT_FALSE(a->btnAdicionar->isVisible());
                    EXPECT_EQ(a->Q_Titulo->RecordCount(), 1);
                    EXPECT_EQ(a->Q_Titulo->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 31);
                    a->close();
                });
                d.lbExistemAdiantamentoClick();
            }
            d.B_CancelaClick();
        }));
    }
}

} // namespace
