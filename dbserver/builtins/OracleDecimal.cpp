/*
 * Keeps decimal numbers exactly, as a sign, a string of digits and the position of the decimal
 * point counted from the first digit. 12.5 is "125" with point 2, and 0.05 is "5" with point -1.
 * Operations that may leave zeros at either end finish with normalize, which gives each value a
 * single form; zero has no digits, point 0 and no minus. Rounding, scaling and printing then only
 * move the point or cut the string, and double is touched only when converting from or to it.
 */
#include "dbserver/builtins/OracleDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

OracleDecimal OracleDecimal::fromInt(qint64 value)
{
    OracleDecimal d;
    d.m_negative = value < 0;
    // Through unsigned so that the lowest int64 has a magnitude too.
    quint64 magnitude = d.m_negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    d.m_digits = std::to_string(magnitude);
    d.m_point = static_cast<int>(d.m_digits.size());
    d.normalize();
    return d;
}

// Uses the shortest digits that read back as the same double, so 0.1 becomes "1" and not its long
// binary expansion. Infinity and NaN become zero.
OracleDecimal OracleDecimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view s(buf, res.ptr);
    OracleDecimal d;
    d.m_negative = s.front() == '-';
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c >= '0' && c <= '9')
            d.m_digits += c;
    int exponent = 0;
    std::string_view exp = s.substr(e + 1);
    // from_chars does not accept a leading plus, which to_chars writes for exponents of zero and
    // above.
    if (!exp.empty() && exp.front() == '+')
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // Scientific form has one digit before its point, while m_point counts from before the first
    // digit: 1.25e+01 has exponent 1 and point 2.
    d.m_point = exponent + 1;
    d.normalize();
    return d;
}

// Accepts blanks around the text, a sign, digits with at most one point, and an exponent; anything
// left over gives an empty result, as does a text without digits. With a comma as point, "1,5E2"
// has one integer digit and exponent 2, so "15" with point 3, which is 150.
std::optional<OracleDecimal> OracleDecimal::parse(QStringView text, QChar point)
{
    text = text.trimmed();
    OracleDecimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        d.m_negative = text[i] == u'-';
        ++i;
    }
    int intCount = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            d.m_digits += static_cast<char>(c.unicode());
            anyDigit = true;
            if (!seenPoint)
                ++intCount;
        } else if (c == point && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negExp = text[i++] == u'-';
        const qsizetype start = i;
        // The bound stops exponent from overflowing. An exponent with more than six significant
        // digits leaves some unread, and the end check below then rejects the text.
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && exponent < 100000)
            exponent = exponent * 10 + text[i++].digitValue();
        if (i == start)
            return std::nullopt;
        if (negExp)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    d.m_point = intCount + exponent;
    d.normalize();
    return d;
}

// A leading zero moves the point when it goes, a trailing one does not: "0050" with point 4
// becomes "5" with point 2, still 50.
void OracleDecimal::normalize()
{
    const auto first = m_digits.find_first_not_of('0');
    if (first == std::string::npos) {
        m_digits.clear();
        m_point = 0;
        m_negative = false;
        return;
    }
    m_digits.erase(0, first);
    m_point -= static_cast<int>(first);
    m_digits.erase(m_digits.find_last_not_of('0') + 1);
}

OracleDecimal OracleDecimal::negated() const
{
    OracleDecimal d = *this;
    // Zero must stay without a minus, or it would have two forms.
    d.m_negative = !isZero() && !m_negative;
    return d;
}

OracleDecimal OracleDecimal::scaled(int power) const
{
    OracleDecimal d = *this;
    if (!isZero())
        d.m_point += power;
    return d;
}

OracleDecimal OracleDecimal::abs() const
{
    OracleDecimal d = *this;
    d.m_negative = false;
    return d;
}

OracleDecimal OracleDecimal::truncated(int places) const
{
    // Number of stored digits that survive. 12.345 to one place keeps 2 + 1 digits, giving 12.3;
    // 1234 to -2 places keeps two, and the unchanged point makes them 1200.
    const long keep = static_cast<long>(m_point) + places;
    if (keep >= static_cast<long>(m_digits.size()))
        return *this;
    if (keep <= 0)
        return {};
    OracleDecimal d = *this;
    d.m_digits.resize(static_cast<size_t>(keep));
    d.normalize();
    return d;
}

// Looks only at the first dropped digit of the magnitude, so halves go away from zero for both
// signs.
OracleDecimal OracleDecimal::rounded(int places) const
{
    const long keep = static_cast<long>(m_point) + places;
    if (keep >= static_cast<long>(m_digits.size()))
        return *this;
    // Unlike in truncated, keep 0 must go on: 0.6 to no places drops its first digit, but that
    // digit still rounds up to 1. Below 0 the value is under a tenth of the last place and
    // vanishes.
    if (keep < 0)
        return {};
    OracleDecimal d = *this;
    const bool up = m_digits[static_cast<size_t>(keep)] >= '5';
    d.m_digits.resize(static_cast<size_t>(keep));
    if (up) {
        // Carries through the nines. 9.99 to one place keeps "99", which turns into "00"; the
        // carry then puts a 1 in front and moves the point, giving 10.
        long i = keep - 1;
        for (; i >= 0 && d.m_digits[static_cast<size_t>(i)] == '9'; --i)
            d.m_digits[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++d.m_digits[static_cast<size_t>(i)];
        } else {
            d.m_digits.insert(d.m_digits.begin(), '1');
            ++d.m_point;
        }
    }
    d.normalize();
    return d;
}

// Empty for a value below one, with no "0"; NumberFormat counts on this when it fills the mask.
std::string OracleDecimal::integerDigits() const
{
    if (m_point <= 0)
        return {};
    std::string s = m_digits.substr(0, static_cast<size_t>(m_point));
    // Restores the trailing zeros that normalize removed: 1200 is stored as "12" with point 4.
    s.append(static_cast<size_t>(m_point) - s.size(), '0');
    return s;
}

std::string OracleDecimal::fractionDigits(int count) const
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        // Positions before or after the stored digits read as 0. For 0.05 the first index is -1
        // and the second 0, giving "05".
        const long at = static_cast<long>(m_point) + i;
        s += at >= 0 && at < static_cast<long>(m_digits.size()) ? m_digits[static_cast<size_t>(at)] : '0';
    }
    return s;
}

int OracleDecimal::fractionLength() const
{
    return std::max(0, static_cast<int>(m_digits.size()) - m_point);
}

QString OracleDecimal::plainText(QChar point) const
{
    if (isZero())
        return QStringLiteral("0");
    // A value below one prints without a zero before the point, so 0.5 with a comma is ",5".
    QString s = m_negative ? QStringLiteral("-") : QString();
    s += QString::fromStdString(integerDigits());
    if (const int frac = fractionLength(); frac > 0)
        s += point + QString::fromStdString(fractionDigits(frac));
    return s;
}

std::optional<qint64> OracleDecimal::toInt() const
{
    // The largest 64-bit integer has 19 digits, so a longer number is refused before any digits
    // are built.
    if (!isWhole() || m_point > 19)
        return isZero() ? std::optional<qint64>(0) : std::nullopt;
    quint64 magnitude = 0;
    for (char c : integerDigits()) {
        if (magnitude > (std::numeric_limits<quint64>::max() - 9) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<quint64>(c - '0');
    }
    // The negative range reaches one further than the positive one, so the lowest 64-bit integer
    // still fits.
    const quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max()) + (m_negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return m_negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

double OracleDecimal::toDouble() const
{
    if (isZero())
        return 0;
    // Writes the digits as a whole number with an exponent, 12.5 as "125e-1", so the conversion
    // rounds only once and does not depend on the locale.
    const std::string s = (m_negative ? "-" : "") + m_digits + 'e'
                          + std::to_string(m_point - static_cast<int>(m_digits.size()));
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}
