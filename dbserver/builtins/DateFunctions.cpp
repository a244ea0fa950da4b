/*
 * Computes Oracle's date arithmetic on QDateTime values and exposes part of it as SQLite
 * callbacks. Unit names go through one table to an enum, on which truncation and rounding then
 * switch. Dates that come out are rebuilt from a calendar day and a time of day as UTC values, so
 * adding seconds never meets a clock change. The callbacks that take arguments answer NULL for a
 * null one before they convert anything.
 */
#include "dbserver/builtins/DateFunctions.h"

#include "dbserver/ServerClock.h"
#include "dbserver/builtins/BuiltinValues.h"

#include <sqlite3.h>

namespace builtins {

namespace {

enum class Unit { Day, Month, Year, Quarter, Week, Hour, Minute };

struct UnitName
{
    const char* name;
    Unit unit;
};

// Several spellings share one unit, so the switches below handle units and not spellings. A new
// spelling needs only a row here; a new unit also needs a case in truncDate and roundDate.
constexpr UnitName kUnits[] = {
    {.name = "DD", .unit = Unit::Day},       {.name = "DDD", .unit = Unit::Day},
    {.name = "J", .unit = Unit::Day},        {.name = "MM", .unit = Unit::Month},
    {.name = "MON", .unit = Unit::Month},    {.name = "MONTH", .unit = Unit::Month},
    {.name = "RM", .unit = Unit::Month},     {.name = "YYYY", .unit = Unit::Year},
    {.name = "YEAR", .unit = Unit::Year},    {.name = "SYYYY", .unit = Unit::Year},
    {.name = "SYEAR", .unit = Unit::Year},   {.name = "YYY", .unit = Unit::Year},
    {.name = "YY", .unit = Unit::Year},      {.name = "Y", .unit = Unit::Year},
    {.name = "RRRR", .unit = Unit::Year},    {.name = "Q", .unit = Unit::Quarter},
    {.name = "D", .unit = Unit::Week},       {.name = "DY", .unit = Unit::Week},
    {.name = "DAY", .unit = Unit::Week},     {.name = "HH", .unit = Unit::Hour},
    {.name = "HH12", .unit = Unit::Hour},    {.name = "HH24", .unit = Unit::Hour},
    {.name = "MI", .unit = Unit::Minute},
};

// Ignores case and surrounding blanks. The end of the function has no return because fail does not
// come back.
Unit unitOf(const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    for (const UnitName& u : kUnits)
        if (upper == QLatin1StringView(u.name))
            return u.unit;
    fail("ORA-01821: date format not recognized");
}

QDateTime at(const QDate& d, const QTime& t = QTime(0, 0))
{
    return QDateTime(d, t, Qt::UTC); // naive wall-clock time: no daylight-saving gaps
}

bool isLastDay(const QDate& d)
{
    return d.day() == d.daysInMonth();
}

} // namespace

// Clamping alone would turn 28 February 2023 plus one month into 28 March; the check on the source
// day makes it 31 March. 30 January 2023 is no month-end, and still lands on 28 February through
// the clamp.
QDate addMonths(const QDate& d, int months)
{
    const QDate target = d.addMonths(months); // QDate already clamps the 31st to a shorter month's end
    return isLastDay(d) ? QDate(target.year(), target.month(), target.daysInMonth()) : target;
}

QDateTime truncDate(const QDateTime& dt, const QString& unit)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    switch (unitOf(unit)) {
    case Unit::Day: return at(d);
    case Unit::Month: return at(QDate(d.year(), d.month(), 1));
    case Unit::Year: return at(QDate(d.year(), 1, 1));
    // Integer division finds the first month of the quarter: for August, (8 - 1) / 3 * 3 + 1 is 7,
    // so the result is 1 July.
    case Unit::Quarter: return at(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    // Qt numbers Monday 1 to Sunday 7. The remainder makes Sunday 0, so a Sunday stays where it is
    // and a Wednesday goes back three days.
    case Unit::Week: return at(d.addDays(-(d.dayOfWeek() % 7)));
    case Unit::Hour: return at(d, QTime(t.hour(), 0));
    case Unit::Minute: return at(d, QTime(t.hour(), t.minute()));
    }
    return at(d);
}

QDateTime roundDate(const QDateTime& dt, const QString& unit)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    switch (unitOf(unit)) {
    case Unit::Day: return at(t.hour() >= 12 ? d.addDays(1) : d);
    // The month is added to the 1st, a day every month has, so the step cannot be clamped. 16
    // December gives 1 January of the next year.
    case Unit::Month: return at(QDate(d.year(), d.month(), 1).addMonths(d.day() >= 16 ? 1 : 0));
    case Unit::Year: return at(QDate(d.year() + (d.month() >= 7 ? 1 : 0), 1, 1));
    // The carry is added to the whole date and time, so 23:40 becomes midnight of the next day.
    case Unit::Hour: return at(d, QTime(t.hour(), 0)).addSecs(t.minute() >= 30 ? 3600 : 0);
    case Unit::Minute: return at(d, QTime(t.hour(), t.minute())).addSecs(t.second() >= 30 ? 60 : 0);
    // unitOf knows these two units, but rounding does not support them: they end in the same error
    // as an unknown name.
    case Unit::Quarter:
    case Unit::Week: break;
    }
    fail("ORA-01821: date format not recognized");
}

void sysdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Oracle's SYSDATE keeps whole seconds.
    const QDateTime now = serverClock().now();
    const QTime t = now.time();
    setDate(ctx, at(now.date(), QTime(t.hour(), t.minute(), t.second())));
}

void addMonthsFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return setNull(ctx);
    const QDateTime dt = dateTime(argv[0]);
    const qint64 months = integer(argv[1]);
    // The range is checked on the 64-bit value, before the cast to int below could cut it. 120000
    // months are 10000 years.
    if (months > 120000 || months < -120000)
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    setDate(ctx, at(addMonths(dt.date(), static_cast<int>(months)), dt.time()));
}

void lastDayFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const QDateTime dt = dateTime(argv[0]);
    const QDate d = dt.date();
    setDate(ctx, at(QDate(d.year(), d.month(), d.daysInMonth()), dt.time()));
}

void monthsBetweenFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return setNull(ctx);
    const QDateTime a = dateTime(argv[0]);
    const QDateTime b = dateTime(argv[1]);
    const QDate da = a.date();
    const QDate db = b.date();
    // Counts calendar months only; the days are settled below. 15 March against 31 January gives 2
    // here, then 2 + (15 - 31) / 31, about 1.484.
    const int months = (da.year() - db.year()) * 12 + da.month() - db.month();
    // Same day of the month, or both month-ends: whole months; otherwise the days over a 31-day month.
    if (da.day() == db.day() || (isLastDay(da) && isLastDay(db)))
        return setNumber(ctx, static_cast<double>(months));
    // The time of day counts as a fraction of a day, so noon on the 15th is 15.5. The whole-month
    // case above returns first and ignores the times.
    const double dayA = da.day() + a.time().msecsSinceStartOfDay() / 86400000.0;
    const double dayB = db.day() + b.time().msecsSinceStartOfDay() / 86400000.0;
    setNumber(ctx, OracleDecimal::fromDouble(months + (dayA - dayB) / 31.0));
}

} // namespace builtins
