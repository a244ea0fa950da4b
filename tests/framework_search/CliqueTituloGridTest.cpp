// Sorting a query grid by its column titles.
#include "framework/search/CliqueTituloGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework_search/SearchTest.h"

using namespace Qt::StringLiterals;

// The direction is read from the trailing marker comment: ASC on the clicked column turns into
// DESC, DESC into ASC, and a click on another column starts again at ASC. An ORDER BY on the
// clicked column without a marker is taken off and nothing is put in its place.
TEST(OrdenaPorColuna, ReplacesOnlyTheStatementsOwnOrderAndTogglesTheDirection)
{
    // The new clause starts on its own line, which keeps it out of a "--" comment that ends the
    // statement. Quotes inside a column name are doubled, so x"y is ordered as "x""y".
    const struct
    {
        const char* sql;
        const char* column;
        const char* ordered;
    } kCases[] = {
        {"select a from t where x = 1\r\n", "A", "select a from t where x = 1\n order by \"A\" ASC /* ORDER ASC */"},
        {"select a from t where x = 1\n order by \"A\" ASC /* ORDER ASC */", "A",
         "select a from t where x = 1\n order by \"A\" DESC /* ORDER DESC */"},
        {"select a from t where x = 1\n order by \"A\" DESC /* ORDER DESC */", "A",
         "select a from t where x = 1\n order by \"A\" ASC /* ORDER ASC */"},
        {"select a from t\n order by \"A\" ASC /* ORDER ASC */", "B", "select a from t\n order by \"B\" ASC /* ORDER ASC */"},
        // Sub-queries keep their own WHERE and ORDER BY; the outer ones are what counts.
        {"select * from (select a, b from t where y = 2 order by b) where a in (select c from u where d = 'order by') "
         "order by b desc",
         "A",
         "select * from (select a, b from t where y = 2 order by b) where a in (select c from u where d = 'order by')\n"
         " order by \"A\" ASC /* ORDER ASC */"},
        {"select a from t -- order by b\n", "A", "select a from t -- order by b\n order by \"A\" ASC /* ORDER ASC */"},
        {"select a from t order by \"A\"", "A", "select a from t"},
        {"select 1 \"x\"\"y\" from dual", "x\"y", "select 1 \"x\"\"y\" from dual\n order by \"x\"\"y\" ASC /* ORDER ASC */"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(OrdenaPorColuna(QString::fromUtf8(c.sql), QString::fromUtf8(c.column)), QString::fromUtf8(c.ordered));
    }
}

// A grid over an open union of clients. Codes 1 to 5 are seeded with J on the odd ones, so the
// first half gives 1 and 3 and the second half gives 5. The ORDER BY inside the EXISTS belongs to
// the sub-query and must survive every sort.
class CliqueTitulo : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        query.setDatabase(&db);
        // A compound statement orders by result columns only, so a column it lacks fails to order.
        query.SQL.Add(u"select c.CODIGO_CLIENTE, c.RAZAO_SOCIAL from KORVA_FIN.CLIENTE c"_s);
        query.SQL.Add(u" where c.TIPO_PESSOA = :TIPO and c.CODIGO_CLIENTE < 5"_s);
        query.SQL.Add(u"union all"_s);
        query.SQL.Add(u"select x.CODIGO_CLIENTE, x.RAZAO_SOCIAL from KORVA_FIN.CLIENTE x"_s);
        query.SQL.Add(u" where exists (select 1 from KORVA_FIN.CLIENTE y where y.CODIGO_CLIENTE = x.CODIGO_CLIENTE"_s);
        query.SQL.Add(u"                 and y.CODIGO_CLIENTE = 5 order by y.RAZAO_SOCIAL)"_s);
        query.ParamByName(u"TIPO"_s).setAsString(u"J"_s);
        query.Open();
        grid.setDataSource(&source);
        // The third column names a field the statement does not return, so sorting by it produces
        // a statement that cannot run.
        grid.addColumns({{.field = u"CODIGO_CLIENTE"_s}, {.field = u"RAZAO_SOCIAL"_s}, {.field = u"NAO_EXISTE"_s}});
    }

    QStringList codes() const
    {
        QStringList out;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            out << UiDriver::gridCell(&grid, r, u"CODIGO_CLIENTE"_s);
        return out;
    }

    // Members are destroyed in reverse order, so the grid goes before the source it shows, and the
    // source before its query.
    Query query;
    DataSource source{&query};
    DBGrid grid;
};

TEST_F(CliqueTitulo, ClicksOnOneTitleSortUpThenDownThenUpKeepingConditionsAndParameters)
{
    // Each click works on the statement the previous one left: no marker gives ASC, ASC gives
    // DESC, DESC gives ASC again. The parameter is checked each time because the SQL text is
    // replaced and the query reopened.
    const QStringList up{u"1"_s, u"3"_s, u"5"_s}, down{u"5"_s, u"3"_s, u"1"_s};
    for (const QStringList& expected : {up, down, up}) {
        CliqueTituloGrid(grid, &grid.Columns(0));
        EXPECT_TRUE(query.Active());
        EXPECT_EQ(query.ParamByName(u"TIPO"_s).AsString(), u"J"_s);
        EXPECT_EQ(codes(), expected);
    }
}

TEST_F(CliqueTitulo, AnOrderTheStatementCannotRunShowsTheErrorAndPutsTheStatementBack)
{
    // A good sort comes first, so that the statement to be restored is the sorted one and not
    // merely the one the fixture opened.
    CliqueTituloGrid(grid, &grid.Columns(1));
    const QString sorted = query.SQL.Text();
    // The answer is queued beforehand because the message box appears inside the next call.
    dialogs->queue(DialogButton::Ok);

    CliqueTituloGrid(grid, &grid.Columns(2));

    ASSERT_EQ(dialogs->shownTexts(), QStringList{u"Erro no filtro!"_s});
    EXPECT_EQ(dialogs->shown().first().kind, DialogKind::Error);
    EXPECT_EQ(query.SQL.Text(), sorted);
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.ParamByName(u"TIPO"_s).AsString(), u"J"_s);
    // The rows are in name order again: Alfa, Carlos and Elisa have codes 1, 3 and 5.
    EXPECT_EQ(codes(), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
}
