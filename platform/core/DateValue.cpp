#include "platform/core/DateValue.h"

#include <cmath>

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

QDateTime fromJulian(double julian)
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

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace DateValue
