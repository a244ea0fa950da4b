// Rows of a grid gathered under expandable group rows: group rows head each run of a value, collapsed
// groups hide their rows, and the grid's current row still follows the dataset both ways.
#include "MemoryDataSet.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(GridGroups, GroupRowsHeadEachRunAndFollowTheDataSetWhenOpen)
{
    MemoryDataSet campos({{u"TIPO"_s}, {u"CAMPO"_s}},
                         {{u"Código Barra"_s, u"BANCO"_s}, {u"Código Barra"_s, u"VALOR"_s}, {u"Linha Digitável"_s, u"DV"_s}});
    campos.Open();
    DataSource source(&campos);
    DBGrid grid;
    grid.resize(400, 200);
    grid.addColumns({{.field = u"CAMPO"_s, .caption = u"Campo"_s}, {.field = u"TIPO"_s, .visible = false}});
    grid.setDataSource(&source);
    grid.setGroupField(u"TIPO"_s);

    ASSERT_EQ(grid.GroupCount(), 2);
    EXPECT_EQ(grid.GroupText(0), u"Código Barra"_s);
    EXPECT_EQ(grid.GroupText(1), u"Linha Digitável"_s);
    EXPECT_EQ(grid.View()->model()->rowCount(), 2); // collapsed: the group rows alone
    EXPECT_EQ(grid.View()->model()->headerData(0, Qt::Horizontal).toString(), u"Campo"_s);
    EXPECT_EQ(grid.dataRow(grid.View()->model()->index(0, 0)), -1);

    grid.FullExpand();
    EXPECT_TRUE(grid.GroupExpanded(0) && grid.GroupExpanded(1));
    EXPECT_EQ(grid.View()->model()->rowCount(), 5);
    EXPECT_EQ(grid.View()->model()->index(4, 0).data().toString(), u"DV"_s);

    campos.setRecNo(3); // the dataset moves: the grid's current row is the view row under the second group
    EXPECT_EQ(grid.View()->currentIndex().row(), 4);
    grid.View()->setCurrentIndex(grid.View()->model()->index(2, 0)); // the user moves: the dataset follows
    EXPECT_EQ(campos.RecNo(), 2);
    EXPECT_EQ(grid.Row(), 1);

    grid.setGroupExpanded(0, false);
    EXPECT_EQ(grid.View()->model()->rowCount(), 3);
    EXPECT_EQ(grid.View()->model()->index(2, 0).data().toString(), u"DV"_s);
}

} // namespace
