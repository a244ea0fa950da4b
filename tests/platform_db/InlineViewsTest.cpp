// Sub-selects in FROM kept apart from the select around them: the rows stay those plain SQLite gives
// for the same question, and a routine column named several times runs once a row.
#include "tests/support/DbTest.h"

#include "platform/db/InlineViews.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "tests/platform_db/OracleStandIns.h"

#include <sqlite3.h>

namespace {

// KORVA_PEC.PKG_TR.DOBRO(x): twice x, counting its calls.
void dobro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Counted before the null test, so a call on a null argument counts too. The totals in the
    // second test need this: bank 2 has no account, and its S column still costs one call.
    ++*static_cast<int*>(sqlite3_user_data(ctx));
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, 2 * sqlite3_value_int64(argv[0]));
}

} // namespace

class InlineViewsTest : public DbTest
{
protected:
    // The base set-up goes first because everything after it works on handle. The ASSERTs end the
    // set-up at the first failure, so a missing function or table is reported here and not as a
    // wrong result later.
    void SetUp() override
    {
        DbTest::SetUp();
        registerOracleStandIns(handle);
        // The whole dotted text is one SQLite function name. The connection keeps the address of
        // calls and hands it to dobro on each run, so the counter must stay in place while
        // statements run on this handle.
        ASSERT_EQ(sqlite3_create_function_v2(handle, "KORVA_PEC.PKG_TR.DOBRO", 1, SQLITE_UTF8, &calls, dobro, nullptr,
                                             nullptr, nullptr),
                  SQLITE_OK);
        // The rows are chosen for their edges: banks 1 and 4 share account 10, bank 2 has no
        // account, and account 30 has a null agency. A join from bank to account therefore yields
        // matches, a missing row and a matched row with a null in it.
        ASSERT_EQ(sqlite3_exec(handle, R"(
            CREATE TABLE "KORVA_PEC.TR_BANCO" (CODIGO_BANCO INTEGER, NOME TEXT, SEQUENCIAL_CONTA_CORRENTE INTEGER);
            INSERT INTO "KORVA_PEC.TR_BANCO" VALUES (1, 'Um', 10), (2, 'Dois', NULL), (3, 'Tres', 30), (4, 'Quatro', 10);
            CREATE TABLE "KORVA_PEC.TR_CONTA" (SEQUENCIAL_CONTA_CORRENTE INTEGER, NUMERO_CONTA TEXT,
                                               CODIGO_AGENCIA INTEGER, TIPO TEXT);
            INSERT INTO "KORVA_PEC.TR_CONTA" VALUES (10, 'C10', 100, 'K'), (30, 'C30', NULL, 'X');)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    // Rows as "a|b;c|d" (null as NULL) of an SQLite text.
    QString table(const QString& sqlite)
    {
        // Runs the text directly on the handle, without translation, so the translated SQL and the
        // hand-written SQL are read the same way. No rows give an empty string.
        Statement st(handle, sqlite);
        QStringList out;
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << (st.value(i).isNull() ? QStringLiteral("NULL") : st.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    // Shared by all runs on the connection; a test that checks it sets it to zero just before the
    // run it measures.
    int calls = 0;
};

// Each Oracle text is translated and run, then compared with the rows of a plain SQLite query
// written by hand. The marker is checked as well, because a merged view could give the same rows
// and the case would then prove nothing about keeping apart.
TEST_F(InlineViewsTest, KeptApartTheRowsAreThoseOfPlainSqlite)
{
    struct Case
    {
        // More than a label: the word "totals" in it tells the loop to expect a sqlReadAll text,
        // so rewording a case can change what is checked.
        const char* what;
        const char* oracle;
        const char* sqlite;
    };
    // Row order counts in the comparison, so cases giving several rows sort them or rely on both
    // sides scanning the table alike. In the outer join case bank 3 drops out (TIPO is 'X') and
    // bank 2 stays with nulls: "1|200|2000;2|NULL|NULL;4|200|2000". In the last case bank 1 gives
    // 10 + 2 = 12, which is not above 12, so banks 3 (36) and 4 (18) remain. In the totals case a
    // null N joined to '!' must give '!', hence the coalesce on the SQLite side.
    const Case cases[] = {
        {"a condition on a plain column moves in",
         "SELECT V.CODIGO_BANCO, V.D, V.D + 1 E FROM (SELECT B.CODIGO_BANCO, B.NOME, KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D "
         "FROM KORVA_PEC.TR_BANCO B) V WHERE V.NOME <> 'Dois' ORDER BY 1",
         R"(SELECT CODIGO_BANCO, 2 * CODIGO_BANCO, 2 * CODIGO_BANCO + 1 FROM "KORVA_PEC.TR_BANCO" WHERE NOME <> 'Dois' ORDER BY 1)"},
        {"a condition on the routine column stays out",
         "SELECT V.CODIGO_BANCO, V.D * V.D Q FROM (SELECT B.CODIGO_BANCO, B.NOME, KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D "
         "FROM KORVA_PEC.TR_BANCO B) V WHERE V.D > 2 AND V.NOME LIKE '%o%' ORDER BY 1",
         R"(SELECT CODIGO_BANCO, 4 * CODIGO_BANCO * CODIGO_BANCO FROM "KORVA_PEC.TR_BANCO"
             WHERE 2 * CODIGO_BANCO > 2 AND NOME LIKE '%o%' ORDER BY 1)"},
        {"an outer join inside, bare names and an OR outside: the condition filters after the join",
         "SELECT CODIGO_BANCO, D, D * 10 DEZ FROM (SELECT B.CODIGO_BANCO, C.TIPO, KORVA_PEC.PKG_TR.DOBRO(C.CODIGO_AGENCIA) D "
         "FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE) X "
         "WHERE TIPO IS NULL OR TIPO = 'K' ORDER BY 1",
         R"(SELECT B.CODIGO_BANCO, 2 * C.CODIGO_AGENCIA, 20 * C.CODIGO_AGENCIA FROM "KORVA_PEC.TR_BANCO" B
             LEFT JOIN "KORVA_PEC.TR_CONTA" C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
             WHERE C.TIPO IS NULL OR C.TIPO = 'K' ORDER BY 1)"},
        {"an inner OR keeps its meaning under a moved condition",
         "SELECT V.CODIGO_BANCO, V.D, V.D FROM (SELECT B.CODIGO_BANCO, B.NOME, KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D "
         "FROM KORVA_PEC.TR_BANCO B WHERE B.CODIGO_BANCO = 1 OR B.CODIGO_BANCO = 3) V WHERE V.NOME = 'Tres'",
         R"(SELECT 3, 6, 6)"},
        {"ROWNUM outside",
         "SELECT V.CODIGO_BANCO, V.D, V.D FROM (SELECT B.CODIGO_BANCO, KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D "
         "FROM KORVA_PEC.TR_BANCO B) V WHERE V.CODIGO_BANCO > 1 AND ROWNUM = 1",
         R"(SELECT 2, 4, 4)"},
        {"a sub-select column named twice, totals over the whole result",
         "SELECT V.CODIGO_BANCO, V.N, V.N || '!' M, COUNT(*) OVER () T FROM (SELECT B.CODIGO_BANCO, "
         "(SELECT C.NUMERO_CONTA FROM KORVA_PEC.TR_CONTA C WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE) N "
         "FROM KORVA_PEC.TR_BANCO B) V WHERE V.CODIGO_BANCO < 4",
         R"(SELECT B.CODIGO_BANCO, C.NUMERO_CONTA, coalesce(C.NUMERO_CONTA, '') || '!', 3 FROM "KORVA_PEC.TR_BANCO" B
             LEFT JOIN "KORVA_PEC.TR_CONTA" C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
             WHERE B.CODIGO_BANCO < 4)"},
        {"a condition that reads a routine column and a plain one stays out whole",
         "SELECT V.CODIGO_BANCO, V.D, V.D FROM (SELECT B.CODIGO_BANCO, B.SEQUENCIAL_CONTA_CORRENTE S, "
         "KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D FROM KORVA_PEC.TR_BANCO B) V WHERE NVL(V.S, 0) + V.D > 12 ORDER BY 1",
         R"(SELECT CODIGO_BANCO, 2 * CODIGO_BANCO, 2 * CODIGO_BANCO FROM "KORVA_PEC.TR_BANCO"
             WHERE coalesce(SEQUENCIAL_CONTA_CORRENTE, 0) + 2 * CODIGO_BANCO > 12 ORDER BY 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = db.translate(QString::fromUtf8(c.oracle));
        EXPECT_TRUE(t->sql.contains(QLatin1String(InlineViews::kKeepApart))) << t->sql.toStdString();
        const QString expected = table(QString::fromUtf8(c.sqlite));
        // Two empty results would compare equal, so a case whose expected query finds nothing is
        // rejected.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(table(t->sql), expected) << t->sql.toStdString();
        EXPECT_EQ(t->sqlReadAll.isEmpty(), !QByteArray(c.what).contains("totals"));
        // The table() call above ran t->sql alone. Where there is also a sqlReadAll, the same
        // Oracle text is opened through Query and read to its last row, and must give the same
        // rows and totals.
        if (!t->sqlReadAll.isEmpty()) {
            Query q;
            q.setDatabase(&db);
            q.SQL.setText(QString::fromUtf8(c.oracle));
            q.Open();
            QStringList read;
            for (q.First(); !q.Eof(); q.Next()) {
                QStringList cells;
                for (int i = 0; i < q.FieldCount(); ++i)
                    cells << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
                read << cells.join(QLatin1Char('|'));
            }
            EXPECT_EQ(read.join(QLatin1Char(';')), expected) << t->sqlReadAll.toStdString();
        }
    }
}

// Counts the calls to dobro to see what keeping the view apart saves, and checks through the
// marker that the translator does so just where a routine column would otherwise run more often.
TEST_F(InlineViewsTest, ARoutineColumnNamedOftenRunsOnceARow)
{
    const char* const view = "(SELECT B.CODIGO_BANCO, B.NOME, KORVA_PEC.PKG_TR.DOBRO(B.CODIGO_BANCO) D, "
                             "KORVA_PEC.PKG_TR.DOBRO(B.SEQUENCIAL_CONTA_CORRENTE) S FROM KORVA_PEC.TR_BANCO B) V";
    struct Case
    {
        const char* outer; // %1: the view
        bool apart;
        // Three rows times the view's two routine columns make 6, even where the outer select
        // never reads S. Merged, the first query would run D three times and S once for each row,
        // 12 calls in all. If the condition were applied only after the columns were computed,
        // four rows would make 8.
        int calls;         // over the three rows that pass
    };
    const Case cases[] = {
        {"SELECT V.D, V.D + 1, V.D * 2, V.S FROM %1 WHERE V.NOME <> 'Um'", true, 6},
        {"SELECT D, D + 1, D * 2, S FROM %1 WHERE NOME <> 'Um'", true, 6},
        {"SELECT V.D, V.D, V.D + V.D, V.NOME S FROM %1 WHERE V.CODIGO_BANCO > 1", true, 6},
        // Each routine column read once, or one read twice and the other not at all: merging is cheaper.
        {"SELECT V.D, V.S FROM %1 WHERE V.NOME <> 'Um'", false, 6},
        {"SELECT V.D, V.D FROM %1 WHERE V.NOME <> 'Um'", false, 6},
        {"SELECT V.* FROM %1 WHERE V.NOME <> 'Um'", false, 6},
    };
    for (const Case& c : cases) {
        const QString oracle = QString::fromUtf8(c.outer).arg(QLatin1String(view));
        SCOPED_TRACE(oracle.toStdString());
        const auto t = db.translate(oracle);
        EXPECT_EQ(t->sql.contains(QLatin1String(InlineViews::kKeepApart)), c.apart) << t->sql.toStdString();
        // The count must cover this run alone, so it is cleared after the translation and right
        // before the rows are read; the rows themselves are not needed.
        calls = 0;
        table(t->sql);
        // For merged views only the absence of the marker is checked, and their calls value is not
        // compared.
        if (c.apart) {
            EXPECT_EQ(calls, c.calls);
        }
    }
}
