// Enter as Tab: the next control in tab order, the column advance inside a grid, and the memo rule.
#include "MemoryDataSet.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/testing/UiDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks where Enter leads in a window holding a line edit, a grid, a memo and a second line edit.
// SetUp opens the rows, binds the grid to them and activates the window, which the focus checks
// depend on. Each test then installs EnterAsTab with its own options, sends Enter to a control and
// looks at the focus, the grid's cell and the memo's text.
class EnterKey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows.Open();
        auto* layout = new QVBoxLayout(&window);
        // The order of this list is the tab order the tests rely on. The window becomes the parent
        // of the four controls and deletes them.
        for (QWidget* w : std::initializer_list<QWidget*>{first, grid, memo, last})
            layout->addWidget(w);
        grid->setDataSource(&source);
        grid->addColumns({{.field = u"A"_s}, {.field = u"B"_s}, {.field = u"C"_s, .visible = false}});
        window.resize(400, 400);
        UiDriver::activate(&window);
    }

    MemoryDataSet rows{{{u"A"_s, FieldType::Integer}, {u"B"_s, FieldType::Integer}, {u"C"_s, FieldType::Integer}},
                       {{1, 2, 3}, {4, 5, 6}}};
    DataSource source{&rows};
    // Declared after rows and source, so the window and its grid are destroyed before the data
    // they show.
    QWidget window;
    QLineEdit* first = new QLineEdit;
    DBGrid* grid = new DBGrid;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QLineEdit* last = new QLineEdit;
};

TEST_F(EnterKey, MovesToTheNextControlAndIsSwallowed)
{
    EnterAsTab::install(&window, {});
    UiDriver::pressEnter(first);
    EXPECT_TRUE(grid->View()->hasFocus());
    UiDriver::pressEnter(last);
    EXPECT_TRUE(first->hasFocus()) << "wraps to the first control";
}

TEST_F(EnterKey, InAGridAdvancesTheVisibleColumnsAndWrapsAsConfigured)
{
    struct Case
    {
        const char* what;
        bool nextRow;
        int rowAfterWrap;
    };
    for (const Case& c : {Case{"same row", false, 0}, Case{"next row", true, 1}}) {
        SCOPED_TRACE(c.what);
        EnterAsTab* enter = EnterAsTab::install(&window, {.gridWrapsToNextRow = c.nextRow});
        rows.First();
        grid->setCurrentCell(0, 0);
        UiDriver::pressEnter(grid->View());
        EXPECT_EQ(grid->SelectedIndex(), 1);
        UiDriver::pressEnter(grid->View());
        EXPECT_EQ(grid->SelectedIndex(), 0) << "the hidden column is skipped";
        EXPECT_EQ(grid->Row(), c.rowAfterWrap);
        // RecNo counts from 1 and Row from 0, so a wrap to row 1 means record 2.
        EXPECT_EQ(rows.RecNo(), c.rowAfterWrap + 1);
        EXPECT_TRUE(grid->View()->hasFocus());
        // Removes this round's handling before the next round installs its own with the other wrap
        // setting.
        delete enter;
    }
}

TEST_F(EnterKey, MemoKeepsEnterOnlyWhenTheWindowSaysSo)
{
    EnterAsTab* enter = EnterAsTab::install(&window, {.memoKeepsEnter = true});
    UiDriver::pressEnter(memo);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), u"\n"_s);

    enter->setOptions({.memoKeepsEnter = false});
    UiDriver::pressEnter(memo);
    EXPECT_TRUE(last->hasFocus());
    // Still the single line break of the first Enter: the second one moved the focus and typed
    // nothing.
    EXPECT_EQ(memo->toPlainText(), u"\n"_s);
}

TEST_F(EnterKey, BrowseWindowsTreatTheGridAsAnyControl)
{
    EnterAsTab::install(&window, {.gridAdvancesColumn = false});
    grid->setCurrentCell(0, 0);
    UiDriver::pressEnter(grid->View());
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(grid->SelectedIndex(), 0);
}

} // namespace
