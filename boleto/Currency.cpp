/*
 * Converts money between text, double and a whole count of ten-thousandths, so that text with up
 * to four decimals is held exactly.
 */
#include "boleto/Currency.h"

#include <cmath>
#include <limits>

Currency Currency::fromDouble(double value)
{
    // Rounds to the nearest unit, halves away from zero: 12.34567 becomes 123457 units, which is
    // 12.3457.
    return fromUnits(qint64(std::llround(value * kScale)));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++wholeDigits) {
        if (whole > (std::numeric_limits<qint64>::max() / kScale) / 10)
            return std::nullopt;
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9'; ++i, ++fractionDigits) {
            if (fractionDigits == 4)
                return std::nullopt;
            fraction = fraction * 10 + (text[i].unicode() - u'0');
        }
        if (fractionDigits == 0)
            return std::nullopt;
    }
    // Leftover characters or a missing whole part reject the text, so "", "-", ".5" and "1,5" give
    // nullopt.
    if (i != text.size() || wholeDigits == 0)
        return std::nullopt;
    // Pads the fraction to four digits: "-1.5" has fraction 5, which becomes 5000, and the result
    // is -15000 units.
    for (int d = fractionDigits; d < 4; ++d)
        fraction *= 10;
    const qint64 units = whole * kScale + fraction;
    return fromUnits(negative ? -units : units);
}

QString Currency::toString() const
{
    // The sign is printed on its own because a zero whole part would lose it: -5 units give
    // "-0.0005".
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / kScale)
        .arg(magnitude % kScale, 4, 10, QLatin1Char('0'));
}
