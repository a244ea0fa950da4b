#include "dbserver/RoutineArgs.h"

#include "dbserver/OraError.h"
#include "dbserver/ServerClock.h"
#include "platform/core/DateValue.h"

#include <cmath>

namespace RoutineArgs {

// The amount functions read several arguments and columns for every register row: numbers and
// texts are read straight from the variant, without Qt's conversion machinery.
bool isNull(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isEmpty();
}

double number(const QVariant& v, double fallback)
{
    if (isNull(v))
        return fallback;
    bool ok = false;
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong:
        return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::QString:
        d = static_cast<const QString*>(v.constData())->trimmed().toDouble(&ok);
        break;
    default:
        d = v.toString().trimmed().toDouble(&ok);
        break;
    }
    if (!ok)
        throw OraError(6502, QStringLiteral("PL/SQL: erro numérico ou de valor"));
    return d;
}

qint64 integer(const QVariant& v, qint64 fallback)
{
    return isNull(v) ? fallback : std::llround(number(v));
}

std::optional<QDate> date(const QVariant& v)
{
    if (isNull(v))
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
        if (iso.isValid())
            return iso.date();
        const QDate br = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
        if (br.isValid())
            return br;
        throw OraError(1858, QStringLiteral("foi encontrado um caractere não numérico onde se esperava um numérico"));
    }
    default: {
        // The day fromJulian's date-time falls on, without building that local date-time: asking the
        // time zone costs more than the amount functions that read a date for every register row.
        const double shifted = v.toDouble() + 0.5;
        if (!std::isfinite(shifted))
            return DateValue::fromJulian(v.toDouble()).date();
        double day = std::floor(shifted);
        if (std::llround((shifted - day) * 86400000.0) >= 86400000)
            day += 1;
        return QDate::fromJulianDay(static_cast<qint64>(day));
    }
    }
}

QString text(const QVariant& v)
{
    return isNull(v) ? QString() : v.toString();
}

double money(double value)
{
    // The nudge keeps amounts such as 1.005, stored a hair below, rounding up as written.
    return std::round(value * 100.0 + (value < 0 ? -1e-7 : 1e-7)) / 100.0;
}

double julian(const QDate& d)
{
    return DateValue::toJulian(d);
}

QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate serverToday()
{
    return serverClock().now().date();
}

} // namespace RoutineArgs
