/*
 * Runs CPF and CNPJ numbers through the checker objects and the free functions ValidaCPF and
 * ValidaCNPJ. One object serves a whole table, so each SetCPF or SetCGC must replace the verdict
 * on the number before it.
 */
#include "framework/text/TCheckCGC.h"
#include "framework/text/TCheckCPF.h"

#include <gtest/gtest.h>

namespace {

struct TaxIdCase
{
    const char16_t* numero;
    bool valid;
};

// For 111.444.777-35 the weights 10 down to 2 sum to 162, remainder 8, giving 3; with that digit
// added, weights 11 down to 2 sum to 204, remainder 6, giving 5.
const TaxIdCase kCpfs[] = {
    {u"52998224725", true},
    {u"529.982.247-25", true},
    {u"111.444.777-35", true},
    {u"000529982247 25", true}, // zero-filled to a wider column
    {u"52998224726", false},    // second digit wrong
    {u"52998224715", false},    // first digit wrong
    {u"5299822472", false},     // too short
    {u"152998224725", false},   // extra significant digit
    {u"111.111.111-11", false}, // same digit throughout passes the arithmetic
    {u"000.000.000-00", false},
    {u"529.982.247-2X", false},
    {u"", false},
};

const TaxIdCase kCnpjs[] = {
    {u"11222333000181", true},
    {u"11.222.333/0001-81", true},
    {u"11.444.777/0001-61", true},
    {u"11.222.333/0001-82", false},
    {u"11.222.333/0001-71", false},
    {u"1122233300018", false},
    {u"11.111.111/1111-11", false},
    {u"00.000.000/0000-00", false},
    {u"11.222.333/0001-8a", false},
};

TEST(TaxIdCheck, ChecksCpfDigits)
{
    TCheckCPF check;
    for (const TaxIdCase& c : kCpfs) {
        const QString numero = QString::fromUtf16(c.numero);
        SCOPED_TRACE(numero.toStdString());
        check.SetCPF(numero);
        EXPECT_EQ(check.Valid(), c.valid);
        // CPF() gives back the text as set, punctuation and filling zeros included.
        EXPECT_EQ(check.CPF(), numero);
    }
}

TEST(TaxIdCheck, ChecksCnpjDigits)
{
    TCheckCGC check;
    for (const TaxIdCase& c : kCnpjs) {
        const QString numero = QString::fromUtf16(c.numero);
        SCOPED_TRACE(numero.toStdString());
        check.SetCGC(numero);
        EXPECT_EQ(check.Valid(), c.valid);
    }
}

TEST(TaxIdCheck, ACpfIsNoCnpj)
{
    // Each number is valid in its own kind, so these fail on the count of digits, 11 against 14.
    EXPECT_FALSE(ValidaCNPJ(u"52998224725"));
    EXPECT_FALSE(ValidaCPF(u"11222333000181"));
}

} // namespace
