// The Oracle-dialect translator: each rewrite is checked by the rows SQLite returns for it.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlTranslator.h"
#include "tests/platform_db/OracleStandIns.h"

#include <sqlite3.h>

#include <gmock/gmock.h>

using ::testing::HasSubstr;

// Feeds Oracle statements to the translator and checks what comes out, either as rows read from a
// small SQLite database or as pieces of the translated text. SetUp fills that database before each
// test, and table() turns a query's result into one string so that a case is just a pair of texts.
// Tests about names, parameters and errors call SqlTranslator::translate directly and run nothing,
// so the tables they mention need not exist. The case arrays are walked in loops that put the
// current case in the trace, which is how a failure is tied to its statement.
class SqlTranslatorTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerOracleStandIns(handle);
        // Each table name is one quoted identifier with a dot inside, the form the translator
        // gives schema names, not a schema followed by a table. The gaps in the data drive the
        // outer-join cases: bank 2 has no account, and account 30 has no agency. Going from bank
        // to account to agency therefore gives Centro for bank 1 and NULL for banks 2 and 3, each
        // for a different reason.
        raw(R"(CREATE TABLE "KORVA_PEC.TR_BANCO" (CODIGO_BANCO INTEGER, NOME TEXT, SEQUENCIAL_CONTA_CORRENTE INTEGER);
               INSERT INTO "KORVA_PEC.TR_BANCO" VALUES (1, 'Um', 10), (2, 'Dois', NULL), (3, 'Tres', 30);
               CREATE TABLE "KORVA_PEC.TR_CONTA" (SEQUENCIAL_CONTA_CORRENTE INTEGER, NUMERO_CONTA TEXT,
                                                  CODIGO_AGENCIA INTEGER, TIPO TEXT);
               INSERT INTO "KORVA_PEC.TR_CONTA" VALUES (10, 'C10', 100, 'K'), (30, 'C30', NULL, 'X');
               CREATE TABLE "KORVA_PEC.TR_AGENCIA" (CODIGO_AGENCIA INTEGER, NOME TEXT);
               INSERT INTO "KORVA_PEC.TR_AGENCIA" VALUES (100, 'Centro');)");
    }

    // Hands the text straight to SQLite without translating it, so it must already be in SQLite's
    // dialect; several statements may follow one another. The ASSERT fails the test but returns
    // only from this helper, so the caller carries on unless it checks for the failure itself.
    void raw(const char* sql)
    {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &err), SQLITE_OK) << err;
    }

    // Rows as "a|b;c|d" (null as NULL), easy to read in a table of cases.
    QString table(const QString& sql, const QVariantMap& params = {})
    {
        // A result without rows leaves this list empty and joins to an empty string, which is what
        // the case "ROWNUM in the select list and ROWNUM = 2" expects.
        QStringList out;
        for (const QVariantList& row : rows(sql, params)) {
            QStringList cells;
            // A null value would turn into an empty text, so it is spelled out to keep the two
            // apart in the expected strings.
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
};

struct RowCase
{
    // Names the case in the failure trace; it plays no part in the check.
    const char* what;
    const char* oracle;
    // The whole result in the format of table(), rows in order, so a case with more than one row
    // depends on row order as well as content.
    const char* rows;
};

// Expected rows follow from the data in SetUp. With C.TIPO(+) = 'K' the condition belongs to the
// join: bank 3 finds account 30 of type X, which fails it, so the row stays as 3|NULL; as an
// ordinary filter it would remove banks 2 and 3. With ROWNUM <= 2 and a descending sort, banks 1
// and 2 are taken first and then sorted, giving Um;Dois, whereas sorting first would give Um;Tres.
// In the window frame case, bank 2 adds 10 and NULL to 10, and bank 3 adds NULL and 30 to 30.
constexpr RowCase kRowCases[] = {
    // Texts, comments and operators inside literals are never rewritten.
    {"literal keeps marks", "SELECT '(+) -- / :x ''q''' FROM DUAL -- (+) :y", "(+) -- / :x 'q'"},
    {"empty literal is null", "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", "1"},
    {"division is not integer", "SELECT 7 / 2, 1 / 4 * 2 FROM DUAL", "3.5|0.5"},
    {"concat skips nulls", "SELECT 'a/b' || NULL || 'c', NULL || NULL FROM DUAL", "a/bc|NULL"},
    {"concat with column and alias",
     "SELECT '(' || CODIGO_BANCO || ') ' || NOME nome FROM korva_pec.tr_banco WHERE CODIGO_BANCO = 1", "(1) Um"},
    {"concat operands with arithmetic and CASE", "SELECT 'v' || 2 * 3 || CASE WHEN 1 = 1 THEN 'a' END AS X FROM DUAL",
     "v6a"},
    {"concat in a condition", "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE NOME || 'x' = 'Umx' AND 1 = 1", "Um"},
    {"concat of function results", "SELECT SUBSTR(NOME, 1, 1) || LOWER(NOME) FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO = 2",
     "Ddois"},
    {"schema table keeps its name as alias",
     "SELECT TR_BANCO.NOME FROM KORVA_PEC.TR_BANCO WHERE TR_BANCO.CODIGO_BANCO = 3", "Tres"},
    {"MINUS", "SELECT CODIGO_BANCO FROM KORVA_PEC.TR_BANCO MINUS SELECT 2 FROM DUAL", "1;3"},
    {"TRIM forms",
     "SELECT TRIM(LEADING '0' FROM '0012300'), TRIM(TRAILING '0' FROM '0012300'), TRIM(BOTH '0' FROM '0012300'), "
     "TRIM('0' FROM '00120'), TRIM('  x ') FROM DUAL",
     "12300|00123|123|12|x"},
    {"nulls sort as the largest value",
     "SELECT SEQUENCIAL_CONTA_CORRENTE FROM KORVA_PEC.TR_BANCO ORDER BY 1", "10;30;NULL"},
    {"nulls first when descending",
     "SELECT SEQUENCIAL_CONTA_CORRENTE S FROM KORVA_PEC.TR_BANCO ORDER BY S DESC, CODIGO_BANCO", "NULL;30;10"},
    {"TABLE(f(...)) in FROM reads a table function", "SELECT J.VALUE FROM TABLE(JSON_EACH('[3,1]')) J ORDER BY 1",
     "1;3"},
    {"a table function fed by the table before it",
     "SELECT B.CODIGO_BANCO, J.VALUE FROM KORVA_PEC.TR_BANCO B, TABLE(JSON_EACH('[0,' || B.CODIGO_BANCO || ']')) J "
     "WHERE J.VALUE > 0 ORDER BY 1",
     "1|1;2|2;3|3"},
    {"a table function joined", "SELECT COUNT(*) FROM DUAL JOIN TABLE(JSON_EACH('[1,2,3]')) J ON J.VALUE > 1", "2"},
    {"COUNT(DISTINCT) over the whole result",
     "SELECT DISTINCT COUNT(DISTINCT C.TIPO) OVER () QTDE FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C", "2"},
    {"a window frame after the window's order",
     "SELECT CODIGO_BANCO, SUM(SEQUENCIAL_CONTA_CORRENTE) OVER (ORDER BY CODIGO_BANCO ROWS BETWEEN 1 PRECEDING AND "
     "CURRENT ROW) S FROM KORVA_PEC.TR_BANCO ORDER BY 1",
     "1|10;2|10;3|30"},
    {"FOR UPDATE is dropped", "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO = 1 FOR UPDATE NOWAIT", "Um"},

    // Outer joins.
    {"(+) on the left side",
     "SELECT /*PRG# 3466*/ B.CODIGO_BANCO, C.NUMERO_CONTA FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE ORDER BY B.CODIGO_BANCO",
     "1|C10;2|NULL;3|C30"},
    {"(+) on the right side",
     "select b.codigo_banco, c.numero_conta from korva_pec.tr_conta c, korva_pec.tr_banco b "
     "where b.sequencial_conta_corrente = c.sequencial_conta_corrente (+) order by 1",
     "1|C10;2|NULL;3|C30"},
    {"(+) with a constant condition",
     "SELECT B.CODIGO_BANCO, C.NUMERO_CONTA FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE AND C.TIPO(+) = 'K' ORDER BY 1",
     "1|C10;2|NULL;3|NULL"},
    {"(+) chained, listed out of order",
     "SELECT B.CODIGO_BANCO, A.NOME FROM KORVA_PEC.TR_AGENCIA A, KORVA_PEC.TR_CONTA C, KORVA_PEC.TR_BANCO B "
     "WHERE A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA AND C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE "
     "ORDER BY 1",
     "1|Centro;2|NULL;3|NULL"},
    {"(+) mixed with an inner join and a filter",
     "SELECT B.CODIGO_BANCO, A.NOME FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C, KORVA_PEC.TR_AGENCIA A "
     "WHERE B.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE AND (A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA) "
     "AND B.CODIGO_BANCO BETWEEN 1 AND 3 ORDER BY 1",
     "1|Centro;3|NULL"},
    {"(+) with tables named by their own names",
     "SELECT TR_BANCO.NOME, TR_CONTA.TIPO FROM KORVA_PEC.TR_BANCO, KORVA_PEC.TR_CONTA "
     "WHERE TR_BANCO.SEQUENCIAL_CONTA_CORRENTE = TR_CONTA.SEQUENCIAL_CONTA_CORRENTE(+) AND TR_BANCO.CODIGO_BANCO = 2",
     "Dois|NULL"},
    {"(+) in a sub-select and in both halves of a UNION",
     "SELECT COUNT(*) FROM (SELECT B.NOME FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE "
     "UNION ALL SELECT B.NOME FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
     "WHERE B.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE(+) AND C.TIPO(+) = 'X')",
     "6"},
    {"(+) in a correlated scalar sub-select",
     "SELECT B.NOME, (SELECT MAX(A.NOME) FROM KORVA_PEC.TR_CONTA C, KORVA_PEC.TR_AGENCIA A "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA) AG "
     "FROM KORVA_PEC.TR_BANCO B ORDER BY B.CODIGO_BANCO",
     "Um|Centro;Dois|NULL;Tres|NULL"},

    // ROWNUM.
    {"ROWNUM = 1", "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM = 1", "Um"},
    {"ROWNUM <= n with other conditions", "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO > 1 AND ROWNUM <= 1",
     "Dois"},
    {"ROWNUM < n", "SELECT COUNT(*) FROM (SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE 3 > ROWNUM)", "2"},
    {"ROWNUM = 2 never holds", "SELECT COUNT(*) FROM (SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM = 2)", "0"},
    {"ROWNUM picks rows before ORDER BY sorts them",
     "SELECT B.NOME FROM KORVA_PEC.TR_BANCO B WHERE ROWNUM <= 2 ORDER BY B.NOME DESC", "Um;Dois"},
    {"ROWNUM and ORDER BY over joined tables",
     "SELECT B.NOME FROM KORVA_PEC.TR_BANCO B, DUAL WHERE ROWNUM <= 2 ORDER BY B.NOME DESC", "Um;Dois"},
    {"ROWNUM with ORDER BY a column not selected",
     "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM <= 2 ORDER BY SEQUENCIAL_CONTA_CORRENTE DESC", "Dois;Um"},
    {"ROWNUM limits the rows an aggregate sees", "SELECT COUNT(*) FROM KORVA_PEC.TR_BANCO WHERE ROWNUM = 1", "1"},
    {"ROWNUM in a UNION member",
     "SELECT NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM = 1 UNION ALL SELECT NUMERO_CONTA FROM KORVA_PEC.TR_CONTA",
     "Um;C10;C30"},
    {"ROWNUM in the select list numbers the rows",
     "SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO > 1", "1|Dois;2|Tres"},
    {"ROWNUM with (+)",
     "SELECT B.CODIGO_BANCO, C.TIPO FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
     "WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO > 1 AND ROWNUM = 1",
     "2|NULL"},
    {"ROWNUM in the select list and ROWNUM = 1",
     "SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO > 1 AND ROWNUM = 1", "1|Dois"},
    {"ROWNUM in the select list and ROWNUM <= n", "SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM <= 2",
     "1|Um;2|Dois"},
    {"ROWNUM in the select list, ROWNUM = 1 and ORDER BY",
     "SELECT ROWNUM, B.NOME FROM KORVA_PEC.TR_BANCO B WHERE ROWNUM = 1 ORDER BY B.NOME DESC", "1|Um"},
    {"ROWNUM in the select list and ROWNUM = 2", "SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM = 2", ""},
    {"ROWNUM of a sub-select read outside it",
     "SELECT X.R, X.NOME FROM (SELECT ROWNUM R, NOME FROM KORVA_PEC.TR_BANCO) X WHERE X.R = 2", "2|Dois"},
};

TEST_F(SqlTranslatorTest, RewritesGiveOracleResults)
{
    // The cases share one database, which works because they are all queries and leave the data as
    // it was.
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.what);
        // Catching inside the loop turns an exception into a failure of this one case; otherwise
        // the first one raised would end the test and leave the remaining cases unchecked.
        try {
            // GoogleTest evaluates the streamed part only when the comparison fails, so the second
            // translation is made just to show the SQL behind the wrong rows.
            EXPECT_EQ(table(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.rows))
                << db.translate(QString::fromUtf8(c.oracle))->sql.toStdString();
        } catch (const KorvaError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// A select-list ROWNUM numbers every row through a window, which SQLite builds as a table of the
// whole result. Where at most one row can pass, or the reader takes only the first row, the number
// is 1 and the window is left out; elsewhere the first-row statement is the statement itself.
TEST_F(SqlTranslatorTest, SelectListRownumNeedsNoWindowWhereOneRowIsRead)
{
    struct Case
    {
        // May hold a backslash followed by the letter n in place of a line break, which keeps the
        // statement on one line in the trace.
        const char* oracle;
        bool window;        // the statement still numbers its rows through a window
        const char* first;  // the first row as read through the first-row statement
        bool ownFirstRow;   // a first-row statement differs from the statement
    };
    // ROWNUM < 2 lets through at most row 1, so the number can be a constant and the statement
    // needs no separate first-row form. ROWNUM <= 2 may return two rows, so the full statement
    // keeps its window while the first-row form drops it. For ORDER BY NOME DESC the first name is
    // Um, which is also row 1, so the row read would look right even with a constant number; there
    // the two flags carry the check.
    const Case cases[] = {
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO > 1 AND ROWNUM = 1", false, "1|Dois", false},
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM < 2", false, "1|Um", false},
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM <= 2", true, "1|Um", true},
        {"Select rownum, nome\\n  from korva_pec.tr_banco\\n where codigo_banco > :c", true, "1|Dois", true},
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO", true, "1|Um", true},
        {"SELECT ROWNUM, B.NOME, C.TIPO FROM KORVA_PEC.TR_BANCO B, KORVA_PEC.TR_CONTA C "
         "WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE AND B.CODIGO_BANCO > 1",
         true, "1|Dois|NULL", true},
        // The rows leave in another order than numbered, or the number belongs to an inner select.
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO ORDER BY NOME DESC", true, "1|Um", false},
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO WHERE ROWNUM <= :n", true, "1|Um", false},
        {"SELECT ROWNUM, NOME FROM KORVA_PEC.TR_BANCO UNION ALL SELECT 9, 'x' FROM DUAL", true, "1|Um", false},
        {"SELECT X.R, X.NOME FROM (SELECT ROWNUM R, NOME FROM KORVA_PEC.TR_BANCO) X WHERE X.R = 2", true, "2|Dois",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        // The two-character marks become real line breaks before translation, so the rewrite is
        // also tried on a select list, FROM and WHERE that stand on separate lines.
        const QString oracle = QString::fromUtf8(c.oracle).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        const auto t = db.translate(oracle);
        // This is a text search with a space on both sides of OVER, so it relies on the translator
        // writing the window that way.
        EXPECT_EQ(t->sql.contains(QLatin1String(" OVER ")), c.window) << t->sql.toStdString();
        // An empty sqlFirstRow means that the statement itself serves for reading the first row;
        // the choice of text further down follows the same rule.
        EXPECT_EQ(!t->sqlFirstRow.isEmpty(), c.ownFirstRow) << t->sqlFirstRow.toStdString();
        if (!t->sqlFirstRow.isEmpty()) {
            // A first-row form that still had the window would make SQLite number the whole
            // result, the very cost it is there to avoid.
            EXPECT_FALSE(t->sqlFirstRow.contains(QLatin1String(" OVER "))) << t->sqlFirstRow.toStdString();
        }
        sqlite3_stmt* st = nullptr;
        // The bytes are kept in a named variable because SQLite receives a bare pointer to them,
        // which must stay valid during the prepare call and in its failure message.
        const QByteArray first = (t->sqlFirstRow.isEmpty() ? t->sql : t->sqlFirstRow).toUtf8();
        // Stops the whole test on failure, since the calls below need a prepared statement.
        ASSERT_EQ(sqlite3_prepare_v2(handle, first.constData(), -1, &st, nullptr), SQLITE_OK) << first.constData();
        // SQLite counts parameters from 1. One left unbound would be NULL, and the comparison
        // would let no row through. With 1 bound, CODIGO_BANCO > :c starts at Dois and ROWNUM <=
        // :n gives Um. Statements without parameters skip the loop.
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
            sqlite3_bind_int(st, i, 1); // :c and :n
        QStringList cells;
        // A single step reads just the first row, as a first-row reader would. If there is none,
        // cells stays empty and the comparison fails, since each case expects a row.
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << (sqlite3_column_type(st, i) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        // Finalizing ends the life of the column texts SQLite returned; by now they have been
        // copied into cells.
        sqlite3_finalize(st);
        EXPECT_EQ(cells.join(QLatin1Char('|')), QString::fromUtf8(c.first));
    }
}

TEST_F(SqlTranslatorTest, ParametersAreUpperCaseInOrderOfFirstUse)
{
    // Colons occur here in places that must not count as parameters: ::x inside a block comment
    // and :comentario after the line comment mark. The same parameter is also written in two
    // letter cases, and one is named by a number.
    const Translation t = SqlTranslator::translate(QStringLiteral(
        "SELECT :codigo, :Codigo, :1 FROM DUAL WHERE 1 = :outro /*EMPRESA(R) AND T.X = ::x EMPRESA(R)*/\n"
        "/*NOME(I)*/ AND 2 = :Nome /*NOME(F)*/ -- :comentario\n"));
    // :codigo and :Codigo fold into one entry at the place of the first, so four names remain, in
    // the order in which a reader meets them in the text.
    EXPECT_EQ(t.paramNames, (QStringList{"CODIGO", "1", "OUTRO", "NOME"}));
    // Both uses stay in the SQL under the same upper-case name, although paramNames lists it once.
    EXPECT_THAT(t.sql.toStdString(), HasSubstr("SELECT :CODIGO, :CODIGO, :1"));
    // Block comments come through character for character; the x keeps its lower case, which shows
    // that the renaming of parameters does not reach inside.
    EXPECT_THAT(t.sql.toStdString(), HasSubstr("/*EMPRESA(R) AND T.X = ::x EMPRESA(R)*/"));
    EXPECT_THAT(t.sql.toStdString(), HasSubstr("/*NOME(I)*/"));
}

TEST_F(SqlTranslatorTest, OnlyQueriesReturnRows)
{
    struct Case
    {
        const char* oracle;
        bool rows;
    };
    // What counts is the kind of statement, not whether SELECT occurs in it: a WITH query returns
    // rows, an INSERT fed by a SELECT does not. The ROWNUM query with ORDER BY must still count as
    // a query after its rewrite. The PL/SQL block has to pass through translation without raising.
    const Case cases[] = {
        {"select 1 from dual", true},
        {"WITH X AS (SELECT 1 A FROM DUAL) SELECT A FROM X", true},
        {"SELECT B.NOME FROM KORVA_PEC.TR_BANCO B WHERE ROWNUM <= 2 ORDER BY B.NOME", true},
        {"INSERT INTO KORVA_PEC.TR_BANCO (CODIGO_BANCO) SELECT 9 FROM DUAL", false},
        {"DELETE KORVA_PEC.TR_BANCO", false},
        {"BEGIN NULL; END;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(SqlTranslator::translate(QString::fromUtf8(c.oracle)).returnsRows, c.rows);
    }
}

struct TextCase
{
    const char* oracle;
    // Matched as a substring, so the rest of the translated statement is left open; letter case
    // and spacing inside the part do matter.
    const char* expected; // a part of the SQLite text
};

// A schema name and what follows it become one quoted upper-case identifier. Other rules show in
// single cases: a package function written without parentheses gains an empty pair,
// PKG_TITULO_RECEBER without a schema receives KORVA_FIN, and a sequence becomes a function call
// with its name as text, including any @MASTER link. USER turns into a call when it stands alone
// but stays a column in T.USER. DELETE and UPDATE targets get an AS alias, taken from the bare
// table name if the statement gives none, so that conditions can still refer to it.
constexpr TextCase kNameCases[] = {
    {"SELECT korva_fin.pkg_x.f(1) FROM DUAL", R"("KORVA_FIN.PKG_X.F"(1))"},
    {"SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) FROM DUAL", R"(NVL("KORVA.PKG_KORVA.GET_NO_INSERT"(),0))"},
    {"SELECT KORVA_FIN.VALOR_INDICE(:A, :B) FROM DUAL", R"("KORVA_FIN.VALOR_INDICE"(:A, :B))"},
    {"SELECT PKG_TITULO_RECEBER.VALOR_ABERTO(T.X) FROM T", R"("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(T.X))"},
    {"SELECT korva_fin.sq_titulo.NEXTVAL SEQUENCIAL FROM DUAL", "KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO') SEQUENCIAL"},
    {"SELECT sq_y.currval FROM DUAL", "KORVA_CURRVAL('SQ_Y')"},
    {"SELECT korva_ven.sq_lote.nextval@MASTER FROM DUAL", "KORVA_NEXTVAL('KORVA_VEN.SQ_LOTE@MASTER')"},
    {"SELECT SYSDATE, TRUNC(SYSDATE), USER, UID, T.USER FROM DUAL T", "SYSDATE(), TRUNC_DATE(SYSDATE()), USER(), UID(), T.USER"},
    {"DELETE /*PRG*/ KORVA_FIN.TEMP_MOEDA WHERE CHAVE = 1", R"(DELETE FROM /*PRG*/ "KORVA_FIN.TEMP_MOEDA" AS TEMP_MOEDA)"},
    {"UPDATE korva_fin.titulo t SET t.x = 1", R"(UPDATE "KORVA_FIN.TITULO" AS t SET)"},
    {"INSERT INTO korva_fin.titulo (A) VALUES (1)", R"(INSERT INTO "KORVA_FIN.TITULO" (A))"},
};

TEST_F(SqlTranslatorTest, SchemaNamesRoutinesAndSequences)
{
    for (const TextCase& c : kNameCases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_THAT(SqlTranslator::translate(QString::fromUtf8(c.oracle)).sql.toStdString(), HasSubstr(c.expected));
    }
}

// Changes rows for real and reads them back, because the name cases above only look at the text.
TEST_F(SqlTranslatorTest, DeleteAndUpdateWithoutFromOrAs)
{
    // The key is given in lower case while translation makes the parameter :C, so this also covers
    // matching the two regardless of case.
    exec(QStringLiteral("DELETE KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO = :c"), {{QStringLiteral("c"), 2}});
    exec(QStringLiteral("UPDATE KORVA_PEC.TR_BANCO B SET NOME = 'X' WHERE B.CODIGO_BANCO = 3"));
    exec(QStringLiteral("DELETE FROM KORVA_PEC.TR_CONTA c WHERE c.TIPO = 'K'"));
    // Bank 2 is deleted and bank 3 renamed, which leaves Um and X; in the accounts, removing type
    // K leaves account 30 with type X.
    EXPECT_EQ(table(QStringLiteral("SELECT NOME FROM KORVA_PEC.TR_BANCO ORDER BY 1")), QStringLiteral("Um;X"));
    EXPECT_EQ(table(QStringLiteral("SELECT TIPO FROM KORVA_PEC.TR_CONTA")), QStringLiteral("X"));
}

// Oracle lets the SET list name its columns through the target's alias; comparisons stay qualified.
TEST_F(SqlTranslatorTest, UpdateSetColumnsQualifiedByTheAlias)
{
    // SQLite accepts only bare column names as SET targets, so the alias must go there yet stay on
    // the right-hand sides and in WHERE. The B.NOME = 'Um' after AND looks just like an
    // assignment, which is why the rewrite has to know where the SET list ends.
    exec(QStringLiteral("UPDATE KORVA_PEC.TR_BANCO B\n   SET B.NOME = 'Y' || B.NOME, B.CODIGO_BANCO = B.CODIGO_BANCO + 10\n"
                        " WHERE B.CODIGO_BANCO = :c\n   AND B.NOME = 'Um'"),
         {{QStringLiteral("c"), 1}});
    // The right-hand sides see the values from before the update: 'Y' and Um give YUm, and 1 + 10
    // gives 11. Filtering above 10 picks out the changed row, since the other banks keep the codes
    // 2 and 3.
    EXPECT_EQ(table(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM KORVA_PEC.TR_BANCO WHERE CODIGO_BANCO > 10")),
              QStringLiteral("11|YUm"));
}

TEST_F(SqlTranslatorTest, MasterLinkReadsTheAttachedDatabase)
{
    // The link name must match the name of the attached database, so @MASTER can become a schema
    // prefix in SQLite. ATTACH applies to this connection alone, the same one the fixture uses.
    raw(R"(ATTACH ':memory:' AS MASTER; CREATE TABLE MASTER."KORVA_PEC.TR_REMOTO" (ID INTEGER);)");
    exec(QStringLiteral("INSERT INTO korva_pec.tr_remoto@MASTER (ID) VALUES (5)"));
    // Reads the same remote table twice, once through the alias R and once under its own name,
    // with the link in both letter cases. One row crossed with itself gives the single row 5|5.
    EXPECT_EQ(table(QStringLiteral("SELECT R.ID, TR_REMOTO.ID FROM korva_pec.tr_remoto@master R, "
                                   "KORVA_PEC.TR_REMOTO@MASTER")),
              QStringLiteral("5|5"));
}

struct ErrorCase
{
    const char* oracle;
    const char* message; // part of the DbError message
};

// Each construct must be refused, not turned into a query with other results. An OR around (+)
// cannot be split into one condition per join; two tables that are each optional to the other
// leave none to start from; X(+) without a table name does not say which table is optional. ROWNUM
// > 2 is refused, while ROWNUM = 2 among the row cases translates to an empty result. The messages
// are partly in Portuguese, so the expected parts are too.
constexpr ErrorCase kErrors[] = {
    {"SELECT 1 FROM T START WITH X = 1 CONNECT BY PRIOR A = B", "START WITH"},
    {"SELECT 1 FROM T CONNECT BY PRIOR A = B", "CONNECT BY"},
    {"MERGE INTO T USING S ON (1 = 1) WHEN MATCHED THEN UPDATE SET A = 1", "MERGE"},
    {"SELECT 1 FROM A, B WHERE A.X = B.X(+) OR A.Y = 1", "OR"},
    {"SELECT 1 FROM A, B WHERE (A.X = B.X(+) OR A.Y = 1) AND A.Z = 1", "OR"},
    {"SELECT 1 FROM A, B WHERE A.X(+) = B.X AND B.Y(+) = A.Y", "ciclo"},
    {"SELECT 1 FROM A, B WHERE X(+) = B.X", "sem o nome da tabela"},
    {"SELECT 1 FROM A JOIN B ON A.X = B.X, C WHERE C.X(+) = A.X", "JOIN"},
    {"SELECT 1 FROM T WHERE ROWNUM > 2", "ROWNUM"},
    {"SELECT 1 FROM T WHERE ROWNUM = 1 OR X = 1", "ROWNUM"},
    {"SELECT 1 FROM T@OUTRO", "@OUTRO"},
    {"SELECT PKG_NAO_EXISTE.F(1) FROM DUAL", "PKG_NAO_EXISTE.F"},
    {"SELECT 'sem fim FROM DUAL", "aspas"},
    {"SELECT (1 FROM DUAL", "Parêntese"},
};

TEST_F(SqlTranslatorTest, UntranslatableConstructsRaiseNamingThem)
{
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.oracle);
        try {
            const Translation t = SqlTranslator::translate(QString::fromUtf8(c.oracle));
            // Reached only when nothing was raised; the SQL is shown so that one can see what the
            // construct was turned into.
            ADD_FAILURE() << "translated to " << t.sql.toStdString();
        } catch (const DbError& e) {
            // Only DbError is accepted here. An exception of an unrelated type leaves the loop and
            // fails the test, so the type raised is part of what is checked, along with the
            // message naming the construct.
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.message));
        }
    }
}
