#include "platform/core/DateValue.h"

#include <array>
#include <cmath>
#include <cstring>

namespace DateValue {

double toJulian(const QDate& d)
{
    // QDate::toJulianDay counts from noon; a date at midnight is half a day earlier.
    return static_cast<double>(d.toJulianDay()) - 0.5;
}

double toJulian(const QDateTime& dt)
{
    const QTime t = dt.time();
    const double secs = t.hour() * 3600.0 + t.minute() * 60.0 + t.second() + t.msec() / 1000.0;
    return toJulian(dt.date()) + secs / 86400.0;
}

namespace {

QDateTime convert(double julian)
{
    const double shifted = julian + 0.5;
    double day = std::floor(shifted);
    // Round to the millisecond so that values written and read back compare equal.
    qint64 ms = std::llround((shifted - day) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        day += 1;
    }
    const QDate date = QDate::fromJulianDay(static_cast<qint64>(day));
    QDateTime dt(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
    // A wall-clock time skipped by a daylight-saving change (midnight on some past Brazilian
    // dates) is no valid local time; keep the date by moving to the day's first valid instant.
    if (!dt.isValid())
        dt = date.startOfDay().addMSecs(ms);
    return dt;
}

// Building a local date-time asks the time zone for the offset, which costs far more than the
// rest; a dataset's dates repeat a lot (due dates, payment date), so recent answers are kept.
struct CachedDate
{
    double julian = 0;
    bool used = false;
    QDateTime value;
};
constexpr size_t kCacheSize = 256;

} // namespace

QDateTime fromJulian(double julian)
{
    if (!std::isfinite(julian))
        return convert(julian);
    thread_local std::array<CachedDate, kCacheSize> cache;
    quint64 bits = 0;
    std::memcpy(&bits, &julian, sizeof bits);
    CachedDate& slot = cache[(bits ^ (bits >> 29) ^ (bits >> 41)) % kCacheSize];
    if (!slot.used || slot.julian != julian) {
        slot.value = convert(julian);
        slot.julian = julian;
        slot.used = true;
    }
    return slot.value;
}

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace DateValue
