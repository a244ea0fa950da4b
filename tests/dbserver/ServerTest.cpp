// The database side: sequences, stored routines, session state, users and the central database.
#include "tests/support/RawSql.h"
#include "dbserver/OraError.h"
#include "dbserver/PasswordHash.h"
#include "dbserver/Registry.h"
#include "dbserver/Server.h"
#include "dbserver/ServerSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerCall.h"
#include "platform/db/Statement.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

using ::testing::HasSubstr;

namespace {

// Runs the database side over real connections, in memory or in a temporary file, and checks what
// belongs to the database and what to one connection. Sequence counters, users and settings are
// stored in the file, whereas CURRVAL, the current company and the work tables belong to a
// connection, so several tests open the same file twice and compare the two. Routines written in
// C++ are registered by table and called by name from SQL, and what they throw comes back as the
// statement's error text. Connections are held by owning handles, so leaving a scope closes them,
// which some tests need before they open the file again.
struct Closer
{
    // Unlike sqlite3_close, this also accepts a connection with unfinished statements and lets it
    // go once the last of them is finalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// Each test has its own directory and so a new database file; repeated open() calls within a test
// give separate connections to that one file.
class ServerFile : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running with a path that leads nowhere.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The first call creates the file together with its schema, later ones find what is stored
    // there. No password is asked for, unlike with Server::Connect.
    Handle open(const QString& user = QStringLiteral("KORVA")) { return Handle(Server::Open(path, user)); }

    // Has to stand before path, whose initializer calls it: members are built in the order of
    // declaration. Being destroyed after path, it removes the directory and the database at the
    // end.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("korva.db"));
};

} // namespace

// ---- sequences ------------------------------------------------------------------------------

TEST_F(ServerFile, NextvalIncrementsAndPersistsAcrossConnections)
{
    {
        Handle a = open();
        EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_PAGAR')")).toInt(), 1);
        EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_PAGAR')")).toInt(), 2);
        // Sequences are independent of each other.
        EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_RECEBER')")).toInt(), 1);
    }
    // The first connection is closed by now, so the 3 can come only from the counter kept in the
    // file.
    Handle b = open();
    EXPECT_EQ(scalarOf(b.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_PAGAR')")).toInt(), 3);
}

// CURRVAL is the number this connection drew last, not the state of the counter: after b has drawn
// 2, a still reads 1. Until a connection has called NEXTVAL itself it gets ORA-08002, even if
// another one has already drawn.
TEST_F(ServerFile, CurrvalBelongsToTheConnectionAndNeedsANextvalFirst)
{
    Handle a = open();
    Handle b = open();
    const QString curr = QStringLiteral("SELECT KORVA_CURRVAL('KORVA_FIN.SQ_TITULO_PAGAR')");
    EXPECT_THAT(errorOf(a.get(), curr), HasSubstr("ORA-08002"));

    scalarOf(a.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_PAGAR')"));
    EXPECT_EQ(scalarOf(a.get(), curr).toInt(), 1);
    EXPECT_THAT(errorOf(b.get(), curr), HasSubstr("ORA-08002"));

    scalarOf(b.get(), QStringLiteral("SELECT KORVA_NEXTVAL('SQ_TITULO_PAGAR')"));
    EXPECT_EQ(scalarOf(b.get(), curr).toInt(), 2); // the qualified and the short name are one sequence
    EXPECT_EQ(scalarOf(a.get(), curr).toInt(), 1);
}

// A qualified name is looked up in its own schema only. A short one goes to the session user's
// schema first and then to the single other schema that has it; two candidates there are as much
// an error as none.
TEST(Sequences, ResolveNamesLikeOracle)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    // LAST_VALUE holds the number given last, so the next one is that plus INCREMENT_BY: 100 + 1 =
    // 101 for KORVA.SQ_DUP and 10 + 5 = 15 for SQ_STEP.
    rowsOf(db.get(), QStringLiteral("INSERT INTO \"SYS.SEQUENCES\" (NAME, LAST_VALUE, INCREMENT_BY) VALUES "
                                    "('KORVA.SQ_DUP', 100, 1), ('KORVA_FIN.SQ_DUP', 200, 1), "
                                    "('KORVA_FIN.SQ_TWICE', 0, 1), ('KORVA_VEN.SQ_TWICE', 0, 1), "
                                    "('KORVA_FIN.SQ_STEP', 10, 5)"));
    struct Case
    {
        const char* name;
        qint64 value;      // expected NEXTVAL, when no error
        const char* error; // expected message part
    };
    // The order counts, because the cases share one database: the second expects 2 since the first
    // has drawn 1 from the same sequence.
    const Case cases[] = {
        {"SQ_CAIXA_FINANCEIRA", 1, nullptr},           // the one schema that has it
        {" korva_fin.sq_caixa_financeira ", 2, nullptr}, // any case, blanks around
        {"SQ_DUP", 101, nullptr},                      // the session user's schema wins
        {"KORVA_FIN.SQ_DUP", 201, nullptr},
        {"KORVA_FIN.SQ_STEP", 15, nullptr},
        {"SQ_TWICE", 0, "ORA-02289"}, // two schemas, neither the user's
        {"SQ_NENHUMA", 0, "ORA-02289"},
        {"KORVA_VEN.SQ_CAIXA_FINANCEIRA", 0, "ORA-02289"},
        {"", 0, "ORA-02289"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name goes between the quotes unchanged, so surrounding blanks and the empty name
        // reach the lookup itself.
        const QString sql = QStringLiteral("SELECT KORVA_NEXTVAL('%1')").arg(QLatin1String(c.name));
        if (c.error)
            EXPECT_THAT(errorOf(db.get(), sql), HasSubstr(c.error));
        else
            EXPECT_EQ(scalarOf(db.get(), sql).toLongLong(), c.value);
    }
}

// Bank payments and invoice payments are named by either sequence and must never share a key: the
// two names draw from one counter, whichever is asked, short or qualified, NEXTVAL or CURRVAL.
TEST_F(ServerFile, PaymentKeysComeFromOneCounterUnderBothNames)
{
    Handle a = open();
    const auto next = [&](const char* nome) {
        return scalarOf(a.get(), QStringLiteral("SELECT KORVA_NEXTVAL('%1')").arg(QLatin1String(nome))).toLongLong();
    };
    EXPECT_EQ(next("KORVA_FIN.SQ_PAGAMENTO_TITULO"), 1);
    EXPECT_EQ(next("KORVA_FIN.SQ_PAGAMENTO_FATURA"), 2);
    EXPECT_EQ(next("SQ_PAGAMENTO_FATURA"), 3);
    EXPECT_EQ(next("sq_pagamento_titulo"), 4);
    // The last draw used the other name, so the 4 shows that CURRVAL is shared as well.
    EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT KORVA_CURRVAL('KORVA_FIN.SQ_PAGAMENTO_FATURA')")).toLongLong(), 4);
    EXPECT_EQ(next("KORVA_FIN.SQ_TITULO_PAGAR"), 1); // other sequences keep their own counters
}

// ---- stored routines --------------------------------------------------------------------------

namespace {

// Arguments come by position from 0, and the table below fixes their number at two. Zero is tested
// first because dividing doubles by zero gives infinity or NaN and raises nothing by itself.
QVariant divide(RoutineContext&, QVariantList& args)
{
    if (args[1].toDouble() == 0)
        throw OraError(20001, QStringLiteral("Divisão por zero não permitida"));
    return args[0].toDouble() / args[1].toDouble();
}

// (a IN, b OUT, c IN OUT): b := a * 2, c := c || '!'
QVariant outProcedure(RoutineContext&, QVariantList& args)
{
    // Results go back in args, at the places the table lists in outArgs; the returned value stays
    // empty.
    args[1] = args[0].toLongLong() * 2;
    args[2] = args[2].toString() + QLatin1Char('!');
    return {};
}

// Throws an error that carries no Oracle number; the caller sees it as ORA-20000.
QVariant plainError(RoutineContext&, QVariantList&)
{
    throw KorvaError(QStringLiteral("Título não encontrado"));
}

// Runs SQL on the calling connection from inside a routine, with the session's user bound as ?1.
// DUAL has one row, so the answer is the user's name followed by ':1'.
QVariant whoAmI(RoutineContext& ctx, QVariantList&)
{
    return ctx.scalar("SELECT ?1 || ':' || count(*) FROM DUAL", {ctx.session.user});
}

// outArgs counts from 0, so {1, 2} means the second and third arguments. FALHA and QUEM leave the
// argument counts at their defaults and are called with none.
const RoutineTable kTestPackage = {
    {.name = "TESTE.PKG.DIVIDE", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Function, .impl = &divide},
    {.name = "TESTE.PKG.PROC_OUT", .minArgs = 3, .maxArgs = 3, .kind = RoutineKind::Procedure, .outArgs = {1, 2},
     .impl = &outProcedure},
    {.name = "TESTE.PKG.FALHA", .kind = RoutineKind::Function, .impl = &plainError},
    {.name = "TESTE.PKG.QUEM", .kind = RoutineKind::Function, .impl = &whoAmI},
};

// Adds the test routines to a connection that Server::Open has already prepared, so they stand
// beside the built-in ones, which these tests call too.
class Routines : public ::testing::Test
{
protected:
    void SetUp() override { Registry::install(db.get(), kTestPackage); }
    // Opened in lower case on purpose: the session reports the user as FULANO.
    Handle db{Server::Open(QStringLiteral(":memory:"), QStringLiteral("fulano"))};
};

} // namespace

// The whole dotted path, in double quotes, is the name of one SQLite function; without the quotes
// the dots would be read as separators.
TEST_F(Routines, FunctionsAndProceduresAreCalledThroughSql)
{
    EXPECT_DOUBLE_EQ(scalarOf(db.get(), QStringLiteral("SELECT \"TESTE.PKG.DIVIDE\"(7, 2) FROM DUAL")).toDouble(), 3.5);
    // SQLite matches function names without regard to case, as Oracle does.
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT \"teste.pkg.quem\"()")).toString(), QStringLiteral("FULANO:1"));

    // NULL holds the place of the OUT argument. With 21 and 'oi' going in, 21 * 2 = 42 and 'oi!'
    // have to come out.
    const QString out =
        scalarOf(db.get(), QStringLiteral("SELECT \"TESTE.PKG.PROC_OUT\"(?1, NULL, ?2) FROM DUAL"), {21, QStringLiteral("oi")})
            .toString();
    // An SQL function returns a single value, so the outputs are packed into one text: a marker
    // and then an array with a place for each argument. The first is null because that argument is
    // input only.
    EXPECT_EQ(out, QLatin1String(kOutMarker) + QStringLiteral("[null,42,\"oi!\"]"));

    // A procedure without output arguments gives null.
    EXPECT_TRUE(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA.SET_NLS_PARAMETERS\"() FROM DUAL")).isNull());
}

TEST_F(Routines, ErrorsReachTheCallerAsOracleMessages)
{
    EXPECT_EQ(errorOf(db.get(), QStringLiteral("SELECT \"TESTE.PKG.DIVIDE\"(1, 0)")),
              "ORA-20001: Divisão por zero não permitida");
    EXPECT_EQ(errorOf(db.get(), QStringLiteral("SELECT \"TESTE.PKG.FALHA\"()")),
              "ORA-20000: Título não encontrado");
    // DIVIDE needs two arguments, so one is refused with PLS-306. The next check has the right
    // number of arguments, but a text that is no number, and gets ORA-06502.
    EXPECT_THAT(errorOf(db.get(), QStringLiteral("SELECT \"TESTE.PKG.DIVIDE\"(1)")), HasSubstr("PLS-306"));
    EXPECT_THAT(errorOf(db.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_EMPRESA\"('abc')")),
                HasSubstr("ORA-06502"));
}

TEST_F(ServerFile, CurrentCompanyBelongsToTheConnection)
{
    Handle a = open();
    Handle b = open();
    const QString get = QStringLiteral("SELECT \"KORVA.PKG_KORVA.GET_EMPRESA\"() FROM DUAL");
    EXPECT_TRUE(scalarOf(a.get(), get).isNull());
    scalarOf(a.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_EMPRESA\"(?1) FROM DUAL"), {5.0});
    scalarOf(b.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_EMPRESA\"('7') FROM DUAL"));
    const QVariant five = scalarOf(a.get(), get);
    EXPECT_EQ(five.typeId(), QMetaType::LongLong); // a whole NUMBER, whatever type it was bound with
    EXPECT_EQ(five.toLongLong(), 5);
    EXPECT_EQ(scalarOf(b.get(), get).toLongLong(), 7);
    // NULL is a valid argument and clears the company, so the getter is back to what a new
    // connection gives.
    scalarOf(b.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_EMPRESA\"(NULL) FROM DUAL"));
    EXPECT_TRUE(scalarOf(b.get(), get).isNull());
    // Usable where a statement compares it with a column.
    EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT 1 WHERE 5 = \"KORVA.PKG_KORVA.GET_EMPRESA\"()")).toInt(), 1);
}

TEST_F(ServerFile, SessionIdTellsTwoConnectionsApart)
{
    Handle a = open();
    Handle b = open();
    const QString id = QStringLiteral("SELECT USERENV('SESSIONID') FROM DUAL");
    const qint64 idA = scalarOf(a.get(), id).toLongLong();
    EXPECT_GT(idA, 0);
    EXPECT_EQ(scalarOf(a.get(), id).toLongLong(), idA) << "the same all through a session";
    EXPECT_NE(scalarOf(b.get(), id).toLongLong(), idA);
    // A parameter that is not served raises an error instead of giving NULL.
    EXPECT_THAT(errorOf(a.get(), QStringLiteral("SELECT USERENV('LANGUAGE') FROM DUAL")), HasSubstr("ORA-02003"));
}

// Two layers decide a right: the row of the session's user, and over it a value set for the
// session. With neither, the answer is 0, meaning not forbidden.
TEST(PkgKorva, RightsComeFromTheUserRowUnlessSetForTheSession)
{
    Handle db(Server::Open(QStringLiteral(":memory:"), QStringLiteral("caixa")));
    const QString sql = QStringLiteral(
        "SELECT \"KORVA.PKG_KORVA.GET_NO_INSERT\"(), \"KORVA.PKG_KORVA.GET_NO_UPDATE\"(), "
        "\"KORVA.PKG_KORVA.GET_NO_DELETE\"() FROM DUAL");
    EXPECT_EQ(rowsOf(db.get(), sql).first(), (QVariantList{0, 0, 0}));

    // The row of OUTRO, all ones, must not show in the answer for CAIXA, and the NULL in the row
    // of CAIXA has to read as 0.
    rowsOf(db.get(), QStringLiteral("INSERT INTO \"KORVA.DIREITO_USUARIO\" VALUES ('OUTRO', 1, 1, 1), ('CAIXA', 1, 0, NULL)"));
    EXPECT_EQ(rowsOf(db.get(), sql).first(), (QVariantList{1, 0, 0}));

    // The two settings go against the stored row in both directions, delete from NULL to 1 and
    // insert from 1 to 0. The second shows that a 0 set for the session counts as a value and does
    // not fall back to the row.
    scalarOf(db.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_NO_DELETE\"(1)"));
    scalarOf(db.get(), QStringLiteral("SELECT \"KORVA.PKG_KORVA.SET_NO_INSERT\"(0)"));
    EXPECT_EQ(rowsOf(db.get(), sql).first(), (QVariantList{0, 0, 1}));
}

// ---- per-connection work tables --------------------------------------------------------------

TEST_F(ServerFile, ClausulaInRowsStayWithTheirConnection)
{
    Handle a = open();
    Handle b = open();
    // Both connections use the same CHAVE, so only the connection itself can keep their rows
    // apart.
    rowsOf(a.get(), QStringLiteral("INSERT INTO \"KORVA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (1, 10), (1, 11)"));
    rowsOf(b.get(), QStringLiteral("INSERT INTO \"KORVA.CLAUSULA_IN\" (CHAVE, CARACTER) VALUES (1, 'X')"));
    const QString count = QStringLiteral("SELECT count(*) FROM \"KORVA.CLAUSULA_IN\" WHERE CHAVE = 1");
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 2);
    EXPECT_EQ(scalarOf(b.get(), count).toInt(), 1);
    // Installing the server again on a connection keeps its rows.
    Server::Install(a.get());
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 2);
}

TEST_F(ServerFile, ReceiptWorkRowsStayWithTheirConnectionAndNeedNoDdl)
{
    Handle a = open();
    Handle b = open();
    // A transaction open in a stays open: the work table exists before any receipt starts.
    rowsOf(a.get(), QStringLiteral("BEGIN"));
    // The transaction of a is still open when b inserts. In a table shared through the file, b
    // would run into the write lock of a.
    rowsOf(a.get(), QStringLiteral("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER) VALUES (1), (2)"));
    rowsOf(b.get(), QStringLiteral("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER) VALUES (3)"));
    const QString count = QStringLiteral("SELECT count(*) FROM WORK_RECEBIMENTO");
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 2);
    EXPECT_EQ(scalarOf(b.get(), count).toInt(), 1);
    rowsOf(b.get(), QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 2);
    // 0 means that a transaction is still open, so nothing above has committed it on the way, as
    // DDL would on Oracle.
    EXPECT_EQ(sqlite3_get_autocommit(a.get()), 0);
}

// ---- users and roles ------------------------------------------------------------------------

TEST(PasswordHash, MatchesThePbkdf2TestVectors)
{
    // One round checks the basic block, 4096 rounds the chaining from each round to the next.
    EXPECT_EQ(PasswordHash::pbkdf2("password", "salt", 1).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(PasswordHash::pbkdf2("password", "salt", 4096).toHex(),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST_F(ServerFile, UsersLogOnWithTheirPasswordOnly)
{
    {
        Handle admin = open();
        // Given in lower case but stored as CAIXA1, and the logon below writes it Caixa1: case
        // does not matter in names. It does in passwords, as the refused S3NHA shows.
        Server::CreateUser(admin.get(), QStringLiteral("caixa1"), QStringLiteral("s3nha"));
        Server::CreateUser(admin.get(), QStringLiteral("CAIXA2"), QStringLiteral("s3nha"));
        const auto stored = rowsOf(admin.get(), QStringLiteral("SELECT NAME, SALT, HASH FROM \"SYS.USERS\" ORDER BY NAME"));
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0][0].toString(), QStringLiteral("CAIXA1"));
        for (const auto& row : stored)
            EXPECT_FALSE(row[2].toByteArray().contains("s3nha"));
        EXPECT_NE(stored[0][1], stored[1][1]); // own salt each,
        EXPECT_NE(stored[0][2], stored[1][2]); // so the same password hashes apart
    }

    // Connect asks for the password and needs an existing file, whereas open() above does neither.
    Handle ok(Server::Connect(path, QStringLiteral("Caixa1"), QStringLiteral("s3nha")));
    ServerSession* session = sessionOf(ok.get());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->user, QStringLiteral("CAIXA1"));
    EXPECT_EQ(session->uid, scalarOf(ok.get(), QStringLiteral("SELECT ID FROM \"SYS.USERS\" WHERE NAME = 'CAIXA1'")).toLongLong());
    EXPECT_EQ(scalarOf(ok.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA.SQ_NOTIFICACAO')")).toInt(), 1);

    struct Case
    {
        const char* user;
        const char* password;
    };
    // A password in the wrong case, an empty one and an unknown user all get the same ORA-01017,
    // so the answer does not reveal which names exist.
    for (const Case c : {Case{"CAIXA1", "S3NHA"}, Case{"CAIXA1", ""}, Case{"NINGUEM", "s3nha"}}) {
        SCOPED_TRACE(c.user);
        SCOPED_TRACE(c.password);
        try {
            // Held in a Handle so that a logon that wrongly succeeds is still closed.
            Handle refused(Server::Connect(path, QLatin1String(c.user), QLatin1String(c.password)));
            ADD_FAILURE() << "logged on";
        } catch (const DbError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr("ORA-01017"));
        }
    }
    EXPECT_THROW(Server::Connect(dir.filePath(QStringLiteral("missing.db")), QStringLiteral("CAIXA1"),
                                 QStringLiteral("s3nha")),
                 DbError);
    // SQLite by default creates a database that is not there, so a mistyped path could leave an
    // empty file behind; a refused Connect must not.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST_F(ServerFile, DatabaseComponentOpensItsOwnConnectionThroughConnect)
{
    {
        Handle admin = open();
        Server::CreateUser(admin.get(), QStringLiteral("CAIXA"), QStringLiteral("s3nha"));
    }
    // The connector is shared by all Database objects, so the test takes it out again at its end
    // and later tests start without one.
    Server::InstallConnector();
    Database db;
    db.Params = QStringList{QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=caixa"),
                            QStringLiteral("PASSWORD=errada")};
    EXPECT_THROW(db.Open(), DbError);
    EXPECT_FALSE(db.Connected());
    // Replaces only the password, which is why it stands last in the list. The same object must be
    // able to open after a refused logon.
    db.Params.last() = QStringLiteral("PASSWORD=s3nha");
    db.Open();
    // Fatal on failure, because the next line reads the session behind the handle.
    ASSERT_TRUE(db.OwnsConnection());
    EXPECT_EQ(sessionOf(db.Handle())->user, QStringLiteral("CAIXA"));
    db.Close();
    Database::setConnector({});
}

// A wrong password and an unknown role have different codes, ORA-01979 and ORA-01919. Roles are
// kept in the state of the session, under the upper-case name whatever case the call used.
TEST(Roles, SetRoleChecksTheRolePassword)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    Server::CreateRole(db.get(), QStringLiteral("korva_user"), QStringLiteral("papel"));
    EXPECT_THAT(errorOf(db.get(), QStringLiteral("SELECT \"SYS.SET_ROLE\"('KORVA_USER', 'outra')")), HasSubstr("ORA-01979"));
    EXPECT_THAT(errorOf(db.get(), QStringLiteral("SELECT \"SYS.SET_ROLE\"('OUTRO', 'papel')")), HasSubstr("ORA-01919"));
    // Neither refused call may leave a role behind.
    EXPECT_TRUE(sessionOf(db.get())->state.value(QStringLiteral("SYS.ROLES")).toStringList().isEmpty());
    // An empty text from errorOf means that the statement ran without error.
    EXPECT_EQ(errorOf(db.get(), QStringLiteral("SELECT \"SYS.SET_ROLE\"('korva_user', 'papel')")), "");
    EXPECT_EQ(sessionOf(db.get())->state.value(QStringLiteral("SYS.ROLES")).toStringList(),
              QStringList{QStringLiteral("KORVA_USER")});
}

// ---- central database ------------------------------------------------------------------------

TEST(Master, InMemoryCentralDatabaseHasTheSchema)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    // Each ':memory:' is a database of its own, so the attached one shares no rows with the main
    // one.
    Server::AttachMaster(db.get(), QStringLiteral(":memory:"));
    rowsOf(db.get(), QStringLiteral("INSERT INTO MASTER.\"KORVA_VEN.ENTIDADE\" (ID_ENTIDADE, NOME) VALUES (1, 'CENTRAL')"));
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT NOME FROM MASTER.\"KORVA_VEN.ENTIDADE\"")).toString(),
              QStringLiteral("CENTRAL"));
    // Without the MASTER prefix SQLite looks in the main database before the attached ones, so the
    // row added above must not appear here.
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT count(*) FROM \"KORVA_VEN.ENTIDADE\"")).toInt(), 0);
    // Sequences of the central database are its own.
    scalarOf(db.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_VEN.SQ_PEDIDO')"));
    // The @MASTER suffix selects the counter of the central database, which gives 1 although the
    // local one has already moved. The local counter in turn is not touched: its CURRVAL is still
    // 1 and its next number 2.
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_VEN.SQ_PEDIDO@MASTER')")).toInt(), 1);
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT KORVA_CURRVAL('KORVA_VEN.SQ_PEDIDO')")).toInt(), 1);
    EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT KORVA_NEXTVAL('KORVA_VEN.SQ_PEDIDO')")).toInt(), 2);
}

TEST_F(ServerFile, TheMasterSettingAttachesTheFileBesideTheDatabase)
{
    {
        Handle a = open();
        rowsOf(a.get(), QStringLiteral("INSERT INTO \"SYS.SETTINGS\" VALUES ('MASTER_DATABASE', 'central.db')"));
        // open() installed the server before the setting existed, so the central file is attached
        // only by this second call. Connections opened later pick the setting up by themselves, as
        // b does below.
        Server::Install(a.get());
        rowsOf(a.get(), QStringLiteral("INSERT INTO MASTER.\"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA) VALUES (9)"));
    }
    // The setting holds a bare file name, which is taken relative to the directory of the database
    // and not to the working directory.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("central.db"))));
    Handle b = open();
    EXPECT_EQ(scalarOf(b.get(), QStringLiteral("SELECT CODIGO_EMPRESA FROM MASTER.\"KORVA_FIS.EMPRESA\"")).toInt(), 9);
}
