// The liquidation's list of advance credits shows one credit read-only in the identification window
// (the register never shown), and viewing writes nothing.
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"
#include "credit-identification/VisualizadorAdiantamento.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"
#include "platform/ui/SpeedButton.h"
#include "tests/credit_identification/CreditoTitulosTest.h"

#include <QAction>

namespace {

// Opens a credit from the liquidation's advance list and checks that the identification window
// lets the user look but not change. The test links a title to transaction 900, registers the
// viewer, then clicks the details button; the modal action inspects the window and closes it. Row
// snapshots taken before and after must be equal.
class VisualizadorAdiantamento : public CreditoTitulosTest
{
protected:
    void TearDown() override
    {
        // Replaces the registered viewer with an empty one, so that this test's registration does
        // not carry over to later tests.
        RegistraExibeCreditoAdiantamento({});
        CreditoTitulosTest::TearDown();
    }
    // Compares the credits' full rows, but just the row counts of the receipts and
    // identifications.
    QList<QVariantList> estado()
    {
        return rows(u"SELECT * FROM KORVA_FIN.CREDITO_INDEFINIDO ORDER BY 1"_s)
               + rows(u"SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"_s)
               + rows(u"SELECT COUNT(*) FROM KORVA_FIN.CREDITO_IDENTIFICADO"_s);
    }
};

TEST_F(VisualizadorAdiantamento, DetalhesShowsTheCreditReadOnlyAndWritesNothing)
{
    // An advance of client 7 created undefined: the type handler would stamp the type change.
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET TIPO = 'A', CODIGO_CLIENTE = 7"_s);
    titulo({.chave = 11});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
         "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 900, 11)"_s);
    RegistraVisualizadorAdiantamento();
    TF_Liquidacao_Titulo_Detalhe_Adiantamento lista;
    ASSERT_TRUE(lista.Abre(900));
    const QList<QVariantList> antes = estado();

    bool visto = false;
    // Set before the click, which returns when the window closes.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Identificacao_Credito_Detalhe*>(w);
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_EQ(d->Credito().RecordCount(), 1);
        EXPECT_EQ(d->Credito().FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsInteger(), 5);
        EXPECT_EQ(d->Credito().State(), DataSetState::dsBrowse);
        EXPECT_FALSE(d->b_BaixarTitulo->isEnabled());
        EXPECT_FALSE(d->b_ExcluiTitulo->isEnabled());
        EXPECT_FALSE(d->Grava1->isVisible());
        EXPECT_TRUE(d->B_Sair->isEnabled());
        EXPECT_FALSE(d->Registro().isVisible());
        d->B_Sair->click();
    });
    lista.b_detalhes->click();
    // Without visto, a window that did not open would leave the expectations above unchecked.
    EXPECT_TRUE(visto);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(estado(), antes);
}

} // namespace
