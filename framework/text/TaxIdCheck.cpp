/*
 * Checks CPF and CNPJ numbers in two stages. normalise strips the punctuation and leaves exactly
 * 11 or 14 digits, then modulo11 computes each check digit for comparison with the one written.
 */
#include "framework/text/TaxIdCheck.h"

#include <array>
#include <span>

namespace {

constexpr int kMaxDigits = 32;

// Fills digits with the last `width` digits of text; false when the text cannot be that number.
bool normalise(QStringView text, std::span<int> digits)
{
    std::array<int, kMaxDigits> all{};
    int count = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            // Refuses a longer run, which would write past the end of all.
            if (count == kMaxDigits)
                return false;
            all[count++] = u - u'0';
        } else if (u != u'.' && u != u'-' && u != u'/' && u != u' ') {
            return false;
        }
    }
    const int width = int(digits.size());
    if (count < width)
        return false;
    // Digits in front of the wanted width must be zeros, otherwise the text is a different, longer
    // number.
    for (int i = 0; i < count - width; ++i)
        if (all[i] != 0)
            return false;
    bool allSame = true;
    for (int i = 0; i < width; ++i) {
        digits[i] = all[count - width + i];
        allSame = allSame && digits[i] == digits[0];
    }
    return !allSame;
}

// The number of weights decides how many digits are summed, so the second pass also covers the
// first check digit. For 123.456.789-09 the first sum is 210, remainder 1, digit 0; the second is
// 255, remainder 2, digit 9.
int modulo11(std::span<const int> digits, std::span<const int> weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

} // namespace

bool ValidaCPF(QStringView cpf)
{
    static constexpr int kFirst[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kSecond[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    std::array<int, 11> d{};
    // normalise has to run first, as it fills d; when it fails, && skips the arithmetic.
    return normalise(cpf, d) && modulo11(d, kFirst) == d[9] && modulo11(d, kSecond) == d[10];
}

bool ValidaCNPJ(QStringView cnpj)
{
    static constexpr int kFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    std::array<int, 14> d{};
    return normalise(cnpj, d) && modulo11(d, kFirst) == d[12] && modulo11(d, kSecond) == d[13];
}
