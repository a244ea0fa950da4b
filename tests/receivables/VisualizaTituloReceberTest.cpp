// The one-title viewer other windows open: every tab visited and the window closed leave the
// database as it was, ask nothing and enable nothing.
#include "tests/receivables/TituloReceberTest.h"

#include "platform/db/Statement.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QPushButton>

namespace {

class VisualizaTituloReceberTest : public TituloReceberTest
{
protected:
    /// Every row of the tables a title's window could write, as text.
    QStringList tabelas()
    {
        QStringList linhas;
        for (const char* t : {"KORVA_FIN.TITULO_RECEBER", "KORVA_FIN.INSTRUCAO_TITULO", "KORVA_FIN.COMENTARIO_TITULO_RECEBER",
                              "KORVA_FIN.TITULO_RECEBER_ANEXO"}) {
            // The whole dotted name is quoted as a single identifier. Sorting by the first column
            // gives both snapshots the same row order, so they can be compared as plain lists.
            Statement st(handle, u"SELECT * FROM \"%1\" ORDER BY 1"_s.arg(QLatin1String(t)));
            while (st.step()) {
                // Each line starts with its table's name, so equal values in two tables cannot be
                // confused and a difference shows where it arose.
                QStringList linha{QLatin1String(t)};
                for (int c = 0; c < st.columnCount(); ++c)
                    linha << st.value(c).toString();
                linhas << linha.join(u'|');
            }
        }
        return linhas;
    }
};

TEST_F(VisualizaTituloReceberTest, EveryTabVisitedAndClosedChangesNothing)
{
    // These settings must be in place before the window is built. The count of twelve visible tabs
    // expected below belongs to this configuration.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1, CODIGO_COOPERATIVA = 1, CONTROLA_LUCRO_PERDA = 1, "
         "CALCULO_FATURAMENTO = 'METODO_A'"_s);
    exec(u"INSERT INTO KORVA_FIN.CARTEIRA (ID_CARTEIRA, CODIGO_CARTEIRA, DESCRICAO) VALUES (1, '17', 'Simples')"_s);
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA) "
         "VALUES (6, 'Carteira', 'CO', 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA) VALUES (30, 1)"_s);
    titulo({.chave = 41, .valor = 800, .baixa = QDate::currentDate().addDays(-1), .bordero = 30});
    // There is no key in this update, so it reaches every stored title; 41 is the one this test
    // adds.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 6, VALOR_RECEBIDO = 800"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
         "VALOR_LIQUIDO, MOEDA_RECEBIMENTO, DATA) VALUES (1, 41, 800, 800, 1, :D)"_s,
         {{u"D"_s, QDate::currentDate().addDays(-1)}});
    // Taken after the last seeding statement, so that any later difference comes from the viewer.
    const QStringList antes = tabelas();

    QStringList abasVisitadas;
    QList<QWidget*> habilitados;
    // Registered before the viewer is opened, because that call does not return until the window
    // closes. The lambda works on the open window and leaves its findings in the lists outside.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(w);
        ASSERT_NE(d, nullptr);
        // Pages yields null past the last tab, which ends the loop without a separate count.
        for (int i = 0; TabSheet* aba = d->PageControl1->Pages(i); ++i) {
            if (!aba->TabVisible())
                continue;
            d->PageControl1->setActivePage(aba);
            abasVisitadas << aba->Caption();
            // Checked again after every tab change, since showing a tab may be what enables a
            // button.
            const QList<QWidget*> controles{d->btnVisualizaBoleto, d->btnEnvia,  d->btnNovoBoleto, d->btnSubstituirBoleto,
                                            d->btnComplementar,   d->b_Local,   d->b_objeto_custo, d->B_Grava};
            for (QWidget* b : controles)
                if (b->isEnabled())
                    habilitados << b;
        }
        EXPECT_NE(d->MainTable->State(), dsEdit);
        // The window has to be closed from inside the callback, or the modal call would never come
        // back.
        d->B_Sair->Click();
    });
    VisualizaTituloReceber(41);

    // Shows that the callback ran. Without this, an empty list of enabled controls could simply
    // mean that nothing was looked at.
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(abasVisitadas.size(), 12);
    // Only emptiness is tested here, as the widgets may no longer exist once the window has
    // closed.
    EXPECT_TRUE(habilitados.isEmpty());
    EXPECT_TRUE(dialogs->shown().isEmpty()) << dialogs->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(tabelas(), antes);
}

} // namespace
