// The database component: adopted handles, transactions, empty text stored as null.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/TransactionScope.h"
#include "dbserver/Server.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

#include <stdexcept>

class DatabaseTest : public DbTest
{
};

TEST_F(DatabaseTest, TransactionsFollowTheConnection)
{
    EXPECT_FALSE(db.InTransaction());
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    exec(QStringLiteral("INSERT INTO \"KORVA.LOG_KORVA\" (USUARIO) VALUES ('A')"));
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rowCount(QStringLiteral("\"KORVA.LOG_KORVA\"")), 0);
}

// A scope owns the transaction only when none was open: it commits or undoes its own, and inside
// the caller's it neither commits nor rolls back.
TEST_F(DatabaseTest, TransactionScopeJoinsAnOpenTransaction)
{
    const QString insere = QStringLiteral("INSERT INTO \"KORVA.LOG_KORVA\" (USUARIO) VALUES ('A')");
    const struct
    {
        bool aberta;   // the caller's transaction is open
        bool confirma; // the scope reaches Commit
        int linhas;    // rows after the caller (if any) rolls back
    } casos[] = {{false, true, 1}, {false, false, 0}, {true, true, 0}, {true, false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.aberta << c.confirma);
        exec(QStringLiteral("DELETE FROM \"KORVA.LOG_KORVA\""));
        if (c.aberta)
            db.StartTransaction();
        try {
            TransactionScope escopo(db);
            exec(insere);
            if (!c.confirma)
                throw std::runtime_error("falha");
            escopo.Commit();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(db.InTransaction(), c.aberta);
        if (c.aberta)
            db.Rollback();
        EXPECT_EQ(rowCount(QStringLiteral("\"KORVA.LOG_KORVA\"")), c.linhas);
    }
}

TEST_F(DatabaseTest, EmptyTextIsStoredAsNull)
{
    exec(QStringLiteral("INSERT INTO \"KORVA.LOG_KORVA\" (USUARIO, FORM) VALUES (:U, :F)"),
         {{QStringLiteral("U"), QString()}, {QStringLiteral("F"), QStringLiteral("x")}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"KORVA.LOG_KORVA\" WHERE USUARIO IS NULL")).toInt(), 1);
}

TEST_F(DatabaseTest, ReleasingAnAdoptedHandleKeepsTheConnectionOpen)
{
    bool closed = false;
    int key = 0;
    db.registerDataSet(&key, [&] { closed = true; });
    db.Close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(db.Connected());
    db.AdoptHandle(handle);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);
}

#include "platform/db/Query.h"

TEST_F(DatabaseTest, AQueryOutlivingItsDatabaseForgetsIt)
{
    auto own = std::make_unique<Database>();
    own->AdoptHandle(handle);
    Query q(own.get());
    q.SQL.setText(QStringLiteral("SELECT DUMMY FROM DUAL"));
    q.Open();
    own.reset();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.database(), nullptr);
}

TEST_F(DatabaseTest, AMisspeltQuotedColumnIsAnErrorNotAText)
{
    EXPECT_THROW(scalar(QStringLiteral("SELECT \"NAO_EXISTE\" FROM DUAL")), DbError);
}

#include <sqlite3.h>

// A pass writing a row at a time compiles its statement once: each run takes its own values, a
// trigger created between runs fires, a refused run leaves the next one working, and releasing the
// handle leaves none of our statements on the owner's connection (sqlite3_close would refuse it).
TEST_F(DatabaseTest, AStatementRunAgainIsCompiledOnceAndFollowsTheSchema)
{
    int compiles = 0;
    sqlite3_set_authorizer(
        handle,
        [](void* count, int action, const char* table, const char*, const char*, const char*) {
            if (action == SQLITE_INSERT && table && QByteArray(table) == "KORVA.LOG_KORVA")
                ++*static_cast<int*>(count);
            return SQLITE_OK;
        },
        &compiles);
    Query q(&db);
    q.SQL.setText(QStringLiteral("INSERT INTO KORVA.LOG_KORVA (USUARIO, FORM) VALUES (:U, :F)"));
    const auto grava = [&](const QString& usuario) {
        q.ParamByName(QStringLiteral("U")).setValue(usuario);
        q.ParamByName(QStringLiteral("F")).setValue(QStringLiteral("f") + usuario);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1);
    };
    for (const char* u : {"A", "B", "C"})
        grava(QString::fromLatin1(u));
    EXPECT_EQ(compiles, 1);
    sqlite3_set_authorizer(handle, nullptr, nullptr);

    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TEMP TRIGGER T_LOG AFTER INSERT ON \"KORVA.LOG_KORVA\" BEGIN"
                           " SELECT RAISE(ABORT, 'recusado') WHERE NEW.USUARIO = 'X';"
                           " UPDATE \"KORVA.LOG_KORVA\" SET FORM = 'gatilho' WHERE rowid = NEW.rowid; END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    grava(QStringLiteral("D"));
    try {
        grava(QStringLiteral("X"));
        ADD_FAILURE() << "the trigger refuses X";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("recusado"))) << e.message().toStdString();
    }
    grava(QStringLiteral("E"));
    EXPECT_EQ(rows(QStringLiteral("SELECT USUARIO, FORM FROM KORVA.LOG_KORVA ORDER BY USUARIO")),
              (QList<QVariantList>{{QStringLiteral("A"), QStringLiteral("fA")},
                                   {QStringLiteral("B"), QStringLiteral("fB")},
                                   {QStringLiteral("C"), QStringLiteral("fC")},
                                   {QStringLiteral("D"), QStringLiteral("gatilho")},
                                   {QStringLiteral("E"), QStringLiteral("gatilho")}}));

    db.ReleaseHandle();
    for (sqlite3_stmt* s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        EXPECT_FALSE(QByteArray(sqlite3_sql(s)).contains("LOG_KORVA")) << sqlite3_sql(s);
    db.AdoptHandle(handle);
}

// Two connections to one file. A write transaction holds the write lock from its start; the other
// connection's writes wait for it up to the busy timeout and then fail with a message the clerk
// understands, and succeed once it ends. Writing only the connection's temporary tables locks no one.
class DatabaseDoisUsuarios : public DbTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        databasePath = pasta.filePath(QStringLiteral("dois.db"));
        DbTest::SetUp();
        outra.AdoptHandle(Server::Open(databasePath));
        sqlite3_busy_timeout(outra.Handle(), 100);
    }
    void TearDown() override
    {
        sqlite3* h = outra.Handle();
        outra.ReleaseHandle();
        sqlite3_close_v2(h);
        DbTest::TearDown();
    }
    QTemporaryDir pasta;
    Database outra;
};

TEST_F(DatabaseDoisUsuarios, AWriteTransactionHoldsTheLockAndAnotherUserIsToldToTryAgain)
{
    const QString insere = QStringLiteral("INSERT INTO \"KORVA.LOG_KORVA\" (USUARIO) VALUES ('B')");
    db.StartTransaction();
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TEMP TABLE RASCUNHO (X); INSERT INTO RASCUNHO VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(db.HoldsWriteLock()) << "a temporary table is the connection's own";
    outra.Execute(insere);
    db.Rollback();

    db.StartWriteTransaction();
    EXPECT_TRUE(db.HoldsWriteLock()) << "taken at the start, before anything is read or written";
    for (const auto& escreve : std::initializer_list<std::function<void()>>{
             [&] { outra.Execute(insere); }, [&] { outra.StartWriteTransaction(); }}) {
        try {
            escreve();
            ADD_FAILURE() << "the other connection wrote under the lock";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Outro usuário está gravando neste momento. Tente novamente."));
        }
        EXPECT_FALSE(outra.InTransaction());
    }
    db.Commit();
    EXPECT_FALSE(db.HoldsWriteLock());
    outra.Execute(insere);
    EXPECT_EQ(rowCount(QStringLiteral("\"KORVA.LOG_KORVA\"")), 2);
}
