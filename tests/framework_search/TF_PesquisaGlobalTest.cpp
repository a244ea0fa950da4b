// The search dialog over the caller's own statement with the WordSearch parameter.
#include "framework/search/TF_PesquisaGlobal.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

class PesquisaGlobal : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        dlg.Query.setDatabase(&db);
    }

    // Rebuilds the statement from nothing, so one test can call it twice on the same dialog. The
    // WordSearch flag and the :WordSearch parameter in the text are set together and must agree.
    void prepare(bool wordSearch)
    {
        dlg.Query.SQL.Clear();
        dlg.Query.SQL.Add(u"select RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\" /*PRG #6018 */"_s);
        dlg.Query.SQL.Add(u"  from KORVA_FIN.CLIENTE"_s);
        if (wordSearch)
            dlg.Query.SQL.Add(u" where upper(RAZAO_SOCIAL) like :WordSearch"_s);
        dlg.Query.SQL.Add(u" order by CODIGO_CLIENTE"_s);
        dlg.WordSearch = wordSearch;
        // Makes Open return the second column, the code; Results still gives access to both
        // columns.
        dlg.ResultField = 2;
    }

    TF_PesquisaGlobal dlg;
};

TEST_F(PesquisaGlobal, ListsEveryRowFirstThenSearchesInTheChosenModeAndReturnsTheChosenRow)
{
    prepare(true);
    struct Mode
    {
        QRadioButton* radio;
        const char* typed;
        const char* pattern;
        int rows;
    };
    // The typed text is trimmed and upper-cased before the wildcards go on: " ab " becomes %AB%.
    // The three buttons mean contains, starts with and ends with. Upper case is needed because the
    // statement compares with upper(RAZAO_SOCIAL).
    const Mode kModes[] = {
        {.radio = dlg.RadioButton1, .typed = " ab ", .pattern = "%AB%", .rows = 2},
        {.radio = dlg.RadioButton2, .typed = "carlos", .pattern = "CARLOS%", .rows = 1},
        {.radio = dlg.RadioButton3, .typed = "ltda", .pattern = "%LTDA", .rows = 1},
    };
    whenShown(dlg, [&] {
        EXPECT_TRUE(dlg.Panel1->isVisible());
        EXPECT_TRUE(dlg.Pesquisar1->isEnabled());
        // With nothing typed the pattern is just the two wildcards, which match all five names, so
        // the dialog opens on the full list.
        EXPECT_EQ(dlg.Query.ParamByName(u"WordSearch"_s).AsString(), u"%%"_s);
        EXPECT_EQ(dlg.Query.RecordCount(), 5);
        for (const Mode& m : kModes) {
            SCOPED_TRACE(m.pattern);
            m.radio->setChecked(true);
            UiDriver::typeInto(dlg.Word_Search, QString::fromUtf8(m.typed));
            UiDriver::click(dlg.B_Pesquisa);
            EXPECT_EQ(dlg.Query.ParamByName(u"WordSearch"_s).AsString(), QString::fromUtf8(m.pattern));
            EXPECT_EQ(dlg.Query.RecordCount(), m.rows);
        }
        // Enter in the search edit searches and hands the grid the focus; Enter there chooses.
        dlg.RadioButton1->setChecked(true);
        // Searches through the Enter key here, where the loop above used the button.
        UiDriver::typeInto(dlg.Word_Search, u"barbosa"_s, false);
        UiDriver::pressEnter(dlg.Word_Search);
        EXPECT_EQ(UiDriver::gridCell(dlg.DBGrid1, 0, u"Razão Social"_s), u"Elisa Barbosa"_s);
        UiDriver::pressEnter(dlg.DBGrid1->View());
    });

    EXPECT_EQ(dlg.Open().toInt(), 5);
    // Results counts columns from 1, so Results(2) equals what Open returned. The values outlive
    // the query, which is already closed.
    EXPECT_EQ(dlg.Results(1).toString(), u"Elisa Barbosa"_s);
    EXPECT_EQ(dlg.Results(2).toInt(), 5);
    EXPECT_EQ(dlg.ResultCount(), 2);
    EXPECT_FALSE(dlg.Query.Active());
}

TEST_F(PesquisaGlobal, WithoutWordSearchHidesThePanelAndCancelReturnsNullKeepingTheLastResults)
{
    prepare(true);
    // Enter without moving chooses the first row, code 1 by the statement's order. This fills the
    // results that the cancelled run below must leave alone.
    whenShown(dlg, [&] { UiDriver::pressEnter(dlg.DBGrid1->View()); });
    ASSERT_EQ(dlg.Open().toInt(), 1);

    prepare(false);
    whenShown(dlg, [&] {
        EXPECT_FALSE(dlg.Panel1->isVisible());
        EXPECT_FALSE(dlg.Pesquisar1->isEnabled());
        EXPECT_EQ(dlg.Query.RecordCount(), 5);
        // Cancelling makes Open return null, which a caller can tell from a chosen row; the query
        // is closed all the same.
        UiDriver::click(dlg.B_Cancela);
    });
    EXPECT_TRUE(dlg.Open().isNull());
    EXPECT_FALSE(dlg.Query.Active());
    // Still the row from the first run, so a caller must look at what Open returned before reading
    // Results.
    EXPECT_EQ(dlg.Results(1).toString(), u"Alfa Comércio Ltda"_s);
}
