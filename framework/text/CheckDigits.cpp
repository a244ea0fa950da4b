/*
 * Computes check digits by weighted sums, either from the right for a number of any length or with
 * fixed weights over seven positions. The first function skips non-digits; the second raises an
 * error on one among the characters it reads.
 */
#include "framework/text/CheckDigits.h"

#include "framework/text/ConversionError.h"
#include "framework/text/TextPadding.h"

#include <array>

int DigitoModulo(QStringView numero, int base)
{
    if (base != 10 && base != 11)
        return 0;
    int sum = 0;
    int weight = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const char16_t c = numero[i].unicode();
        if (c < u'0' || c > u'9')
            continue;
        const int product = (c - u'0') * weight;
        if (base == 10) {
            // Adds the digits of the product: 9 * 2 = 18 counts as 1 + 8.
            sum += product / 10 + product % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    const int remainder = sum > 0 ? sum % base : 0;
    if (remainder == 0)
        return 0;
    if (base == 10)
        return 10 - remainder;
    // Remainder 1 would give 10, which is not a single digit, so it becomes 0. For "19", 9 * 2 + 1
    // * 3 = 21 leaves 10 and gives 1.
    return remainder == 1 ? 0 : 11 - remainder;
}

QString DigitoModulo11Peso7(QStringView numero)
{
    static constexpr std::array<int, 7> kWeights = {2, 7, 6, 5, 4, 3, 2};
    const QString padded = ZerosEsquerda(numero.toString(), 7);
    int sum = 0;
    for (qsizetype i = 0; i < padded.size() && i < qsizetype(kWeights.size()); ++i) {
        const QChar c = padded[i];
        if (c < u'0' || c > u'9')
            throw ConversionError(QString(c));
        sum += (c.unicode() - u'0') * kWeights[i];
    }
    // Remainders 2 to 10 give 9 down to 1, so the result is always one digit.
    const int remainder = sum % 11;
    return remainder <= 1 ? QStringLiteral("0") : QString::number(11 - remainder);
}
