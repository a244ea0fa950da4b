// Datasets: searching, bookmarks, filters, refreshing a row, master-detail, calculated fields, formats.
#include "tests/support/DbTest.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/db/ServerCall.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

using ::testing::ElementsAre;

// Four clients and three orders, chosen for the edge cases: names differing in case ("Ana Souza",
// "ana paula"), a NULL limit on client 3, and no orders for clients 3 and 4. Tests open cli
// themselves, so they can set keys, handlers and fields first.
class DataSetNavigationTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE CLI (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), UF VARCHAR2(2), "
                            "LIMITE NUMBER(15,2))"));
        exec(QStringLiteral("CREATE TABLE PED (ID NUMBER(10) PRIMARY KEY, CLI_ID NUMBER(10), TOTAL NUMBER(15,2))"));
        exec(QStringLiteral("INSERT INTO CLI VALUES (1, 'Ana Souza', 'SP', 1500), (2, 'Bruno Lima', 'RJ', 250.75), "
                            "(3, 'ana paula', 'SP', NULL), (4, 'Carla', 'MG', 99)"));
        exec(QStringLiteral("INSERT INTO PED VALUES (10, 1, 5), (11, 1, 7), (12, 2, 9)"));
        cli.setDatabase(&db);
        cli.SQL.Add(QStringLiteral("SELECT ID, NOME, UF, LIMITE FROM CLI ORDER BY ID"));
    }

    // Walks the dataset with its own cursor, so it sees just the rows a filter lets through, in
    // order. It moves the cursor and leaves it at the end; a test that needs a position must set
    // it afterwards.
    QList<int> visibleIds(DataSet& ds)
    {
        QList<int> out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << static_cast<int>(ds.FieldByName(QStringLiteral("ID")).AsInteger());
        return out;
    }

    // Ordered by ID with IDs 1 to 4, so before any filter or insert the record number equals the
    // ID; the tests rely on this.
    Query cli;
};

TEST_F(DataSetNavigationTest, LocateMatchesOneOrMoreFieldsAndStaysPutWhenNothingMatches)
{
    cli.Open();
    struct Case
    {
        const char* fields;
        QVariant values;
        unsigned options;
        int expectedId; // 0: not found
    };
    // Without options the match is exact and case matters, though field names ignore case. The
    // partial key "ana" skips "Ana Souza" and finds client 3; ignoring case it stops at client 1.
    // A null QVariant matches a NULL field, and a number may be given as text with a decimal
    // comma.
    const Case cases[] = {
        {"NOME", QStringLiteral("Carla"), 0, 4},
        {"nome", QStringLiteral("CARLA"), 0, 0},
        {"NOME", QStringLiteral("CARLA"), loCaseInsensitive, 4},
        {"NOME", QStringLiteral("ana"), loPartialKey, 3},
        {"NOME", QStringLiteral("ana"), loPartialKey | loCaseInsensitive, 1},
        {"UF;LIMITE", QVariantList{QStringLiteral("SP"), QVariant()}, 0, 3},
        {"LIMITE", QStringLiteral("250,75"), 0, 2},
        {"ID", 99, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each search starts from record 2, so a failed one can be told by the cursor still being
        // there. The search for 250,75 also ends on 2, which is why the result of Locate is
        // checked separately.
        cli.setRecNo(2);
        const bool found = cli.Locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        EXPECT_EQ(cli.FieldByName(QStringLiteral("ID")).AsInteger(), c.expectedId ? c.expectedId : 2);
    }
    EXPECT_EQ(cli.Lookup(QStringLiteral("ID"), 4, QStringLiteral("NOME")).toString(), QStringLiteral("Carla"));
    EXPECT_EQ(cli.RecNo(), 2); // Lookup does not move
}

// Insert at the first row puts the new record before it, so client 3 moves from record 3 to record
// 4. The bookmark must follow the row and not the number; once the row is deleted it is invalid
// and going to it throws.
TEST_F(DataSetNavigationTest, BookmarksSurviveInsertsAndFailAfterTheRowIsDeleted)
{
    cli.Open();
    cli.CachedUpdates = true;
    cli.setRecNo(3);
    Bookmark mark = cli.GetBookmark();
    cli.First();
    cli.Insert();
    cli.FieldByName(QStringLiteral("ID")).setAsInteger(9);
    cli.Post();
    cli.GotoBookmark(mark);
    EXPECT_EQ(cli.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    EXPECT_EQ(cli.RecNo(), 4);
    cli.Delete();
    EXPECT_FALSE(cli.BookmarkValid(mark));
    EXPECT_THROW(cli.GotoBookmark(mark), DbError);
    cli.FreeBookmark(mark);
    EXPECT_FALSE(mark.isValid());
}

TEST_F(DataSetNavigationTest, FiltersByExpressionAndByHandler)
{
    cli.Open();
    struct Case
    {
        const char* filter;
        QList<int> ids;
    };
    // A comparison with NULL does not hold, so client 3 is left out of LIMITE <= 250.75 and is
    // found through IS NULL. A trailing * matches a prefix, and case matters: 'ana*' finds client
    // 3 and not client 1.
    const Case cases[] = {
        {"UF = 'SP'", {1, 3}},
        {"UF = 'SP' and LIMITE > 1000", {1}},
        {"LIMITE IS NULL or UF = 'MG'", {3, 4}},
        {"NOT (UF = 'SP')", {2, 4}},
        {"NOME = 'ana*'", {3}},
        {"LIMITE <= 250.75", {2, 4}},
    };
    // Switched on before the loop, so each new filter text has to take effect at once; RecordCount
    // counts the visible rows only.
    cli.setFiltered(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        cli.setFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(visibleIds(cli), c.ids);
        EXPECT_EQ(cli.RecordCount(), c.ids.size());
    }
    cli.setFilter(QString());
    cli.OnFilterRecord = [](DataSet& ds, bool& accept) { accept = ds.FieldByName(QStringLiteral("ID")).AsInteger() % 2 == 0; };
    // The handler was assigned while filtering was on; switching it off and on makes the dataset
    // go through the rows with it.
    cli.setFiltered(false);
    cli.setFiltered(true);
    EXPECT_EQ(visibleIds(cli), (QList<int>{2, 4}));
    cli.setFiltered(false);
    EXPECT_EQ(cli.RecordCount(), 4);
    // An incomplete expression is refused when it is set, even though filtering is off at this
    // point.
    EXPECT_THROW(cli.setFilter(QStringLiteral("UF = ")), DbError);
}

TEST_F(DataSetNavigationTest, RefreshRecordRereadsTheRowByKeyOrPositionWritingNothing)
{
    // With KeyFields set, the row is found by its key; with it empty, by its position in the
    // result. Both must give the same outcome.
    for (const char* keys : {"ID", ""}) {
        SCOPED_TRACE(keys);
        cli.KeyFields = QString::fromLatin1(keys);
        cli.Close();
        cli.Open();
        cli.setRecNo(2);
        exec(QStringLiteral("UPDATE CLI SET NOME = 'Bruno Alterado' WHERE ID = 2"));
        // The open dataset still holds the value it read: the change made behind it shows only
        // after RefreshRecord.
        EXPECT_EQ(cli.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Bruno Lima"));
        cli.RefreshRecord();
        EXPECT_EQ(cli.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Bruno Alterado"));
        EXPECT_EQ(cli.RecNo(), 2);
        EXPECT_FALSE(cli.UpdatesPending());
        // Restores the name, because the next pass opens the query again and expects the old value
        // before its refresh.
        exec(QStringLiteral("UPDATE CLI SET NOME = 'Bruno Lima' WHERE ID = 2"));
    }
    cli.KeyFields = QStringLiteral("ID");
    exec(QStringLiteral("DELETE FROM CLI WHERE ID = 2"));
    // The row is gone from the table but still in the dataset, so a refresh that finds nothing
    // must raise and not keep the old values silently.
    EXPECT_THROW(cli.RefreshRecord(), DbError);
}

// The parameter :ID of the detail takes its value from the master's field of that name. One open
// by the test and one for each Next make 3, the last with an empty result for client 3. Going
// through the detail's rows in visibleIds opens nothing.
TEST_F(DataSetNavigationTest, DetailFollowsTheMasterRow)
{
    DataSource master(&cli);
    Query ped(&db);
    ped.SQL.Add(QStringLiteral("SELECT ID, TOTAL FROM PED WHERE CLI_ID = :ID ORDER BY ID"));
    ped.setDataSource(&master);
    int detailOpens = 0;
    ped.AfterOpen = [&](DataSet&) { ++detailOpens; };
    cli.Open();
    ped.Open();
    EXPECT_EQ(visibleIds(ped), (QList<int>{10, 11}));
    cli.Next();
    EXPECT_EQ(visibleIds(ped), (QList<int>{12}));
    cli.Next();
    EXPECT_TRUE(ped.IsEmpty());
    EXPECT_EQ(detailOpens, 3);
    // Editing a master field does not reopen the detail; the scroll that posts it does.
    cli.Edit();
    cli.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Outra"));
    EXPECT_EQ(detailOpens, 3);
}

// Counts the signals of each kind. Visiting all four rows with controls disabled sends no
// dataChanged, and EnableControls sends a single one for the whole walk, so a loop over a large
// dataset does not redraw at every row.
TEST_F(DataSetNavigationTest, DataSourceSignalsAreHeldWhileControlsAreDisabled)
{
    DataSource ds(&cli);
    int data = 0, state = 0, fields = 0;
    QObject::connect(&ds, &DataSource::dataChanged, [&] { ++data; });
    QObject::connect(&ds, &DataSource::stateChanged, [&] { ++state; });
    QObject::connect(&ds, &DataSource::recordChanged, [&](Field*) { ++fields; });
    cli.Open();
    EXPECT_GT(data, 0);
    data = 0;
    cli.DisableControls();
    for (; !cli.Eof(); cli.Next()) {
    }
    EXPECT_TRUE(cli.ControlsDisabled());
    EXPECT_EQ(data, 0);
    cli.EnableControls();
    EXPECT_EQ(data, 1);
    state = 0;
    cli.Edit();
    cli.FieldByName(QStringLiteral("UF")).setAsString(QStringLiteral("PR"));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(fields, 1);
    ds.setEnabled(false); // announced once, then silent
    // Cleared after setEnabled, whose own announcement would otherwise be counted; Cancel leaves
    // the edit state and must not be heard.
    state = 0;
    cli.Cancel();
    EXPECT_EQ(state, 0);
}

// DOBRO comes from the handler and ESTADO from the row of ufs whose UF matches. ufs is opened
// first so the lookup has rows to search, and both fields are created before cli is opened.
TEST_F(DataSetNavigationTest, CalculatedAndLookupFieldsFollowTheRow)
{
    Query ufs(&db);
    ufs.SQL.Add(QStringLiteral("SELECT 'SP' AS UF, 'São Paulo' AS NOME_UF UNION ALL SELECT 'RJ', 'Rio de Janeiro'"));
    ufs.Open();
    cli.CreateCalculatedField(QStringLiteral("DOBRO"), FieldType::Float);
    cli.CreateLookupField(QStringLiteral("ESTADO"), FieldType::String, QStringLiteral("UF"), &ufs, QStringLiteral("UF"),
                          QStringLiteral("NOME_UF"));
    int calcs = 0;
    cli.OnCalcFields = [&](DataSet& ds) {
        ++calcs;
        ds.FieldByName(QStringLiteral("DOBRO")).setAsFloat(ds.FieldByName(QStringLiteral("LIMITE")).AsFloat() * 2);
    };
    cli.Open();
    EXPECT_EQ(cli.FieldByName(QStringLiteral("DOBRO")).AsFloat(), 3000.0);
    EXPECT_EQ(cli.FieldByName(QStringLiteral("ESTADO")).AsString(), QStringLiteral("São Paulo"));
    // Row numbers here start at 0 while RecNo starts at 1, so row 1 is Bruno: RJ, and 250.75 * 2 =
    // 501.5. The calculated value is worked out for that row without moving the cursor, which the
    // RecNo check confirms.
    EXPECT_EQ(cli.DisplayTextAt(1, cli.FieldByName(QStringLiteral("ESTADO")).Index()), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(cli.ValueAt(1, cli.FieldByName(QStringLiteral("DOBRO")).Index()).toDouble(), 501.5);
    EXPECT_EQ(cli.RecNo(), 1);
    cli.Edit();
    cli.FieldByName(QStringLiteral("LIMITE")).setAsFloat(10);
    // Changing LIMITE recalculates DOBRO at once, before any Post: 10 * 2 = 20.
    EXPECT_EQ(cli.FieldByName(QStringLiteral("DOBRO")).AsFloat(), 20.0);
    cli.Last();
    // The last client's UF is MG, which ufs does not have: a lookup without a match gives NULL,
    // not an error.
    EXPECT_TRUE(cli.FieldByName(QStringLiteral("ESTADO")).IsNull());
    EXPECT_GT(calcs, 0);
    // The calculated fields stay when the query is reopened with another text.
    cli.SQL.setText(QStringLiteral("SELECT ID, UF, LIMITE FROM CLI"));
    cli.Open();
    // The query's own columns come first, in the order of the new SELECT, and the created fields
    // follow.
    EXPECT_EQ(cli.FieldNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("UF"), QStringLiteral("LIMITE"),
                                            QStringLiteral("DOBRO"), QStringLiteral("ESTADO")}));
}

TEST_F(DataSetNavigationTest, DisplayTextUsesTheFieldsFormat)
{
    cli.Open();
    Field& limite = cli.FieldByName(QStringLiteral("LIMITE"));
    limite.DisplayFormat = QStringLiteral(",0.00");
    EXPECT_EQ(limite.DisplayText(), QStringLiteral("1.500,00"));
    EXPECT_EQ(limite.AsString(), QStringLiteral("1500"));
    // The handler gets the text already formatted and may change it. It is also called for the
    // text to edit, with display false; without that test the mark would end up in Text as well.
    limite.OnGetText = [](Field& f, QString& text, bool display) {
        if (display && f.AsFloat() > 1000)
            text += QStringLiteral(" *");
    };
    EXPECT_EQ(limite.DisplayText(), QStringLiteral("1.500,00 *"));
    EXPECT_EQ(limite.Text(), QStringLiteral("1500"));

    // A text field shows its value through its edit mask; the value keeps no literals.
    cli.SQL.setText(QStringLiteral("SELECT ID, '12345678000190' DOC, NOME FROM CLI"));
    cli.Open();
    Field& doc = cli.FieldByName(QStringLiteral("DOC"));
    // The mask has places for 14 digits, and the punctuation is put in between them:
    // 12345678000190 shows as 12.345.678/0001-90, while AsString returns the bare digits.
    doc.EditMask = QStringLiteral("!00.000.000/0000-00;0; ");
    EXPECT_EQ(doc.DisplayText(), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(doc.AsString(), QStringLiteral("12345678000190"));
    cli.FieldByName(QStringLiteral("ID")).EditMask = QStringLiteral("!000;0; ");
    EXPECT_EQ(cli.FieldByName(QStringLiteral("ID")).DisplayText(), QStringLiteral("1")) << "numbers ignore it";
}

TEST(DisplayFormat, FormatsNumbersAndDatesTheBrazilianWay)
{
    struct Case
    {
        const char* mask;
        double value;
        const char* expected;
    };
    // Masks use the US signs and the output the Brazilian ones. Sections separated by semicolons
    // serve positive, negative and zero values; the negative section shows no minus of its own, so
    // -1234.5 becomes (1.234,50). A # prints no digit where there is none, hence ",25", and a half
    // rounds away from zero, so 2.5 gives 3. An empty mask prints the value as it is.
    const Case numbers[] = {
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", -0.5, "-0,50"},
        {"##,###,##0.00", 0, "0,00"},
        {"##,###,##0.0000", 12.3, "12,3000"},
        {"#.## Mb", 1.5, "1,5 Mb"},
        {"#.##", 0.25, ",25"},
        {",0.00;(,0.00);zero", -1234.5, "(1.234,50)"},
        {",0.00;,0.00;,0.00", 0, "0,00"},
        {"0", 2.5, "3"},
        {"", 10.25, "10,25"},
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(DisplayFormat::formatFloat(QString::fromLatin1(c.mask), c.value), QString::fromUtf8(c.expected));
    }
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"), dt), QStringLiteral("05/03/2024"));
    // mm means the month, except after hh, where it means minutes: the same mask gives 03 and then
    // 07.
    EXPECT_EQ(DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yy hh:mm"), dt), QStringLiteral("05/03/24 14:07"));
    EXPECT_EQ(DisplayFormat::formatDateTime(QString(), dt), QStringLiteral("05/03/2024 14:07:09"));
    // A day that does not exist gives an invalid QDateTime; it neither throws nor rolls over into
    // March.
    EXPECT_EQ(DisplayFormat::strToDateTime(QStringLiteral("31/02/2024")), QDateTime());
}

// Checks the text only; nothing is executed. Parameters become arguments in the order they were
// created, outputs included. One named Result turns the call into a function call: it moves to the
// left of the assignment and out of the argument list, although it was created last.
TEST_F(DataSetNavigationTest, StoredProcCallsTheRoutineAsABlock)
{
    StoredProc sp(&db);
    sp.StoredProcName = QStringLiteral("KORVA_FIN.PKG_X.PROC");
    sp.Params.CreateParam(QStringLiteral("P_ID"), FieldType::Integer, ParamDirection::Input).setAsInteger(1);
    sp.Params.CreateParam(QStringLiteral("P_NOME"), FieldType::String, ParamDirection::Output);
    EXPECT_EQ(sp.callText(), QStringLiteral("BEGIN KORVA_FIN.PKG_X.PROC(:P_ID, :P_NOME); END;"));
    sp.Params.CreateParam(QStringLiteral("Result"), FieldType::Float, ParamDirection::Output);
    EXPECT_EQ(sp.callText(), QStringLiteral("BEGIN :Result := KORVA_FIN.PKG_X.PROC(:P_ID, :P_NOME); END;"));
}

namespace {

// A procedure (argument 1 in, argument 2 out: twice the first) in the server's output convention.
void dobra(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The IN argument's place holds null and the second entry is the output: an input of 21
    // returns [null,42] after the marker.
    const QByteArray out = QByteArray(kOutMarker) + "[null," + QByteArray::number(sqlite3_value_int64(argv[0]) * 2) + "]";
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// A function's result is returned as a plain value, without the marker that announces output
// arguments.
void soma(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + sqlite3_value_int64(argv[1]));
}

} // namespace

// The registered argument counts follow the call text: DOBRA takes 2 because the output Y is an
// argument, and SOMA takes 2 because Result is not. Y must receive 42 from the array, and Result
// the plain sum 2 + 3 = 5.
TEST_F(DataSetNavigationTest, StoredProcReturnsOutputParametersAndFunctionResults)
{
    sqlite3_create_function(handle, "KORVA.PKG_TESTE.DOBRA", 2, SQLITE_UTF8, nullptr, &dobra, nullptr, nullptr);
    sqlite3_create_function(handle, "KORVA.PKG_TESTE.SOMA", 2, SQLITE_UTF8, nullptr, &soma, nullptr, nullptr);
    StoredProc proc(&db);
    proc.StoredProcName = QStringLiteral("KORVA.PKG_TESTE.DOBRA");
    proc.Params.CreateParam(QStringLiteral("X")).setAsInteger(21);
    proc.Params.CreateParam(QStringLiteral("Y"), FieldType::Integer, ParamDirection::Output);
    proc.ExecProc();
    EXPECT_EQ(proc.ParamByName(QStringLiteral("Y")).AsInteger(), 42);

    StoredProc fn(&db);
    fn.StoredProcName = QStringLiteral("KORVA.PKG_TESTE.SOMA");
    fn.Params.CreateParam(QStringLiteral("A")).setAsInteger(2);
    fn.Params.CreateParam(QStringLiteral("B")).setAsInteger(3);
    fn.Params.CreateParam(QStringLiteral("Result"), FieldType::Integer, ParamDirection::Output);
    fn.ExecProc();
    EXPECT_EQ(fn.ParamByName(QStringLiteral("Result")).AsInteger(), 5);
}
