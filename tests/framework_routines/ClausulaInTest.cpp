// The IN-clause work table: which column each value type lands in, and the refused types.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/ClausulaIn.h"
#include "platform/core/Errors.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

using ClausulaIn = RotinasTest;

TEST_F(ClausulaIn, EachValueLandsInTheColumnOfItsType)
{
    // The order matches the SELECT below, so a value of the enum is also the index of its column
    // in the row.
    enum Coluna { NUMERO, DATA, CARACTER };
    struct Case
    {
        const char* name;
        QVariant valor;
        Coluna coluna;
        QVariant lido; // what the column reads back
    };
    const QDateTime instante(QDate(2024, 3, 15), QTime(14, 30));
    // The single float shows why text matters: 1.1f widened directly to double is about
    // 1.10000002, while going through its text gives 1.1. The text cases keep their leading zeros
    // and are not parsed as dates, since the type of the value alone picks the column.
    const Case kCases[] = {
        {.name = "int", .valor = 42, .coluna = NUMERO, .lido = 42},
        {.name = "small integer", .valor = QVariant::fromValue<short>(-7), .coluna = NUMERO, .lido = -7},
        {.name = "byte", .valor = QVariant::fromValue<uchar>(200), .coluna = NUMERO, .lido = 200},
        {.name = "double", .valor = 1234.56, .coluna = NUMERO, .lido = 1234.56},
        {.name = "single float as its text shows", .valor = QVariant::fromValue(1.1f), .coluna = NUMERO, .lido = 1.1},
        {.name = "date", .valor = QDate(2024, 3, 15), .coluna = DATA, .lido = QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {.name = "date and time", .valor = instante, .coluna = DATA, .lido = instante},
        {.name = "text", .valor = u"0042"_s, .coluna = CARACTER, .lido = u"0042"_s},
        {.name = "text that looks like a date", .valor = u"15/03/2024"_s, .coluna = CARACTER, .lido = u"15/03/2024"_s},
    };
    int chave = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a key of its own, so the query by CHAVE finds just the row this case
        // inserted.
        ++chave;
        InsereClausulaIn(chave, c.valor);
        const auto r = rows(u"SELECT NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = :c"_s, {{u"c"_s, chave}});
        ASSERT_EQ(r.size(), 1);
        for (int col = NUMERO; col <= CARACTER; ++col) {
            const QVariant v = r[0][col];
            // The other two columns must stay null, so that a value is never stored in two forms.
            if (col != c.coluna) {
                EXPECT_TRUE(v.isNull()) << "column " << col << " holds " << v.toString().toStdString();
            } else if (c.lido.typeId() == QMetaType::Double) {
                // Doubles are compared with a small tolerance for rounding. The rest are compared
                // as text, because the column may hand back another variant type than the one
                // inserted.
                EXPECT_DOUBLE_EQ(v.toDouble(), c.lido.toDouble());
            } else {
                EXPECT_EQ(v.toString(), c.lido.toString());
            }
        }
    }
}

TEST_F(ClausulaIn, UnsupportedTypesRaiseAndInsertNothing)
{
    struct Case
    {
        const char* name;
        QVariant valor;
    };
    // The type decides, not the value: 5 would fit the numeric column, yet it is refused as a
    // 64-bit, unsigned, unsigned short or 8-bit signed integer, although int, short and uchar are
    // accepted. A null is refused even when it carries the accepted type int.
    const Case kCases[] = {
        {.name = "Boolean", .valor = true},
        {.name = "invalid", .valor = QVariant()},
        {.name = "typed null", .valor = QVariant(QMetaType::fromType<int>())},
        {.name = "64-bit integer", .valor = QVariant::fromValue<qlonglong>(5)},
        {.name = "unsigned", .valor = QVariant::fromValue<uint>(5)},
        {.name = "unsigned short", .valor = QVariant::fromValue<ushort>(5)},
        {.name = "8-bit signed", .valor = QVariant::fromValue<signed char>(5)},
        {.name = "time alone", .valor = QTime(10, 0)},
        {.name = "byte array", .valor = QByteArray("abc")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            InsereClausulaIn(1, c.valor);
            // Reached only if the call returns normally. An exception of another type leaves the
            // loop and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), u"Tipo de dado inválido!"_s);
        }
    }
    // Checked once after the loop, as no case may leave a row behind.
    EXPECT_EQ(rowCount(u"KORVA.CLAUSULA_IN"_s), 0);
}

TEST_F(ClausulaIn, LimpaClausulaInClearsOneKeyForTheStatementsThatReadIt)
{
    for (int id : {1, 2, 3})
        exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (:id, :n)"_s,
             {{u"id"_s, id}, {u"n"_s, u"E%1"_s.arg(id)}});
    // Key 1 holds 1 and 3, key 2 holds 2, so the subquery for key 1 selects two of the three
    // entities.
    InsereClausulaIn(1, 1);
    InsereClausulaIn(1, 3);
    InsereClausulaIn(2, 2);

    const QString sql =
        u"SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"_s;
    EXPECT_EQ(scalar(sql).toInt(), 2);
    LimpaClausulaIn(1);
    // With its key cleared the IN list is empty and matches no entity, rather than lifting the
    // filter.
    EXPECT_EQ(scalar(sql).toInt(), 0);
    EXPECT_EQ(rowCount(u"KORVA.CLAUSULA_IN"_s), 1) << "key 2 stays";
}

} // namespace
