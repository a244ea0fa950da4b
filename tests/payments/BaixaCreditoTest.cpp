// The write-off dialog's "Existem Créditos...": shown while a supplier whose titles the host is
// paying (KORVA_FIN.TEMP_PAGAMENTO) has pending credits; a click lists them, and "&Detalhes" of the
// list shows one credit's register read-only.
#include "tests/payments/CreditoPagarTest.h"

#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Credito.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>

namespace {

class BaixaCredito : public ComCreditos<BaixaPagamentoTest>
{
protected:
    void SetUp() override
    {
        ComCreditos<BaixaPagamentoTest>::SetUp();
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL) VALUES (30, 'A', 'Fornecedor C')"_s);
        titulo({.chave = 1, .valor = 1000});
        titulo({.chave = 2, .valor = 500, .fornecedor = 20});
        titulo({.chave = 3, .valor = 200, .fornecedor = 30});
        credito({.chave = 11, .valor = 300, .data = kQuarta.addDays(-20)});
        credito({.chave = 12, .valor = 700, .identificacao = kQuarta.addDays(-2)});
        credito({.chave = 13, .valor = 250, .fornecedor = 20, .indice = 2});
        credito({.chave = 14, .valor = 80, .fornecedor = 30});
        // 11 partly settled: 120,00 still pending.
        titulo({.chave = 9, .valor = 180, .baixa = kQuarta});
        liquidacao(11, 901, 9, 180);
    }

    QList<int> listados(const Query& q)
    {
        QList<int> r;
        Query& l = const_cast<Query&>(q);
        for (l.First(); !l.Eof(); l.Next())
            r << int(l.FieldByName(u"ID_CREDITO_PAGAR"_s).AsInteger());
        return r;
    }
};

// Only pending credits, only of suppliers with a title in the host's table, ordered by supplier; no
// such credit, no alert.
TEST_F(BaixaCredito, AlertaListaOsCreditosPendentesDosFornecedoresPagos)
{
    struct Caso
    {
        QList<int> hostPaga;
        QList<int> creditos;
    };
    for (const Caso& c : {Caso{{1}, {11}}, Caso{{1, 2}, {11, 13}}, Caso{{2, 3}, {13, 14}}, Caso{{}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.hostPaga.size() << " " << c.creditos.size());
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAGAMENTO"_s);
        for (int t : c.hostPaga)
            exec(u"INSERT INTO KORVA_FIN.TEMP_PAGAMENTO (SEQUENCIAL_TITULO_PAGAR) VALUES (:T)"_s, {{u"T"_s, t}});
        janela.reset();
        abreComTitulos();
        marca({1});
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            EXPECT_EQ(!d.PanelCredito->isHidden(), !c.creditos.isEmpty());
            EXPECT_EQ(d.lbExistemCredito->text(), u"Existem Créditos..."_s);
            if (!c.creditos.isEmpty()) {
                whenModal([&](QWidget* w) {
                    auto* lista = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Credito*>(w);
                    ASSERT_NE(lista, nullptr);
                    EXPECT_EQ(lista->windowTitle(), u"Créditos"_s);
                    EXPECT_EQ(listados(*lista->Q_Credito), c.creditos);
                    lista->close();
                });
                d.lbExistemCreditoClick();
            }
            d.B_CancelaClick();
        }));
    }
}

// The list's columns: value and pending value (the value less the settlements' nets) as ",0.00".
TEST_F(BaixaCredito, ListaMostraValorEPendente)
{
    exec(u"INSERT INTO KORVA_FIN.TEMP_PAGAMENTO (SEQUENCIAL_TITULO_PAGAR) VALUES (1), (2)"_s);
    TF_Pagamento_Titulo_Novo_Baixa_Credito lista;
    lista.Q_Credito->Open();
    DBGrid& g = *lista.DBGrid1;
    QStringList titulos;
    for (int i = 0; i < g.ColumnCount(); ++i)
        titulos << g.Columns(i).Caption();
    EXPECT_EQ(titulos, (QStringList{u"Data"_s, u"Fornecedor"_s, u"Razão Social"_s, u"Documento"_s, u"Moeda"_s, u"Valor"_s,
                                    u"Pendente"_s}));
    EXPECT_EQ(g.cellText(0, 5), u"300,00"_s);
    EXPECT_EQ(g.cellText(0, 6), u"120,00"_s);
    EXPECT_EQ(g.cellText(1, 4), u"US$"_s);
    EXPECT_EQ(g.cellText(1, 6), u"250,00"_s);
}

// "&Detalhes" gives the detail window a register holding exactly the chosen credit, whatever its
// situation by then; the register is gone afterwards.
TEST_F(BaixaCredito, DetalhesMostraOCreditoEscolhido)
{
    exec(u"INSERT INTO KORVA_FIN.TEMP_PAGAMENTO (SEQUENCIAL_TITULO_PAGAR) VALUES (1), (2), (3)"_s);
    TF_Pagamento_Titulo_Novo_Baixa_Credito lista;
    QList<QList<int>> registros;
    lista.Q_Credito->Open();
    for (int credito : {13, 11}) {
        ASSERT_TRUE(lista.Q_Credito->Locate(u"ID_CREDITO_PAGAR"_s, credito));
        if (credito == 11)
            exec(u"UPDATE KORVA_FIN.CREDITO_PAGAR SET DATA_IDENTIFICACAO = :D, USUARIO_IDENTIFICACAO = 'MARIA' "
                 "WHERE ID_CREDITO_PAGAR = 11"_s,
                 {{u"D"_s, kQuarta}});
        // The detail window, read-only, over the register the list built.
        whenModal([&](QWidget* w) {
            auto* detalhe = qobject_cast<TF_IdentificacaoCreditoPagarDetalhe*>(w);
            ASSERT_NE(detalhe, nullptr);
            EXPECT_TRUE(detalhe->SomenteLeitura);
            EXPECT_FALSE(detalhe->b_baixar->isEnabled());
            const auto abertos = lista.findChildren<TF_IdentificacaoCreditoPagar*>();
            ASSERT_EQ(abertos.size(), 1);
            QList<int> chaves;
            Query& q = *abertos.front()->Q_Credito;
            for (q.First(); !q.Eof(); q.Next())
                chaves << int(q.FieldByName(u"ID_CREDITO_PAGAR"_s).AsInteger());
            registros << chaves;
            detalhe->close();
        });
        lista.b_detalhes->Click();
        EXPECT_TRUE(lista.findChildren<TF_IdentificacaoCreditoPagar*>().isEmpty());
    }
    EXPECT_EQ(registros, (QList<QList<int>>{{13}, {11}}));
}

} // namespace
