/*
 * Checks and normalises decimal text without converting it to a number, so digits and trailing
 * zeros survive exactly. Both the constructor and setDigits go through parse, and an atomic
 * counter tracks live objects.
 */
#include "webservices/TXSDecimal.h"

#include <QRegularExpression>

#include <atomic>
#include <stdexcept>

namespace korva::ws {

namespace {
std::atomic<int> g_live{0};
}

TXSDecimal::TXSDecimal() { ++g_live; }
TXSDecimal::TXSDecimal(const QString& digits)
{
    ++g_live;
    setDigits(digits);
}
TXSDecimal::~TXSDecimal() { --g_live; }
int TXSDecimal::liveCount() { return g_live; }

void TXSDecimal::setDigits(const QString& digits)
{
    // Parsed into a local first, so a rejected text leaves the previous digits in place.
    const auto normal = parse(digits);
    if (!normal)
        throw std::invalid_argument("not a decimal: " + digits.toStdString());
    m_digits = *normal;
}

std::optional<QString> TXSDecimal::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const QString t = text.trimmed();
    const auto m = re.match(t);
    // Each digit group may be empty in the pattern, so "", "-" and "." match it and have to be
    // refused here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString out = m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    // "+.50" becomes "0.50" and "5." becomes "5", while "-12.50" stays as it is.
    out += m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    if (!m.captured(3).isEmpty())
        out += QLatin1Char('.') + m.captured(3);
    return out;
}

} // namespace korva::ws
