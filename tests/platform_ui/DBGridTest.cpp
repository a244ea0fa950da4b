// The data grid: what its cells and footers show, following the dataset both ways, title clicks,
// check columns that post at once, the colour callback, and large datasets.
#include "MemoryDataSet.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/testing/UiDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using UiDriver::gridCell;

namespace {

// Checks DBGrid over a dataset held in memory, following data from the dataset through a
// DataSource to cells and footers, and following cell moves, checks and clicks back to the
// dataset. The fixture's three rows and four columns serve most tests, which address columns by
// position: 0 is the check column, 1 the number, 2 the value and 3 the due date. The dataset is
// declared first and the grid last, so the grid is destroyed while its source and dataset still
// exist. Tests that need another size, a button column or a controlled destruction build their own
// grid.
class Grid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        titles.Open();
        grid.resize(500, 300);
        grid.setDataSource(&source);
        grid.addColumns({
            {.field = u"SELECIONADO"_s, .caption = u"Sel"_s, .checkBox = true},
            {.field = u"NUMERO"_s, .caption = u"Título"_s, .readOnly = true, .footer = GridSummary::Count},
            {.field = u"VALOR"_s,
             .caption = u"Valor"_s,
             .displayFormat = u"#,##0.00"_s,
             .band = 0,
             .footer = GridSummary::Sum,
             .footerFormat = u"#,###,###,##0.00"_s},
            {.field = u"VENCIMENTO"_s, .caption = u"Vencimento"_s, .displayFormat = u"dd/mm/yyyy"_s, .band = 0},
        });
        // The band number in a column is an index into this list, so the two columns with band 0
        // sit under "Valores".
        grid.setBands({u"Valores"_s});
        grid.setShowFooter(true);
    }

    // The third row has a null number and a null date, which gives the blank cell and the
    // uncounted value their cases.
    MemoryDataSet titles{{{u"SELECIONADO"_s, FieldType::Integer},
                          {u"NUMERO"_s, FieldType::String, 10},
                          {u"VALOR"_s, FieldType::Currency},
                          {u"VENCIMENTO"_s, FieldType::Date}},
                         {{0, u"A-1"_s, 1500.0, QDate(2024, 5, 2)},
                          {1, u"A-2"_s, 20.25, QDate(2024, 6, 30)},
                          {0, QVariant(), 0.5, QVariant()}}};
    DataSource source{&titles};
    DBGrid grid;
};

// gridCell finds a column by its caption or by its field name; both forms are used here.
TEST_F(Grid, CellsUseTheColumnFormatsAndFootersSumAndCountNonNullValues)
{
    EXPECT_EQ(gridCell(&grid, 0, u"Valor"_s), u"1.500,00"_s);
    EXPECT_EQ(gridCell(&grid, 1, u"VENCIMENTO"_s), u"30/06/2024"_s);
    EXPECT_EQ(gridCell(&grid, 2, u"Vencimento"_s), u""_s);
    EXPECT_EQ(gridCell(&grid, 1, u"Sel"_s), u"1"_s);
    // 1500 + 20.25 + 0.5 = 1520.75, shown with Brazilian separators.
    EXPECT_EQ(grid.footerText(2), u"1.520,75"_s);
    EXPECT_EQ(grid.footerText(1), u"2"_s) << "the null number is not counted";
    EXPECT_EQ(grid.footerText(3), u""_s);
    EXPECT_EQ(grid.bandText(grid.Columns(2).Band()), u"Valores"_s);

    // The first row goes from 1500 to 100 without being posted, so the sum becomes 100 + 20.25 +
    // 0.5 = 120.75. Cancel brings the stored value back into the sum.
    titles.First();
    titles.Edit();
    titles.FieldByName(u"VALOR"_s).setAsFloat(100);
    EXPECT_EQ(grid.footerText(2), u"120,75"_s) << "footers follow the row being edited";
    titles.Cancel();
    EXPECT_EQ(grid.footerText(2), u"1.520,75"_s);
}

// Grid rows count from 0 and dataset records from 1, so the last of three records is row 2 and a
// move to row 0 gives record 1.
TEST_F(Grid, CurrentRowFollowsTheDatasetAndMovesIt)
{
    titles.Last();
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.View()->currentIndex().row(), 2);
    grid.setCurrentCell(0, 2);
    EXPECT_EQ(titles.RecNo(), 1);
    EXPECT_EQ(grid.SelectedIndex(), 2);

    // Closing the dataset empties the view, and reopening fills it again without binding the
    // source a second time.
    titles.Close();
    EXPECT_EQ(grid.View()->model()->rowCount(), 0);
    titles.Open();
    EXPECT_EQ(grid.View()->model()->rowCount(), 3);
    EXPECT_EQ(gridCell(&grid, 2, u"Valor"_s), u"0,50"_s);
}

TEST_F(Grid, TitleClickCarriesTheColumn)
{
    grid.show();
    // Lets the header finish its layout, since the click position is worked out from section
    // positions and sizes.
    QApplication::processEvents();
    GridColumn* clicked = nullptr;
    QObject::connect(&grid, &DBGrid::TitleClick, [&](GridColumn* c) { clicked = c; });
    QHeaderView* header = grid.View()->horizontalHeader();
    // The middle of the title keeps the click away from the section's edges, where a press would
    // start a resize.
    const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    // A click is a press and a release at the same point. Both go to the header's viewport, the
    // widget that receives mouse events in a Qt item view.
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(header->viewport(), &release);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->FieldName(), u"VALOR"_s);
}

TEST_F(Grid, CheckColumnPostsAtOnceOnItsRowAndReadOnlyColumnsRefuse)
{
    DataSetTableModel* model = grid.model();
    EXPECT_TRUE(model->flags(model->index(2, 0)) & Qt::ItemIsUserCheckable);
    // Setting the check state moves the dataset to that row, writes the field and posts. The state
    // is back to browse on record 3 with no separate Post call.
    EXPECT_TRUE(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(titles.State(), dsBrowse);
    EXPECT_EQ(titles.RecNo(), 3);
    EXPECT_EQ(titles.FieldByName(u"SELECIONADO"_s).AsInteger(), 1);
    EXPECT_EQ(gridCell(&grid, 2, u"Sel"_s), u"1"_s);

    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(model->index(0, 1), u"X"_s, Qt::EditRole));
    // A read-only grid refuses even the check column. The refused writes were aimed at row 0, so
    // the dataset still being on record 3 shows that a refusal does not move it.
    grid.setReadOnly(true);
    EXPECT_FALSE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(titles.RecNo(), 3);
}

TEST_F(Grid, ColourCallbackSeesTheRowsValuesAndSelection)
{
    // Selection is tested first, so a selected row is white even when its value is above 1000. The
    // value is read by field name, which lets a cell in the number column take its colour from
    // another column of its row.
    grid.OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        if (cell.selected)
            style.foreground = Qt::white;
        else if (cell.value(u"VALOR"_s).toDouble() > 1000)
            style.foreground = Qt::red;
        style.bold = cell.column->FieldName() == u"VALOR"_s;
    };
    EXPECT_EQ(grid.cellStyle(0, 1, false).foreground, QColor(Qt::red));
    // 20.25 is below the limit, so the callback sets no colour and the style keeps an invalid
    // QColor.
    EXPECT_EQ(grid.cellStyle(1, 1, false).foreground, QColor());
    EXPECT_EQ(grid.cellStyle(0, 1, true).foreground, QColor(Qt::white));
    EXPECT_TRUE(grid.cellStyle(1, 2, false).bold);
    grid.show();
    grid.View()->grab(); // paints through the callback
}

// With no selection the current row stands in, so callers get one row rather than an empty list.
// Select adds to the selection without clearing it, and the rows come back in the order chosen,
// not in grid order.
TEST_F(Grid, MultiSelectReturnsTheChosenRows)
{
    grid.setMultiSelect(true);
    EXPECT_EQ(grid.SelectedRows(), QList<int>{0}) << "the current row when nothing is chosen";
    QItemSelectionModel* selection = grid.View()->selectionModel();
    selection->select(grid.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(grid.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{2, 0}));
}

TEST_F(Grid, SelectedRowsComeInTheOrderTheyWereChosen)
{
    grid.setMultiSelect(true);
    QItemSelectionModel* selection = grid.View()->selectionModel();
    // Names a cell in column 1, and the Rows flag widens the choice to the whole row.
    const auto pick = [&](int row, QItemSelectionModel::SelectionFlag flag) {
        selection->select(grid.model()->index(row, 1), flag | QItemSelectionModel::Rows);
    };
    pick(2, QItemSelectionModel::Select);
    pick(0, QItemSelectionModel::Select);
    pick(1, QItemSelectionModel::Select);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{2, 0, 1}));
    // Deselecting row 0 leaves {2, 1}; choosing it again appends it, giving {2, 1, 0}.
    pick(0, QItemSelectionModel::Deselect);
    pick(0, QItemSelectionModel::Select);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{2, 1, 0})) << "chosen again, it comes last";
    // Row 2 is not chosen again after the reopening, so its absence from the result shows that the
    // earlier order was dropped.
    titles.Close();
    titles.Open();
    pick(1, QItemSelectionModel::Select);
    pick(0, QItemSelectionModel::Select);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{1, 0})) << "a reopened list forgets the old choice";
}

TEST(LargeGrid, ShowsAHundredThousandRowsWithoutScrollingTheDataset)
{
    // Values come from a function of row and column, so the expected cells can be computed: row
    // 99999 leaves 4 when divided by 7, which gives 4 x 100 = 400.
    MemoryDataSet big({{u"ID"_s, FieldType::Integer}, {u"VALOR"_s, FieldType::Integer}}, 100000,
                      [](int row, int column) { return column == 0 ? row + 1 : (row % 7) * 100; });
    big.Open();
    DataSource source(&big);
    DBGrid grid;
    grid.addColumns({{.field = u"ID"_s}, {.field = u"VALOR"_s, .displayFormat = u"#,##0"_s}});
    grid.setDataSource(&source);
    grid.resize(400, 300);
    grid.show();
    grid.View()->scrollToBottom();
    grid.View()->grab();
    EXPECT_EQ(grid.View()->model()->rowCount(), 100000);
    EXPECT_EQ(gridCell(&grid, 99999, u"ID"_s), u"100000"_s);
    EXPECT_EQ(gridCell(&grid, 99999, u"VALOR"_s), u"400"_s);
    // The dataset is still on its first record after scrolling, painting and reading the last row,
    // so cells are read without moving it.
    EXPECT_EQ(big.RecNo(), 1);
}

} // namespace

TEST_F(Grid, ACodedColumnShowsTheTextOfEachKnownValueAlignedAsText)
{
    // Appended to the fixture's four columns, so it is the last one in the model. The known texts
    // are keyed by the value's text form, "1", although the field is an integer.
    grid.addColumns({{.field = u"SELECIONADO"_s, .caption = u"Situação"_s, .valueTexts = {{u"1"_s, u"Escolhido"_s}}}});
    EXPECT_EQ(gridCell(&grid, 1, u"Situação"_s), u"Escolhido"_s);
    EXPECT_EQ(gridCell(&grid, 0, u"Situação"_s), u"0"_s); // an unknown value shows as stored
    QAbstractItemModel* model = grid.View()->model();
    const int column = model->columnCount() - 1;
    // The field is an integer, but a column that shows texts is aligned left.
    EXPECT_TRUE(model->index(1, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
}

namespace {

TEST_F(Grid, ACellButtonShowsWhereItsColumnSaysAndAClickOnItIsReported)
{
    // A second grid on the fixture's source, so the dataset moves seen through titles are caused
    // by clicks in this one.
    DBGrid botoes;
    botoes.resize(500, 300);
    botoes.setDataSource(&source);
    botoes.addColumns({
        {.field = u"NUMERO"_s, .caption = u"Título"_s, .width = 120},
        {.field = u"SELECIONADO"_s,
         .caption = u"Gerado"_s,
         .width = 120,
         .cellButton = [](const GridCell& c) { return c.value(u"SELECIONADO"_s).toInt() == 1; },
         .cellButtonHint = u"Ver"_s},
    });
    botoes.show();
    EXPECT_FALSE(botoes.cellHasButton(0, 1));
    EXPECT_TRUE(botoes.cellHasButton(1, 1));
    EXPECT_FALSE(botoes.cellHasButton(1, 0)) << "a column without a button";

    QList<int> pressionadas;
    // The handler checks the dataset's position while the signal is being delivered, so the move
    // to the row must come before the report.
    QObject::connect(&botoes, &DBGrid::CellButtonClick, [&](GridColumn* c, int row) {
        EXPECT_EQ(c->Caption(), u"Gerado"_s);
        EXPECT_EQ(titles.RecNo(), row + 1) << "the dataset is on the row";
        pressionadas << row;
    });
    // Aims either 4 pixels in from the right edge at mid height, where the button is, or 4 pixels
    // in from the top left corner, which lies outside it.
    const auto clique = [&](int row, bool noBotao) {
        const QRect celula = botoes.View()->visualRect(botoes.View()->model()->index(row, 1));
        const QPoint at = noBotao ? celula.topRight() + QPoint(-4, celula.height() / 2) : celula.topLeft() + QPoint(4, 4);
        QWidget* vp = botoes.View()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(vp, &release);
    };
    clique(0, true);  // no button on that row
    clique(1, false); // beside the button
    clique(1, true);
    // Of the three clicks just the last is reported: row 0 holds 0, so it has no button, and the
    // second click misses the button on row 1.
    EXPECT_EQ(pressionadas, QList<int>{1});
}

} // namespace

TEST(DestroyedGrid, ASourceDyingWithTheGridReachesNoneOfItsHandlers)
{
    // The layout goes before the grid's children; a source that goes with it resets the model
    // while the grid is half destroyed, and must not be laid out again (the width would return).
    MemoryDataSet list({{u"ID"_s, FieldType::Integer}}, 3, [](int row, int) { return row; });
    list.Open();
    // Created with new so that the test decides when destruction happens. The dataset is a local
    // variable and outlives it.
    auto* grid = new DBGrid;
    grid->addColumns({{.field = u"ID"_s, .width = 80}});
    auto* source = new DataSource(&list);
    grid->setDataSource(source);
    // Makes the layout the source's owner, so deleting the grid also deletes the source partway
    // through.
    source->setParent(grid->layout());
    // Differs from the column's own width of 80, so laying the columns out again would change it
    // and emit sectionResized, which the counter would catch.
    grid->View()->setColumnWidth(0, 10);
    int resized = 0;
    QObject::connect(grid->View()->horizontalHeader(), &QHeaderView::sectionResized,
                     [&resized](int, int, int) { ++resized; });
    delete grid;
    EXPECT_EQ(resized, 0);
}

// Looks for the text as a label inside the view's viewport. The label found after setEmptyText is
// kept and checked again as rows come and go, so the grid has to hide and show that same label
// rather than replace it.
TEST(EmptyGrid, ShowsItsTextOnlyWhileItListsNoRows)
{
    MemoryDataSet list({{u"ID"_s, FieldType::Integer}}, 0, [](int row, int) { return row; });
    list.Open();
    DataSource source(&list);
    DBGrid grid;
    grid.addColumns({{.field = u"ID"_s}});
    grid.setDataSource(&source);
    grid.resize(300, 200);
    grid.show();
    auto* texto = grid.View()->viewport()->findChild<QLabel*>();
    EXPECT_EQ(texto, nullptr) << "no text asked, none shown";
    grid.setEmptyText(u"<Sem dados para exibição>"_s);
    texto = grid.View()->viewport()->findChild<QLabel*>();
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->isVisible());
    EXPECT_EQ(texto->text(), u"<Sem dados para exibição>"_s);
    list.Append();
    list.FieldByName(u"ID"_s).setAsInteger(1);
    list.Post();
    EXPECT_FALSE(texto->isVisible()) << "a row came";
    list.Delete();
    EXPECT_TRUE(texto->isVisible()) << "the last row went";
}
