/*
 * Checks the boleto bar code of 44 digits and the typable line of 47 built from it. The helpers
 * work out the check digits on their own and assemble codes and lines, which are then given to the
 * functions under test. Two tests use many random codes from fixed seeds, so a failure can be
 * repeated. The others cover loose, short and non-numeric input, where some functions tolerate
 * what others raise on, and the way back from line to bar code.
 */
#include "framework/text/BarCode.h"
#include "framework/text/CheckDigits.h"
#include "framework/text/ConversionError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Written from the FEBRABAN boleto rules, independently of the code under test.
int mod10(const std::string& digits)
{
    // Weights 2 and 1 alternate from the right. For "001900000" the 9 has weight 1 and the 1 has
    // weight 2, so the sum is 11 and the digit 10 - 1 = 9.
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int p = (*it - '0') * weight;
        // A two-digit product adds its digits: 9 * 2 = 18 counts as 1 + 8 = 9.
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

int generalDigit(const std::string& code44)
{
    // Position 5 holds the digit itself, so it is left out. The other 43 are weighted 2 to 9 from
    // the right, starting again at 2.
    const std::string without5 = code44.substr(0, 4) + code44.substr(5);
    int sum = 0;
    int weight = 2;
    for (auto it = without5.rbegin(); it != without5.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 1, as
    // does 10. The result is therefore 1 to 9, never 0.
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Bank(3) currency(1) DV(1) due factor(4) amount(10) free field(25).
std::string barCode(const std::string& bank, const std::string& factor, const std::string& amount,
                    const std::string& freeField)
{
    // The "0" only holds position 5 open; generalDigit skips it, so it has no effect on the digit
    // put there next.
    std::string code = bank + "9" + "0" + factor + amount + freeField;
    code[4] = char('0' + generalDigit(code));
    return code;
}

std::string typableLine(const std::string& code)
{
    // The free field is spread over three fields: 5 digits after bank and currency, then 10 and
    // 10. With their own digits at positions 10, 21 and 32, the general digit comes at 33 and
    // factor and amount fill 34 to 47.
    const std::string f1 = code.substr(0, 4) + code.substr(19, 5);
    const std::string f2 = code.substr(24, 10);
    const std::string f3 = code.substr(34, 10);
    return f1 + char('0' + mod10(f1)) + f2 + char('0' + mod10(f2)) + f3 + char('0' + mod10(f3)) + code.substr(4, 1)
         + code.substr(5, 14);
}

QString q(const std::string& s)
{
    return QString::fromLatin1(s);
}

const std::string kCode = barCode("001", "9847", "0000012345", "0000002820741900000001817");
// Must stay below kCode, because globals in one file are initialised from top to bottom.
const std::string kLine = typableLine(kCode);

TEST(BarCode, GeneralDigitMatchesFebrabanOverManyCodes)
{
    std::mt19937 rng(1997);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int n = 0; n < 2000; ++n) {
        std::string code(44, '0');
        for (char& c : code)
            c = char('0' + digit(rng));
        SCOPED_TRACE(code);
        const int expected = generalDigit(code);
        ASSERT_EQ(DigitoCodigoBarras(q(code)), expected);
        code[4] = char('0' + expected);
        ASSERT_TRUE(ValidaCodigoBarras(q(code)));
        // Picks another digit from 1 to 9: 3 becomes 4 and 9 becomes 1, so it cannot equal the
        // right one.
        code[4] = char('0' + (expected % 9) + 1);
        ASSERT_FALSE(ValidaCodigoBarras(q(code)));
    }
}

TEST(BarCode, DigitoCodigoBarrasToleratesLooseInput)
{
    const int digit = kCode[4] - '0';
    EXPECT_EQ(DigitoCodigoBarras(q("  " + kCode + " ")), digit);
    EXPECT_EQ(DigitoCodigoBarras(q(kCode + "999")), digit);   // cut to 44
    // A short code counts as if filled with zeros on the right up to 44.
    EXPECT_EQ(DigitoCodigoBarras(q(kCode.substr(0, 30))), DigitoCodigoBarras(q(kCode.substr(0, 30) + std::string(14, '0'))));
    std::string spaced = kCode;
    spaced[20] = 'x';
    std::string zeroed = kCode;
    zeroed[20] = '0';
    // A character that is not a digit counts as 0 here, while ValidaCodigoBarras raises on one.
    EXPECT_EQ(DigitoCodigoBarras(q(spaced)), DigitoCodigoBarras(q(zeroed)));
}

TEST(BarCode, ValidaCodigoBarrasChecksPositionFive)
{
    EXPECT_TRUE(ValidaCodigoBarras(q(kCode)));
    std::string changed = kCode;
    // The changed character stays a digit, 9 going to 0, so the check answers false and does not
    // raise.
    changed[30] = changed[30] == '9' ? '0' : char(changed[30] + 1);
    EXPECT_FALSE(ValidaCodigoBarras(q(changed)));

    // A missing last position counts as 0.
    const std::string endsInZero = barCode("237", "1000", "0000000100", "123456789012345678901234" "0");
    EXPECT_TRUE(ValidaCodigoBarras(q(endsInZero.substr(0, 43))));
}

TEST(BarCode, ValidaCodigoBarrasRaisesOnNonDigitsAndShortTexts)
{
    std::string dotted = kCode;
    dotted[10] = '.';
    EXPECT_THROW(ValidaCodigoBarras(q(dotted)), ConversionError);
    // The leading blank is not trimmed here, unlike in DigitoCodigoBarras, so it raises as a
    // non-digit.
    EXPECT_THROW(ValidaCodigoBarras(q(" " + kCode.substr(0, 43))), ConversionError);
    // Four characters end before position 5, so there is no digit to check.
    EXPECT_THROW(ValidaCodigoBarras(u"0019"), ConversionError);
}

TEST(BarCode, ValidaLinhaDigitavelChecksTheThreeFieldDigits)
{
    EXPECT_TRUE(ValidaLinhaDigitavel(q(kLine)));
    for (int position : {10, 21, 32}) {
        SCOPED_TRACE(position);
        std::string wrong = kLine;
        // Positions count from 1 and the string from 0. Adding 1 modulo 10 keeps a digit but makes
        // it the wrong one.
        wrong[position - 1] = char('0' + (wrong[position - 1] - '0' + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(q(wrong)));
    }
    // General digit, factor and amount are not checked.
    std::string tail = kLine;
    tail.replace(32, 15, "000000000000000");
    EXPECT_TRUE(ValidaLinhaDigitavel(q(tail)));
    // Nothing after position 32 is needed, so 40 characters are enough.
    EXPECT_TRUE(ValidaLinhaDigitavel(q(kLine.substr(0, 40))));
}

TEST(BarCode, LinesBuiltFromManyCodesAreValid)
{
    std::mt19937 rng(47);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int n = 0; n < 2000; ++n) {
        std::string freeField(25, '0');
        for (char& c : freeField)
            c = char('0' + digit(rng));
        const std::string line = typableLine(barCode("341", "1234", "0000098765", freeField));
        SCOPED_TRACE(line);
        ASSERT_TRUE(ValidaLinhaDigitavel(q(line)));
        std::string wrong = line;
        const int position = (n % 3 == 0) ? 10 : (n % 3 == 1) ? 21 : 32;
        // The shift is 1 to 9 modulo 10, so it cannot lead back to the same digit; n also takes
        // the three positions in turn.
        wrong[position - 1] = char('0' + (wrong[position - 1] - '0' + 1 + n % 9) % 10);
        ASSERT_FALSE(ValidaLinhaDigitavel(q(wrong)));
    }
}

TEST(BarCode, ValidaLinhaDigitavelRaisesOnNonDigitsAndMissingDigitPositions)
{
    std::string dotted = kLine;
    dotted[5] = '.';
    EXPECT_THROW(ValidaLinhaDigitavel(q(dotted)), ConversionError);
    // Fields 1 and 2 match, then position 32 is beyond the end.
    EXPECT_THROW(ValidaLinhaDigitavel(q(kLine.substr(0, 25))), ConversionError);
    // A mismatch in field 1 ends the check before the missing position is reached.
    std::string wrong = kLine.substr(0, 25);
    // The fields are checked from left to right, so the same 25 characters give false here but
    // raise above.
    wrong[9] = char('0' + (wrong[9] - '0' + 1) % 10);
    EXPECT_FALSE(ValidaLinhaDigitavel(q(wrong)));
}

TEST(BarCode, FieldDigitsAreDigitoModuloBase10)
{
    // Each field goes in without its own digit: 9 characters from 0, then 10 from 10 and 10 from
    // 21.
    EXPECT_EQ(DigitoModulo(q(kLine.substr(0, 9)), 10), kLine[9] - '0');
    EXPECT_EQ(DigitoModulo(q(kLine.substr(10, 10)), 10), kLine[20] - '0');
    EXPECT_EQ(DigitoModulo(q(kLine.substr(21, 10)), 10), kLine[31] - '0');
}

// Going back drops the three field digits and moves the general digit from position 33 to 5. The
// codes include an all-zero amount and the largest one.
TEST(BarCode, TypableLineBackToItsBarCode)
{
    const std::string codes[] = {
        barCode("341", "1016", "0000012345", "1091234567890123456789012"),
        barCode("001", "9999", "9999999999", "0000000000000000000000000"),
        barCode("237", "0000", "0000000000", "9876543210987654321098765"),
    };
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LinhaDigitavelParaCodigoBarras(q(typableLine(code))), q(code));
    }
    // Positions the line lacks are simply missing.
    const std::string line = typableLine(codes[0]);
    // Of 12 characters only the field digit at position 10 is dropped, which leaves 11. The
    // general digit is not there, so the free field closes up behind the first four.
    EXPECT_EQ(LinhaDigitavelParaCodigoBarras(q(line.substr(0, 12))), q(line.substr(0, 4) + line.substr(4, 5) + line.substr(10, 2)));
}

} // namespace
