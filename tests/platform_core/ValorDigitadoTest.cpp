// Amounts as a clerk types them: the Brazilian form, a decimal point from programs, and what is no amount.
#include "platform/core/ValorDigitado.h"

#include <QString>

#include <gtest/gtest.h>

TEST(ValorDigitado, ReadsTheBrazilianFormAndRefusesWhatIsNoAmount)
{
    const struct
    {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"1.000,00", 1000},   {"1.000,25", 1000.25}, {"10,50", 10.5},     {"10.50", 10.5},   {"12.5", 12.5},
        {"1.000", 1000},      {"12.345.678", 12345678}, {"100", 100},     {" 7,5 ", 7.5},    {"-3,25", -3.25},
        {",5", 0.5},          {"abc", std::nullopt},  {"", std::nullopt}, {"1,2,3", std::nullopt},
        {"1.00,00", std::nullopt}, {"10.5.0", std::nullopt}, {"R$ 10", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = LeValorDigitado(QString::fromLatin1(c.texto));
        ASSERT_EQ(v.has_value(), c.valor.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.valor);
        }
    }
}
