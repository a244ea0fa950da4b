/*
 * Checks modulo digits against hand-worked sums held in tables that each test walks, with the
 * input as the scoped trace so that a failure names its row. DigitoModulo steps over separators
 * and returns an int, while DigitoModulo11Peso7 returns text and throws on a hyphen or a blank.
 */
#include "framework/text/CheckDigits.h"
#include "framework/text/ConversionError.h"

#include <gtest/gtest.h>

namespace {

struct ModuloCase
{
    const char16_t* numero;
    // A base of 12 is no error: that row expects 0, as empty input does.
    int base;
    int expected;
};

const ModuloCase kModuloCases[] = {
    {u"123", 10, 0},        // 3·2 + 2·1 + 1·2 = 10
    {u"123", 11, 6},        // 3·2 + 2·3 + 1·4 = 16, remainder 5
    {u"1.2-3", 11, 6},      // separators skipped without spending a weight
    {u"9", 10, 1},          // 18 contributes 1 + 8
    {u"5", 11, 1},          // remainder 10
    {u"6", 11, 0},          // remainder 1
    {u"1000000000", 11, 8}, // tenth digit from the right is weighted 3: the cycle wraps after 9
    {u"", 10, 0},
    {u"123", 12, 0},
};

TEST(CheckDigits, DigitoModuloInBase10And11)
{
    for (const ModuloCase& c : kModuloCases) {
        SCOPED_TRACE(QString::fromUtf16(c.numero).toStdString() + " base " + std::to_string(c.base));
        EXPECT_EQ(DigitoModulo(QString::fromUtf16(c.numero), c.base), c.expected);
    }
}

struct Peso7Case
{
    const char16_t* numero;
    const char* expected;
};

// 0000014 leaves remainder 0, 0000006 remainder 1, 0000005 remainder 10, 0000001 remainder 2.
const Peso7Case kPeso7Cases[] = {
    {u"14", "0"}, {u"6", "0"}, {u"5", "1"}, {u"1", "9"}, {u"1234", "3"}, {u"", "0"},
};

TEST(CheckDigits, DigitoModulo11Peso7GivesOneDigit)
{
    // "1234" is summed as 4·2 + 3·3 + 2·4 + 1·5 = 30, remainder 8, so the digit is 11 - 8 = 3;
    // remainders 0 and 1 both give 0.
    for (const Peso7Case& c : kPeso7Cases) {
        SCOPED_TRACE(QString::fromUtf16(c.numero).toStdString());
        EXPECT_EQ(DigitoModulo11Peso7(QString::fromUtf16(c.numero)), QString::fromLatin1(c.expected));
    }
}

TEST(CheckDigits, DigitoModulo11Peso7RejectsNonDigits)
{
    EXPECT_THROW(DigitoModulo11Peso7(u"12-4"), ConversionError);
    EXPECT_THROW(DigitoModulo11Peso7(u"1 4"), ConversionError);
}

} // namespace
