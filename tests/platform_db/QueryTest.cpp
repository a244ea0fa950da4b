// Query datasets: reading, editing, cached updates through update statements, events.
#include "tests/support/DbTest.h"
#include "tests/support/RawSql.h"

#include "platform/core/DateValue.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

using ::testing::ElementsAre;

// Drives a Query dataset from opening to applied updates and compares what the dataset shows with
// what the table holds. Before each fixture test a four-row ITEM table is built, and openItens
// ties the shared dataset q to it with the update statements in upd. Changes go in through q and
// its fields; the table is read back with separate SQL, so a cached change and a written one can
// be told apart. Cached tests follow one order: Edit, Append or Delete, then Post, then
// ApplyUpdates to write, then CommitUpdates to forget the log. Later tests build their own larger
// tables to check row storage, totals and ranks computed while reading, and parameters.
class QueryTest : public DbTest
{
protected:
    // The base SetUp runs first because the statements after it need its database. Row 1 has every
    // column filled, rows 2 and 3 lack a date, and row 4 holds nothing but its key, so tests go to
    // the last row when they need nulls. Many expected values below are worked out from these four
    // rows.
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), "
                            "DATA DATE)"));
        exec(QStringLiteral("INSERT INTO ITEM VALUES (1, 'Alfa', 10.5, :D)"),
             {{QStringLiteral("D"), QDateTime(QDate(2024, 1, 15), QTime(0, 0))}});
        exec(QStringLiteral("INSERT INTO ITEM VALUES (2, 'Beta', 20, NULL)"));
        exec(QStringLiteral("INSERT INTO ITEM VALUES (3, 'gamma', 30, NULL)"));
        exec(QStringLiteral("INSERT INTO ITEM VALUES (4, NULL, NULL, NULL)"));
        upd.InsertSQL.Add(QStringLiteral("INSERT INTO ITEM (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)"));
        upd.ModifySQL.Add(QStringLiteral("UPDATE ITEM SET ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA"));
        // OLD_ID is the key as it was before the edit, while :ID carries the new one. Changing key
        // 1 to 10 runs SET ID = 10 WHERE ID = 1; comparing with :ID here would look for row 10 and
        // match nothing.
        upd.ModifySQL.Add(QStringLiteral("WHERE ID = :OLD_ID"));
        upd.DeleteSQL.Add(QStringLiteral("DELETE FROM ITEM WHERE ID = :OLD_ID"));
    }

    // With cached true, changes wait in the dataset's log for ApplyUpdates; with false, Post and
    // Delete write to the table at once. The rows come in key order, which tests rely on when they
    // move with Next, Last or MoveBy.
    void openItens(bool cached = true)
    {
        q.setDatabase(&db);
        q.SQL.setText(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM ITEM ORDER BY ID"));
        q.CachedUpdates = cached;
        q.UpdateObject = &upd;
        q.Open();
    }

    // Asks the table instead of q, so a cached edit does not show here until it is applied. A null
    // name comes back as an empty string.
    QString nome(int id) { return scalar(QStringLiteral("SELECT NOME FROM ITEM WHERE ID = %1").arg(id)).toString(); }
    QVariantList ids()
    {
        QVariantList out;
        for (const auto& r : rows(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID")))
            out << r.first().toInt();
        return out;
    }
    // Walks the dataset itself, deleted and inserted rows taken into account, and leaves the
    // cursor at the end. Callers that need a particular row afterwards have to move again.
    QStringList names(DataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("NOME")).AsString();
        return out;
    }

    // Declared before q so that it is destroyed after it: q keeps a pointer to this object in
    // UpdateObject.
    UpdateSQL upd;
    Query q;
};

TEST_F(QueryTest, ReadsTypedValuesAndNulls)
{
    openItens();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_TRUE(q.Bof());
    Field& data = q.FieldByName(QStringLiteral("data")); // any case
    EXPECT_EQ(data.DataType, FieldType::DateTime);
    EXPECT_EQ(data.Value().typeId(), QMetaType::QDateTime);
    EXPECT_EQ(data.AsDateTime(), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    // Dates display day first, and this one, at midnight, shows no time part. The number below is
    // shown with a decimal comma, so 10.5 reads as 10,5.
    EXPECT_EQ(data.AsString(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("10,5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).Size, 40);

    // Last sets Eof while the cursor still stands on row 4, so the loop below reads that row's
    // null fields and not a position past the end.
    q.Last();
    EXPECT_TRUE(q.Eof());
    for (int i = 0; i < q.FieldCount(); ++i) {
        const Field& f = q.Fields(i);
        SCOPED_TRACE(f.FieldName.toStdString());
        // The key is the one column with a value in row 4.
        if (f.FieldName == QLatin1String("ID"))
            continue;
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsString(), QString());
        EXPECT_EQ(f.AsInteger(), 0);
        EXPECT_EQ(f.AsFloat(), 0.0);
        EXPECT_FALSE(f.AsBoolean());
        // A null date reads as the zero date, not as an invalid QDateTime, so callers have to ask
        // IsNull to tell that there is no date.
        EXPECT_EQ(f.AsDateTime(), DateValue::zeroDate());
    }
    try {
        q.FieldByName(QStringLiteral("NAO_EXISTE"));
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'NAO_EXISTE' não encontrado"));
    }
    // FindField answers a missing name with a null pointer where FieldByName throws, so it is the
    // one to use for optional columns.
    EXPECT_EQ(q.FindField(QStringLiteral("NAO_EXISTE")), nullptr);
}

TEST_F(QueryTest, ExpressionColumnsTakeTheTypeOfTheirFirstValue)
{
    q.setDatabase(&db);
    // DOBRO is null in row 1 because the CASE has no ELSE and ID > 1 fails there. Its type
    // therefore has to come from a later row: in row 2, 20 * 1.5 gives 30.0, which makes it a
    // float field.
    q.SQL.Add(QStringLiteral("SELECT CASE WHEN ID > 1 THEN VALOR * 1.5 END AS DOBRO, NOME || '!' AS GRITO, "
                             "ID + 0 AS N FROM ITEM ORDER BY ID"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DOBRO")).DataType, FieldType::Float);
    EXPECT_EQ(q.FieldByName(QStringLiteral("GRITO")).DataType, FieldType::String);
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).DataType, FieldType::Integer);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DOBRO")).AsFloat(), 30.0);
}

// SQLite keeps a whole amount as an integer, so an amount expression may start with one and hold
// fractions further down; those must not be rounded away for display.
TEST_F(QueryTest, AnExpressionColumnWithALaterFractionIsAFloatField)
{
    // The three rows give X the values 30000 + 0 = 30000, 40 + 7.29 = 47.29 and 12 + 0 = 12. The
    // first is whole and the second is not, so a type decided by the first row alone would be
    // Integer and lose the .29.
    exec(QStringLiteral("CREATE TABLE LINHA (ID NUMBER(10), DESCONTO1 NUMBER(15,2), DESCONTO2 NUMBER(15,2))"));
    exec(QStringLiteral("INSERT INTO LINHA VALUES (1, 30000, NULL)"));
    exec(QStringLiteral("INSERT INTO LINHA VALUES (2, 40, 7.29)"));
    exec(QStringLiteral("INSERT INTO LINHA VALUES (3, 12, 0)"));
    exec(QStringLiteral("CREATE VIEW V_LINHA AS SELECT ID, NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0) X FROM LINHA"));
    // Each statement produces the same three X values by another route, beside an N column that
    // holds whole numbers throughout. X must become Float and N stay Integer, so treating every
    // expression as a float would fail too.
    const struct
    {
        const char* name;
        const char* sql;
    } cases[] = {
        {"nvl sum", "SELECT ID, NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0) X, ID * 10 N FROM LINHA ORDER BY ID"},
        {"case", "SELECT ID, CASE WHEN DESCONTO2 IS NULL THEN DESCONTO1 ELSE DESCONTO1 + DESCONTO2 END X, "
                 "NVL(ID, 0) N FROM LINHA ORDER BY ID"},
        {"decode", "SELECT ID, DECODE(ID, 1, 30000, 2, 47.29, 12) X, DECODE(ID, 1, 5, 7) N FROM LINHA ORDER BY ID"},
        {"view", "SELECT ID, X, ID + 0 N FROM V_LINHA ORDER BY ID"},
        {"union", "SELECT 1 ID, 30000 X, 1 N FROM DUAL UNION ALL SELECT 2, 47.29, 2 FROM DUAL "
                  "UNION ALL SELECT 3, 12, 3 FROM DUAL ORDER BY 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Query l(&db);
        l.SQL.setText(QString::fromUtf8(c.sql));
        l.Open();
        Field& x = l.FieldByName(QStringLiteral("X"));
        x.DisplayFormat = QStringLiteral("##,###,##0.00");
        EXPECT_EQ(x.DataType, FieldType::Float);
        EXPECT_EQ(l.FieldByName(QStringLiteral("ID")).DataType, FieldType::Integer);
        EXPECT_EQ(l.FieldByName(QStringLiteral("N")).DataType, FieldType::Integer) << "whole values stay integers";
        // ValueAt counts rows from 0 and reads them without moving the cursor. That is why the
        // Next after these lines goes from the first row to the second, where X is 47.29.
        EXPECT_EQ(l.ValueAt(0, x.Index()).toDouble(), 30000.0);
        EXPECT_EQ(l.ValueAt(1, x.Index()).toDouble(), 47.29);
        EXPECT_EQ(l.ValueAt(2, x.Index()).toDouble(), 12.0);
        l.Next();
        EXPECT_EQ(x.Value().toDouble(), 47.29);
        EXPECT_EQ(x.DisplayText(), QStringLiteral("47,29"));
        l.Next();
        EXPECT_EQ(x.DisplayText(), QStringLiteral("12,00"));
    }
}

TEST_F(QueryTest, ChangingTheTextClosesAndKeepsValuesOfParametersThatStay)
{
    q.setDatabase(&db);
    q.SQL.Add(QStringLiteral("SELECT * FROM ITEM WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).setAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Beta"));
    // Adding a line changes the statement, which closes the open dataset and works out the
    // parameter list again. ID is still in the text and keeps 2; NOME is new and starts as null.
    q.SQL.Add(QStringLiteral("AND NOME <> :NOME"));
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(q.Params.Count(), 2);
    EXPECT_EQ(q.ParamByName(QStringLiteral("ID")).AsInteger(), 2);
    EXPECT_TRUE(q.ParamByName(QStringLiteral("NOME")).IsNull());
    EXPECT_THROW(q.ParamByName(QStringLiteral("X")), DbError);
}

TEST_F(QueryTest, CachedModifyFindsTheRowByItsOldKey)
{
    openItens();
    q.Edit();
    q.FieldByName(QStringLiteral("ID")).setAsInteger(10);
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa 2"));
    // Within the edit the field already holds 10, while OldValue keeps the 1 that was read. The
    // update statement needs that value for :OLD_ID.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).OldValue().toInt(), 1);
    q.Post();
    EXPECT_EQ(q.UpdateStatus(), usModified);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(nome(1), QStringLiteral("Alfa")); // nothing written before ApplyUpdates

    // A second edit of the same row still writes by the key read from the database.
    q.Edit();
    // The row now shows key 10 but the table still has it under 1. If this second edit took 10 as
    // the old key, the UPDATE would match no row and ApplyUpdates would fail.
    q.FieldByName(QStringLiteral("VALOR")).setAsFloat(11);
    q.Post();
    q.ApplyUpdates();
    // ApplyUpdates writes the changes but keeps them in the log; it is CommitUpdates that ends
    // them, after which nothing is pending.
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_THAT(ids(), ElementsAre(2, 3, 4, 10));
    EXPECT_EQ(nome(10), QStringLiteral("Alfa 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 10")).toDouble(), 11.0);
    // DATA was not edited, yet the UPDATE sets all four columns. The unchanged fields must
    // therefore be bound with their current values, or the row would lose its date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM ITEM WHERE ID = 10")).toDateTime(),
              QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
}

TEST_F(QueryTest, CachedInsertAndDeleteRunTheirStatements)
{
    openItens();
    q.Locate(QStringLiteral("ID"), 2);
    q.Delete();
    // The deleted row leaves the dataset's count at once, although its DELETE statement waits for
    // ApplyUpdates.
    EXPECT_EQ(q.RecordCount(), 3);
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsInteger(5);
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Novo"));
    q.FieldByName(QStringLiteral("DATA")).setAsDate(QDate(2024, 2, 29));
    q.Post();
    EXPECT_EQ(q.UpdateStatus(), usInserted);
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_THAT(ids(), ElementsAre(1, 3, 4, 5));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM ITEM WHERE ID = 5")).toDateTime().date(), QDate(2024, 2, 29));
}

TEST_F(QueryTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce)
{
    openItens(false);
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa 2"));
    q.Post();
    EXPECT_EQ(nome(1), QStringLiteral("Alfa 2"));
    EXPECT_FALSE(q.UpdatesPending());
    q.Next();
    // The cursor is on row 2 after Next. Deleting that row puts the cursor on the one that follows
    // it, so the key read at the end is 3.
    q.Delete();
    EXPECT_THAT(ids(), ElementsAre(1, 3, 4));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
}

TEST_F(QueryTest, UpdateObjectWithoutStatementsNeverTouchesTheTable)
{
    UpdateSQL none;
    openItens();
    // Takes the place of the object that openItens set. With its three statement lists empty,
    // ApplyUpdates has nothing to run for the edit, the delete or the insert, and raises no error
    // for it.
    q.UpdateObject = &none;
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Marcado"));
    q.Post();
    q.Last();
    q.Delete();
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsInteger(9);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_THAT(ids(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(nome(1), QStringLiteral("Alfa"));
    // The changes remain in the dataset after the commit. The last, empty name belongs to the
    // appended row 9, which was given a key and no name; row 4, also nameless, was deleted.
    EXPECT_THAT(names(q), ElementsAre(QStringLiteral("Marcado"), QStringLiteral("Beta"), QStringLiteral("gamma"), QString()));
}

TEST_F(QueryTest, CancelUpdatesRestoresEditedAndDeletedRowsAndDropsInserted)
{
    openItens();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X"));
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsInteger(7);
    q.Post();
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    // The list checks positions as well as values: Alfa has its old name again, Beta is back in
    // second place and not at the end, and the inserted row 7 is gone.
    EXPECT_THAT(names(q), ElementsAre(QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("gamma"), QString()));
}

TEST_F(QueryTest, RolledBackApplyLeavesTheTableAndTheCacheAsTheyWere)
{
    openItens();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X"));
    q.Post();
    q.Next();
    q.Delete();
    // The updates are applied inside a transaction so that they can be undone in the table while
    // the dataset keeps its own log. The table shows X before the rollback and Alfa after it.
    db.StartTransaction();
    q.ApplyUpdates();
    EXPECT_EQ(nome(1), QStringLiteral("X"));
    db.Rollback();
    EXPECT_EQ(nome(1), QStringLiteral("Alfa"));
    EXPECT_THAT(ids(), ElementsAre(1, 2, 3, 4));
    // The log survives the rollback: applying again writes everything.
    ASSERT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();
    // CommitUpdates belongs after the point where the writes can no longer be rolled back. Called
    // before the rollback above, it would have dropped the log, leaving nothing to apply a second
    // time.
    q.CommitUpdates();
    EXPECT_THAT(ids(), ElementsAre(1, 3, 4));
    EXPECT_EQ(nome(1), QStringLiteral("X"));
}

TEST_F(QueryTest, AModifyThatFindsNoRowFailsAndKeepsTheLog)
{
    openItens();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X"));
    q.Post();
    // Removes the row behind the dataset's back. The cached UPDATE then finds no row for old key
    // 1, and that is reported as a failure instead of passing as a write that changed nothing. The
    // log stays, so the change is not lost.
    exec(QStringLiteral("DELETE FROM ITEM WHERE ID = 1"));
    try {
        q.ApplyUpdates();
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha na atualização do registro"));
    }
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(QueryTest, EmptyTextIsStoredAsNull)
{
    openItens(false);
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QString());
    // The empty text becomes null when it is assigned, before Post. The count below is 2 because
    // row 4 had no name to begin with and row 1 has just lost its own.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME")).IsNull());
    q.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE NOME IS NULL")).toInt(), 2);
}

TEST_F(QueryTest, EventsRunInTheOrderOfTheDesktopDatasets)
{
    QStringList log;
    // Builds a handler that adds its event's name to log. The handlers hold log by reference, so
    // it has to live as long as events can occur; the close step comes last among the steps.
    auto record = [&log](const char* name) { return [&log, name](DataSet&) { log << QString::fromLatin1(name); }; };
    q.BeforeOpen = record("BeforeOpen");
    q.AfterOpen = record("AfterOpen");
    q.BeforeInsert = record("BeforeInsert");
    q.AfterInsert = record("AfterInsert");
    q.OnNewRecord = record("OnNewRecord");
    q.BeforeEdit = record("BeforeEdit");
    q.AfterEdit = record("AfterEdit");
    q.BeforePost = record("BeforePost");
    q.AfterPost = record("AfterPost");
    q.BeforeCancel = record("BeforeCancel");
    q.AfterCancel = record("AfterCancel");
    q.BeforeDelete = record("BeforeDelete");
    q.AfterDelete = record("AfterDelete");
    q.BeforeScroll = record("BeforeScroll");
    q.AfterScroll = record("AfterScroll");
    q.BeforeClose = record("BeforeClose");
    q.AfterClose = record("AfterClose");

    struct Step
    {
        const char* name;
        std::function<void()> action;
        QStringList expected;
    };
    const auto L = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    // The steps depend on each other, since each starts from the row and state the one before
    // left. Opening fires AfterScroll without BeforeScroll, as there is no row to leave. Inserting
    // nests the scroll: BeforeScroll comes before the new row is filled by OnNewRecord,
    // AfterScroll after AfterInsert.
    const Step steps[] = {
        {"open", [&] { openItens(); }, L({"BeforeOpen", "AfterOpen", "AfterScroll"})},
        {"next", [&] { q.Next(); }, L({"BeforeScroll", "AfterScroll"})},
        {"insert", [&] { q.Insert(); }, L({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"})},
        {"set and post",
         [&] {
             q.FieldByName(QStringLiteral("ID")).setAsInteger(8);
             q.Post();
         },
         L({"BeforePost", "AfterPost"})},
        {"edit and cancel",
         [&] {
             // Cancelling an edit stays on the same row, so no scroll events are expected.
             q.Edit();
             q.Cancel();
         },
         L({"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"})},
        {"scroll posts a modified edit",
         [&] {
             // Moving away from a changed row posts it first. BeforePost and AfterPost both come
             // before BeforeScroll, so a handler that stops the post also comes before the move.
             q.Edit();
             q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Y"));
             q.Next();
         },
         L({"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"})},
        {"delete", [&] { q.Delete(); }, L({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"})},
        {"close", [&] { q.Close(); }, L({"BeforeClose", "AfterClose"})},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        log.clear();
        s.action();
        EXPECT_EQ(log, s.expected);
    }
}

TEST_F(QueryTest, SilentAbortInAHandlerKeepsThePreviousState)
{
    openItens(false);
    // Abort raises SilentAbort, which leaves Post before anything is written. The dataset stays in
    // dsEdit with the refused 0 in the field, so the user could correct it, while the table keeps
    // 10.5.
    q.BeforePost = [](DataSet& ds) {
        if (ds.FieldByName(QStringLiteral("VALOR")).AsFloat() <= 0)
            Abort();
    };
    q.Edit();
    q.FieldByName(QStringLiteral("VALOR")).setAsFloat(0);
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 0.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 1")).toDouble(), 10.5);
    // Leaves the edit that the refused Post kept open and brings VALOR back to 10.5. Without it
    // the next check would not start from dsBrowse.
    q.Cancel();

    q.BeforeEdit = [](DataSet&) { Abort(); };
    EXPECT_THROW(q.Edit(), SilentAbort);
    EXPECT_EQ(q.State(), dsBrowse);

    Field& valor = q.FieldByName(QStringLiteral("VALOR"));
    // The handler sees the new value through the field, -1 here, and by throwing refuses it. The
    // field then has to go back to what it held before the assignment, 10.5.
    valor.OnValidate = [](Field& f) {
        if (f.AsFloat() < 0)
            throw DbError(QStringLiteral("negativo"));
    };
    // The handler set above would abort this Edit as well.
    q.BeforeEdit = nullptr;
    q.Edit();
    EXPECT_THROW(valor.setAsFloat(-1), DbError);
    EXPECT_EQ(valor.AsFloat(), 10.5);
}

TEST_F(QueryTest, FieldsCannotChangeOutsideEditing)
{
    openItens();
    // The dataset is only browsing, so the write is refused. The second attempt is made in an
    // edit, where the state allows it, so there it is the field's own ReadOnly that refuses.
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X")), DbError);
    q.FieldByName(QStringLiteral("NOME")).ReadOnly = true;
    q.Edit();
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X")), DbError);
}

TEST_F(QueryTest, DatabaseCloseClosesItsDataSets)
{
    openItens();
    db.Close();
    EXPECT_FALSE(q.Active());
    // Gives db the fixture's connection again, since the test closed it.
    db.AdoptHandle(handle);
}

TEST_F(QueryTest, LargeResultsKeepEveryValueAcrossStorageBlocksAndPages)
{
    // 3 columns x 20,000 rows crosses many cell blocks; 600 KB and 2 MB texts take pages of their own
    // between small texts that share a page.
    const QString big1(600 * 1024, QLatin1Char('a'));
    const QString big2(2 * 1024 * 1024, QLatin1Char('b'));
    // These statements use SQLite's own syntax and run directly on the handle. SQLite does not
    // enforce the length in VARCHAR2(4000), which is why the 600 KB and 2 MB texts fit in the
    // column.
    rowsOf(handle, QStringLiteral("CREATE TABLE GRANDE (ID NUMBER(10), TEXTO VARCHAR2(4000), VALOR NUMBER(15,2))"));
    // Dividing by 4.0 gives fractions that a double holds exactly, so the values can be compared
    // for equality further down.
    rowsOf(handle, QStringLiteral("INSERT INTO GRANDE WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                  "WHERE I < 20000) SELECT I, 'T' || I, I / 4.0 FROM N"));
    rowsOf(handle, QStringLiteral("UPDATE GRANDE SET TEXTO = ?1 WHERE ID = 7000"), {big1});
    rowsOf(handle, QStringLiteral("UPDATE GRANDE SET TEXTO = ?1 WHERE ID = 7001"), {big2});
    rowsOf(handle, QStringLiteral("UPDATE GRANDE SET TEXTO = NULL WHERE ID = 15000"));

    q.setDatabase(&db);
    q.SQL.setText(QStringLiteral("SELECT ID, TEXTO, VALOR FROM GRANDE ORDER BY ID"));
    for (int round = 0; round < 2; ++round) { // a reopen starts from empty storage
        SCOPED_TRACE(round);
        q.Close();
        q.Open();
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const int id = static_cast<int>(q.Fields(0).AsInteger());
            // Checks the key against a running count, so a row that is lost, repeated or out of
            // order stops the test where it happens. The total after the loop catches rows missing
            // at the end.
            ASSERT_EQ(id, ++n);
            const QString expected = id == 7000 ? big1 : id == 7001 ? big2 : id == 15000 ? QString() : QStringLiteral("T%1").arg(id);
            ASSERT_EQ(q.Fields(1).AsString(), expected) << id;
            ASSERT_EQ(q.Fields(2).AsFloat(), id / 4.0) << id;
        }
        EXPECT_EQ(n, 20000);
    }
}

// A row's cells never straddle two storage blocks (five columns and their mask do not divide a
// block), and a text equal to the one above it in its column shares its bytes: every value, the
// rows at block ends and the row after a repeated run included, reads back as stored.
TEST_F(QueryTest, RepeatedTextsAndRowsAtBlockEndsKeepTheirValues)
{
    rowsOf(handle, QStringLiteral("CREATE TABLE REPETE (ID NUMBER(10), A VARCHAR2(20), B VARCHAR2(20), V NUMBER(15,2), "
                                  "C VARCHAR2(20))"));
    // A repeats in runs of seven; B repeats except for its length; C alternates with null.
    rowsOf(handle, QStringLiteral("INSERT INTO REPETE WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                  "WHERE I < 20000) SELECT I, 'run ' || (I / 7), CASE WHEN I % 3 = 0 THEN 'xx' ELSE 'x' "
                                  "END, I / 8.0, CASE WHEN I % 2 = 0 THEN 'ç' || I END FROM N"));
    q.setDatabase(&db);
    q.SQL.setText(QStringLiteral("SELECT ID, A, B, V, C FROM REPETE ORDER BY ID"));
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        ASSERT_EQ(q.Fields(0).AsInteger(), n);
        // Both sides divide as integers: rows 1 to 6 hold run 0, rows 7 to 13 run 1, and so on. A
        // text wrongly shared with the row above shows up where a run changes, at each multiple of
        // seven.
        ASSERT_EQ(q.Fields(1).AsString(), QStringLiteral("run %1").arg(n / 7)) << n;
        ASSERT_EQ(q.Fields(2).AsString(), n % 3 == 0 ? QStringLiteral("xx") : QStringLiteral("x")) << n;
        ASSERT_EQ(q.Fields(3).AsFloat(), n / 8.0) << n;
        ASSERT_EQ(q.Fields(4).AsString(), n % 2 == 0 ? QStringLiteral("ç%1").arg(n) : QString()) << n;
    }
    EXPECT_EQ(n, 20000);
    // 20,000 rows of six cells at most span four blocks, no more.
    EXPECT_LE(q.CellBytes(), 4 * CellStore::kBlockCells * sizeof(CellStore::Cell));
    // Reads two columns of another row by key and returns them as a list in the order asked for.
    // 5462 / 7 is 780 in whole numbers, and 5462 is even, so C is not null there.
    EXPECT_EQ(q.Lookup(QStringLiteral("ID"), 5462, QStringLiteral("A;C")), QVariant(QVariantList{QStringLiteral("run 780"), QStringLiteral("ç5462")}));
}

// A wide result is mostly null: rows keep cells for their values only, and every way of reading a
// row (current row, another row by key, an edited row) finds each value in its own column, also
// across the 64-column words of the row's presence mask.
TEST_F(QueryTest, WideRowsKeepCellsForTheirValuesOnly)
{
    constexpr int kColunas = 200;
    constexpr int kLinhas = 3000;
    QStringList colunas, valores;
    for (int c = 0; c < kColunas; ++c)
        colunas << QStringLiteral("C%1 %2").arg(c).arg(c % 2 ? QStringLiteral("VARCHAR2(20)") : QStringLiteral("NUMBER(10)"));
    rowsOf(handle, QStringLiteral("CREATE TABLE LARGA (ID NUMBER(10), %1)").arg(colunas.join(QStringLiteral(", "))));
    // Row i has values in a few columns that move with i: the first and last of a mask word, the
    // first column, the last one, and one more in between.
    const auto presentes = [](int id) {
        // Row 777 gives edges[1] = 63, edges[97 % 8] = 63 and 1 + 777 % 199 = 181; the set merges
        // the repeated 63, leaving columns 63 and 181. The third term runs from 1 to 199, so it
        // stays inside the 200 columns.
        const int edges[] = {0, 63, 64, 127, 128, 191, 192, kColunas - 1};
        return std::set<int>{edges[id % 8], edges[(id / 8) % 8], 1 + id % (kColunas - 1)};
    };
    const auto valor = [](int id, int c) {
        // Each value carries its row and its column, for example t777.181 or 2000000 for row 2000,
        // column 0. A value read from the wrong column or row therefore cannot pass as the right
        // one.
        return c % 2 ? QVariant(QStringLiteral("t%1.%2").arg(id).arg(c)) : QVariant(qlonglong(id) * 1000 + c);
    };
    // One transaction around the 3,000 inserts; otherwise SQLite would commit after each of them.
    rowsOf(handle, QStringLiteral("BEGIN"));
    for (int id = 1; id <= kLinhas; ++id) {
        QStringList nomes = {QStringLiteral("ID")};
        QVariantList args = {id};
        for (int c : presentes(id)) {
            nomes << QStringLiteral("C%1").arg(c);
            args << valor(id, c);
        }
        QStringList marcas;
        // The placeholders are numbered from 1 in the order of args, with the key first. Columns
        // left out of the INSERT take null, which is what makes the rows sparse.
        for (int k = 1; k <= args.size(); ++k)
            marcas << QStringLiteral("?%1").arg(k);
        rowsOf(handle, QStringLiteral("INSERT INTO LARGA (%1) VALUES (%2)").arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
               args);
    }
    rowsOf(handle, QStringLiteral("COMMIT"));

    q.setDatabase(&db);
    q.SQL.setText(QStringLiteral("SELECT * FROM LARGA ORDER BY ID"));
    q.Open();
    // Before, every null took a 16-byte cell: 3,000 x 201 cells are 9.6 MB.
    EXPECT_LE(q.CellBytes(), size_t(1) << 20);

    // Checks the nulls as strictly as the values: a column outside presentes must be null. An
    // ASSERT that fails in here leaves the lambda but not the test, so a loop that calls it goes
    // on with the next row.
    const auto confere = [&](int id) {
        SCOPED_TRACE(id);
        const std::set<int> p = presentes(id);
        ASSERT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), id);
        for (int c = 0; c < kColunas; ++c) {
            // Field 0 is the key, so column Cn is field n + 1.
            const Field& f = q.Fields(c + 1);
            ASSERT_EQ(f.IsNull(), !p.count(c)) << c;
            if (p.count(c)) {
                ASSERT_EQ(f.AsString(), valor(id, c).toString()) << c;
            }
        }
    };
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        confere(++n);
    EXPECT_EQ(n, kLinhas);
    // Another row's value by key, without moving to it.
    EXPECT_EQ(q.Lookup(QStringLiteral("ID"), 1234, QStringLiteral("C127")).toString(),
              presentes(1234).count(127) ? valor(1234, 127).toString() : QString());
    EXPECT_EQ(q.Lookup(QStringLiteral("ID"), 2000, QStringLiteral("C0")).toString(), valor(2000, 0).toString());
    // An edited row keeps its other values.
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), 777));
    q.Edit();
    // C3 is null in row 777, so this edit adds a value to a row that had no cell for it. The
    // values in columns 63 and 181 must not move because of it, and after Cancel the row must be
    // as it was read.
    q.FieldByName(QStringLiteral("C3")).setAsString(QStringLiteral("novo"));
    for (int c = 0; c < kColunas; ++c) {
        if (c == 3)
            continue;
        const std::set<int> p = presentes(777);
        EXPECT_EQ(q.Fields(c + 1).IsNull(), !p.count(c)) << c;
        if (p.count(c)) {
            EXPECT_EQ(q.Fields(c + 1).AsString(), valor(777, c).toString()) << c;
        }
    }
    q.Cancel();
    confere(777);
}

// Whole-result totals are computed by the reader instead of SQLite's window; each text must give
// what the window gives (the plain statement runs the window), filters and "*" included.
TEST_F(QueryTest, WholeResultTotalsMatchTheWindowFunctions)
{
    // The amounts now add up to 60.75. All of them are exact in binary, so the order in which they
    // are summed cannot change the result.
    exec(QStringLiteral("INSERT INTO ITEM VALUES (5, 'Delta', 0.25, NULL)"));
    // Totals count the rows left after the filter: with ID IN (2, 3) they are 2 and 50. A total
    // over nothing but null amounts is null, and WHERE 1 = 0 gives no rows. The last four texts
    // are other shapes: DISTINCT, GROUP BY, where the count is of groups, a UNION whose total
    // covers its first part, and a running sum that goes 10.5, 30.5, 60.5, 60.5, 60.75.
    const char* const texts[] = {
        "SELECT V.*, COUNT(*) OVER () QTD, SUM(V.VALOR) OVER () TOTAL FROM (SELECT ID, VALOR FROM ITEM) V",
        "SELECT V.*, COUNT(*) OVER () QTD, SUM(V.VALOR) OVER () TOTAL FROM (SELECT ID, VALOR FROM ITEM) V "
        "WHERE V.ID IN (2, 3)",
        "SELECT ID, SUM(VALOR) OVER () AS TOTAL, NOME FROM ITEM WHERE VALOR IS NULL",
        "SELECT ID, SUM(ID * 2) OVER () TOTAL FROM ITEM ORDER BY ID DESC",
        "SELECT ID, SUM(VALOR) OVER () TOTAL FROM ITEM ORDER BY TOTAL, ID DESC",
        "SELECT ID, SUM(VALOR) OVER () TOTAL FROM ITEM ORDER BY 2, 1 DESC",
        "SELECT COUNT(*) OVER () QTD FROM ITEM WHERE 1 = 0",
        "SELECT ID, COUNT(*) OVER () QTD FROM ITEM WHERE ROWNUM <= 2",
        "SELECT DISTINCT NOME, COUNT(*) OVER () QTD FROM ITEM",
        "SELECT NOME, COUNT(*) OVER () QTD FROM ITEM GROUP BY NOME",
        "SELECT ID, COUNT(*) OVER () QTD FROM ITEM UNION ALL SELECT 9, 1 FROM DUAL",
        "SELECT ID, SUM(VALOR) OVER (ORDER BY ID) ACUMULADO FROM ITEM",
    };
    q.setDatabase(&db);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString sql = QString::fromUtf8(text);
        const QList<QVariantList> expected = rows(sql);
        q.Close();
        q.SQL.setText(sql);
        q.Open();
        QList<QVariantList> got;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? QVariant() : q.Fields(i).Value());
            got << row;
        }
        // Stops before the loops below if the row counts differ, since they index both lists with
        // the same position. Rows are compared by position, so their order has to match too, even
        // for texts without ORDER BY.
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype r = 0; r < got.size(); ++r)
            for (qsizetype c = 0; c < got[r].size(); ++c)
                EXPECT_EQ(got[r][c].toString(), expected[r][c].toString()) << r << "," << c;
    }
}

// Dense ranks over the whole result are worked out by the reader (a window sort carries every
// column of every row); values, types and the order SQLite's window hands the rows out in must be
// what the window gives. The last texts keep the window (another order decides the rows' order).
TEST_F(QueryTest, WholeResultDenseRanksMatchTheWindowFunctions)
{
    // The added rows make ties: 20 now occurs twice, 10.5 twice, the name Beta twice and a null
    // amount twice. Without ties a dense rank could not be told from a plain row number.
    exec(QStringLiteral("INSERT INTO ITEM VALUES (5, 'Delta', 20, NULL)"));
    exec(QStringLiteral("INSERT INTO ITEM VALUES (6, 'Álvaro', 10.5, NULL)"));
    exec(QStringLiteral("INSERT INTO ITEM VALUES (7, 'Beta', NULL, NULL)"));
    const struct
    {
        const char* sql;
        // Whether the translated statement is expected to leave the ranking to the reader. Adding
        // an ascending and a descending rank and taking away 1 counts the distinct values: 20 is
        // second from one end and third from the other among 10.5, 20, 30 and null, so 2 + 3 - 1 =
        // 4. Two unrelated orders, a partition or another final ORDER BY keep the window.
        bool byReader;
    } texts[] = {
        {"SELECT ID, VALOR, DENSE_RANK() OVER (ORDER BY VALOR) R FROM ITEM", true},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY VALOR DESC) AS R, NOME FROM ITEM", true},
        {"SELECT V.*, DENSE_RANK() OVER (ORDER BY V.VALOR) + DENSE_RANK() OVER (ORDER BY V.VALOR DESC) - 1 QTD "
         "FROM (SELECT ID, VALOR FROM ITEM) V WHERE V.ID > 1",
         true},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY VALOR DESC NULLS LAST) + DENSE_RANK() OVER (ORDER BY VALOR NULLS FIRST) "
         "- 1 QTD FROM ITEM",
         true},
        // Texts by their bytes, a whole and a real number of the same value tie, numbers before texts.
        {"SELECT ID, 10 - DENSE_RANK() OVER (ORDER BY NOME) R FROM ITEM", true},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY DECODE(ID, 5, 20.0, 6, 'x', VALOR)) R FROM ITEM", true},
        {"SELECT ID, COUNT(*) OVER () N, DENSE_RANK() OVER (ORDER BY NOME DESC) R FROM ITEM WHERE ID <> 3", true},
        {"SELECT DENSE_RANK() OVER (ORDER BY VALOR) R FROM ITEM WHERE 1 = 0", true},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY VALOR) R FROM ITEM ORDER BY NOME", false},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY VALOR) + DENSE_RANK() OVER (ORDER BY ID) R FROM ITEM", false},
        {"SELECT ID, DENSE_RANK() OVER (ORDER BY VALOR) R, DENSE_RANK() OVER (ORDER BY NOME) S FROM ITEM", false},
        {"SELECT ID, DENSE_RANK() OVER (PARTITION BY NOME ORDER BY VALOR) R FROM ITEM", false},
    };
    q.setDatabase(&db);
    for (const auto& text : texts) {
        SCOPED_TRACE(text.sql);
        const QString sql = QString::fromUtf8(text.sql);
        const auto t = db.translate(sql);
        // Checks which way the ranks are computed, not just their values. A statement that fell
        // back to the window would still give the right numbers and pass the comparison below.
        EXPECT_EQ(std::any_of(t->readAllAggregates.begin(), t->readAllAggregates.end(),
                              [](const ResultAggregate& a) { return a.kind == ResultAggregate::Kind::DenseRank; }),
                  text.byReader);
        const QList<QVariantList> expected = rows(sql);
        q.Close();
        q.SQL.setText(sql);
        q.Open();
        QList<QVariantList> got;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? QVariant() : q.Fields(i).Value());
            got << row;
        }
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype r = 0; r < got.size(); ++r)
            for (qsizetype c = 0; c < got[r].size(); ++c)
                EXPECT_EQ(got[r][c].toString(), expected[r][c].toString()) << r << "," << c;
        for (int i = 0; i < q.FieldCount(); ++i) {
            if (q.Fields(i).FieldName.startsWith(u'R') || q.Fields(i).FieldName == u"QTD") {
                EXPECT_EQ(q.Fields(i).DataType, FieldType::Integer) << i;
            }
        }
    }
    // The rows' positions follow the window's order: a refresh by position finds the same row.
    q.Close();
    q.SQL.setText(QStringLiteral("SELECT ID, NOME, DENSE_RANK() OVER (ORDER BY NOME DESC) R FROM ITEM"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // Beta occurs twice in this order, so the tied rows must also stand where the window puts
        // them. If the two were swapped, the refresh by position would bring in the other row and
        // its key would differ.
        const qint64 id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        q.RefreshRecord();
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), id);
    }
}

// Names are found whatever their case, Unicode folding included, and nothing else matches; a
// statement run again keeps its parameters and their values.
TEST(ParamListTest, NamesAreFoundWithoutRegardToCaseOnly)
{
    ParamList list;
    for (const char* name : {"CODIGO", "data_base", "Ação", "K1", "A@B"})
        list.CreateParam(QString::fromUtf8(name));
    // The backtick and @ differ by the same single bit as a small and a capital ASCII letter, so
    // A`B would match A@B if case were ignored by masking that bit. The trailing space, the
    // missing letter and the unaccented Acao check that nothing but case is overlooked.
    const struct
    {
        const char* asked;
        const char* found; // null when none
    } cases[] = {
        {"codigo", "CODIGO"},   {"Data_Base", "data_base"}, {"AÇÃO", "Ação"},      {"açÃo", "Ação"},
        {"\u212a1", "K1"},     {"k1", "K1"},               {"A`B", nullptr},      {"a@b", "A@B"},
        {"CODIGO ", nullptr},   {"CODIG", nullptr},         {"DATA-BASE", nullptr}, {"Acao", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString asked = QString::fromUtf8(c.asked); // the Kelvin sign folds to k
        const Param* p = list.FindParam(asked);
        if (!c.found) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        // The parameter keeps the spelling it was created with, whatever spelling was used to ask
        // for it.
        EXPECT_EQ(p->Name, QString::fromUtf8(c.found));
    }
    list.ParamByName(QStringLiteral("codigo")).setAsInteger(7);
    Param* before = list.FindParam(QStringLiteral("CODIGO"));
    list.ResetTo({QStringLiteral("codigo"), QStringLiteral("DATA_BASE"), QStringLiteral("AÇÃO"), QStringLiteral("k1"),
                  QStringLiteral("a@b")});
    // With the same names in the same order, differing in case alone, the list keeps the very same
    // Param objects, so a pointer taken earlier still holds and the 7 is still there.
    EXPECT_EQ(list.FindParam(QStringLiteral("CODIGO")), before);
    EXPECT_EQ(list.ParamByName(QStringLiteral("CODIGO")).AsInteger(), 7);
    // Now the names differ: the list shrinks to two, in the new order. CODIGO moves to second
    // place with its 7, while the new name starts unbound and does not inherit the value of the
    // parameter that stood first.
    list.ResetTo({QStringLiteral("A`B"), QStringLiteral("CODIGO")});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("A`B"));
    EXPECT_FALSE(list.Items(0).Bound);
    EXPECT_EQ(list.Items(1).AsInteger(), 7);
}

TEST_F(QueryTest, AParameterNeverGivenAValueIsRefusedNamingIt)
{
    q.setDatabase(&db);
    // ID is given a value and NOME is not, so the message has to name the second. The rows flag
    // picks Open for the query and ExecSQL for the others.
    const struct
    {
        const char* sql;
        bool rows;
    } statements[] = {
        {"UPDATE ITEM SET NOME = :NOME WHERE ID = :ID", false},
        {"BEGIN UPDATE ITEM SET NOME = :NOME WHERE ID = :ID; END;", false},
        {"SELECT ID FROM ITEM WHERE ID = :ID OR NOME = :NOME", true},
    };
    for (const auto& s : statements) {
        SCOPED_TRACE(s.sql);
        q.Close();
        q.SQL.setText(QString::fromLatin1(s.sql));
        q.ParamByName(QStringLiteral("ID")).setAsInteger(1);
        try {
            s.rows ? q.Open() : q.ExecSQL();
            // Records the failure and lets the loop go on to the remaining statements, where FAIL
            // would leave the test.
            ADD_FAILURE() << "ran";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nenhum valor atribuído ao parâmetro 'NOME'"));
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM ITEM WHERE ID = 1")).toString(), QStringLiteral("Alfa"));
    }

    // A null given on purpose is a value.
    const std::function<void(Param&)> nulls[] = {
        [](Param& p) { p.Clear(); },
        [](Param& p) { p.setValue(QVariant()); },
        [](Param& p) { p.setAsString(QString()); },
    };
    // Each of the three ways to give a null is used on its own row and with a new Query, so no
    // earlier value can be mistaken for it. With row 4, which had no name from the start, four
    // rows are null at the end.
    for (int id = 1; id <= 3; ++id) {
        Query u(&db);
        u.SQL.setText(QStringLiteral("UPDATE ITEM SET NOME = :NOME WHERE ID = :ID"));
        u.ParamByName(QStringLiteral("ID")).setAsInteger(id);
        nulls[id - 1](u.ParamByName(QStringLiteral("NOME")));
        u.ExecSQL();
    }
    EXPECT_EQ(rowCount(QStringLiteral("ITEM WHERE NOME IS NULL")), 4);
}

TEST_F(QueryTest, AppendedRowsKeepTheirValuesThroughEditingAndApplying)
{
    // Appended rows are kept in the compact row store: every kind of value comes back as posted,
    // an edit sees it, and applying the cached updates writes it.
    openItens();
    const QString longo = QStringLiteral("Cooperativa Agroindustrial dos Produtores de Grãos do Oeste");
    // Row 6 has nulls for amount and date, and its text is cut to the 40 characters the column
    // declares. Row 7 has an amount of zero, which must not come back as null, and a time of day
    // that must not be dropped.
    const struct
    {
        int id;
        QVariant nome;
        QVariant valor;
        QVariant data;
    } linhas[] = {
        {5, QStringLiteral("Épsilon"), 1234567.89, QDateTime(QDate(2025, 3, 10), QTime(0, 0))},
        {6, longo.left(40), QVariant(), QVariant()},
        {7, QStringLiteral("Zeta"), 0.0, QDateTime(QDate(1999, 12, 31), QTime(13, 45))},
    };
    for (const auto& l : linhas) {
        q.Append();
        q.FieldByName(QStringLiteral("ID")).setAsInteger(l.id);
        q.FieldByName(QStringLiteral("NOME")).setValue(l.nome);
        q.FieldByName(QStringLiteral("VALOR")).setValue(l.valor);
        q.FieldByName(QStringLiteral("DATA")).setValue(l.data);
        q.Post();
    }
    q.First();
    // The four rows read from the table come first, so four steps from the first row lead to the
    // first appended one, key 5.
    q.MoveBy(4);
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.id);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), l.id);
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), l.nome.toString());
        // A null amount also reads as 0.0, so the float comparison below cannot tell row 6 from
        // row 7; this check does.
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).IsNull(), l.valor.isNull());
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), l.valor.toDouble());
        EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).IsNull(), l.data.isNull());
        if (!l.data.isNull()) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsDateTime(), l.data.toDateTime());
        }
        EXPECT_EQ(q.UpdateStatus(), usInserted);
        q.Next();
    }
    q.Last();
    q.Edit();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Zeta"));
    // The row has not been written yet, so this edit changes what its insert will carry. Zeta 2
    // reaches the table without an UPDATE for a key that is not there.
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Zeta 2"));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(nome(5), QStringLiteral("Épsilon"));
    EXPECT_EQ(nome(6), longo.left(40));
    EXPECT_EQ(nome(7), QStringLiteral("Zeta 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 5")).toDouble(), 1234567.89);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 6")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA FROM ITEM WHERE ID = 7")).toDateTime(),
              QDateTime(QDate(1999, 12, 31), QTime(13, 45)));
}

TEST_F(QueryTest, AFieldOutsideTheUpdatesNeverMakesARowACachedChange)
{
    openItens();
    // Takes the field out of the updates, so a change to it alone stays in the row on screen and
    // does not put the row in the log.
    q.FieldByName(QStringLiteral("VALOR")).ProviderFlags = pfInWhere; // a mark kept in the dataset only
    for (int id : {1, 2, 3}) {
        q.Locate(QStringLiteral("ID"), id);
        q.Edit();
        q.FieldByName(QStringLiteral("VALOR")).setAsFloat(1);
        q.Post();
    }
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 1) << "the mark stays in the row";

    // Another row really changed: only it is written, and a marked row edited for real is written too.
    q.Locate(QStringLiteral("ID"), 4);
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Delta"));
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    const auto valores = rows(QStringLiteral("SELECT ID, NOME, VALOR FROM ITEM ORDER BY ID"));
    // Rows 1 and 2 show 1 in the dataset but keep 10.5 and 20 in the table, because the change to
    // row 4 was the one applied.
    EXPECT_EQ(valores[0][2].toDouble(), 10.5);
    EXPECT_EQ(valores[1][2].toDouble(), 20);
    EXPECT_EQ(valores[3][1].toString(), QStringLiteral("Delta"));
    q.Locate(QStringLiteral("ID"), 1);
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Alfa 2"));
    q.Post();
    // The earlier mark on row 1 does not keep it out of the log once a field that does belong to
    // the updates changes.
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(QueryTest, CachedChangesAreWrittenInTheOrderTheRowsWereFirstChanged)
{
    openItens();
    QStringList escritas;
    // Notes each write and leaves handled alone, so the statements in upd still run and the table
    // can be checked at the end. A deleted row is identified by its old key.
    q.OnUpdateRecord = [&](DataSet& ds, UpdateKind kind, bool&) {
        const char* tipo = kind == ukInsert ? "I" : kind == ukModify ? "M" : "D";
        const Field& id = ds.FieldByName(QStringLiteral("ID"));
        escritas << QStringLiteral("%1%2").arg(QLatin1String(tipo)).arg((kind == ukDelete ? id.OldValue() : id.Value()).toInt());
    };
    const auto edita = [&](int id, const QString& nomeNovo) {
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), id));
        q.Edit();
        q.FieldByName(QStringLiteral("NOME")).setAsString(nomeNovo);
        q.Post();
    };
    const auto insere = [&](int id) {
        q.Append();
        q.FieldByName(QStringLiteral("ID")).setAsInteger(id);
        q.Post();
    };
    const auto apaga = [&](int id) {
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), id));
        q.Delete();
    };

    // Rows read and rows appended interleaved; a row changed again keeps its first place, and an
    // appended row edited stays an insert in its place.
    edita(3, QStringLiteral("C"));
    insere(5);
    apaga(2);
    insere(6);
    edita(1, QStringLiteral("A"));
    edita(3, QStringLiteral("C2"));
    edita(5, QStringLiteral("E"));
    // Applies and rolls back, so the order can be observed without keeping the writes. Since the
    // log survives, the same changes can be applied again.
    const auto aplicaEDesfaz = [&] {
        escritas.clear();
        db.StartTransaction();
        q.ApplyUpdates();
        db.Rollback();
        return escritas;
    };
    // Seven changes give five writes: the second edit of row 3 and the edit of the appended row 5
    // join the entries already there. Row 5 therefore stays an insert, in second place.
    EXPECT_THAT(aplicaEDesfaz(), ElementsAre("M3", "I5", "D2", "I6", "M1"));
    // Applied again after the rollback, the same order.
    EXPECT_THAT(aplicaEDesfaz(), ElementsAre("M3", "I5", "D2", "I6", "M1"));

    // Committed, the next changes start a new order (appended rows and rows read alike).
    q.ApplyUpdates();
    q.CommitUpdates();
    // Row 6 was inserted in the round before. After the commit it counts as an existing row, so
    // this edit is written as M6 and not as an insert.
    edita(6, QStringLiteral("F"));
    apaga(1);
    insere(7);
    edita(5, QStringLiteral("E2"));
    EXPECT_THAT(aplicaEDesfaz(), ElementsAre("M6", "D1", "I7", "M5"));

    // Cancelled, nothing is left to write; the order starts again from the next change.
    q.CancelUpdates();
    insere(8);
    edita(4, QStringLiteral("D"));
    EXPECT_THAT(aplicaEDesfaz(), ElementsAre("I8", "M4"));
    q.ApplyUpdates();
    q.CommitUpdates();
    // Row 2 was deleted in the first, committed round. Row 1 is back because its deletion was
    // cancelled, and row 7 was not written for good. Row 5 still has the committed name E, since
    // E2 was cancelled with the rest.
    EXPECT_THAT(ids(), ElementsAre(1, 3, 4, 5, 6, 8));
    EXPECT_EQ(nome(3), QStringLiteral("C2"));
    EXPECT_EQ(nome(4), QStringLiteral("D"));
    EXPECT_EQ(nome(5), QStringLiteral("E"));
}
