// The Unibanco control number: exact on operands of 18 and more digits.
#include "platform/core/Errors.h"
#include "remittance/NumeroControleUnibanco.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Checks the control number (dados + valor) x tipo, passed and returned as text and cut or
// zero-filled to 18 characters. The operands go beyond the 16 or so digits a double holds exactly,
// so any rounding on the way would show in the last digits.
TEST(NumeroControleUnibanco, IsExactWhereADoubleWouldRoundAndKeepsTheDigitsBeforeTheLast)
{
    struct Case
    {
        const char* what;
        QString dados, valor, tipo;
        QString expected;
    };
    // First case: 40900010000012345 + 15000 = 40900010000027345, times 5 is 204500050000136725,
    // already 18 digits. Last case: the sum is 10^19, times 9 is a 9 and nineteen zeros, and
    // characters 2 to 19 are all zeros.
    const Case cases[] = {
        {"detail 02: bank 0409, agency 0001, account 12345, 150.00, DOC", u"040900010000012345"_s, u"0000000015000"_s,
         u"5"_s, u"204500050000136725"_s},
        // 2500000000000075000 has 19 digits: the field holds the 18 before the last.
        {"detail 06: reference 5 x 10^16 followed by 0", u"500000000000000000"_s, u"0000000015000"_s, u"5"_s,
         u"250000000000007500"_s},
        {"transfer without clearing house", u"040900010000012345"_s, u"0000000015000"_s, u"0"_s, QString(18, u'0')},
        {"short result gets zeros on the left", u"000000000000000000"_s, u"0000000000001"_s, u"7"_s,
         u"000000000000000007"_s},
        // 999999999999999999 + 9999999999999 = 1000009999999999998; x 9 = 9000089999999999982 (19 digits).
        {"largest operands the fields hold", u"999999999999999999"_s, u"9999999999999"_s, u"9"_s,
         u"900008999999999998"_s},
        // 20 digits: the 18 that begin at position L - 18.
        {"twenty-digit product", u"9999999999999999999"_s, u"1"_s, u"9"_s, u"000000000000000000"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NumeroControleUnibanco(c.dados, c.valor, c.tipo), c.expected);
    }
}

TEST(NumeroControleUnibanco, ATextThatIsNoNumberRaisesAsTheDatabaseWould)
{
    // One letter after seventeen digits is enough to raise; the digits before it are not used as a
    // number.
    EXPECT_THROW(NumeroControleUnibanco(u"04090001000001234X"_s, u"0000000015000"_s, u"5"_s), KorvaError);
    EXPECT_THROW(NumeroControleUnibanco(u"040900010000012345"_s, u""_s, u"5"_s), KorvaError);
}
