/*
 * Checks amounts written out in Portuguese words. TExtenso is used in two ways: GetExtenso returns
 * the words for the number passed in, while SetValue and SetMoeda keep a value and a currency in
 * the object and refresh what Text returns. Without an ExtensoMoeda argument the currency is the
 * real.
 */
#include "framework/text/TExtenso.h"

#include <gtest/gtest.h>

namespace {

struct ExtensoCase
{
    double valor;
    const char16_t* expected;
};

// In these rows a group with both hundreds and a remainder follows a comma, as 234 in 1234, and
// other groups follow "e", as 500 in 2500. "de" comes only when nothing follows the million or
// billion: 1000000 has it, 1000100 does not.
const ExtensoCase kReais[] = {
    {0.01, u"um centavo"},
    {0.50, u"cinquenta centavos"},
    {1.00, u"um real"},
    {1.01, u"um real e um centavo"},
    {2.00, u"dois reais"},
    {0.00, u"zero reais"},
    {14.00, u"quatorze reais"},
    {21.00, u"vinte e um reais"},
    {100.00, u"cem reais"},
    {101.00, u"cento e um reais"},
    {110.00, u"cento e dez reais"},
    {999.99, u"novecentos e noventa e nove reais e noventa e nove centavos"},
    {1000.00, u"mil reais"},
    {1001.00, u"mil e um reais"},
    {1100.00, u"mil e cem reais"},
    {1234.00, u"mil, duzentos e trinta e quatro reais"},
    {2500.00, u"dois mil e quinhentos reais"},
    {100000.00, u"cem mil reais"},
    {1000000.00, u"um milhão de reais"},
    {2000000.00, u"dois milhões de reais"},
    {1000100.00, u"um milhão e cem reais"},
    {1200000.00, u"um milhão e duzentos mil reais"},
    {1000000000.00, u"um bilhão de reais"},
    {1234567.89, u"um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    {-1.00, u"menos um real"},
};

TEST(TExtenso, WritesAmountsInReaisAndCentavos)
{
    const TExtenso extenso;
    for (const ExtensoCase& c : kReais) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(extenso.GetExtenso(c.valor), QString::fromUtf16(c.expected));
    }
}

// With blank currency words the plain number keeps the blank before its (empty) word, so
// "quinze " + "dia(s) do mês de " reads naturally.
TEST(TExtenso, BlankCurrencyWordsWritePlainNumbers)
{
    const TExtenso extenso(ExtensoMoeda::Nenhuma());
    EXPECT_EQ(extenso.GetExtenso(15), QStringLiteral("quinze "));
    EXPECT_EQ(extenso.GetExtenso(2024), QStringLiteral("dois mil e vinte e quatro "));
    // A round million loses its "de" when there is no currency word to link to.
    EXPECT_EQ(extenso.GetExtenso(1000000), QStringLiteral("um milhão "));
}

TEST(TExtenso, SettingValueOrCurrencyRewritesText)
{
    TExtenso extenso;
    extenso.SetValue(3.0);
    EXPECT_EQ(extenso.Text(), QStringLiteral("três reais"));
    extenso.SetMoeda(ExtensoMoeda::Nenhuma());
    EXPECT_EQ(extenso.Text(), QStringLiteral("três "));
    EXPECT_DOUBLE_EQ(extenso.Value(), 3.0);
}

} // namespace
