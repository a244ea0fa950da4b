// The Oracle built-ins on a server connection, called directly in SQLite's own dialect.
#include "tests/support/DbTest.h"

#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"

#include <sqlite3.h>

namespace {

// Evaluates single SQL expressions on a live connection and compares the outcome, value and
// storage type together, with a literal text. Tests hand tables of expressions and expected texts
// to a shared helper, which runs each as a SELECT on the raw SQLite handle and renders the first
// column of the first row. Failures are rendered too, so error codes are checked along the same
// path as values. A settable clock stands in for the server's while a test runs, which fixes the
// answers of SYSDATE and of date masks that leave out the month or year. A test that changes the
// clock or the session has to do so before the evaluation that depends on it.
struct Case
{
    // Goes right after SELECT as it stands, so texts inside it need SQL's own single quotes.
    const char* expr;
    const char* expected; // NULL, an INTEGER as 5, a REAL always with a point (5.0), a TEXT quoted
};

// Friday 15/03/2024 14:05:09 on the server.
const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 5, 9));

} // namespace

// The server is given a pointer to a member of this fixture, so SetUp and TearDown have to stay a
// pair: what the one registers the other withdraws while the member is still alive.
class OracleFunctionsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Only the address is handed over, so a later clock.set() is seen by the next statement
        // without registering the clock again.
        setServerClockForTesting(&clock);
    }
    void TearDown() override
    {
        // Has to happen here: the fixture's members are destroyed after TearDown, and the server
        // would otherwise keep a pointer to a clock that is gone.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    /// SELECT <expr> on the raw handle, shown with its storage type; an error shows as "error: ...".
    std::string eval(const char* expr)
    {
        // Nothing is bound or escaped. An expression can therefore carry nested selects or its own
        // FROM clause, which the SYSDATE test uses to count over 50 rows.
        const std::string sql = std::string("SELECT ") + expr;
        sqlite3_stmt* st = nullptr;
        std::string out;
        // The step runs only if the prepare succeeded, and an error from either ends in the same
        // branch. So would a query that gives no row, since only SQLITE_ROW counts as success.
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK
            || sqlite3_step(st) != SQLITE_ROW) {
            // The message belongs to the handle and later calls may overwrite it, so it is copied
            // into out at once.
            out = std::string("error: ") + sqlite3_errmsg(handle);
        } else {
            // The type decides the rendering, so 5, 5.0 and '5' are three different outcomes: a
            // built-in that returns a REAL where an INTEGER is due fails its case even though the
            // value is equal.
            switch (sqlite3_column_type(st, 0)) {
            case SQLITE_NULL: out = "NULL"; break;
            case SQLITE_INTEGER: out = std::to_string(sqlite3_column_int64(st, 0)); break;
            case SQLITE_FLOAT: {
                // Takes the fewest digits that read back as the same double, so 0.1 shows as 0.1
                // and not as 0.10000000000000001.
                QString s = QString::number(sqlite3_column_double(st, 0), 'g', QLocale::FloatingPointShortest);
                // A whole double prints without a point, 5 for 5.0, and would pass for an INTEGER.
                // An exponent form such as 1e+30 cannot be mistaken for one and stays as it is.
                if (!s.contains(u'.') && !s.contains(u'e'))
                    s += QStringLiteral(".0");
                out = s.toStdString();
                break;
            }
            // The quotes keep padding blanks visible, as in ' 05', and set the text '5' apart from
            // the number 5. A BLOB has no case of its own and would be shown this way too.
            default: out = "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "'";
            }
        }
        // Reached on success and on error. After a failed prepare st is still null, which
        // sqlite3_finalize accepts and ignores.
        sqlite3_finalize(st);
        return out;
    }

    // EXPECT_EQ does not stop the loop, so one run reports every wrong expression of a table, each
    // named by its trace.
    void expectAll(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expr);
            EXPECT_EQ(eval(c.expr), c.expected);
        }
    }

    // Starts at kNow in every test, because the test framework builds a new fixture object for
    // each one.
    FixedClock clock{kNow};
};

// Empty text counts as NULL but 0 does not, so NVL(0, 1) stays 0. DECODE takes two NULLs as equal,
// and a numeric search value makes it compare as numbers: '00' matches 0 and gives 'every month'.
// In GREATEST a number in first place makes '10' count as 10, while two texts compare as texts and
// put '9' above '10'.
TEST_F(OracleFunctionsTest, NullHandlingAndChoices)
{
    expectAll({
        {"NVL(NULL, 1)", "1"},
        {"NVL('', 'x')", "'x'"},
        {"NVL(0, 1)", "0"},
        {"NVL2(NULL, 'a', 'b')", "'b'"},
        {"NVL2('', 'a', 'b')", "'b'"},
        {"NVL2('x', 'a', 'b')", "'a'"},
        {"DECODE(NULL, NULL, 'null', 'other')", "'null'"},
        {"DECODE('', NULL, 'null', 'other')", "'null'"},
        {"DECODE(1, 1.0, 'one', 'other')", "'one'"},
        {"DECODE('00', 0, 'every month', '00')", "'every month'"},
        {"DECODE('03', 0, 'every month', '03')", "'03'"},
        {"DECODE('A', 'a', 'x')", "NULL"},
        {"DECODE(2, 1, 'a', 2, 'b', 'z')", "'b'"},
        {"DECODE(3, 1, 'a', 2, 'b', 'z')", "'z'"},
        {"DECODE(3, 1, 'a', 2, 'b')", "NULL"},
        {"GREATEST(1, NULL, 3)", "NULL"},
        {"LEAST('', 'a')", "NULL"},
        {"GREATEST(1, '10', 3)", "10"},
        {"GREATEST(2, 2.5, 1)", "2.5"},
        {"LEAST(2, 1.5, 3)", "1.5"},
        {"GREATEST('10', '9')", "'9'"},
        {"GREATEST('a', 'B')", "'a'"},
    });
}

// Positions count characters from 1, not bytes. SUBSTR reads position 0 as 1, while INSTR finds
// nothing from 0; a negative position counts back from the end. In the 15 characters of CORPORATE
// FLOOR, -3 means position 13, and INSTR then searches leftwards: OR at 5, then at 2. The second
// occurrence is therefore 2, and asking for a third gives 0.
TEST_F(OracleFunctionsTest, TextFunctionsCountPositionsAsOracle)
{
    // TRANSLATE pairs characters by place. With 'x-./' and 'x', x maps to itself and the other
    // three have no partner, so they are dropped; the x is there because an empty second list is
    // NULL to Oracle and would make the result NULL. A character listed twice keeps its first
    // partner, so 'aab' becomes 'xxb'. KORVA_CONCAT skips NULL arguments and writes numbers in the
    // session's style: 2.5 as 2,5 and -0.5 as -,5.
    expectAll({
        {"SUBSTR('abcdef', 0, 2)", "'ab'"},
        {"substr('abcdef', 0, 2)", "'ab'"}, // SQLite's own gives 'a'
        {"SUBSTR('abcdef', 1, 2)", "'ab'"},
        {"SUBSTR('abcdef', 3)", "'cdef'"},
        {"SUBSTR('abcdef', -2)", "'ef'"},
        {"SUBSTR('abcdef', -3, 2)", "'de'"},
        {"SUBSTR('abcdef', 2.9, 2)", "'bc'"},
        {"SUBSTR('abcdef', 2, 0)", "NULL"},
        {"SUBSTR('abcdef', 2, -1)", "NULL"},
        {"SUBSTR('abcdef', 7)", "NULL"},
        {"SUBSTR('abc', -5)", "NULL"},
        {"SUBSTR(12345, 2, 3)", "'234'"},
        {"SUBSTR('ação', 2, 2)", "'çã'"},
        {"INSTR('CORPORATE FLOOR', 'OR')", "2"},
        {"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        {"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        {"INSTR('CORPORATE FLOOR', 'OR', -3, 3)", "0"},
        {"INSTR('AAA', 'AA', 1, 2)", "2"},
        {"INSTR('abc', 'x')", "0"},
        {"INSTR('abc', 'b', 0)", "0"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(1.5)", "3"},
        {"LPAD('abc', 5)", "'  abc'"},
        {"LPAD('7', 3, '0')", "'007'"},
        {"LPAD('abc', 6, 'xy')", "'xyxabc'"},
        {"LPAD('abcdef', 3, '0')", "'abc'"},
        {"RPAD('ab', 5, '*')", "'ab***'"},
        {"RPAD('abcdef', 2)", "'ab'"},
        {"LPAD('abc', 0)", "NULL"},
        {"LPAD('abc', 5, '')", "NULL"},
        {"LPAD('ção', 5, '*')", "'**ção'"},
        {"RPAD('ab', 4, 'é')", "'abéé'"},
        {"LPAD(42, 5, '0')", "'00042'"},
        {"KORVA_CONCAT('ã', 'b', NULL, 1, 'c')", "'ãb1c'"},
        {"KORVA_CONCAT('x', NULL)", "'x'"},
        {"UPPER('ação é')", "'AÇÃO É'"},
        {"LOWER('ÉRICO')", "'érico'"},
        {"INITCAP('joão DA silva-neto')", "'João Da Silva-Neto'"},
        {"TRIM('  a b  ')", "'a b'"},
        {"TRIM('   ')", "NULL"},
        {"TRIM('  ão ')", "'ão'"},
        {"LTRIM('xxaxx', 'x')", "'axx'"},
        {"RTRIM('xxaxx', 'x')", "'xxa'"},
        {"TRIM('00100', '0')", "'1'"},
        {"RTRIM('Março    ')", "'Março'"},
        {"REPLACE('a-b-c', '-')", "'abc'"},
        {"REPLACE('a-b', '-', '+')", "'a+b'"},
        {"REPLACE('abc', 'abc')", "NULL"},
        {"REPLACE('abc', NULL, 'x')", "'abc'"},
        {"TRANSLATE('a1b2', '12', 'x')", "'axb'"},
        {"TRANSLATE('11.444.777/0001-61', 'x-./', 'x')", "'11444777000161'"},
        {"TRANSLATE('aab', 'aa', 'xy')", "'xxb'"},
        {"TRANSLATE('-./', 'x-./', 'x')", "NULL"},
        {"TRANSLATE('ação-1', 'ã-', 'a')", "'açao1'"},
        {"TRANSLATE(12.5, '.', ',')", "'12,5'"},
        {"CHR(65)", "'A'"},
        {"ASCII('Abc')", "65"},
        {"KORVA_CONCAT('a', NULL, 1, 2.5, -0.5)", "'a12,5-,5'"},
        {"KORVA_CONCAT(NULL, '')", "NULL"},
    });
}

TEST_F(OracleFunctionsTest, EmptyTextIsNullEverywhere)
{
    // One expected result serves text, number and date built-ins alike, including INSTR with the
    // empty text on either side.
    for (const char* expr :
         {"SUBSTR('', 1)", "UPPER('')", "LOWER('')", "INITCAP('')", "TRIM('')", "LTRIM('')", "RTRIM('', 'x')",
          "LPAD('', 3)", "RPAD('', 3, 'x')", "REPLACE('', 'a')", "TRANSLATE('', 'a', 'b')", "LENGTH('')",
          "INSTR('', 'a')", "INSTR('a', '')", "TO_CHAR('')", "TO_NUMBER('')", "TO_DATE('', 'DD/MM/YYYY')",
          "NVL('', NULL)", "KORVA_CONCAT('', '')", "TRUNC('')", "MOD('', 2)", "ADD_MONTHS('', 1)"}) {
        SCOPED_TRACE(expr);
        EXPECT_EQ(eval(expr), "NULL");
    }
}

// Whole results come back as INTEGER, the rest as REAL; rounding is decimal, half away from zero.
TEST_F(OracleFunctionsTest, NumberFunctionsRoundInDecimal)
{
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67; rounding the decimal digits gives 2.68. In the same way MOD(0.3, 0.1) is 0, where a
    // binary remainder comes out near 0.1. MOD takes the sign of its first argument and returns
    // that argument for divisor 0. Julian days start at noon, so midnight ends in .5: TRUNC_DATE
    // takes 2460384.75, 06:00 on 15/03/2024, back to 2460384.5.
    expectAll({
        {"TRUNC(15.79)", "15"},
        {"TRUNC(15.79, 1)", "15.7"},
        {"TRUNC(15.79, -1)", "10"},
        {"TRUNC(-15.79)", "-15"},
        {"TRUNC(1234, -2)", "1200"},
        {"TRUNC(7, 2)", "7"},
        {"TRUNC(2.5, '0')", "2"},
        // A number stays a number whatever its size: 2.5 million is also a Julian day of 2132.
        {"TRUNC(2460384.75)", "2460384"},
        {"TRUNC(2460384.75, 0)", "2460384"},
        {"TRUNC(2500000.757, 2)", "2500000.75"},
        {"ROUND(2500000.75)", "2500001"},
        {"ROUND(2500000.757, 2)", "2500000.76"},
        // The translator calls these for what it knows is a date (a DATE column, a date parameter).
        {"TRUNC_DATE(2460384.75)", "2460384.5"},
        {"ROUND_DATE(2460385.1)", "2460385.5"},
        {"TRUNC_DATE(2460384.75, 'MM')", "2460370.5"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"round(2.4)", "2"},
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(1.005, 2)", "1.01"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(0.999, 2)", "1"},
        {"MOD(-7, 3)", "-1"},
        {"MOD(7, -3)", "1"},
        {"MOD(7, 0)", "7"},
        {"MOD(7.5, 2)", "1.5"},
        {"MOD(0.3, 0.1)", "0"},
        {"MOD('7', 2)", "1"},
        {"CEIL(1.2)", "2"},
        {"CEIL(-1.2)", "-1"},
        {"FLOOR(-1.2)", "-2"},
        {"ABS(-2.5)", "2.5"},
        {"SIGN(-3)", "-1"},
        {"SIGN(0.0)", "0"},
        {"POWER(2, 10)", "1024"},
        {"POWER(10, -2)", "0.01"},
        {"SQRT(16)", "4"},
    });
}

// D and G print the session's comma and point, while a literal point or comma in the mask prints
// as itself, as in ' 1,234.50'. Without FM a place is kept for the sign, hence ' 05' beside '-05'.
// FM removes it, together with trailing zeros that stand under a 9 but not under a 0: 1.5 gives
// '1,50' with D009 and '1,5' with D099.
TEST_F(OracleFunctionsTest, NumberMasksFollowTheSessionNls)
{
    // A number too wide for its mask fills the whole width with #, three for '99' because the sign
    // has a place. In the control number, 999999999999999999 + 100 is 1000000000000000099, and
    // times 9 it is 9000000000000000891. That still fits a 64-bit integer but needs more than the
    // 53 bits of a double, so TO_NUMBER must give an INTEGER for whole text or the last digits are
    // lost.
    expectAll({
        {"TO_CHAR(1234567.891, 'FM999G999G990D00')", "'1.234.567,89'"},
        {"TO_CHAR(1234.5, '9,999.99')", "' 1,234.50'"},
        {"TO_CHAR(1234.5)", "'1234,5'"},
        {"TO_CHAR(0.5)", "',5'"},
        {"TO_CHAR(100)", "'100'"},
        {"TO_CHAR(5, '09')", "' 05'"},
        {"TO_CHAR(-5, '09')", "'-05'"},
        {"TRIM(TO_CHAR(1, '000'))", "'001'"},
        {"TO_CHAR(42, '00000000')", "' 00000042'"},
        {"TO_CHAR(1234, '99')", "'###'"},
        {"TO_CHAR(0.5, '999D99')", "'    ,50'"},
        {"TO_CHAR(0, '999')", "'   0'"},
        {"TO_CHAR(-0.5, 'FM990D00')", "'-0,50'"},
        {"TO_CHAR(1, 'FM999.99')", "'1.'"},
        {"TO_CHAR(1.5, 'FM990D009')", "'1,50'"},
        {"TO_CHAR(1.5, 'FM990D099')", "'1,5'"},
        {"TO_CHAR(2.675, 'FM990D00')", "'2,68'"},
        {"TO_CHAR(5.12345678, 'FM9999D00000')", "'5,12346'"},
        {"TO_CHAR(5, 'S999')", "'  +5'"},
        {"TO_CHAR(-5, '999MI')", "'  5-'"},
        {"TO_CHAR(42, 'FM999999999999000000000000000000')", "'000000000000000042'"},
        // The control number of a payment detail: 18-digit operands stay exact.
        {"TO_CHAR((TO_NUMBER('999999999999999999') + TO_NUMBER('0000000000100')) * TO_NUMBER('9'), "
         "'FM999999999999000000000000000000')",
         "'9000000000000000891'"},
        {"TO_NUMBER('0000000000100')", "100"},
        {"TO_NUMBER('12,5')", "12.5"},
        {"TO_NUMBER(' -12.5 ')", "-12.5"},
        {"TO_NUMBER('1.234,56', '999G999D99')", "1234.56"},
        {"TO_NUMBER('1,234.56', '999,999.99')", "1234.56"},
        {"TO_NUMBER('12-', '99MI')", "-12"},
        {"TO_NUMBER(7.25)", "7.25"},
    });
}

// A name takes its letter case from the way the mask spells it: MONTH, Month or month. Without FM
// it is padded to the longest name of its kind, 9 characters for months (Fevereiro) and 13 for
// weekdays (Segunda-Feira), which is why 'Março' carries four blanks and 'Sexta-Feira' two.
TEST_F(OracleFunctionsTest, DateMasksSpeakPortuguese)
{
    // 15/03/2024 is a Friday.
    const std::string d = "TO_DATE('15/03/2024 14:05:09', 'DD/MM/YYYY HH24:MI:SS')";
    // Mask first, expected text second. For this moment DDD is 31 + 29 + 15 = 75, SSSSS is 14 *
    // 3600 + 5 * 60 + 9 = 50709, and D is 6 because the week starts on Sunday with 1.
    const std::pair<const char*, const char*> cases[] = {
        {"DD/MM/YYYY HH24:MI:SS", "'15/03/2024 14:05:09'"},
        {"DDMMYY", "'150324'"},
        {"YYYYMMDD", "'20240315'"},
        {"MM", "'03'"},
        {"Month", "'Março    '"},
        {"MONTH", "'MARÇO    '"},
        {"month", "'março    '"},
        {"FMMonth", "'Março'"},
        {"MON/Mon", "'MAR/Mar'"},
        {"D DY Day", "'6 SEX Sexta-Feira  '"},
        {"DDD Q", "'075 1'"},
        {"HH:MI AM", "'02:05 PM'"},
        {"FMDD \"de\" Month \"de\" YYYY", "'15 de Março de 2024'"},
        {"SSSSS", "'50709'"},
    };
    for (const auto& [mask, expected] : cases) {
        SCOPED_TRACE(mask);
        const std::string expr = "TO_CHAR(" + d + ", '" + mask + "')";
        EXPECT_EQ(eval(expr.c_str()), expected);
    }
    // Naming the language does not switch off the padding, so RTRIM is still needed to get the
    // bare name.
    EXPECT_EQ(eval(("RTRIM(TO_CHAR(" + d + ", 'Month', 'NLS_DATE_LANGUAGE=PORTUGUESE'))").c_str()), "'Março'");
    EXPECT_EQ(eval("TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'FMMonth')"), "'Fevereiro'");
    // Repeated dates and masks in one row (formatted texts are reused per date and mask).
    EXPECT_EQ(eval("KORVA_CONCAT(TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'YYYYMMDD'), "
                   "TO_CHAR(TO_DATE('02/02/2024', 'DD/MM/YYYY'), 'YYYYMMDD'), "
                   "TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'DDMMYYYY'), "
                   "TO_CHAR(TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'YYYYMMDD'))"),
              "'20240201202402020102202420240201'");
}

// Numbers and dates formatted again and again in one statement (texts reused per value and mask)
// read as the first time; a whole number and a real sharing their bits, or one value under a date
// and a number mask, are different pairs. DECODE's comparisons of stored values as they are.
TEST_F(OracleFunctionsTest, RepeatedFormatsAndChoicesReadAsTheFirstTime)
{
    // The three parts repeat every 3, 2 and 2 rows, so a value comes back after others have been
    // formatted in between. For I = 1 they are 1.25, 1 and 2460386, which is noon on 16/03, giving
    // '1,25| 1|16/03'. Among the DECODE cases, 9007199254740993 is 2 to the 53rd plus 1, which a
    // double cannot hold: converted, it would equal 9007199254740992.0, so the comparison has to
    // be exact.
    expectAll({
        {"(WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 9) "
         "SELECT GROUP_CONCAT(KORVA_CONCAT(TO_CHAR(I % 3 + 0.25, 'FM990D00'), '|', TO_CHAR(I % 2, '0'), '|', "
         "TO_CHAR(2460385 + I % 2, 'DD/MM')), ' ') FROM N)",
         "'1,25| 1|16/03 2,25| 0|15/03 0,25| 1|16/03 1,25| 0|15/03 2,25| 1|16/03 0,25| 0|15/03 1,25| 1|16/03 "
         "2,25| 0|15/03 0,25| 1|16/03'"},
        // 4617315517961601024 is stored with the bits of 5.0.
        {"KORVA_CONCAT(TO_CHAR(5.0, 'FM9999999999999999999'), ' ', TO_CHAR(4617315517961601024, 'FM9999999999999999999'))",
         "'5 4617315517961601024'"},
        {"KORVA_CONCAT(TO_CHAR(2460385, 'DD/MM/YYYY'), ' ', TO_CHAR(2460385, 'FM9999999'), ' ', TO_CHAR(2460385.0, 'D'))",
         "'15/03/2024 2460385 6'"},
        {"DECODE(2, 2.0, 'eq', 'ne')", "'eq'"},
        {"DECODE(2.5, 2.5, 'eq', 'ne')", "'eq'"},
        {"DECODE(0.1 + 0.2, 0.3, 'eq', 'ne')", "'ne'"},
        {"DECODE(9007199254740993, 9007199254740992.0, 'eq', 'ne')", "'ne'"},
        {"DECODE(9007199254740993, 9007199254740993, 'eq', 'ne')", "'eq'"},
        {"DECODE(-9223372036854775808, 1, 'eq', 'ne')", "'ne'"},
        {"DECODE('ação', 'ação', 'eq', 'ne')", "'eq'"},
        {"DECODE('ação', 'acao', 'eq', 'ne')", "'ne'"},
        {"DECODE('M', 'T', 'x', 'M', 'y', 'z')", "'y'"},
        {"DECODE('', 'a', 'eq', '', 'empty', 'ne')", "'empty'"},
        {"DECODE(CAST(X'C3A7' AS TEXT), 'ç', 'eq', 'ne')", "'eq'"},
        {"DECODE(CAST(X'FF' AS TEXT), CAST(X'FE' AS TEXT), 'eq', 'ne')", "'eq'"},
        {"DECODE('5', 5, 'eq', 'ne')", "'eq'"},
    });
}

// Separators, missing leading zeros, letter case and the cedilla of março may differ from the
// mask, and the text may end before the mask does. A missing month or year comes from the server
// clock, so '10' read as DD is 10/03/2024; a missing time is midnight. RR chooses the nearer
// century, 1995 for 95, while YY stays in the current one and gives 2095.
TEST_F(OracleFunctionsTest, ToDateReadsLenientlyAndRoundTrips)
{
    // Reads the text with the mask under test and writes it with a full one, so a wrong century or
    // hour shows even where that mask does not name it.
    const auto show = [&](const char* text, const char* mask) {
        const std::string expr =
            std::string("TO_CHAR(TO_DATE('") + text + "', '" + mask + "'), 'DD/MM/YYYY HH24:MI:SS')";
        return eval(expr.c_str());
    };
    const struct
    {
        const char* text;
        const char* mask;
        const char* expected;
    } cases[] = {
        {"15/03/2024", "DD/MM/YYYY", "'15/03/2024 00:00:00'"},
        {"15-03-2024", "DD/MM/YYYY", "'15/03/2024 00:00:00'"},
        {"1/2/2024", "DD/MM/YYYY", "'01/02/2024 00:00:00'"},
        {"20240315", "YYYYMMDD", "'15/03/2024 00:00:00'"},
        {"150324", "DDMMRR", "'15/03/2024 00:00:00'"},
        {"15/03/95", "DD/MM/RR", "'15/03/1995 00:00:00'"},
        {"15/03/95", "DD/MM/YY", "'15/03/2095 00:00:00'"},
        {"15/03/24", "DD/MM/RRRR", "'15/03/2024 00:00:00'"},
        {"10", "DD", "'10/03/2024 00:00:00'"},
        {"15 MAR 2024", "DD MON YYYY", "'15/03/2024 00:00:00'"},
        {"15 de março de 2024", "DD \"de\" MONTH \"de\" YYYY", "'15/03/2024 00:00:00'"},
        {"15 MARCO 2024", "DD MONTH YYYY", "'15/03/2024 00:00:00'"},
        {"15 de Março", "DD\" de \"MONTH", "'15/03/2024 00:00:00'"},
        {"15/03/2024 02:05:09 PM", "DD/MM/YYYY HH:MI:SS AM", "'15/03/2024 14:05:09'"},
        {"15/03/2024 12:00 AM", "DD/MM/YYYY HH12:MI AM", "'15/03/2024 00:00:00'"},
        {"15/03/2024 23:59", "DD/MM/YYYY HH24:MI:SS", "'15/03/2024 23:59:00'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(c.text, c.mask), c.expected);
    }
    // A date stored by the dataset layer (a REAL Julian day) passes through TO_DATE unchanged.
    EXPECT_EQ(eval("TO_DATE(2460384.5) = 2460384.5"), "1");
    // Pins the stored form: a date is a REAL Julian day, and midnight on 01/01/1970 is 2440587.5.
    EXPECT_EQ(eval("TO_DATE('01/01/1970', 'DD/MM/YYYY')"), "2440587.5");
}

// From the last day of a month ADD_MONTHS lands on the last day of the target month, so 29/02/2024
// plus 1 is 31/03. Otherwise it keeps the day, and it cuts a fraction of a month, 1.9 to 1.
// MONTHS_BETWEEN is whole for equal days, whatever the time, and for two month ends; otherwise the
// days count as parts of 31, so 16/02 against 01/02 is 15 / 31 = 0.4838709677419355.
TEST_F(OracleFunctionsTest, DateArithmeticFollowsOracleMonthRules)
{
    // A date given without a time leaves HH24:MI unread and means midnight.
    const auto on = [](const char* date) {
        return std::string("TO_DATE('") + date + "', 'DD/MM/YYYY HH24:MI')";
    };
    // Turns a date result into calendar text. Expressions that give a plain number, such as
    // MONTHS_BETWEEN or one date minus another, are used without it.
    const auto shown = [](const std::string& expr) {
        return "TO_CHAR(" + expr + ", 'DD/MM/YYYY HH24:MI')";
    };
    // The left side owns its text, because the expressions are joined at run time and a pointer
    // into such a temporary would dangle. ROUND to the day turns at noon, so 14:05 goes to 16/03
    // and 11:59 stays on 15/03; to the month it goes up from the 16th. TRUNC with 'D' goes back to
    // Sunday, 10/03.
    const std::pair<std::string, const char*> cases[] = {
        {shown("ADD_MONTHS(" + on("31/01/2024") + ", 1)"), "'29/02/2024 00:00'"},
        {shown("ADD_MONTHS(" + on("31/01/2023") + ", 1)"), "'28/02/2023 00:00'"},
        {shown("ADD_MONTHS(" + on("29/02/2024") + ", 1)"), "'31/03/2024 00:00'"},
        {shown("ADD_MONTHS(" + on("30/04/2024 10:30") + ", -2)"), "'29/02/2024 10:30'"},
        {shown("ADD_MONTHS(" + on("15/01/2024") + ", -2)"), "'15/11/2023 00:00'"},
        {shown("ADD_MONTHS(" + on("15/01/2024") + ", 1.9)"), "'15/02/2024 00:00'"},
        // A text is read with the session's date format.
        {shown("ADD_MONTHS('31/01/2024', 1)"), "'29/02/2024 00:00'"},
        {shown("LAST_DAY(" + on("15/02/2024 08:00") + ")"), "'29/02/2024 08:00'"},
        {"MONTHS_BETWEEN(" + on("31/03/2024") + ", " + on("29/02/2024") + ")", "1"},
        {"MONTHS_BETWEEN(" + on("15/03/2024") + ", " + on("15/01/2024 18:00") + ")", "2"},
        {"MONTHS_BETWEEN(" + on("16/02/2024") + ", " + on("01/02/2024") + ")", "0.4838709677419355"},
        {"MONTHS_BETWEEN(" + on("01/02/2024") + ", " + on("16/02/2024") + ")", "-0.4838709677419355"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ")"), "'15/03/2024 00:00'"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ", 'MM')"), "'01/03/2024 00:00'"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ", 'YYYY')"), "'01/01/2024 00:00'"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ", 'year')"), "'01/01/2024 00:00'"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ", 'D')"), "'10/03/2024 00:00'"},
        {shown("TRUNC(" + on("15/03/2024 14:05") + ", 'HH24')"), "'15/03/2024 14:00'"},
        {shown("ROUND(" + on("15/03/2024 14:05") + ")"), "'16/03/2024 00:00'"},
        {shown("ROUND(" + on("15/03/2024 11:59") + ", 'DD')"), "'15/03/2024 00:00'"},
        {shown("ROUND(" + on("16/03/2024") + ", 'MM')"), "'01/04/2024 00:00'"},
        {shown(on("15/03/2024 18:00") + " + 1"), "'16/03/2024 18:00'"},
        {on("16/03/2024") + " - " + on("15/03/2024 12:00"), "0.5"},
        // Midnight did not exist in Sao Paulo that day (daylight saving began); dates are naive.
        {shown("TRUNC(" + on("04/11/2018 10:00") + ")"), "'04/11/2018 00:00'"},
        {shown(on("03/11/2018 12:00") + " + 0.5"), "'04/11/2018 00:00'"},
    };
    for (const auto& [expr, expected] : cases) {
        SCOPED_TRACE(expr);
        EXPECT_EQ(eval(expr.c_str()), expected);
    }
}

// As on Oracle, SYSDATE is read once per statement: every row of one statement sees the same moment
// (and a list of many rows no longer asks the system clock once per row), a later statement a new one.
TEST_F(OracleFunctionsTest, SysdateHoldsOneMomentPerStatement)
{
    // A clock that moves on by one second at each reading, so a reading too many shows both in the
    // count and in the time returned.
    struct Tique : Clock
    {
        // The readings so far, which is also the offset in seconds of the next one. Mutable
        // because now() is const.
        mutable int lidas = 0;
        // The increment comes after use: the first reading is 14:05:09, the second 14:05:10, the
        // third 14:05:11.
        QDateTime now() const override { return kNow.addSecs(lidas++); }
    } tique;
    setServerClockForTesting(&tique);
    // Fifty rows, so a clock read for each row would show as many moments instead of one.
    const char* linhas = "(WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50) SELECT I FROM N)";
    EXPECT_EQ(eval((std::string("COUNT(DISTINCT SYSDATE()) FROM ") + linhas).c_str()), "1");
    // The row number makes the 50 texts differ even with equal seconds. This count shows that
    // every row was evaluated; the number of readings below shows that they shared one moment.
    EXPECT_EQ(eval((std::string("COUNT(DISTINCT TO_CHAR(SYSDATE(), 'SS') || I) FROM ") + linhas).c_str()), "50");
    EXPECT_EQ(tique.lidas, 2);
    // The third statement takes the third reading, 14:05:09 plus 2 seconds.
    EXPECT_EQ(eval("TO_CHAR(SYSDATE(), 'HH24:MI:SS')"), "'14:05:11'");
    // Put back before tique goes out of scope, as the server would otherwise point at a dead local
    // until TearDown.
    setServerClockForTesting(&clock);
}

TEST_F(OracleFunctionsTest, SysdateAndSessionComeFromTheServer)
{
    expectAll({
        {"TO_CHAR(SYSDATE(), 'DD/MM/YYYY HH24:MI:SS')", "'15/03/2024 14:05:09'"},
        {"TO_CHAR(TRUNC(SYSDATE()), 'DD/MM/YYYY HH24:MI:SS')", "'15/03/2024 00:00:00'"},
        // A date concatenated straight from a built-in reads as the session's short date.
        {"KORVA_CONCAT(TRUNC(SYSDATE()), ' - R$ ', TO_CHAR(1.5, 'FM9990D000'))", "'15/03/2024 - R$ 1,500'"},
        {"USER()", "'KORVA'"},
    });
    // The 900 ms have to be cut: rounded to the second, this moment would read 01/01/2025
    // 00:00:00.
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 900)));
    EXPECT_EQ(eval("TO_CHAR(SYSDATE(), 'DD/MM/YYYY HH24:MI:SS')"), "'31/12/2024 23:59:59'");
    // Writes to the session object behind the handle, which USER() and UID() read when they are
    // called, so no new connection is needed.
    sessionOf(handle)->user = QStringLiteral("MARIA");
    sessionOf(handle)->uid = 42;
    EXPECT_EQ(eval("KORVA_CONCAT(USER(), UID())"), "'MARIA42'");
}

TEST_F(OracleFunctionsTest, BadInputRaisesOracleErrors)
{
    // DECODE('x', 1, 'one') fails because the numeric search value makes 'x' be read as a number.
    // TO_DATE tells two day errors apart: 32 is no day of any month and gives ORA-01847, while 31
    // is possible but missing from February and gives ORA-01839.
    const std::pair<const char*, const char*> cases[] = {
        {"TO_NUMBER('abc')", "ORA-01722"},
        {"TO_NUMBER('1.234,5', '999D9')", "ORA-01722"},
        {"TO_NUMBER('12345', '999')", "ORA-01722"},
        {"MOD('a', 1)", "ORA-01722"},
        {"DECODE('x', 1, 'one')", "ORA-01722"},
        {"TO_CHAR(1, '99X')", "ORA-01481"},
        {"TO_CHAR(SYSDATE(), 'DD/XX')", "ORA-01821"},
        {"TRUNC(SYSDATE(), 'XX')", "ORA-01821"},
        {"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847"},
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
        {"TO_DATE('15/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
        {"TO_DATE('15 XYZ 2024', 'DD MON YYYY')", "ORA-01843"},
        {"TO_DATE('15/03/2024 25:00', 'DD/MM/YYYY HH24:MI')", "ORA-01850"},
        {"TO_DATE('15/03/2024 10:60', 'DD/MM/YYYY HH24:MI')", "ORA-01851"},
        {"TO_DATE('15/03/2024x', 'DD/MM/YYYY')", "ORA-01830"},
        {"TO_DATE('ab/03/2024', 'DD/MM/YYYY')", "ORA-01858"},
        {"TO_DATE('15/03/2024', 'DD \"de\" MM')", "ORA-01861"},
        {"TO_DATE('15/03/0000', 'DD/MM/YYYY')", "ORA-01841"},
        {"INSTR('abc', 'a', 1, 0)", "ORA-01428"},
        {"SQRT(-1)", "ORA-01428"},
    };
    for (const auto& [expr, code] : cases) {
        SCOPED_TRACE(expr);
        // With start position 0, rfind can match only at the beginning, so this asks whether the
        // text starts with the code and a colon; the wording after that is left open. The second
        // eval runs only to explain a failure.
        EXPECT_EQ(eval(expr).rfind(std::string("error: ") + code + ": ", 0), 0u) << eval(expr);
    }
}
