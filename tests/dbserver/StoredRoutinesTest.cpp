// The stored routines the windows call by name, run through SQL on a fresh database.
#include "tests/support/RawSql.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Server.h"
#include "dbserver/ServerClock.h"
#include "platform/core/DateValue.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Runs the database's stored routines through plain SQL and compares their answers with amounts,
// texts and dates worked out by hand. Most tests start from a fixture that opens a fresh in-memory
// database and pins the server's clock, fill tables with INSERTs and then call the routines by
// their quoted names. Tests about sessions or writes from elsewhere open one file twice instead,
// because two in-memory databases share nothing. Several tests also hook SQLite's authorizer or
// trace callback to count how often a routine compiles or runs its lookups, and those hooks point
// at locals, so they are removed before the test body ends.
struct Closer
{
    // The v2 close accepts a connection that still has prepared statements and defers the release
    // until they are finalized, where sqlite3_close would refuse with SQLITE_BUSY and leave the
    // connection open.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// Gives midnight at the start of the day, the value SQLite's julianday('YYYY-MM-DD') returns, so
// bound parameters and SQL literals meet on equal terms: 5 March 2024 is 2460374.5 either way.
double jd(int y, int m, int d)
{
    return DateValue::toJulian(QDate(y, m, d));
}

/// One routine call and the value it must give (null when expected is invalid).
struct Call
{
    // The text is borrowed, not copied, so a query that is not a literal needs an owner that
    // outlives the expectCalls call.
    const char* sql;
    // The type chosen here selects the comparison: write 950.0 for an amount, so that it is
    // compared with a tolerance, and an int or a text for an exact match.
    QVariant expected;
};

// Runs the calls in order and goes on after a mismatch, since only EXPECT macros are used; one run
// therefore shows every wrong value of the table.
void expectCalls(sqlite3* db, std::initializer_list<Call> calls)
{
    for (const Call& c : calls) {
        // All calls share the same assertion lines, so the SQL is attached to a failure to tell
        // which call it was.
        SCOPED_TRACE(c.sql);
        const QVariant got = scalarOf(db, QString::fromUtf8(c.sql));
        // NULL has to be tested first: as text a NULL reads as an empty string, so the last branch
        // could not tell the two apart. That branch compares texts so that an expected int 2
        // matches a 64-bit 2 from the database.
        if (!c.expected.isValid())
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(got.toDouble(), c.expected.toDouble(), 1e-9);
        else
            EXPECT_EQ(got.toString().toStdString(), c.expected.toString().toStdString());
    }
}

// Googletest builds a new object for each test, so no row, cached amount or kept statement passes
// from one test to the next. The database is opened while the members are constructed, which is
// before SetUp installs the clock.
class StoredRoutines : public ::testing::Test
{
protected:
    void SetUp() override { setServerClockForTesting(&clock); }
    // The server holds a bare pointer to the clock member, so it is withdrawn here, before the
    // fixture's members are destroyed.
    void TearDown() override { setServerClockForTesting(nullptr); }
    // For statements run for their effect; rows that come back are dropped.
    void exec(const QString& sql, const QVariantList& args = {}) { rowsOf(db.get(), sql, args); }

    // Sunday 31 March 2024 is "today" for each routine called without a day, and the expected late
    // days count up to it: 16 from a due date of 15/03. Moving it changes those amounts.
    FixedClock clock{QDateTime(QDate(2024, 3, 31), QTime(10, 0))};
    // Declared after the clock, so it is closed before the clock is destroyed.
    Handle db{Server::Open(QStringLiteral(":memory:"))};
};

} // namespace

// ---- KORVA.PKG_ERRO ---------------------------------------------------------------------------

TEST_F(StoredRoutines, ErrorTextKeepsTheApplicationMessageAndExplainsDatabaseErrors)
{
    const QString generic = QStringLiteral("Ocorreu um erro inesperado no banco de dados.");
    struct Case
    {
        const char* raw;
        const char* shown;
    };
    // The application codes and the stack lines that begin with ORA-06512 are stripped, while a
    // line break inside the message itself stays. With nested codes the text after the inner one
    // is shown, so "ORA-20000: ORA-20015: Saldo insuficiente" gives "Saldo insuficiente", and
    // words before the code, as in "Erro ao gravar:", are dropped. The last two cases are database
    // errors, one in SQLite's wording and one in Oracle's, which get a fixed sentence instead of
    // their own text.
    const Case cases[] = {
        {"ORA-20001: Título já baixado!\nORA-06512: em \"KORVA_FIN.PKG_TITULO_PAGAR\", line 12\nORA-06512: em line 1",
         "Título já baixado!"},
        {"ORA-20000: ORA-20015: Saldo insuficiente", "Saldo insuficiente"},
        {"ORA-20002: Linha um\nLinha dois\nORA-06512: em line 3", "Linha um\nLinha dois"},
        {"Erro ao gravar: ORA-20003: Fornecedor bloqueado", "Fornecedor bloqueado"},
        {"UNIQUE constraint failed: KORVA_FIN.INDICE.CODIGO_INDICE", "Registro já cadastrado! Verifique os dados informados."},
        {"ORA-02292: integrity constraint (KORVA_FIN.FK_X) violated - child record found",
         "Este registro não pode ser excluído pois possui registros relacionados."},
    };
    // The raw message is bound as a parameter, so its quotes and line breaks need no escaping.
    const QString sql = QStringLiteral("SELECT \"KORVA.PKG_ERRO.MENSAGEM_ERRO\"(?1) FROM DUAL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(scalarOf(db.get(), sql, {QString::fromUtf8(c.raw)}).toString(), QString::fromUtf8(c.shown));
    }
    // Anything else: a sentence for the user, then the raw message for support.
    const QString other = scalarOf(db.get(), sql, {QStringLiteral("disk I/O error")}).toString();
    // Only the start and the end are pinned, which leaves the wording between the sentence and the
    // raw message free.
    EXPECT_THAT(other.toStdString(), StartsWith(generic.toStdString()));
    EXPECT_THAT(other.toStdString(), EndsWith("\ndisk I/O error"));
    // A NULL message still yields the general sentence instead of a NULL result.
    EXPECT_THAT(scalarOf(db.get(), sql, {QVariant()}).toString().toStdString(), StartsWith(generic.toStdString()));
}

// Takes the messages from failures that really happen, so a change in how errors are raised or
// worded by the database shows up here even if the fixed samples of the test above still pass.
TEST_F(StoredRoutines, ErrorTextOfRealFailures)
{
    const QString sql = QStringLiteral("SELECT \"KORVA.PKG_ERRO.MENSAGEM_ERRO\"(?1) FROM DUAL");
    // An application error raised by a routine.
    const std::string appError =
        errorOf(db.get(), QStringLiteral("SELECT \"KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR\"(1, 999)"));
    // The prefix is what marks the message as the application's own; without it the next check
    // would say nothing about stripping, so the test stops here.
    ASSERT_THAT(appError, StartsWith("ORA-20001: "));
    EXPECT_EQ(scalarOf(db.get(), sql, {QString::fromStdString(appError)}).toString(),
              QStringLiteral("Título a pagar 999 não encontrado!"));
    // A plain database error.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.INDICE\" (CODIGO_INDICE) VALUES (1)"));
    // The same key a second time breaks the unique index on CODIGO_INDICE, and errorOf hands back
    // the message of that failure.
    const std::string dbError = errorOf(db.get(), QStringLiteral("INSERT INTO \"KORVA_FIN.INDICE\" (CODIGO_INDICE) VALUES (1)"));
    // An empty text would mean the duplicate was accepted.
    ASSERT_FALSE(dbError.empty());
    EXPECT_EQ(scalarOf(db.get(), sql, {QString::fromStdString(dbError)}).toString(),
              QStringLiteral("Registro já cadastrado! Verifique os dados informados."));
}

// ---- KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL -----------------------------------------------------

TEST(InconsistenciaContabil, RecordsAndClearsOnlyTheSessionsRows)
{
    // Declared before the two connections, so that both are closed before the directory and its
    // file are removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("korva.db"));
    Handle a(Server::Open(path));
    // A second session on the same file: it sees what the first one commits to ordinary tables,
    // which makes the separate counts below meaningful.
    Handle b(Server::Open(path));
    // The arguments follow the columns read back below: company, day, key, kind, document and
    // description, with the kind fixed to 'NF'.
    const QString add = QStringLiteral(
        "SELECT \"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA\"(?1, ?2, ?3, 'NF', ?4, ?5)");
    const QString grava = QStringLiteral("SELECT \"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA\"()");
    const QString zera = QStringLiteral("SELECT \"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA\"()");
    const QString count = QStringLiteral("SELECT count(*) FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\"");

    rowsOf(a.get(), add, {1, jd(2024, 3, 5), 10, QStringLiteral("123"), QStringLiteral("Conta sem histórico")});
    rowsOf(a.get(), add, {1, jd(2024, 3, 5), 11, QStringLiteral("124"), QStringLiteral("Empenho inativo")});
    rowsOf(b.get(), add, {2, jd(2024, 3, 6), 20, QStringLiteral("900"), QStringLiteral("Sem conta")});
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 0); // kept by the session until recorded

    rowsOf(a.get(), grava);
    rowsOf(a.get(), grava); // recording twice does not repeat the rows
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 2);
    // The table is queried under the same name on both connections, yet session b does not see the
    // two rows of a: recorded rows belong to the session that recorded them.
    EXPECT_EQ(scalarOf(b.get(), count).toInt(), 0);
    // Sorting by CHAVE puts key 10 before 11, so the first row is the first one added. The day is
    // compared exactly, as the Julian number is stored and read back without arithmetic.
    EXPECT_EQ(rowsOf(a.get(), QStringLiteral("SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                             "FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\" ORDER BY CHAVE"))
                  .first(),
              (QVariantList{1, jd(2024, 3, 5), 10, QStringLiteral("NF"), QStringLiteral("123"),
                            QStringLiteral("Conta sem histórico")}));

    rowsOf(b.get(), grava);
    // Session b has recorded its row just before, so this also proves that clearing in a leaves
    // the row of b in place: 0 against 1 below.
    rowsOf(a.get(), zera);
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 0);
    EXPECT_EQ(scalarOf(b.get(), count).toInt(), 1);

    // Clearing also drops what was added but not yet recorded.
    rowsOf(a.get(), add, {1, jd(2024, 3, 7), 12, QStringLiteral("125"), QStringLiteral("x")});
    rowsOf(a.get(), zera);
    // Recording after the clear finds nothing pending, so the count stays 0; had the clear removed
    // only recorded rows, key 12 would appear here.
    rowsOf(a.get(), grava);
    EXPECT_EQ(scalarOf(a.get(), count).toInt(), 0);
}

// ---- KORVA_FIN.PKG_TITULO_PAGAR, KORVA_FIN.VALOR_INDICE ------------------------------------------

class TituloPagar : public StoredRoutines
{
protected:
    // Builds five payable titles whose amounts can be checked by hand, together with rates and
    // payments on either side of the days asked for. The dates and amounts are shared by many
    // expectations, so a changed row moves the results of several tests.
    void SetUp() override
    {
        // The base installs the fixed clock; without it, calls that give no day would follow the
        // real date.
        StoredRoutines::SetUp();
        // Makes index 1 the national currency, which is worth 1 without any quotation row; index 2
        // remains a foreign one that needs the rates below.
        exec(QStringLiteral("UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1"));
        // A rate holds from its day until the next one: 5.0 from 01/03 and 5.2 from 10/03, while
        // days before 01/03 have none.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.COTACAO_INDICE\" VALUES (2, ?1, 5.0), (2, ?2, 5.2)"),
             {jd(2024, 3, 1), jd(2024, 3, 10)});
        // VALOR_JUROS is fixed at 0 and TIPO_DESCONTO at 'P', so ?7 is a percentage of VALOR. The
        // fine ?5 is an amount of money here, unlike the fine of a receivable title, which is a
        // percentage.
        const QString title = QStringLiteral(
            "INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_INDICE, VALOR, ABATIMENTO, MULTA, "
            "MORA_DIARIA, VALOR_JUROS, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO, "
            "DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, 'P', ?8, ?9, ?10, ?11, ?12)");
        // 1: national, abatement 50, fine 20, 1.50 a day, 10 % until 05/03, fee 2.50, due Friday 15/03.
        exec(title, {1, 1, 1000, 50, 20, 1.5, 10, jd(2024, 3, 5), 0, 2.5, jd(2024, 3, 15), QVariant()});
        // 2: 200 dollars.
        exec(title, {2, 2, 200, 0, 0, 0, 0, QVariant(), 0, 0, jd(2024, 3, 15), QVariant()});
        // 3: due Saturday 16/03, fine 5, 1.00 a day.
        exec(title, {3, 1, 100, 0, 5, 1, 0, QVariant(), 0, 0, jd(2024, 3, 16), QVariant()});
        // 4: settled on 10/03.
        exec(title, {4, 1, 100, 0, 0, 0, 0, QVariant(), 0, 0, jd(2024, 3, 15), jd(2024, 3, 10)});
        // 5: 2.00 a day off before the due date, no abatement.
        exec(title, {5, 1, 100, 0, 0, 0, 0, QVariant(), 2, 0, jd(2024, 3, 15), QVariant()});
        // The gross amount lowers what is open and the net amount is what counts as paid, so title
        // 1 goes down by 300 while 295 is reported. Title 2 is in index 2 but paid in currency 1,
        // so its 520 has to be converted before it settles anything.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
                            "VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (1, ?1, 300, 295, NULL), (2, ?2, 520, 520, 1)"),
             {jd(2024, 3, 8), jd(2024, 3, 10)});
        // A payment made through an invoice counts towards the same title, but it falls on 20/03,
        // so questions about 18/03 must not include it.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_FATURA\" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, "
                            "DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, ?1, 100, 100)"),
             {jd(2024, 3, 20)});
    }
};

// Title 1 starts at 1000 - 50 = 950, falls to 650 on 08/03 and to 550 on 20/03; a payment counts
// from its own day on. The paid amount is net, 295 + 100 = 395. On 05/03 the updated amount is 950
// - 100 + 2.50 = 852.50, and a day later the discount is gone. With no day given, 15/03 to 31/03
// makes 16 days late: 550 + 20 + 24 + 2.50 = 596.50. An unknown title gives NULL, a settled one 0.
TEST_F(TituloPagar, AmountsAtADate)
{
    // Dates are written as julianday('YYYY-MM-DD'), the same Julian day numbers the columns hold.
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(1, julianday('2024-03-07'))", 950.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(1, julianday('2024-03-08'))", 650.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(1, julianday('2024-03-20'))", 550.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(4, julianday('2024-03-09'))", 100.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(4, julianday('2024-03-10'))", 0.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(99, julianday('2024-03-10'))", QVariant()},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(1, julianday('2024-03-10'), NULL)", 300.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO\"(1)", 395.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO\"(3)", 0.0},
        // Until the discount date: open amount less 10 % of VALOR (with an abatement only that discount).
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(1, julianday('2024-03-05'))", 852.5},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(1, julianday('2024-03-06'))", 952.5},
        // Monday 18/03, three days late on what is still open: 650 + 20 + 3 × 1.50 + 2.50.
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(1, julianday('2024-03-18'))", 677.0},
        // Due on Saturday: no charge on Monday, charges from Saturday on Tuesday.
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(3, julianday('2024-03-18'))", 100.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(3, julianday('2024-03-19'))", 108.0},
        // Five days early at 2.00 a day.
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(5, julianday('2024-03-10'))", 90.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(4, julianday('2024-03-12'))", 0.0},
        // Without a date: the server's today (31/03), 18 days late on 550.
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(1)", 550.0 + 20 + 16 * 1.5 + 2.5},
    });
}

// The register calls the amount functions for every grid row: their lookups are compiled once per
// connection, the clock is read only for a call without a day, and the results stay the same.
TEST_F(TituloPagar, AmountFunctionsCompileTheirLookupsOnceAndReadTheClockOnlyWithoutADay)
{
    int compiles = 0; // statements compiled that read the invoice payments: only the routines' lookups
    // SQLite calls the authorizer while it compiles a statement, not while it runs one, so the
    // counter stands still as long as kept statements are reused. It is called for each column
    // read, so the number is useful for comparing before and after, not as a count of statements.
    sqlite3_set_authorizer(
        db.get(),
        [](void* count, int action, const char* table, const char*, const char*, const char*) {
            // For a read the first name is the table. Other actions may pass null there, hence the
            // test before the comparison.
            if (action == SQLITE_READ && table && QByteArray(table) == "KORVA_FIN.PAGAMENTO_FATURA")
                ++*static_cast<int*>(count);
            // Any other answer would refuse or blank the column and change the results being
            // tested.
            return SQLITE_OK;
        },
        &compiles);
    // Four amount functions per title, all with the day given where they take one; this is what
    // lets the test demand below that the clock is not read.
    const QString grade = QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_PAGAR, \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(SEQUENCIAL_TITULO_PAGAR, ?1, NULL), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO\"(SEQUENCIAL_TITULO_PAGAR) "
        "FROM \"KORVA_FIN.TITULO_PAGAR\" ORDER BY 1");

    // Shows the same moment as the fixture's clock, so exchanging the two changes no amount, and
    // adds a count of the readings.
    struct CountingClock : Clock
    {
        QDateTime now() const override
        {
            ++reads;
            return QDateTime(QDate(2024, 3, 31), QTime(10, 0));
        }
        // Mutable because now() is const in the interface.
        mutable int reads = 0;
    } relogio;
    setServerClockForTesting(&relogio);
    const auto first = rowsOf(db.get(), grade, {jd(2024, 3, 18)});
    // Taken after the first run, when the lookups have been compiled; from here on the counter
    // must not move.
    const int afterFirst = compiles;
    // The repeats compare whole result sets, so a reused statement that kept an old binding or an
    // unfinished cursor would show as a different row.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rowsOf(db.get(), grade, {jd(2024, 3, 18)}), first);
    // Guards the next check: if the authorizer matched nothing, 0 would equal 0 and prove nothing.
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(compiles, afterFirst);
    // Includes VALOR_PAGO, which takes no day and has no need of today either.
    EXPECT_EQ(relogio.reads, 0);
    ASSERT_EQ(first.size(), 5);
    // Column 2 is the updated amount of title 1: 650 + 20 + 4.50 + 2.50.
    EXPECT_NEAR(first[0][2].toDouble(), 677.0, 1e-9);
    // VALOR_PAGO has no day to stop at, so the payment of 20/03 counts although the other columns
    // ask for 18/03.
    EXPECT_NEAR(first[0][4].toDouble(), 395.0, 1e-9);

    EXPECT_NEAR(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(1)")).toDouble(),
                550.0 + 20 + 16 * 1.5 + 2.5, 1e-9);
    EXPECT_GT(relogio.reads, 0);
    // The counting clock is a local of this test and is gone before TearDown runs, so the
    // fixture's clock has to be put back here.
    setServerClockForTesting(&clock);
    // The authorizer writes to the local counter, so it must not outlive this body.
    sqlite3_set_authorizer(db.get(), nullptr, nullptr);

    // The statements kept for the routines do not hold the connection open: even sqlite3_close,
    // which refuses a connection with statements left, closes it.
    sqlite3* outra = Server::Open(QStringLiteral(":memory:"));
    // Called for the statements it leaves behind; the new database has no title 1, so the amount
    // is 0.
    EXPECT_EQ(scalarOf(outra, QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO\"(1)")).toDouble(), 0.0);
    // Proves that a statement is indeed still kept; otherwise the close below would succeed for a
    // trivial reason.
    EXPECT_NE(sqlite3_next_stmt(outra, nullptr), nullptr);
    // Uses the strict close on purpose, not the one of Closer, since only this one reports
    // leftover statements. The connection is a raw pointer because a Handle would close it a
    // second time.
    EXPECT_EQ(sqlite3_close(outra), SQLITE_OK);
}

// A register row asks for several amounts and all three lists of its title: each is read once.
TEST_F(TituloPagar, ARegisterRowReadsItsTitleAndItsOrdersOnce)
{
    // One counter for each kind of lookup; they count statements run, not rows read.
    struct Leituras
    {
        int titulo = 0;
        int ordens = 0;
        int pagamentos = 0;
    } leituras;
    // With SQLITE_TRACE_STMT the callback fires when a statement starts to run, and its last
    // argument is the SQL text with the parameters still written as ?1. Reused statements are
    // therefore counted at every run, which compiling alone would not show.
    sqlite3_trace_v2(
        db.get(), SQLITE_TRACE_STMT,
        [](unsigned, void* contagem, void*, void* texto) {
            const QByteArray sql(static_cast<const char*>(texto));
            auto* l = static_cast<Leituras*>(contagem);
            // The match depends on the exact spelling of the routine's lookup. The register query
            // itself also reads this table but has no WHERE, so it is not counted. If the lookup
            // is reworded, the count drops to 0 and the expectation of 5 fails.
            if (sql.contains("FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR = ?1"))
                ++l->titulo;
            if (sql.contains("JOIN \"KORVA_VEN.ORDEM_VENDA\""))
                ++l->ordens;
            if (sql.contains("FROM \"KORVA_FIN.PAGAMENTO_TITULO\""))
                ++l->pagamentos;
            return 0;
        },
        &leituras);
    // Seven calls for each of five titles make 35 calls: four amounts, the updated one twice, and
    // the three order lists.
    const auto grade = rowsOf(
        db.get(),
        QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(SEQUENCIAL_TITULO_PAGAR, ?1, CODIGO_INDICE), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(SEQUENCIAL_TITULO_PAGAR, 'O'), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(SEQUENCIAL_TITULO_PAGAR, 'F'), "
                       "\"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(SEQUENCIAL_TITULO_PAGAR, 'C') "
                       "FROM \"KORVA_FIN.TITULO_PAGAR\" ORDER BY SEQUENCIAL_TITULO_PAGAR"),
        {jd(2024, 3, 18)});
    // Ends the trace before its counters go out of scope. A connection has room for one trace
    // callback, so installing this one pushed out whatever was set before.
    sqlite3_trace_v2(db.get(), 0, nullptr, nullptr);
    Server::ReleaseStatements(db.get()); // the trace above replaced the session's own callback
    ASSERT_EQ(grade.size(), 5);
    EXPECT_NEAR(grade[0][0].toDouble(), 677.0, 1e-9);
    // Settled by 18/03: the 300 of 08/03 but not the invoice payment of 20/03.
    EXPECT_NEAR(grade[0][1].toDouble(), 300.0, 1e-9);
    EXPECT_NEAR(grade[0][3].toDouble(), 650.0, 1e-9);
    // One read per title, although several amounts of it are asked for in the same row.
    EXPECT_EQ(leituras.titulo, 5);
    // The 'O', 'F' and 'C' lists differ in the column they show, not in the orders they need, so
    // one read serves all three.
    EXPECT_EQ(leituras.ordens, 5);
    EXPECT_EQ(leituras.pagamentos, 5);
}

// A row names the same amount or rate of its title in several columns: a repeat is answered as the
// first call while nothing is written; a write brings the new amount, and a call without a day
// follows the clock.
TEST_F(TituloPagar, RepeatedCallsAnswerAsTheFirstUntilAWriteOrTheClockMoves)
{
    // The columns are ordered to tempt a remembered answer: the rate of ?1 is asked, then the rate
    // of ?2, then ?1 again, and the open amount first in the title's own currency and then in
    // currency 1. A memory keyed without the day or the currency would mix them up.
    const QString grade = QStringLiteral(
        "SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.VALOR_INDICE\"(CODIGO_INDICE, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.VALOR_INDICE\"(CODIGO_INDICE, ?2), "
        "\"KORVA_FIN.VALOR_INDICE\"(CODIGO_INDICE, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(SEQUENCIAL_TITULO_PAGAR, ?1, 1) "
        "FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR IN (1, 2) ORDER BY SEQUENCIAL_TITULO_PAGAR");
    // The first day lies after the change to 5.2 and the second before it, so title 2 shows two
    // different rates in one row.
    const QVariantList dias = {jd(2024, 3, 18), jd(2024, 3, 5)};
    const auto antes = rowsOf(db.get(), grade, dias);
    ASSERT_EQ(antes.size(), 2);
    EXPECT_NEAR(antes[0][0].toDouble(), 677.0, 1e-9);
    // Compared without tolerance: a repeated call must give the same value, not just a close one.
    EXPECT_EQ(antes[0][2], antes[0][0]);
    EXPECT_NEAR(antes[0][5].toDouble(), 650.0, 1e-9);
    EXPECT_NEAR(antes[1][1].toDouble(), 5.2, 1e-9);
    // The rate of 05/03, asked between two calls for 18/03, must not take over the 5.2 answered
    // just before.
    EXPECT_NEAR(antes[1][3].toDouble(), 5.0, 1e-9);
    EXPECT_EQ(antes[1][4], antes[1][1]);
    // Title 2 has 200 - 100 = 100 open in its own currency, which makes 520 at 5.2.
    EXPECT_NEAR(antes[1][6].toDouble(), antes[1][5].toDouble() * 5.2, 1e-9);
    // A second run with nothing written in between must repeat the whole result.
    EXPECT_EQ(rowsOf(db.get(), grade, dias), antes);

    // 100 more paid on 12/03 and a rate of 5.50 from 15/03.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
                        "VALOR_LIQUIDO) VALUES (1, ?1, 100, 100)"),
         {jd(2024, 3, 12)});
    // Falls between the two days asked for: 18/03 now takes 5.5, while 05/03 keeps 5.0.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.COTACAO_INDICE\" VALUES (2, ?1, 5.5)"), {jd(2024, 3, 15)});
    const auto depois = rowsOf(db.get(), grade, dias);
    ASSERT_EQ(depois.size(), 2);
    // The new payment of 12/03 lies before 18/03, so 677 - 100 = 577; fine, interest and fee are
    // unchanged.
    EXPECT_NEAR(depois[0][0].toDouble(), 577.0, 1e-9);
    EXPECT_NEAR(depois[0][2].toDouble(), 577.0, 1e-9);
    EXPECT_NEAR(depois[0][5].toDouble(), 550.0, 1e-9);
    EXPECT_NEAR(depois[1][1].toDouble(), 5.5, 1e-9);
    EXPECT_NEAR(depois[1][4].toDouble(), 5.5, 1e-9);
    // Shows that the write brought a fresh look-up by day and not simply the newest rate for all
    // days.
    EXPECT_NEAR(depois[1][3].toDouble(), 5.0, 1e-9);

    // Without a day the amount is today's: a day later it bears one more day of 1.50.
    const QString hoje = QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR) "
                                        "FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // With the extra payment 450 is open on 31/03, so this is 450 + 20 + 24 + 2.50 = 496.50. The
    // check below uses the difference and does not depend on that figure.
    const double em31 = scalarOf(db.get(), hoje).toDouble();
    FixedClock amanha{QDateTime(QDate(2024, 4, 1), QTime(10, 0))};
    // Nothing is written between the two calls, so the new day alone must make the routine work
    // the amount out again.
    setServerClockForTesting(&amanha);
    EXPECT_NEAR(scalarOf(db.get(), hoje).toDouble(), em31 + 1.5, 1e-9);
    // The clock of the next day is a local and must be withdrawn before it is destroyed.
    setServerClockForTesting(&clock);
}

// A long register reads its titles, their settlements, payees and orders all at once instead of
// one title at a time, with the same results, and reads them again after a write.
TEST_F(StoredRoutines, ALongRegisterReadsItsTitlesAtOnce)
{
    // Large enough for the routines to change from reading single titles to reading all of them; a
    // quarter, the limit checked below, is 150.
    constexpr int kTitulos = 600;
    exec(QStringLiteral("UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1"));
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.FORNECEDOR\" (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (1, 'F1'), (2, 'F2')"));
    // Every tenth title has both a supplier and this client, which shows that the client's name
    // comes first.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.CLIENTE\" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9, 'C9')"));
    // Title i: 100 + i, owed to supplier 1 or 2 (every tenth to client 9), on note i.
    exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?1) "
                        "INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_INDICE, VALOR, "
                        "CODIGO_FORNECEDOR, CODIGO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) "
                        "SELECT I, 1, 100 + I, 1 + I % 2, CASE WHEN I % 10 = 0 THEN 9 END, I FROM N"),
         {kTitulos});
    // Every third title: 30 paid by the day and 7 after it; every fifth: 5 on an invoice by the day
    // and one payment without a date (never counted).
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) "
                        "SELECT SEQUENCIAL_TITULO_PAGAR, ?1, 30 FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR % 3 = 0 "
                        "UNION ALL SELECT SEQUENCIAL_TITULO_PAGAR, ?2, 7 FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR % 3 = 0 "
                        "UNION ALL SELECT SEQUENCIAL_TITULO_PAGAR, NULL, 1 FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR % 5 = 0"),
         {jd(2024, 3, 18), jd(2024, 3, 19)});
    // Together with the rows above, title 15 has 115 - 30 - 5 = 80 open on 18/03: the 7 of 19/03
    // comes too late and the payment without a date is left out.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_FATURA\" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) "
                        "SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, ?1, 5 FROM \"KORVA_FIN.TITULO_PAGAR\" "
                        "WHERE SEQUENCIAL_TITULO_PAGAR % 5 = 0"),
         {jd(2024, 3, 1)});
    // Orders: title 7 through its note; title 8 through two due-date rows (its note's order left out).
    exec(QStringLiteral("INSERT INTO \"KORVA_VEN.ORDEM_VENDA\" VALUES (70, 'F70', 'C70'), (80, 'F80', 'C80'), (81, 'F81', 'C81')"));
    // Note 8 names order 70, but title 8 has due-date rows for notes 1001 and 1002, so its list
    // must be "80, 81" without 70.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" VALUES (7, 70), (8, 70), (1001, 81), (1002, 80)"));
    // The rows lead to order 81 first and 80 second, so the expected "80, 81" also shows that the
    // list is sorted when it is read in bulk.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.VENCIMENTOS_NOTA\" (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
                        "VALUES (1001, 8), (1002, 8)"));

    // Counts the lookups of a single title; the bulk read has a different text and is not counted.
    int leiturasDeUmTitulo = 0;
    sqlite3_trace_v2(
        db.get(), SQLITE_TRACE_STMT,
        [](unsigned, void* contagem, void*, void* texto) {
            // The register query names the same table but without this WHERE, so it does not add
            // to the count.
            if (QByteArray(static_cast<const char*>(texto)).contains("FROM \"KORVA_FIN.TITULO_PAGAR\" WHERE SEQUENCIAL_TITULO_PAGAR = ?1"))
                ++*static_cast<int*>(contagem);
            return 0;
        },
        &leiturasDeUmTitulo);
    const QString registro = QStringLiteral(
        "SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO\"(SEQUENCIAL_TITULO_PAGAR, ?1), "
        "\"KORVA_FIN.DESCRICAO_TITULO\"(SEQUENCIAL_TITULO_PAGAR), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(SEQUENCIAL_TITULO_PAGAR, 'O') "
        "FROM \"KORVA_FIN.TITULO_PAGAR\" ORDER BY SEQUENCIAL_TITULO_PAGAR");
    // Works the expected row out again from the rules used to fill the tables, so all 600 titles
    // are checked and not just a sample. The second argument is what was paid in addition on the
    // last title.
    const auto confere = [&](const QList<QVariantList>& linhas, int pagoAMaisNoUltimo) {
        // Inside a lambda ASSERT leaves only the lambda, which is enough to keep the loop from
        // indexing past a short result; the test itself goes on.
        ASSERT_EQ(linhas.size(), kTitulos);
        for (int i = 1; i <= kTitulos; ++i) {
            SCOPED_TRACE(i);
            const QVariantList& l = linhas[i - 1];
            // For title 600 this is 700 - 30 - 5 = 665, and 654 once the extra 11 has been paid.
            const double aberto = 100 + i - (i % 3 == 0 ? 30 : 0) - (i % 5 == 0 ? 5 : 0)
                                  - (i == kTitulos ? pagoAMaisNoUltimo : 0);
            EXPECT_NEAR(l[0].toDouble(), aberto, 1e-9);
            // The titles have no fine, interest, discount or due date, so the updated amount
            // equals the open one.
            EXPECT_NEAR(l[1].toDouble(), aberto, 1e-9);
            // The supplier is 1 + i % 2, so odd titles belong to F2 and even ones to F1, except
            // every tenth, which shows the client.
            EXPECT_EQ(l[2].toString(), i % 10 == 0 ? QStringLiteral("C9") : i % 2 ? QStringLiteral("F2") : QStringLiteral("F1"));
            EXPECT_EQ(l[3], i == 7 ? QVariant(QStringLiteral("70")) : i == 8 ? QVariant(QStringLiteral("80, 81")) : QVariant());
        }
    };
    confere(rowsOf(db.get(), registro, {jd(2024, 3, 18)}), 0);
    // One title at a time until a quarter of them was asked for; then every title read at once.
    EXPECT_LE(leiturasDeUmTitulo, kTitulos / 4);
    // Without this lower bound a change in the lookup's text would leave the count at 0 and the
    // limit above would hold without testing anything.
    EXPECT_GT(leiturasDeUmTitulo, 0);

    // A payment of the last title on the day: read again.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) VALUES (?1, ?2, 11)"),
         {kTitulos, jd(2024, 3, 18)});
    // Only title 600 differs from the first run, the last row of the register, so stale bulk data
    // would be seen there.
    confere(rowsOf(db.get(), registro, {jd(2024, 3, 18)}), 11);
    sqlite3_trace_v2(db.get(), 0, nullptr, nullptr);
    Server::ReleaseStatements(db.get()); // the trace above replaced the session's own callback
}

// The same for receivable titles: every kind of receipt by the day counts.
TEST_F(StoredRoutines, ALongReceivableRegisterReadsItsTitlesAtOnce)
{
    // The same length as the payable register, so that the bulk reading is reached here as well.
    constexpr int kTitulos = 600;
    exec(QStringLiteral("UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1"));
    exec(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?1) "
                        "INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_INDICE, VALOR) "
                        "SELECT I, 1, 100 + I FROM N"),
         {kTitulos});
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) "
                        "SELECT SEQUENCIAL_TITULO_RECEBER, ?1, 30 FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE SEQUENCIAL_TITULO_RECEBER % 3 = 0"),
         {jd(2024, 3, 18)});
    // Dated well before the day asked for, so each fifth title loses 5.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_FATURA\" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) "
                        "SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ?1, 5 FROM \"KORVA_FIN.TITULO_RECEBER\" "
                        "WHERE SEQUENCIAL_TITULO_RECEBER % 5 = 0"),
         {jd(2024, 3, 1)});
    // Two cheques for every seventh title: the 2 of 02/03 counts on 18/03 and the 50 of 25/03 does
    // not.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) "
                        "SELECT SEQUENCIAL_TITULO_RECEBER, ?1, 2 FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE SEQUENCIAL_TITULO_RECEBER % 7 = 0 "
                        "UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, ?2, 50 FROM \"KORVA_FIN.TITULO_RECEBER\" "
                        "WHERE SEQUENCIAL_TITULO_RECEBER % 7 = 0"),
         {jd(2024, 3, 2), jd(2024, 3, 25)});
    const auto linhas = rowsOf(db.get(),
                               QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(SEQUENCIAL_TITULO_RECEBER, ?1) "
                                              "FROM \"KORVA_FIN.TITULO_RECEBER\" ORDER BY SEQUENCIAL_TITULO_RECEBER"),
                               {jd(2024, 3, 18)});
    ASSERT_EQ(linhas.size(), kTitulos);
    // Title 105 is divisible by 3, 5 and 7 and meets all three kinds of receipt: 205 - 30 - 5 - 2
    // = 168.
    for (int i = 1; i <= kTitulos; ++i)
        EXPECT_NEAR(linhas[i - 1][0].toDouble(),
                    100 + i - (i % 3 == 0 ? 30 : 0) - (i % 5 == 0 ? 5 : 0) - (i % 7 == 0 ? 2 : 0), 1e-9)
            << i;
}

// What a routine read is read again after any write: on its own connection (also one rolled
// back), or committed by another connection.
TEST(TituloPagarEscritas, AmountsAndListsFollowEveryWriteBetweenCalls)
{
    // A file instead of memory, because the second connection has to write to the same data.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("korva.db"));
    Handle a(Server::Open(path));
    Handle b(Server::Open(path));
    // Takes the connection as an argument, since the writes below come from either one.
    const auto exec = [](sqlite3* db, const char* sql) { rowsOf(db, QString::fromUtf8(sql)); };
    exec(a.get(), "UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1");
    exec(a.get(), "INSERT INTO \"KORVA_FIN.COTACAO_INDICE\" VALUES (2, julianday('2024-03-01'), 5.0)");
    exec(a.get(), "INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_INDICE, VALOR, "
                  "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 1000, 10)");
    exec(a.get(), "INSERT INTO \"KORVA_VEN.ORDEM_VENDA\" VALUES (100, 'FR-100', 'CL-100'), (101, 'FR-101', 'CL-101')");
    exec(a.get(), "INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" VALUES (10, 100)");
    // Asks for the open amount in the title's currency, the same in currency 1, and the order
    // list, so each write below shows in at least one column.
    const QString perguntas = QStringLiteral(
        "SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(1, julianday('2024-03-20')), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(1, julianday('2024-03-20'), 1), "
        "\"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, 'O')");
    struct Caso
    {
        // Null for the first case, which only records the answers before any write.
        const char* escrita;
        // Chooses connection b for the write; the questions are always asked on a.
        bool outraConexao;
        QVariantList depois;
    };
    // The cases build on one another, so their order matters: 1000, then 700 after paying 300,
    // then 500 after b pays 200. Moving the title to index 2 keeps 500 in its own currency and
    // makes 500 × 5.0 = 2500 in currency 1. Once index 2 is the national currency no conversion
    // applies and both columns show 500.
    const Caso casos[] = {
        {nullptr, false, {1000.0, 1000.0, QStringLiteral("100")}},
        {"INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) "
         "VALUES (1, julianday('2024-03-05'), 300)",
         false, {700.0, 700.0, QStringLiteral("100")}},
        {"INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" VALUES (10, 101)", false,
         {700.0, 700.0, QStringLiteral("100, 101")}},
        {"INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) "
         "VALUES (1, julianday('2024-03-06'), 200)",
         true, {500.0, 500.0, QStringLiteral("100, 101")}},
        {"UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET CODIGO_INDICE = 2", true, {500.0, 2500.0, QStringLiteral("100, 101")}},
        {"DELETE FROM \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" WHERE NUMERO_ORDEM_VENDA = 100", true,
         {500.0, 2500.0, QStringLiteral("101")}},
        {"UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 2", false, {500.0, 500.0, QStringLiteral("101")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita ? c.escrita : "(nada)");
        if (c.escrita)
            exec(c.outraConexao ? b.get() : a.get(), c.escrita);
        // value(0) gives an empty row when nothing comes back, so a failure is reported as a
        // difference instead of an index out of range.
        EXPECT_EQ(rowsOf(a.get(), perguntas).value(0), c.depois);
    }
    // A write undone: the amount of before, although the count of changes did not go back.
    exec(a.get(), "BEGIN");
    exec(a.get(), "DELETE FROM \"KORVA_FIN.PAGAMENTO_TITULO\"");
    // Asking inside the transaction matters: both payments are gone, the answer is 1000, and the
    // routine has now seen a state that is about to be undone.
    EXPECT_EQ(rowsOf(a.get(), perguntas).value(0).value(0), QVariant(1000.0));
    exec(a.get(), "ROLLBACK");
    // If the 1000 seen inside the transaction were remembered, it would come back here; the
    // payments of 300 and 200 are restored, so 500 is open.
    EXPECT_EQ(rowsOf(a.get(), perguntas).value(0).value(0), QVariant(500.0));
}

// The rate used is the latest one on or before the day: 05/03 takes 5.0, 10/03 takes 5.2, and
// 01/02 comes before the first quotation and gives NULL. The national currency is 1 on any of
// these days. Title 2 is paid 520 / 5.2 = 100 from 10/03 on, which leaves 100 open, or 520 in
// currency 1.
TEST_F(TituloPagar, ForeignCurrencyTitlesConvertAtTheDaysRate)
{
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.VALOR_INDICE\"(2, julianday('2024-03-05'))", 5.0},
        {"SELECT \"KORVA_FIN.VALOR_INDICE\"(2, julianday('2024-03-10'))", 5.2},
        {"SELECT \"KORVA_FIN.VALOR_INDICE\"(2, julianday('2024-02-01'))", QVariant()},
        {"SELECT \"KORVA_FIN.VALOR_INDICE\"(1, julianday('2024-02-01'))", 1.0},
        // 520 reais paid on 10/03 at 5.20 settle 100 dollars.
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(2, julianday('2024-03-10'), 2)", 100.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(2, julianday('2024-03-10'), 1)", 520.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO\"(2, julianday('2024-03-09'), 2)", 0.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(2, julianday('2024-03-10'))", 100.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO\"(2, julianday('2024-03-10'), 1)", 520.0},
    });
}

// The answer is 1 when company, supplier, title number, user and day all agree with a release row,
// and 0 otherwise.
TEST_F(TituloPagar, DueDateReleaseMatchesTitleSupplierUserAndDay)
{
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR\" (CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                        "NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 10, 'NF 123', 'CAIXA', ?1)"),
         {jd(2024, 3, 15)});
    const QString sql =
        QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR\"(?1, ?2, ?3, ?4, ?5) LIBERACAO FROM DUAL");
    struct Case
    {
        int empresa, fornecedor;
        const char* numero;
        const char* usuario;
        QDateTime vencimento;
        int expected;
    };
    // Half past two in the afternoon, while the stored release holds midnight, so the first case
    // passes only if the time of day is ignored.
    const QDateTime due(QDate(2024, 3, 15), QTime(14, 30));
    // The first case matches in spite of blanks and lower case; each of the others changes a
    // single key, so a comparison left out of the routine would turn one of them into 1.
    const Case cases[] = {
        {1, 10, " NF 123 ", "caixa ", due, 1}, // a time of day and blanks do not matter
        {1, 10, "NF 123", "CAIXA", due.addDays(1), 0},
        {1, 10, "NF 123", "OUTRO", due, 0},
        {1, 11, "NF 123", "CAIXA", due, 0},
        {2, 10, "NF 123", "CAIXA", due, 0},
        {1, 10, "NF 124", "CAIXA", due, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numero << "/" << c.usuario << "/" << c.fornecedor);
        // The date-time is converted with its time of day, so the routine receives a Julian number
        // that differs from the stored one by a fraction of a day.
        EXPECT_EQ(scalarOf(db.get(), sql,
                           {c.empresa, c.fornecedor, QString::fromUtf8(c.numero), QString::fromUtf8(c.usuario),
                            DateValue::toJulian(c.vencimento)})
                      .toInt(),
                  c.expected);
    }
}

TEST_F(TituloPagar, ReceiptTextsJoinThePayeesListedTitles)
{
    // Gives every title supplier 10 and the same issue date, and numbers them A-1 to A-5; the due
    // dates still differ between titles 1 and 3.
    exec(QStringLiteral("UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET CODIGO_FORNECEDOR = 10, NUMERO_TITULO = 'A-' || "
                        "SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO = ?1, DATA_VENCIMENTO = DATA_VENCIMENTO_ORIGINAL"),
         {jd(2024, 3, 1)});
    // A title with a client counts as the client's, so A-2 leaves the list of supplier 10 and
    // appears under 7.
    exec(QStringLiteral("UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET CODIGO_CLIENTE = 7, OBSERVACAO = 'devolução' "
                        "WHERE SEQUENCIAL_TITULO_PAGAR = 2"));
    exec(QStringLiteral("UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET OBSERVACAO = ' parcela única ' WHERE SEQUENCIAL_TITULO_PAGAR = 3"));
    // The rows with key 0 are the titles listed for the receipt, entered out of order on purpose.
    // Title 5 is under key 1, so it stays out of the texts although it also belongs to supplier
    // 10.
    exec(QStringLiteral("INSERT INTO \"KORVA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (0, 3), (0, 1), (0, 2), (1, 5)"));
    // Numbers come back sorted, and equal dates are written once: titles 1 and 3 share 01/03/2024.
    // Title 1 has no remark, so only the trimmed one of title 3 is shown. Title 3 has no payment,
    // so its net amount is the updated one of 31/03, 15 days after 16/03: 100 + 5 + 15 = 120.
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO\"(10, NULL)", "A-1, A-3"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO\"(7, NULL)", "A-2"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO\"(10, NULL)", "01/03/2024"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO\"(10, NULL)", "15/03/2024, 16/03/2024"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO\"(10, NULL)", "parcela única"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO\"(99, NULL)", QVariant()},
        // Net amount of a receipt: the payments, or the updated amount before any payment.
        {"SELECT \"KORVA_FIN.VALOR_LIQUIDO_PAGAR\"(1)", 395.0},
        {"SELECT \"KORVA_FIN.VALOR_LIQUIDO_PAGAR\"(3)", 100.0 + 5 + 15 * 1.0},
    });
}

// A title's orders come from the notes named in its due-date rows if it has such rows, and from
// the title's own note otherwise.
TEST_F(TituloPagar, SalesOrderListsComeFromTheDueDateRowsOrTheTitlesNote)
{
    exec(QStringLiteral("INSERT INTO \"KORVA_VEN.ORDEM_VENDA\" SELECT NUMERO, 'FR-' || NUMERO, 'CLIENTE-REFERENCIA-' || "
                        "NUMERO FROM (SELECT 100 NUMERO UNION ALL SELECT 101 UNION ALL SELECT 102 UNION ALL SELECT 103 "
                        "UNION ALL SELECT 104 UNION ALL SELECT 105 UNION ALL SELECT 106 UNION ALL SELECT 107)"));
    // Order 102 is on notes 11 and 12, so a title that reaches both would list it twice if the
    // values were not made distinct.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" VALUES (10, 100), (10, 101), (11, 102), "
                        "(12, 102), (12, 103), (13, 104), (13, 105), (13, 106), (13, 107)"));
    // The CASE has no ELSE, so titles 3 and 5 get a NULL note; title 3 has no due-date rows either
    // and its list is NULL.
    exec(QStringLiteral("UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET SEQUENCIAL_NOTA_ENTRADA = CASE SEQUENCIAL_TITULO_PAGAR "
                        "WHEN 1 THEN 10 WHEN 2 THEN 10 WHEN 4 THEN 13 END"));
    // Title 2's due-date rows name notes 11 and 12: its own note no longer counts, order 102 once.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.VENCIMENTOS_NOTA\" (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
                        "VALUES (11, 2), (12, 2), (12, 2)"));
    const QString longa = QStringLiteral("CLIENTE-REFERENCIA-104, CLIENTE-REFERENCIA-105, CLIENTE-REFERENCIA-106, "
                                         "CLIENTE-REFERENCIA-107").left(100);
    // A named local keeps the bytes alive, because Call holds nothing but the pointer from
    // constData().
    const QByteArray longaSql =
        "SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(4, 'C')";
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, 'O')", "100, 101"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, 'F')", "FR-100, FR-101"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(2, 'O')", "102, 103"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(2, 'C')", "CLIENTE-REFERENCIA-102, CLIENTE-REFERENCIA-103"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(3, 'O')", QVariant()},
        {longaSql.constData(), longa},
    });
    // The three due-date rows of title 2 lead to order 102 twice over, yet the view gives one row
    // each for 102 and 103.
    EXPECT_EQ(rowsOf(db.get(), QStringLiteral("SELECT * FROM \"KORVA_FIN.V_TITULO_PAGAR_ORDEM_VENDA\" "
                                               "WHERE SEQUENCIAL_TITULO_PAGAR = 2")).size(), 2);

    // The register asks three lists per row: a title's rows are found through indexes, never by
    // reading every note's orders.
    const auto plano = rowsOf(db.get(), QStringLiteral("EXPLAIN QUERY PLAN SELECT NUMERO_ORDEM_VENDA FROM "
                                                        "\"KORVA_FIN.V_TITULO_PAGAR_ORDEM_VENDA\" "
                                                        "WHERE SEQUENCIAL_TITULO_PAGAR = 2"));
    // The last column of a query plan row is its description: SCAN means walking through a whole
    // table, SEARCH means a lookup by key or index.
    for (const QVariantList& passo : plano) {
        const QString detalhe = passo.last().toString();
        // A scan over the view's own small result is accepted; a scan of any table behind it fails
        // and prints the step.
        EXPECT_FALSE(detalhe.startsWith(QLatin1String("SCAN ")) && !detalhe.contains(QLatin1String("V_TITULO_PAGAR_ORDEM_VENDA")))
            << detalhe.toStdString();
    }
}

// The lists keep the database's order of distinct values: numbers by value before texts, texts by
// their bytes, blanks dropped after sorting.
TEST_F(TituloPagar, SalesOrderListsSortAndMergeAsTheDatabaseDoes)
{
    // Chosen so that each sorting rule shows: a number against a text number, a leading blank, a
    // text of blanks only, a letter beyond ASCII and NULLs.
    exec(QStringLiteral("INSERT INTO \"KORVA_VEN.ORDEM_VENDA\" VALUES (10, 'B', 'É'), (9, ' b', 'Z'), ('A7', '  ', 'Z'), "
                        "(11, NULL, NULL)"));
    // Order 10 is on both notes, so title 2 reaches it twice and must still list it once.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA\" VALUES (20, 10), (20, 9), (20, 'A7'), "
                        "(21, 10), (21, 11)"));
    exec(QStringLiteral("UPDATE \"KORVA_FIN.TITULO_PAGAR\" SET SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_TITULO_PAGAR = 1"));
    // Title 2 reaches order 10 through two due-date rows of different notes.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.VENCIMENTOS_NOTA\" (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
                        "VALUES (20, 2), (21, 2)"));
    // 9 comes before 10 because numbers are compared by value, and A7 follows as a text. For 'f'
    // the stored " b" sorts before "B" because of its leading blank and is trimmed afterwards;
    // trimming first would give "B, b". The blank text is dropped. É comes after Z, as its UTF-8
    // bytes are higher. The kind is read without regard to case or blanks, and NULL acts as 'O'.
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, 'O')", "9, 10, A7"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, 'f')", "b, B"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(1, ' C ')", "Z, É"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(2, 'O')", "9, 10, 11, A7"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(2, 'C')", "Z, É"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA\"(2, NULL)", "9, 10, 11, A7"},
    });
}

// ---- KORVA_FIN.PKG_TITULO_RECEBER ---------------------------------------------------------------

TEST_F(StoredRoutines, ReceivableOpenAmountAndNumberFormat)
{
    // No settlement date and no abatement, so the open amount is 500 less the receipts up to the
    // day.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO, "
                        "CODIGO_INDICE) VALUES (1, 500, 0, 1)"));
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) "
                        "VALUES (1, ?1, 200)"),
         {jd(2024, 3, 5)});
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_FATURA\" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                        "DATA, VALOR_BRUTO) VALUES (1, 1, ?1, 50)"),
         {jd(2024, 3, 9)});
    // Only company 1 gets its own separator and format; company 2 has no row and shows the
    // defaults.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.PARAMETROS\" (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, "
                        "FORMATO_SUFIXO_PARCELA) VALUES (1, '/', '000')"));
    // On 06/03 only the 200 counts, and without a day the 50 of 09/03 counts too. Installment 2
    // becomes "/002" from the company's settings, and arguments that are given replace them:
    // "-02". Company 2 falls back to a hyphen without leading zeros. Without a title number only
    // the formatted suffix remains, with no separator in front.
    expectCalls(db.get(), {
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(1, julianday('2024-03-06'))", 300.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(1)", 250.0},
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER\"(1, '123', 2, NULL, NULL)", "123/002"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER\"(1, '123', 2, '-', '00')", "123-02"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER\"(2, ' 55 ', 3, NULL, NULL)", "55-3"},
        {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER\"(1, NULL, 4, NULL, NULL)", "004"},
    });
}

namespace {

// 1: 1,000.00 due Friday 15/03, fine 2 %, 1.50 a day, 300.00 received and 100.00 cancelled; 2: 200.00 due
// in April; 3: settled on 10/03.
class TituloReceber : public StoredRoutines
{
protected:
    // Sets up a late title, one not yet due and a settled one, so a register over them meets each
    // case of the amount rule.
    void SetUp() override
    {
        StoredRoutines::SetUp();
        exec(QStringLiteral("UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1"));
        // The CANCELAMENTO flag, not the code 9 itself, sets cancellations apart from money
        // received.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.TIPO_BAIXA\" (CODIGO_TIPO_BAIXA, DESCRICAO, CANCELAMENTO) "
                            "VALUES (1, 'Recebimento', 0), (9, 'Cancelamento', 1)"));
        // The fine here is a percentage of VALOR: 2 on title 1 means 20.00. Titles 1 and 3 share
        // the due date ?1, and ?3 is the settlement date of title 3.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_INDICE, VALOR, "
                            "MULTA, MORA_DIARIA, DATA_VENCIMENTO, DATA_BAIXA) VALUES (1, 1, 1000, 2, 1.5, ?1, NULL), "
                            "(2, 1, 200, 2, 1.5, ?2, NULL), (3, 1, 100, 0, 0, ?1, ?3)"),
             {jd(2024, 3, 15), jd(2024, 4, 10), jd(2024, 3, 10)});
        // The second row is a cancellation: it lowers the open amount of title 1 just as the
        // receipt does, to 1000 - 300 - 100 = 600, but is also reported on its own.
        exec(QStringLiteral("INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, "
                            "CODIGO_TIPO_BAIXA) VALUES (1, ?1, 300, 1), (1, ?2, 100, 9), (3, ?3, 100, 1)"),
             {jd(2024, 3, 8), jd(2024, 3, 9), jd(2024, 3, 10)});
    }
};

} // namespace

// The register asks for the updated and the open amount twice a row (in reais and in dollars): each
// amount of a title is worked out once, and the results are those of one call at a time.
TEST_F(TituloReceber, ARegisterRowWorksOutEachAmountOnce)
{
    int regras = 0; // reads of a title's row, fine, interest and discount included
    sqlite3_trace_v2(
        db.get(), SQLITE_TRACE_STMT,
        [](unsigned, void* contagem, void*, void* texto) {
            // Matches the list of columns in the routine's own read of a title; if that list is
            // reordered the count becomes 0 and the check for 3 fails.
            if (QByteArray(static_cast<const char*>(texto)).contains("MULTA, MORA_DIARIA, DESCONTO"))
                ++*static_cast<int*>(contagem);
            return 0;
        },
        &regras);
    // The last two columns repeat the first two calls with the same arguments and then divide by
    // 5, so a repeated call stands beside its first answer.
    const QString grade = QStringLiteral(
        "SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(T.SEQUENCIAL_TITULO_RECEBER, ?1), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(T.SEQUENCIAL_TITULO_RECEBER, ?1), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO\"(T.SEQUENCIAL_TITULO_RECEBER, ?1, T.CODIGO_INDICE), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO\"(T.SEQUENCIAL_TITULO_RECEBER), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(T.SEQUENCIAL_TITULO_RECEBER, ?1) / 5, "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(T.SEQUENCIAL_TITULO_RECEBER, ?1) / 5 "
        "FROM \"KORVA_FIN.TITULO_RECEBER\" T ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    const auto linhas = rowsOf(db.get(), grade, {jd(2024, 3, 18)});
    // Ends the trace while its counter still exists.
    sqlite3_trace_v2(db.get(), 0, nullptr, nullptr);
    Server::ReleaseStatements(db.get()); // the trace above replaced the session's own callback
    // Monday 18/03, three days late on 600.00 open: fine 2 % of 1,000.00 and 3 × 1.50.
    const QList<QVariantList> esperadas = {{624.5, 600.0, 400.0, 100.0, 124.9, 120.0},
                                           {200.0, 200.0, 0.0, 0.0, 40.0, 40.0},
                                           {0.0, 0.0, 100.0, 0.0, 0.0, 0.0}};
    ASSERT_EQ(linhas.size(), esperadas.size());
    // In title 1 the 400 settled includes the 100 cancelled, and 624.50 / 5 = 124.90. Title 2 is
    // due in April and bears no charge, although it has the same fine and interest rates. Title 3
    // is settled, so nothing is open while its 100 still counts as settled.
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < esperadas[i].size(); ++c)
            EXPECT_NEAR(linhas[i][c].toDouble(), esperadas[i][c].toDouble(), 1e-9) << "título " << i + 1 << " coluna " << c;
    // Each title is read once: the rule takes its fine, interest and discount from the read of the
    // open amount.
    EXPECT_EQ(regras, 3);

    // One call at a time gives the same, also for the same title and day asked again.
    for (int vez = 0; vez < 2; ++vez)
        expectCalls(db.get(), {
            {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1, julianday('2024-03-18'))", 624.5},
            {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(1, julianday('2024-03-07'))", 1000.0},
            {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(1, julianday('2024-03-18'))", 600.0},
            {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO\"(1, julianday('2024-03-08'), NULL)", 300.0},
            // Without a day: the server's today (31/03), 16 days late.
            {"SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1)", 600.0 + 20 + 16 * 1.5},
        });
}

// An amount worked out once is worked out again after any write: on its own connection (also one
// rolled back), or committed by another; and on another day.
TEST(TituloReceberEscritas, AmountsFollowEveryWriteBetweenCalls)
{
    // Two connections on one file, so that a write can also come from outside the session being
    // asked.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("korva.db"));
    Handle a(Server::Open(path));
    Handle b(Server::Open(path));
    const auto exec = [](sqlite3* db, const char* sql) { rowsOf(db, QString::fromUtf8(sql)); };
    exec(a.get(), "UPDATE \"KORVA.CONFIG_KORVA\" SET MOEDA_NACIONAL = 1");
    exec(a.get(), "INSERT INTO \"KORVA_FIN.TIPO_BAIXA\" (CODIGO_TIPO_BAIXA, DESCRICAO, CANCELAMENTO) VALUES (9, 'C', 1)");
    // Has a fine of 10 % and no daily interest, so being late adds a flat 100 however many days
    // pass.
    exec(a.get(), "INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_INDICE, VALOR, MULTA, "
                  "DATA_VENCIMENTO) VALUES (1, 1, 1000, 10, julianday('2024-03-15'))");
    // The last column asks about 10/03, before the due date and before some of the writes, and
    // shows that an answer for 20/03 is not handed out for another day.
    const QString perguntas = QStringLiteral(
        "SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1, julianday('2024-03-20')), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO\"(1, julianday('2024-03-20')), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO\"(1, julianday('2024-03-20')), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO\"(1), "
        "\"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1, julianday('2024-03-10'))");
    struct Caso
    {
        const char* escrita;
        bool outraConexao;
        QVariantList depois;
    };
    // Each case continues from the one before. The fine stays at 10 % of the full 1000, so 700
    // open becomes 800. The cancellation of 200 on 12/03 changes the columns for 20/03 but leaves
    // 700 on 10/03. Settling the title on 15/03 makes the amounts of 20/03 zero, while 10/03 still
    // shows 700.
    const Caso casos[] = {
        {nullptr, false, {1100.0, 1000.0, 0.0, 0.0, 1000.0}},
        {"INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) "
         "VALUES (1, julianday('2024-03-05'), 300)",
         false, {800.0, 700.0, 300.0, 0.0, 700.0}},
        {"INSERT INTO \"KORVA_FIN.RECEBIMENTO_TITULO\" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, CODIGO_TIPO_BAIXA) "
         "VALUES (1, julianday('2024-03-12'), 200, 9)",
         true, {600.0, 500.0, 500.0, 200.0, 700.0}},
        {"UPDATE \"KORVA_FIN.TITULO_RECEBER\" SET MULTA = 0", true, {500.0, 500.0, 500.0, 200.0, 700.0}},
        {"UPDATE \"KORVA_FIN.TITULO_RECEBER\" SET DATA_BAIXA = julianday('2024-03-15')", false,
         {0.0, 0.0, 500.0, 200.0, 700.0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita ? c.escrita : "(nada)");
        if (c.escrita)
            exec(c.outraConexao ? b.get() : a.get(), c.escrita);
        const QVariantList linha = rowsOf(a.get(), perguntas).value(0);
        // Checks the width first, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(linha.size(), c.depois.size());
        for (int i = 0; i < linha.size(); ++i)
            EXPECT_NEAR(linha[i].toDouble(), c.depois[i].toDouble(), 1e-9) << "coluna " << i;
    }
    // A write undone: the amount of before, although the count of changes did not go back.
    exec(a.get(), "BEGIN");
    exec(a.get(), "UPDATE \"KORVA_FIN.TITULO_RECEBER\" SET DATA_BAIXA = NULL");
    // With the settlement date removed, 1000 - 300 - 200 = 500 is open again; asking now gives the
    // routine a chance to remember it.
    EXPECT_NEAR(rowsOf(a.get(), perguntas).value(0).value(1).toDouble(), 500.0, 1e-9);
    exec(a.get(), "ROLLBACK");
    // The rollback brings the settlement date back, so the remembered 500 must no longer be used.
    EXPECT_NEAR(rowsOf(a.get(), perguntas).value(0).value(1).toDouble(), 0.0, 1e-9);
}

// ---- permissions -----------------------------------------------------------------------------

TEST(Permissions, CompaniesAndOccurrenceTypesFollowTheSessionsUser)
{
    // The session is opened in lower case while the permission rows hold 'CAIXA', so user names
    // have to match without regard to case.
    Handle db(Server::Open(QStringLiteral(":memory:"), QStringLiteral("caixa")));
    rowsOf(db.get(), QStringLiteral("INSERT INTO \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA) VALUES (1), (2), (3)"));
    rowsOf(db.get(), QStringLiteral("INSERT INTO \"KORVA.USUARIO_EMPRESA\" VALUES ('CAIXA', 2), ('OUTRO', 3)"));
    // Type 1 is granted to another user only, type 2 to both, and type 3 has no row at all, which
    // leaves it unrestricted.
    rowsOf(db.get(), QStringLiteral("INSERT INTO \"KORVA_FIN.OCORRENCIA_PAGAR_USUARIO\" VALUES (1, 'OUTRO'), (2, 'OUTRO'), (2, 'CAIXA')"));
    expectCalls(db.get(), {
        {"SELECT \"KORVA.PERMISSAO_EMPRESA\"(2)", 1},
        {"SELECT \"KORVA.PERMISSAO_EMPRESA\"(3)", 0},
        {"SELECT group_concat(CODIGO_EMPRESA) FROM \"KORVA.EMPRESAS_PERMITIDAS\"", "2"},
        {"SELECT \"KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO\"(1)", 0},
        {"SELECT \"KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO\"(2)", 1},
        {"SELECT \"KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO\"(3)", 1}, // a type open to all
    });
    // Opened without a user name: this session sees both companies, although no permission row was
    // written.
    Handle owner(Server::Open(QStringLiteral(":memory:")));
    rowsOf(owner.get(), QStringLiteral("INSERT INTO \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA) VALUES (1), (2)"));
    EXPECT_EQ(scalarOf(owner.get(), QStringLiteral("SELECT count(*) FROM \"KORVA.EMPRESAS_PERMITIDAS\"")).toInt(), 2);
}

// ---- lookups of suppliers, accounts and documents ------------------------------------------------

TEST_F(StoredRoutines, LookupsAndFormats)
{
    // Supplier 1 is active and blocked, and the block wins, giving 'B'. Supplier 3 has a NULL
    // block flag, which counts as not blocked, so its own 'I' is shown.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.FORNECEDOR\" (CODIGO_FORNECEDOR, SITUACAO, BLOQUEADO, RAZAO_SOCIAL) "
                        "VALUES (1, 'A', 1, 'BLOQUEADA LTDA'), (2, 'A', 0, 'ATIVA SA'), (3, 'I', NULL, 'INATIVA')"));
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.CLIENTE\" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'CLIENTE X')"));
    exec(QStringLiteral("INSERT INTO \"KORVA_GER.EMPENHO\" (CODIGO_EMPENHO, DESCRICAO) VALUES (40, 'ENERGIA')"));
    // The name comes from the client if there is one, then the supplier, then the commitment.
    // Title 2 has all three and shows the client; title 3 has client 0, which counts as none, and
    // no supplier.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_CLIENTE, "
                        "CODIGO_EMPENHO) VALUES (1, 2, NULL, 40), (2, 2, 7, 40), (3, NULL, 0, 40)"));
    // Account 100 has two direct children; 103 lies one level further down and is not counted.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIS.CONTA_CONTABIL\" (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_CONTA_PAI) "
                        "VALUES (100, 3, NULL), (101, 31, 100), (102, 32, 100), (103, 311, 101)"));
    // The last column is an account code, while the routine returns the account number: 103 leads
    // to 311 and 101 to 31. Cost object 6 has no row, so the row with a NULL object is used where
    // there is one, as for 1; for 2 there is none and the result is NULL.
    exec(QStringLiteral("INSERT INTO \"KORVA_GER.EMPENHO_CONTA\" VALUES (40, 1, NULL, 101), (40, 1, 5, 103), (40, 2, 5, 102)"));
    // Order 320 is entered twice and before 45, so "45, 320" shows that repeats are dropped and
    // that sorting is by number; as texts 320 would come first.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.ORDEM_COMPRA_ENTREGUE\" VALUES (9, 320), (9, 45), (9, 320), (8, 1)"));
    // A CNPJ of 13 digits gets its leading zero back. A CPF that already has its punctuation comes
    // out the same as one without it. The kind 'F' formats the number and raises the final x,
    // while 'J' leaves the text as it stands.
    expectCalls(db.get(), {
        {"SELECT \"KORVA_MAT.SITUACAO_FORNECEDOR\"(1)", "B"},
        {"SELECT \"KORVA_MAT.SITUACAO_FORNECEDOR\"(2)", "A"},
        {"SELECT \"KORVA_MAT.SITUACAO_FORNECEDOR\"(3)", "I"},
        {"SELECT \"KORVA_MAT.SITUACAO_FORNECEDOR\"(4)", QVariant()},
        {"SELECT \"KORVA_FIN.DESCRICAO_TITULO\"(1)", "ATIVA SA"},
        {"SELECT \"KORVA_FIN.DESCRICAO_TITULO\"(2)", "CLIENTE X"},
        {"SELECT \"KORVA_FIN.DESCRICAO_TITULO\"(3)", "ENERGIA"},
        {"SELECT \"KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(100)", 2},
        {"SELECT \"KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(103)", 0},
        {"SELECT \"KORVA_FIN.PROCURA_CONTA_EMPENHO\"(40, 1, 5)", 311},
        {"SELECT \"KORVA_FIN.PROCURA_CONTA_EMPENHO\"(40, 1, 6)", 31}, // falls back to no cost object
        {"SELECT \"KORVA_FIN.PROCURA_CONTA_EMPENHO\"(40, 1, NULL)", 31},
        {"SELECT \"KORVA_FIN.PROCURA_CONTA_EMPENHO\"(40, 2, 6)", QVariant()},
        {"SELECT \"KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA\"(9)", "45, 320"},
        {"SELECT \"KORVA.FORMATA_CNPJ\"('11222333000181')", "11.222.333/0001-81"},
        {"SELECT \"KORVA.FORMATA_CNPJ\"('1222333000181')", "01.222.333/0001-81"},
        {"SELECT \"KORVA.FORMATA_CPF\"('123.456.789-09')", "123.456.789-09"},
        {"SELECT \"KORVA.FORMATA_CPF\"('12345678909')", "123.456.789-09"},
        {"SELECT \"KORVA.FORMATA_CPF\"(NULL)", QVariant()},
        {"SELECT \"KORVA.FORMATA_RG_INSCRICAO\"('12345678x', 'F', 'SP')", "12.345.678-X"},
        {"SELECT \"KORVA.FORMATA_RG_INSCRICAO\"('110.042.490.114', 'J', 'SP')", "110.042.490.114"},
    });
}

// ---- cost lines ------------------------------------------------------------------------------

TEST_F(StoredRoutines, CostLinesAreRewrittenFromADistributionTableOrANote)
{
    // Title 1 is worth exactly 100, so the percentages of the distribution table can be read
    // directly as amounts.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 100), (2, 90)"));
    // An older cost line that shows whether a call replaces the title's lines or leaves them.
    exec(QStringLiteral("INSERT INTO \"KORVA_FIN.CUSTO_TITULO_PAGAR\" (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                        "CODIGO_EMPENHO, VALOR) VALUES (500, 1, 99, 100)"));
    // The shares add up to 100: 33.33 + 33.33 + 33.34, the last one carrying the odd cent.
    exec(QStringLiteral("INSERT INTO \"KORVA_GER.TABELA_RATEIO_ITEM\" VALUES (1, 7, 10, NULL, 33.33), (2, 7, 11, 5, 33.33), "
                        "(3, 7, 12, NULL, 33.34)"));
    // The two rows for 20 and object 1 have to be added to 100 before the split; the NULL object
    // of 21 forms a group of its own.
    exec(QStringLiteral("INSERT INTO \"KORVA_MAT.NOTA_ENTRADA_CUSTO\" VALUES (9, 20, 1, 70), (9, 20, 1, 30), (9, 21, NULL, 200)"));
    const QString lines = QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM \"KORVA_FIN.CUSTO_TITULO_PAGAR\" "
                                         "WHERE SEQUENCIAL_TITULO_PAGAR = ?1 ORDER BY CODIGO_EMPENHO");

    // A table without items leaves the title's lines alone.
    rowsOf(db.get(), QStringLiteral("SELECT \"KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR\"(8, 1)"));
    EXPECT_EQ(rowsOf(db.get(), lines, {1}), (QList<QVariantList>{{99, QVariant(), 100}}));
    rowsOf(db.get(), QStringLiteral("SELECT \"KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR\"(7, 1)"));
    // The line for 99 is gone, so the routine replaces the old lines and does not add to them.
    EXPECT_EQ(rowsOf(db.get(), lines, {1}),
              (QList<QVariantList>{{10, QVariant(), 33.33}, {11, 5, 33.33}, {12, QVariant(), 33.34}}));

    // 90 split as the note's costs by commitment and cost object: 100 and 200.
    rowsOf(db.get(), QStringLiteral("SELECT \"KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR\"(9, 2, ?1)"),
           {jd(2024, 4, 1)});
    // The note's costs total 300, so the shares are 90 × 100 / 300 = 30 and 90 × 200 / 300 = 60.
    EXPECT_EQ(rowsOf(db.get(), lines, {2}), (QList<QVariantList>{{20, 1, 30.0}, {21, QVariant(), 60.0}}));
    EXPECT_EQ(rowsOf(db.get(), lines, {1}).size(), 3); // other titles untouched

    // Title 3 was not inserted, and the routine raises an application error for it instead of
    // writing lines without a title.
    EXPECT_THAT(errorOf(db.get(), QStringLiteral("SELECT \"KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR\"(9, 3, NULL)")),
                HasSubstr("ORA-20001"));
}

// ---- arguments ---------------------------------------------------------------------------------

// The routines read a Julian number as the day its date-time falls on, a thousandth of a second
// before midnight rounding into the next day as the datasets read it.
TEST(RoutineArgsDia, AJulianNumberIsTheDayOfItsDateTime)
{
    const double dia = jd(2024, 3, 5);
    // The times are rounded to whole milliseconds: 0.4 ms before midnight becomes midnight of the
    // next day, while 0.6 ms before it becomes 23:59:59.999 of the same day. The subtraction of
    // 1e-12 is smaller than a double of this size can hold, so it must leave the day unchanged.
    const struct
    {
        double julian;
        QDate esperada;
    } casos[] = {
        {dia, QDate(2024, 3, 5)},
        {dia + 0.5, QDate(2024, 3, 5)},
        {dia + 1 - 0.4 / 86400000.0, QDate(2024, 3, 6)},
        {dia + 1 - 0.6 / 86400000.0, QDate(2024, 3, 5)},
        {dia - 1e-12, QDate(2024, 3, 5)},
        {jd(1899, 12, 30), QDate(1899, 12, 30)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.julian);
        // Checked beside DateValue::fromJulian below, so the routines and the rest of the program
        // cannot come to differ on the day of the same number.
        EXPECT_EQ(RoutineArgs::date(QVariant(c.julian)), c.esperada);
        EXPECT_EQ(DateValue::fromJulian(c.julian).date(), c.esperada);
    }
}

// Numbers and keys as the routines read them from arguments and columns: null and empty text give
// the fallback, a text is read trimmed, a whole number goes through a double as it always did.
TEST(RoutineArgsNumeros, NumbersAndKeysFromEveryKindOfValue)
{
    // Halves round away from zero, so 12.5 gives 13 and -2.5 gives -3. The long negative number is
    // one beyond 2^53, where a double no longer holds every whole number, so it comes back as
    // -9007199254740992 even when read as an integer.
    const struct
    {
        QVariant valor;
        double numero;
        qint64 inteiro;
    } casos[] = {
        {QVariant(), -1, -1},
        {QVariant(QMetaType::fromType<qlonglong>()), -1, -1},
        {QVariant(QString()), -1, -1},
        {QVariant(QStringLiteral("")), -1, -1},
        {QVariant(QStringLiteral(" 12.5 ")), 12.5, 13},
        {QVariant(qlonglong(7)), 7, 7},
        {QVariant(qlonglong(-9007199254740993)), -9007199254740992.0, -9007199254740992},
        {QVariant(2.5), 2.5, 3},
        {QVariant(-2.5), -2.5, -3},
        {QVariant(3), 3, 3},
    };
    for (const auto& c : casos) {
        // The type name is part of the label because several of the values print as an empty text.
        SCOPED_TRACE((c.valor.toString() + QLatin1Char(' ') + QString::fromLatin1(c.valor.typeName())).toStdString());
        // The fallback is -1, a number none of the real values gives, so a fallback cannot be
        // mistaken for a value read.
        EXPECT_EQ(RoutineArgs::number(c.valor, -1), c.numero);
        EXPECT_EQ(RoutineArgs::integer(c.valor, -1), c.inteiro);
    }
    // A text that is not entirely a number is an error and does not take the fallback, even when
    // it begins with digits as "12a" does.
    EXPECT_ANY_THROW(RoutineArgs::number(QVariant(QStringLiteral("12a"))));
    EXPECT_ANY_THROW(RoutineArgs::integer(QVariant(QStringLiteral("abc"))));
}
