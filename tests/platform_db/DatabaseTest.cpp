// The database component: adopted handles, transactions, empty text stored as null.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/TransactionScope.h"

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
