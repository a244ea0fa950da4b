/*
 * Checks the collection routines against fixed values: due-date factors, check digits, fixed-width
 * fields, digit masks and exact money amounts. Each test calls free functions or Currency directly
 * and keeps no state, so they can run in any order. Most walk a table of inputs and expected texts
 * and add a trace that names the failing row. Several rows pin down odd results that a
 * simplification would easily change, such as a two-character remainder or a blank in place of an
 * accented capital.
 */
#include "boleto/Currency.h"
#include "boleto/kqCobranca.h"
#include "framework/text/ConversionError.h"

#include <gtest/gtest.h>

namespace {

QDateTime dia(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The factor is the number of days since 7 October 1997, as text without padding. After 9999 it
// goes back to 1000, not 0, so a cycle lasts 9000 days and the same factor can stand for dates in
// different cycles.
TEST(FatorDeVencimento, CountsDaysFrom1997AndRestartsAt1000)
{
    struct Case
    {
        QDateTime data;
        const char* fator;
    } const cases[] = {
        {dia(1997, 10, 7), "0"},
        {dia(2000, 7, 3), "1000"},
        {dia(2024, 8, 1), "9795"},
        {dia(2025, 2, 21), "9999"},
        {dia(2025, 2, 22), "1000"},
        {dia(2025, 2, 23), "1001"},
        // 9000 days after the restart the factor restarts again.
        {QDateTime(QDate(2025, 2, 22).addDays(9000), QTime(0, 0)), "1000"},
        // A time of day does not move the factor.
        {QDateTime(QDate(2024, 8, 1), QTime(23, 59)), "9795"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FatorDeVencimento(c.data), QLatin1String(c.fator));
    }
}

TEST(CheckDigits, ComputeTheCollectionDigits)
{
    // From the right the weights alternate 2 and 1, and a two-digit product counts as the sum of
    // its digits: 6+3+1+1+3+2 = 16, and 4 more reach 20.
    EXPECT_EQ(DigitoMod10Cobranca(u"261533"), u"4");
    EXPECT_EQ(DigitoMod10Cobranca(u"0123456789"), u"7");
    EXPECT_EQ(DigitoMod10Cobranca(u""), u"0");
    // Weights 2 to 7 from the right give 6+9+20+5+36+14 = 90; 90 mod 11 is 2, and 11 - 2 = 9.
    EXPECT_EQ(DigitoMod11Cobranca(u"261533", 9, false), u"9");
    EXPECT_EQ(DigitoMod11Cobranca(u"00000000000", 9, false), u"0");
    EXPECT_EQ(DigitoMod11Pesos2a9(u"261533"), u"9");
    // A remainder of 0 gives 1 here, where DigitoMod11Cobranca gives 0 for zeros; the two are not
    // interchangeable.
    EXPECT_EQ(DigitoMod11ZeroUm(u"00000000", 9, false), u"1");
    // Remainder 1 gives 0 in both forms.
    EXPECT_EQ(DigitoMod11Cobranca(u"0900000000002", 7, true), u"1");
    // With a maximum weight of 7 the sum is 2*2 + 9*7 = 67, which leaves 1 after 66.
    EXPECT_EQ(DigitoMod11ZeroUm(u"0900000000002", 7, false), u"0");
    EXPECT_EQ(DigitoPesos1973(u"123401123456781234567"), u"4");
}

TEST(CheckDigits, RemainderModeMayReturnTen)
{
    // 5 * 2 = 10, and 10 mod 11 is 10.
    EXPECT_EQ(DigitoMod11Cobranca(u"5", 9, true), u"10");
    // With true as last argument the raw remainder is returned, so the result can be two
    // characters long and the caller has to handle 10 itself.
    EXPECT_EQ(DigitoMod11ZeroUm(u"5", 9, true), u"10");
}

TEST(CheckDigits, WeightsRestartAfterTheMaximum)
{
    // 1 at the 7th position from the right: weight 8 with a maximum of 9, 2 with a maximum of 7.
    EXPECT_EQ(DigitoMod11Cobranca(u"1000000", 9, true), u"8");
    EXPECT_EQ(DigitoMod11Cobranca(u"1000000", 7, true), u"2");
    EXPECT_EQ(DigitoMod11Cobranca(u"1000000000", 10, true), u"2"); // after weight 10 comes 2 again
}

TEST(CheckDigits, RejectANonDigitWithTheConversionError)
{
    EXPECT_THROW(DigitoMod10Cobranca(u"12a4"), ConversionError);
    EXPECT_THROW(DigitoMod11Cobranca(u"12 4"), ConversionError);
    EXPECT_THROW(DigitoPesos1973(u"1-"), ConversionError);
    try {
        DigitoMod11ZeroUm(u"1x");
        FAIL();
    } catch (const ConversionError& e) {
        // The message quotes only the offending character, not the whole input "1x".
        EXPECT_EQ(e.message(), QStringLiteral("'x' não é um valor inteiro válido"));
    }
}

TEST(FormataCampoFixo, FitsFoldsAndPads)
{
    struct Case
    {
        const char16_t* texto;
        int largura;
        // True aligns the value left, padding and cutting at its right end; false does the
        // opposite. So 123456 in three places gives 123 or 456.
        bool esquerda;
        QChar fill;
        const char16_t* esperado;
    } const cases[] = {
        {u"ação", 6, false, u'0', u"00ACAO"},
        {u"12", 5, true, u'0', u"12000"},
        {u"123456", 3, false, u'0', u"456"},
        {u"123456", 3, true, u'0', u"123"},
        {u"12", 4, false, u'-', u"  12"},      // a sign as fill pads with blanks
        {u"ab", 4, true, u'x', u"ABXX"},       // the fill is upper-cased too
        {u"  7 ", 3, false, u'0', u"007"},     // trimmed before fitting
        {u"é?ß", 5, true, u' ', u"E SS "},     // ? is not kept; ß upper-cases to SS
        {u"Ñandú", 5, false, u'0', u"NANDU"},
        {u"a.b/c-d", 7, true, u' ', u"A.B/C-D"},
        {u"Å", 2, false, u'0', u"0 "},         // an accented capital outside the list becomes a blank
        {u"1", 0, false, u'0', u""},
        {u"", 3, false, u'0', u"000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        EXPECT_EQ(FormataCampoFixo(QStringView(c.texto), c.largura, c.esquerda, c.fill), QStringView(c.esperado));
    }
}

// More than zeros is dropped: blanks and letters go too, up to the first digit from 1 to 9 or a
// minus sign. Zeros after that point stay, as in 701, and an all-zero text ends up empty.
TEST(SemZerosAEsquerda, DropsEverythingBeforeTheFirstSignificantCharacter)
{
    EXPECT_EQ(SemZerosAEsquerda(u"000123"), u"123");
    EXPECT_EQ(SemZerosAEsquerda(u"00-5"), u"-5");
    EXPECT_EQ(SemZerosAEsquerda(u"000"), u"");
    EXPECT_EQ(SemZerosAEsquerda(u" ab0701"), u"701");
}

TEST(AplicaMascara, InsertsTheLiteralsOfTheLayoutMasks)
{
    struct Case
    {
        // A leading "!" fills from the right, a backslash marks a literal, and 0 in the second
        // field means the value comes without the literals. Places left unfilled become blanks
        // while the literals still print: 11 digits in a mask of 14 start with three blanks and a
        // dot.
        const char16_t* mascara;
        const char16_t* texto;
        const char16_t* esperado;
    } const cases[] = {
        {u"!000\\.000\\.000\\-00;0; ", u"12345678901", u"123.456.789-01"},
        {u"!00\\.000\\.000\\/0000\\-00;0; ", u"12345678000195", u"12.345.678/0001-95"},
        {u"00000-000;0; ", u"12345678", u"12345-678"},
        {u"!###\\.###\\.###\\.###\\-##;0; ", u"12345678901", u"   .123.456.789-01"},
        {u"#####\\-##;0; ", u"1234567", u"12345-67"},
        // Short values: from the right with "!", from the left without.
        {u"!000\\.000\\.000\\-00;0; ", u"123", u"   .   .  1-23"},
        {u"00000-000;0; ", u"123", u"123  -   "},
        // A mask that keeps its literals expects them in the value already.
        {u"00000-000;1; ", u"12345-678", u"12345-678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.mascara).toStdString());
        EXPECT_EQ(AplicaMascara(QStringView(c.mascara), QStringView(c.texto)), QStringView(c.esperado));
    }
}

// Amounts are whole ten-thousandths, so 123.45 is 1234500 units. Parsing yields no value for a
// fifth decimal, a decimal comma, a text without digits or a number out of range, so the result
// needs checking before use.
TEST(Currency, KeepsFourExactDecimals)
{
    EXPECT_EQ(Currency::parse(u"123.45")->units(), 1234500);
    EXPECT_EQ(Currency::parse(u"-0.0001")->units(), -1);
    EXPECT_EQ(Currency::parse(u"12")->cents(), 1200);
    EXPECT_FALSE(Currency::parse(u"1.23456"));
    EXPECT_FALSE(Currency::parse(u"1,5"));
    EXPECT_FALSE(Currency::parse(u""));
    EXPECT_FALSE(Currency::parse(u"."));
    EXPECT_FALSE(Currency::parse(u"99999999999999999999"));
    // The double sum is slightly above 0.3; rounding to four decimals removes the excess.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Currency::fromUnits(1234550).cents(), 12346); // half a cent rounds away from zero
    EXPECT_EQ(Currency::fromUnits(-1234550).cents(), -12346);
    EXPECT_EQ(Currency::fromCents(-5).toString(), u"-0.0500");
    EXPECT_EQ(Currency::parse(u"0.1")->toString(), u"0.1000");
}

} // namespace
