// Argument conversions shared by the stored routines: Oracle NUMBER, DATE and VARCHAR2 values.
#pragma once

#include <QDate>
#include <QVariant>

#include <optional>

namespace RoutineArgs {

bool isNull(const QVariant& v);
/// A NUMBER argument; null gives fallback, a text that is no number raises ORA-06502.
double number(const QVariant& v, double fallback = 0);
/// A NUMBER argument as a whole number (key columns); null gives fallback.
qint64 integer(const QVariant& v, qint64 fallback = 0);
/// A DATE argument without its time of day: a Julian day number, a QDate/QDateTime or an ISO text.
std::optional<QDate> date(const QVariant& v);
/// A VARCHAR2 argument; null gives an empty text.
QString text(const QVariant& v);

/// Money: rounded half away from zero to the cent.
double money(double value);
/// The Julian day number of the start of a day, as dates are stored.
double julian(const QDate& d);
/// "dd/mm/yyyy".
QString dayText(const QDate& d);
/// Today on the database server (SYSDATE without time).
QDate serverToday();

} // namespace RoutineArgs
