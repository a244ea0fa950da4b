// Numbers as the readers take them from a record's field.
#include "returns/ConversoesRetorno.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ConversoesRetorno, NumbersWholeDecimalSignedOrRefused)
{
    const struct
    {
        const char* texto;
        std::optional<double> esperado;
    } casos[] = {
        {"000000000123456", 123456.0},
        {"123456789012345", 123456789012345.0},   // 15 digits
        {"1234567890123456", 1234567890123456.0}, // past the whole-number path
        {"-5", -5.0},
        {"+7", 7.0},
        {"1,5", 1.5},
        {",25", 0.25},
        {"-0,5", -0.5},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {" 12", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ConversoesRetorno::numero(QString::fromLatin1(c.texto)), c.esperado);
    }
    EXPECT_TRUE(std::signbit(*ConversoesRetorno::numero(QStringLiteral("-0"))));
}

TEST(ConversoesRetorno, FieldBytesReadAsTheirTextReads)
{
    // The readers parse numeric and date columns straight from the record's bytes; whatever the
    // field holds, the result must be the text reading's.
    const char* const numeros[] = {"0", "000000000123456", "123456789012345", "1234567890123456", "99999999999999999999",
                                   "", "12a", "-15", "+7", "1,5", ",25", "12,", " 12", "1.5", "\xb9"};
    for (const char* n : numeros) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ConversoesRetorno::numero(QByteArrayView(n)), ConversoesRetorno::numero(QString::fromLatin1(n)));
    }
    const char* const datas[] = {"10032025", "31022025", "00000000", "1003202", "100320255", "1O032025", "", "29022024",
                                 "01-12025"};
    for (const char* d : datas) {
        SCOPED_TRACE(d);
        EXPECT_EQ(ConversoesRetorno::dataDDMMAAAA(QByteArrayView(d)), ConversoesRetorno::dataDDMMAAAA(QString::fromLatin1(d)));
    }
}
