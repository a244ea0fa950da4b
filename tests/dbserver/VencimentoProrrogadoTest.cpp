// The extended due date: past weekends, the holidays of every company and the company's own, with
// company and date bound as values.
#include "tests/support/DbTest.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

class VencimentoProrrogado : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Fri 17/04/2026 is a holiday everywhere; Mon 20/04/2026 only for company 2; Tue 21/04/2026
        // everywhere.
        for (const auto& [id, dia, empresa] : {std::tuple{1, QDate(2026, 4, 17), QVariant()},
                                               {2, QDate(2026, 4, 20), QVariant(2)},
                                               {3, QDate(2026, 4, 21), QVariant()}})
            exec(u"INSERT INTO KORVA_FIN.FERIADO (ID_FERIADO, DATA, CODIGO_EMPRESA) VALUES (:I, :D, :E)"_s,
                 {{u"I"_s, id}, {u"D"_s, dia}, {u"E"_s, empresa}});
    }

    QString prorrogado(const QVariant& empresa, const QVariant& dia)
    {
        return scalar(u"SELECT TO_CHAR(KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DIA), 'DD/MM/YYYY') "
                      "FROM DUAL"_s,
                      {{u"EMPRESA"_s, empresa}, {u"DIA"_s, dia}})
            .toString();
    }
};

TEST_F(VencimentoProrrogado, MovesPastWeekendsAndTheCompanysHolidays)
{
    struct Caso
    {
        const char* nome;
        int empresa;
        QDate dia;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a business day stays", 1, QDate(2026, 4, 15), "15/04/2026"},
        {"Saturday to Monday", 1, QDate(2026, 4, 11), "13/04/2026"},
        {"Sunday to Monday", 1, QDate(2026, 4, 12), "13/04/2026"},
        {"holiday Friday and the weekend: Monday", 1, QDate(2026, 4, 17), "20/04/2026"},
        {"another company's holiday is a business day", 1, QDate(2026, 4, 20), "20/04/2026"},
        {"holiday Friday, weekend, own Monday and common Tuesday: Wednesday", 2, QDate(2026, 4, 17), "22/04/2026"},
        {"the common Tuesday alone", 3, QDate(2026, 4, 21), "22/04/2026"},
        {"a day before the holidays stays", 2, QDate(2026, 4, 16), "16/04/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(prorrogado(c.empresa, c.dia), QLatin1String(c.esperado));
    }
}

// The date travels as a date value: a time of day is dropped, no text is ever pasted into the
// statement, and a missing date gives none.
TEST_F(VencimentoProrrogado, TakesTheDateAsAValue)
{
    EXPECT_EQ(prorrogado(1, QDateTime(QDate(2026, 4, 11), QTime(15, 30))), u"13/04/2026"_s);
    EXPECT_EQ(prorrogado(1, u"2026-04-12"_s), u"13/04/2026"_s);
    EXPECT_TRUE(scalar(u"SELECT KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(1, :DIA) FROM DUAL"_s,
                       {{u"DIA"_s, QVariant(QMetaType::fromType<QDate>())}})
                    .isNull());
}

} // namespace
