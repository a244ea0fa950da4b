// Dates are kept in the database as REAL Julian day numbers, so Oracle date arithmetic keeps its meaning.
#pragma once

#include <QDate>
#include <QDateTime>

namespace DateValue {

/// Julian day number of 1970-01-01 00:00 (the same epoch as SQLite's julianday()).
constexpr double kUnixEpochJulian = 2440587.5;
/// Julian day of 30/12/1899 00:00, the "zero" date a null date field reads as.
constexpr double kZeroDateJulian = 2415018.5;

/// Local wall-clock time as a Julian day (no time-zone shift: dates are naive, as in Oracle).
double toJulian(const QDateTime& dt);
double toJulian(const QDate& d);
QDateTime fromJulian(double julian);
/// The date a null date field reads as (30/12/1899 00:00).
QDateTime zeroDate();

} // namespace DateValue
