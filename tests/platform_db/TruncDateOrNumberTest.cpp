// TRUNC and ROUND of a date or of a number: told by the argument's type when the statement is
// translated, never by its value (an amount of 2.5 million is also a plausible Julian day).
#include "tests/support/DbTest.h"

#include "dbserver/ServerClock.h"
#include "platform/core/Clock.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Friday 15/03/2024 14:05 on the server.
const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 5));

// One SQL expression and the text it must yield. `params` may be left out of a row, because its
// initializer leaves it empty, so only the rows with `:VALOR` or `:DATA` give it.
struct Case
{
    const char* expr;
    const char* expected; // a date as DD/MM/YYYY HH24:MI, else the number
    QVariantMap params{};
};

} // namespace

// One payment and one transfer item that points to it. The payment is dated 15/03 at 14:05 and was
// created on 10/03 at 20:00. The later hour on the earlier day makes the order of subtracting and
// truncating visible in the results.
class TruncDateOrNumberTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The server is given the address of the fixture's own clock, so SYSDATE is `kNow` in
        // every test here.
        setServerClockForTesting(&clock);
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, DATA_CRIACAO)"
             " VALUES (1, :PAGO, :CRIADO)"_s,
             {{u"PAGO"_s, kNow}, {u"CRIADO"_s, QDateTime(QDate(2024, 3, 10), QTime(20, 0))}});
        exec(u"INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
             " SEQUENCIAL_CONTA_DESTINO, VALOR) VALUES (1, 1, 1, 2500000.75)"_s);
    }
    void TearDown() override
    {
        // Takes the pointer back while `clock` still exists; left in place it would dangle once
        // the fixture is destroyed.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // Runs every expression over the single joined row. With `dates` the result passes through
    // TO_CHAR, so the comparison covers day and hour as text; without it the number's own text is
    // compared.
    void expectAll(std::initializer_list<Case> cases, bool dates)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expr);
            const QString expr = dates ? u"TO_CHAR(%1, 'DD/MM/YYYY HH24:MI')"_s.arg(QLatin1String(c.expr))
                                       : QString::fromLatin1(c.expr);
            // The join gives one row, as `scalar` needs, and supplies the aliases PG and T that
            // the expressions use. Unqualified names such as `VALOR` must be found among both
            // tables.
            const QString sql = u"SELECT %1 FROM KORVA_FIN.PAGAMENTO_ELETRONICO PG, KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T"
                                " WHERE T.SEQUENCIAL_PAGAMENTO = PG.SEQUENCIAL_PAGAMENTO"_s.arg(expr);
            EXPECT_EQ(scalar(sql, c.params).toString(), QLatin1String(c.expected));
        }
    }

    FixedClock clock{kNow};
};

TEST_F(TruncDateOrNumberTest, AnAmountInTheRangeOfJulianDaysStaysANumber)
{
    // The two dates are 4 days, 18 hours and 5 minutes apart: truncating that difference gives 4,
    // while subtracting the truncated dates, 15/03 and 10/03, gives 5.
    expectAll({
        {"TRUNC(2500000.75)", "2500000"},
        {"TRUNC(2500000.757, 2)", "2500000.75"},
        {"ROUND(2500000.75)", "2500001"},
        {"ROUND(2500000.757, 2)", "2500000.76"},
        {"TRUNC(T.VALOR)", "2500000"},
        {"ROUND(VALOR)", "2500001"},
        {"TRUNC(NVL(T.VALOR, 0) * 1)", "2500000"},
        {"TRUNC(:VALOR)", "2500000", {{u"VALOR"_s, 2500000.75}}},
        {"ROUND(:VALOR, 1)", "2500000.8", {{u"VALOR"_s, 2500000.75}}},
        // Days between two dates are a number.
        {"TRUNC(PG.DATA_PAGAMENTO - PG.DATA_CRIACAO)", "4"},
        {"TRUNC(PG.DATA_PAGAMENTO) - TRUNC(PG.DATA_CRIACAO)", "5"},
    }, false);
}

// Every form of date the system's statements truncate or round.
TEST_F(TruncDateOrNumberTest, DatesAreTruncatedAndRoundedAsDates)
{
    // 14:05 is past noon, so ROUND goes up to 16/03, while the 10th is in the first half of its
    // month and rounds to 01/03. 10/03/2024 is a Sunday, day '1', so DECODE adds one day and gives
    // 11/03.
    expectAll({
        {"TRUNC(SYSDATE)", "15/03/2024 00:00"},
        {"TRUNC(SYSDATE) - 1", "14/03/2024 00:00"},
        {"TRUNC(SYSDATE - 30)", "14/02/2024 00:00"},
        {"TRUNC(PG.DATA_PAGAMENTO)", "15/03/2024 00:00"},
        {"trunc(data_pagamento)", "15/03/2024 00:00"},
        {"TRUNC(PG.DATA_PAGAMENTO + 1)", "16/03/2024 00:00"},
        {"TRUNC(1 + PG.DATA_PAGAMENTO)", "16/03/2024 00:00"},
        {"TRUNC(PG.DATA_CRIACAO) + DECODE(TO_CHAR(PG.DATA_CRIACAO, 'D'), '7', 2, '1', 1, 0)", "11/03/2024 00:00"},
        {"TRUNC(TO_DATE('15/03/2024 14:05', 'DD/MM/YYYY HH24:MI'))", "15/03/2024 00:00"},
        {"TRUNC(:DATA)", "15/03/2024 00:00", {{u"DATA"_s, kNow}}},
        {"TRUNC(:DATA + 1)", "16/03/2024 00:00", {{u"DATA"_s, kNow}}},
        {"ROUND(:DATA)", "16/03/2024 00:00", {{u"DATA"_s, kNow}}},
        {"TRUNC(NVL(PG.DATA_CRIACAO, SYSDATE))", "10/03/2024 00:00"},
        {"TRUNC(NVL(NULL, SYSDATE))", "15/03/2024 00:00"},
        {"TRUNC(PG.DATA_PAGAMENTO, 'MM')", "01/03/2024 00:00"},
        {"ROUND(PG.DATA_PAGAMENTO)", "16/03/2024 00:00"},
        {"ROUND(PG.DATA_CRIACAO, 'MM')", "01/03/2024 00:00"},
        {"TRUNC((SELECT MAX(DATA_PAGAMENTO) FROM KORVA_FIN.PAGAMENTO_ELETRONICO))", "15/03/2024 00:00"},
        {"TRUNC(CASE WHEN T.VALOR > 0 THEN PG.DATA_CRIACAO END)", "10/03/2024 00:00"},
    }, true);
}

// Here the type is not that of a base table's column named directly: it has to be followed through
// the view's select list, or taken from the variable's declaration.
TEST_F(TruncDateOrNumberTest, AColumnOfAnInlineViewAndALocalDateVariableAreDates)
{
    EXPECT_EQ(scalar(u"SELECT TO_CHAR(TRUNC(V.DATA_PAGAMENTO), 'DD/MM/YYYY HH24:MI')"
                     " FROM (SELECT DATA_PAGAMENTO FROM KORVA_FIN.PAGAMENTO_ELETRONICO) V"_s)
                  .toString(),
              u"15/03/2024 00:00"_s);
    // The bound day has no time of its own, so it equals the column only once 14:05 has been cut
    // off.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE TRUNC(DATA_PAGAMENTO) = :DIA"_s,
                     {{u"DIA"_s, QDate(2024, 3, 15)}})
                  .toInt(),
              1);

    ParamList params;
    params.CreateParam(u"R"_s, FieldType::String, ParamDirection::Output);
    // Both variables are truncated in one block, so the type must be found for each: D loses its
    // time, and N becomes 2500000 without turning into a date.
    db.Execute(u"DECLARE D DATE := SYSDATE; N NUMBER := 2500000.75;"
               " BEGIN :R := TO_CHAR(TRUNC(D), 'DD/MM/YYYY HH24:MI') || ' ' || TRUNC(N); END;"_s,
               params);
    EXPECT_EQ(params.ParamByName(u"R"_s).Value.toString(), u"15/03/2024 00:00 2500000"_s);
}
