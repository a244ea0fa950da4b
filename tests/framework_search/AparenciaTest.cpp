// How the search dialogs look over payable titles: amounts as the browse grid shows them, the base
// windows' font and tool bar, a visible check mark on the selected row, and pictures of both
// dialogs (written to KORVA_CAPTURAS when it is set).
#include "framework/search/TF_PesquisaGlobal5.h"
#include "framework/search/TF_PesquisaGlobal5Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridDelegate.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"
#include "tests/support/Capturas.h"

#include <QDate>
#include <QHeaderView>
#include <QTableView>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString kTitulos = u"select NUMERO_TITULO \"Título\", CODIGO_FORNECEDOR \"Fornecedor\", "
                         "DATA_VENCIMENTO \"Vencimento\", VALOR \"Valor\" from KORVA_FIN.TITULO_PAGAR"_s;

// Reaches the delegate's choice of colours for one cell.
class Sonda : public DBGridDelegate
{
public:
    using DBGridDelegate::DBGridDelegate;
    void prepara(QStyleOptionViewItem* opcao, const QModelIndex& indice) const { initStyleOption(opcao, indice); }
};

class AparenciaPesquisa : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        const struct
        {
            int seq;
            const char* numero;
            int fornecedor;
            QDate vencimento;
            double valor;
        } titulos[] = {{1, "NF 10234/1", 1041, {2024, 5, 10}, 1200},
                       {2, "NF 10234/2", 1041, {2024, 6, 10}, 410.5},
                       {3, "DUP 778", 2230, {2024, 5, 28}, 85.9},
                       {4, "BOL 55012", 3107, {2024, 7, 1}, 123456.78}};
        for (const auto& t : titulos)
            exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_FORNECEDOR, "
                 "DATA_VENCIMENTO, VALOR) VALUES (:S, :N, :F, :D, :V)"_s,
                 {{u"S"_s, t.seq}, {u"N"_s, QString::fromUtf8(t.numero)}, {u"F"_s, t.fornecedor},
                  {u"D"_s, t.vencimento}, {u"V"_s, t.valor}});
    }
};

TEST_F(AparenciaPesquisa, SearchOverPayableTitles)
{
    TF_PesquisaGlobal5 dlg;
    dlg.Query.setDatabase(&db);
    whenShown(dlg, [&] {
        Capturas::captura(dlg, u"pesquisa_titulos"_s);
        // Amounts as the browse windows show them; whole-number codes stay plain.
        const struct
        {
            int row;
            const char* column;
            const char* text;
        } cells[] = {{0, "Valor", "123.456,78"}, {1, "Valor", "85,90"}, {2, "Valor", "1.200,00"},
                     {3, "Valor", "410,50"},     {2, "Fornecedor", "1041"}};
        for (const auto& c : cells)
            EXPECT_EQ(UiDriver::gridCell(dlg.DBGrid1, c.row, QString::fromUtf8(c.column)), QString::fromUtf8(c.text))
                << c.row << ' ' << c.column;
        // The base windows' font and tool bar: bold flat buttons with their glyphs on a white bar.
        EXPECT_EQ(dlg.font().pointSize(), 8);
        for (SpeedButton* b : {dlg.B_OK, dlg.B_Cancela, dlg.B_Localiza}) {
            EXPECT_TRUE(b->font().bold());
            EXPECT_FALSE(b->icon().isNull());
        }
        EXPECT_EQ(dlg.ToolBar1->palette().color(QPalette::Window), QColor(Qt::white));
        // The last column takes the free width.
        QTableView* view = dlg.DBGrid1->View();
        EXPECT_GE(view->horizontalHeader()->length(), view->viewport()->width());
        dlg.reject();
    });
    dlg.Open(kTitulos, 1, 1, 3, pgWordSearch, u"Título"_s);
}

TEST_F(AparenciaPesquisa, MultiSelectOverPayableTitles)
{
    TF_PesquisaGlobal5Report dlg;
    dlg.Query.setDatabase(&db);
    dlg.parametrosPesquisa.Sql = u"select 0 SEL, NUMERO_TITULO \"Título\", VALOR \"Valor\" from KORVA_FIN.TITULO_PAGAR"_s;
    dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown(dlg, [&] {
        dlg.b_SelecionarTodosClick();
        dlg.cxGrid1->setCurrentCell(1, 1);
        Capturas::captura(dlg, u"pesquisa_multipla"_s);
        EXPECT_EQ(UiDriver::gridCell(dlg.cxGrid1, 0, u"Valor"_s), u"1.200,00"_s);
        EXPECT_EQ(UiDriver::gridCell(dlg.cxGrid1, 1, u"Valor"_s), u"410,50"_s);
        // The mark of the selected (navy) row is drawn in a colour that stands out from its white box.
        Sonda sonda(dlg.cxGrid1);
        QStyleOptionViewItem opcao;
        opcao.initFrom(dlg.cxGrid1->View());
        opcao.state |= QStyle::State_Selected;
        sonda.prepara(&opcao, dlg.cxGrid1->model()->index(1, dlg.grdColunSelecionado->Index()));
        ASSERT_TRUE(opcao.features.testFlag(QStyleOptionViewItem::HasCheckIndicator));
        EXPECT_GT(std::abs(qGray(opcao.palette.color(QPalette::Base).rgb()) - qGray(opcao.palette.color(QPalette::Text).rgb())),
                  120);
        dlg.reject();
    });
    dlg.Open();
}

} // namespace
