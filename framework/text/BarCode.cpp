/*
 * Computes and checks the digits of a 44-position bar code and its 47-position line, and
 * rearranges the line into the code. The bar-code functions share one weight table and one
 * modulo-11 rule, while the line is checked field by field with modulo 10. The conversion verifies
 * nothing, so a caller that needs a checked line has to call ValidaLinhaDigitavel itself.
 */
#include "framework/text/BarCode.h"

#include "framework/text/ConversionError.h"

#include <array>

namespace {

constexpr int kBarCodeLength = 44;
constexpr int kLineLength = 47;
constexpr int kCheckDigitPosition = 5;

// Right-to-left cycle 2..9 over the 43 positions other than 5, written left to right.
constexpr std::array<int, kBarCodeLength> kBarCodeWeights = {
    4, 3, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2,            // 1-12 (position 5 is the digit itself)
    9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, // 13-28
    9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, // 29-44
};

// One checked stretch of the line. The first weight is chosen so that the last digit before the
// check digit weighs 2: nine digits start with 2, ten start with 1.
struct LineField
{
    int first;       // 1-based, inclusive
    int last;
    int firstWeight; // weights then alternate 2, 1
    int checkDigit;  // position of the field's digit
};

constexpr LineField kLineFields[] = {
    {.first = 1, .last = 9, .firstWeight = 2, .checkDigit = 10},
    {.first = 11, .last = 20, .firstWeight = 1, .checkDigit = 21},
    {.first = 22, .last = 31, .firstWeight = 1, .checkDigit = 32},
};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Remainders 0, 1 and 10 all give 1, so the digit is never 0. A sum of 24 leaves 2 and gives 9.
int barCodeDigit(int sum)
{
    const int remainder = sum % 11;
    return (remainder == 0 || remainder == 1 || remainder == 10) ? 1 : 11 - remainder;
}

// Every character read must be a digit, as the platform's integer conversion would demand.
void requireDigits(QStringView text)
{
    for (QChar c : text)
        if (!isDigit(c.unicode()))
            throw ConversionError(QString(c));
}

} // namespace

int DigitoCodigoBarras(QStringView codigo)
{
    qsizetype begin = 0;
    qsizetype end = codigo.size();
    while (begin < end && codigo[begin] == u' ')
        ++begin;
    while (end > begin && codigo[end - 1] == u' ')
        --end;
    const qsizetype count = qMin<qsizetype>(end - begin, kBarCodeLength);
    const QChar* chars = codigo.data() + begin;
    int sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = chars[i].unicode();
        // A non-digit adds nothing but still takes up its position, so the weights of later digits
        // do not shift.
        if (isDigit(c))
            sum += (c - u'0') * kBarCodeWeights[i];
    }
    return barCodeDigit(sum);
}

bool ValidaCodigoBarras(QStringView codigo)
{
    const QStringView read = codigo.left(kBarCodeLength);
    requireDigits(read);
    // The check digit itself must be present; other missing positions simply add nothing to the
    // sum.
    if (read.size() < kCheckDigitPosition)
        throw ConversionError(QString());
    int sum = 0;
    // Position 5 can stay in the loop because its weight is 0.
    for (qsizetype i = 0; i < read.size(); ++i)
        sum += (read[i].unicode() - u'0') * kBarCodeWeights[i];
    return read[kCheckDigitPosition - 1].unicode() - u'0' == barCodeDigit(sum);
}

bool ValidaLinhaDigitavel(QStringView linha)
{
    const QStringView read = linha.left(kLineLength);
    requireDigits(read);
    const auto digitAt = [read](int position) {
        return position <= read.size() ? read[position - 1].unicode() - u'0' : 0;
    };
    for (const LineField& field : kLineFields) {
        int sum = 0;
        int weight = field.firstWeight;
        for (int p = field.first; p <= field.last; ++p) {
            const int product = digitAt(p) * weight;
            // Subtracting 9 adds the two digits of a product: 8 * 2 = 16 gives 7, as 1 + 6 does.
            sum += product > 9 ? product - 9 : product;
            weight = 3 - weight;
        }
        // Tested inside the loop, so a wrong digit in an earlier field returns false before a
        // short text can raise the error.
        if (field.checkDigit > read.size())
            throw ConversionError(QString());
        // The outer modulo turns 10 into 0 when the sum is a multiple of 10.
        if (digitAt(field.checkDigit) != (10 - sum % 10) % 10)
            return false;
    }
    return true;
}

QString LinhaDigitavelParaCodigoBarras(QStringView linha)
{
    // 1-based positions of the line, in bar-code order.
    const auto trecho = [linha](int primeira, int ultima) { return linha.mid(primeira - 1, ultima - primeira + 1); };
    QString codigo;
    codigo.reserve(kBarCodeLength);
    codigo += trecho(1, 4);
    // These 15 characters start with the general check digit, which lands at position 5 of the
    // code. Positions 10, 21 and 32 are left out, so 4 + 15 + 5 + 10 + 10 makes 44.
    codigo += trecho(33, 47);
    codigo += trecho(5, 9);
    codigo += trecho(11, 20);
    codigo += trecho(22, 31);
    return codigo;
}
