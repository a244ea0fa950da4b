/*
 * Converts between QDateTime and the xs:dateTime text form, keeping the distinction between UTC, a
 * fixed offset and local time in both directions. Parsing checks the shape with a pattern first
 * and the calendar values afterwards. An atomic counter tracks the objects alive.
 */
#include "webservices/TXSDateTime.h"

#include <QRegularExpression>

#include <atomic>

namespace korva::ws {

namespace {
std::atomic<int> g_live{0};
}

TXSDateTime::TXSDateTime() { ++g_live; }
TXSDateTime::TXSDateTime(const QDateTime& value) : m_value(value) { ++g_live; }
// Copying is deleted, so the two constructors and this destructor account for every object.
TXSDateTime::~TXSDateTime() { --g_live; }
int TXSDateTime::liveCount() { return g_live; }

QString TXSDateTime::NativeToXS() const
{
    const bool ms = m_value.time().msec() != 0;
    QString text = m_value.toString(ms ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    switch (m_value.timeSpec()) {
    case Qt::UTC:
        return text + QLatin1Char('Z');
    case Qt::OffsetFromUTC: {
        const int off = m_value.offsetFromUtc() / 60;
        // The sign is written separately because the hour part alone can lose it: -30 minutes
        // divides to 0 hours, yet must give "-00:30". An offset of -330 gives "-05:30".
        return text + QString::asprintf("%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
    }
    default:
        return text;   // local time: sent without an offset, as the caller holds it
    }
}

std::optional<QDateTime> TXSDateTime::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(-?\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.(\d+))?(Z|[+-]\d\d:\d\d)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The fraction is cut or padded to three digits, not rounded: ".5" becomes 500 ms and ".1239"
    // becomes 123 ms.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    // The pattern only counts digits, so "2023-02-30" or hour 25 gets this far and is rejected
    // here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800 seconds.
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

} // namespace korva::ws
