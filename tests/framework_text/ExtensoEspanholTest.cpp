#include "framework/text/ExtensoEspanhol.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Caso
{
    double valor;
    const char* cifra;
    const char16_t* esperado;
};

// The Spanish rules that differ from the Portuguese ones: "uno" shortened before a noun (also inside
// "veintiún" and before "mil" and "millones"), "cien" alone but "ciento" before more, "mil" without
// "un", "de" only after a round million, "y" only between tens and units, and the guaraní without
// cents.
const Caso kCasos[] = {
    {0, "Gs", u"cero guaraníes"},
    {1, "Gs", u"un guaraní"},
    {2, "Gs", u"dos guaraníes"},
    {16, "Gs", u"dieciséis guaraníes"},
    {21, "Gs", u"veintiún guaraníes"},
    {22, "Gs", u"veintidós guaraníes"},
    {31, "Gs", u"treinta y un guaraníes"},
    {100, "Gs", u"cien guaraníes"},
    {101, "Gs", u"ciento un guaraníes"},
    {115, "Gs", u"ciento quince guaraníes"},
    {500, "Gs", u"quinientos guaraníes"},
    {999, "Gs", u"novecientos noventa y nueve guaraníes"},
    {1000, "Gs", u"mil guaraníes"},
    {1001, "Gs", u"mil un guaraníes"},
    {21000, "Gs", u"veintiún mil guaraníes"},
    {100000, "Gs", u"cien mil guaraníes"},
    {1000000, "Gs", u"un millón de guaraníes"},
    {1200000, "Gs", u"un millón doscientos mil guaraníes"},
    {21000000, "Gs", u"veintiún millones de guaraníes"},
    {1000000000, "Gs", u"mil millones de guaraníes"},
    {2000000000000, "Gs", u"dos billones de guaraníes"},
    {1234567, "Gs", u"un millón doscientos treinta y cuatro mil quinientos sesenta y siete guaraníes"},
    {1500.6, "Gs", u"mil quinientos un guaraníes"}, // no cents: rounded to the unit
    {-7, "Gs", u"menos siete guaraníes"},
    {1, "US$", u"un dólar"},
    {0.01, "US$", u"un centavo"},
    {1000.01, "US$", u"mil dólares con un centavo"},
    {71.21, "USD", u"setenta y un dólares con veintiún centavos"},
    {10.5, "R$", u"diez reales con cincuenta centavos"},
    {3, "€", u"tres euros"},
    {21, "XX", u"veintiuno"}, // no currency word: the number stands alone
    {1234.5, "XX", u"mil doscientos treinta y cuatro con cincuenta centavos"},
};

TEST(ExtensoEspanhol, Tabela)
{
    for (const Caso& c : kCasos)
        EXPECT_EQ(ExtensoEspanhol(c.valor, MoedaEspanhol(QString::fromUtf8(c.cifra))), QString::fromUtf16(c.esperado))
            << c.valor << " " << c.cifra;
}

TEST(ExtensoEspanhol, ForaDoAlcanceFicaVazio)
{
    EXPECT_TRUE(ExtensoEspanhol(1e15, MoedaEspanhol(QStringLiteral("Gs"))).isEmpty());
    EXPECT_TRUE(ExtensoEspanhol(std::nan(""), MoedaEspanhol(QStringLiteral("Gs"))).isEmpty());
    EXPECT_FALSE(ExtensoEspanhol(999999999999999, MoedaEspanhol(QStringLiteral("Gs"))).isEmpty());
}

} // namespace
