// The newer search dialog: one match chooses itself, ROWID stays out of sight, an initial order.
#include "framework/search/TF_PesquisaGlobal5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// The quoted aliases are the names the tests use for the grid column and the initial order, not
// the table's own column names.
const QString kClientes = u"select RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\" from KORVA_FIN.CLIENTE"_s;
}

class PesquisaGlobal5 : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // The query belongs to the dialog, so it must be given the fixture's database before Open
        // runs the statement.
        dlg.Query.setDatabase(&db);
    }

    TF_PesquisaGlobal5 dlg;
};

TEST_F(PesquisaGlobal5, ASearchWithOneMatchClosesTheDialogWithThatRow)
{
    // Set up before Open: the steps run while the dialog is on screen, and Open hands back its
    // result after it closes.
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.Tag, 1);
        EXPECT_EQ(dlg.focusWidget(), dlg.Word_Search);
        EXPECT_EQ(dlg.ComboBox2->currentText(), u"Contendo"_s);
        EXPECT_FALSE(dlg.B_Localiza->isEnabled());
        UiDriver::typeInto(dlg.Word_Search, u"abreu"_s, false);
        EXPECT_TRUE(dlg.B_Localiza->isEnabled());
        UiDriver::pressEnter(dlg.Word_Search);
    });
    // The steps above pick no row, so the 3 comes from the single match for "abreu". The second
    // argument, 2, is the result column counted from 1, here the code.
    EXPECT_EQ(dlg.Open(kClientes, 2, 1, 3, pgWordSearch, {}).toInt(), 3);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(PesquisaGlobal5, ASearchWithSeveralMatchesStaysOpenOnTheFirst)
{
    whenShown(dlg, [&] {
        // Leaves the first row on purpose, so that RecNo 1 below shows the search moved the query
        // back.
        dlg.Query.Last();
        UiDriver::typeInto(dlg.Word_Search, u"ar"_s);
        UiDriver::click(dlg.B_Localiza);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.Query.RecordCount(), 2);
        EXPECT_EQ(dlg.Query.RecNo(), 1);
        // The initial order by code overrides the caller's own and survives the search.
        EXPECT_EQ(UiDriver::gridCell(dlg.DBGrid1, 0, u"Razão Social"_s), u"Carlos Abreu"_s);
        // Grid rows count from 0, so this is the second match, Elisa Barbosa, whose code 5 Open
        // returns.
        dlg.DBGrid1->setCurrentCell(1, 0);
        UiDriver::pressEnter(dlg.DBGrid1->View());
    });
    // On its own this order would list code 5 above code 3; the " Código " given to Open, blanks
    // and all, puts 3 first.
    const QString sql = kClientes + u" order by 2 desc"_s;
    EXPECT_EQ(dlg.Open(sql, 2, 1, 3, pgWordSearch, u" Código "_s).toInt(), 5);
}

TEST_F(PesquisaGlobal5, RowIdIsHiddenFromTheGridAndTheColumnList)
{
    const QString sql = u"select ROWID, RAZAO_SOCIAL, CODIGO_CLIENTE from KORVA_FIN.CLIENTE"_s;
    whenShown(dlg, [&] {
        EXPECT_FALSE(dlg.DBGrid1->ColumnByField(u"ROWID"_s)->Visible());
        EXPECT_EQ(dlg.ComboBox1->count(), 2);
        EXPECT_EQ(dlg.ComboBox1->findText(u"ROWID"_s), -1);
        EXPECT_EQ(dlg.ComboBox1->currentText(), u"RAZAO_SOCIAL"_s);
        UiDriver::typeInto(dlg.Word_Search, u"beta"_s);
        UiDriver::click(dlg.B_Localiza);
    });
    // The hidden ROWID still counts in column positions: 3 is CODIGO_CLIENTE, the result.
    EXPECT_EQ(dlg.Open(sql, 3, 2, 3, pgWordSearch, {}).toInt(), 2);
}

TEST_F(PesquisaGlobal5, ListOnlyStyleHidesTheSearchBarAndFocusesTheGrid)
{
    whenShown(dlg, [&] {
        EXPECT_EQ(dlg.Tag, 0);
        EXPECT_FALSE(dlg.Panel1->isVisible());
        EXPECT_FALSE(dlg.B_Localiza->isVisible());
        EXPECT_FALSE(dlg.Pesquisar1->isEnabled());
        EXPECT_EQ(dlg.focusWidget(), dlg.DBGrid1->View());
        emit dlg.DBGrid1->DblClick();
    });
    // Result column 1 makes Open return the name, and order by 2 puts the lowest code on the first
    // row.
    EXPECT_EQ(dlg.Open(kClientes + u" order by 2"_s, 1, 1, 1, pgSingle, {}).toString(), u"Alfa Comércio Ltda"_s);
}
