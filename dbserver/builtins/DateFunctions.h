// Oracle date built-ins over Julian day numbers; results carry the date subtype.
#pragma once

#include <QDateTime>
#include <QString>

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

/// TRUNC(date, unit): DD/DDD/J, MM/MON/MONTH, YYYY/YEAR/..., Q, D/DY/DAY (week from Sunday), HH, MI.
QDateTime truncDate(const QDateTime& dt, const QString& unit);
/// ROUND(date, unit): DD (from noon), MM (from the 16th), YYYY (from July), HH, MI.
QDateTime roundDate(const QDateTime& dt, const QString& unit);
/// Month-end rule: the last day of a month stays the last day of the target month.
QDate addMonths(const QDate& d, int months);

void sysdateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void addMonthsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void lastDayFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void monthsBetweenFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace builtins
