/*
 * Implements the numeric SQL functions, plus TRUNC and ROUND, which work on both numbers and
 * dates. Those two share one path that decides between the kinds and then calls either an
 * OracleDecimal step or the date functions; the explicit date versions enter that path after the
 * decision. Where exact decimal digits matter the work is done on OracleDecimal, while powers,
 * roots and fractional CEIL and FLOOR go through double. A null argument gives NULL before
 * anything is converted.
 */
#include "dbserver/builtins/NumberFunctions.h"

#include "dbserver/builtins/BuiltinValues.h"
#include "dbserver/builtins/DateFunctions.h"

#include <sqlite3.h>

#include <cmath>

namespace builtins {

namespace {

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k]))
            return true;
    return false;
}

// TRUNC(x, 'MM') is a date; TRUNC(x, 2) and TRUNC(x, '2') are numbers; TRUNC(x) is a date only when x
// comes straight from a date built-in. A date column or parameter is told by the translator, which
// calls TRUNC_DATE: a Julian day number in a column looks like any amount.
bool takesDate(int argc, sqlite3_value** argv)
{
    if (argc == 1)
        return isDate(argv[0]);
    if (sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return false;
    // Both decimal characters are tried, so '2' counts as a number of places, while 'MM' parses
    // with neither and so means a date.
    const QString fmt = text(argv[1]);
    return !OracleDecimal::parse(fmt, u',') && !OracleDecimal::parse(fmt, u'.');
}

using DecimalStep = OracleDecimal (OracleDecimal::*)(int) const;

void dateTruncOrRound(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    // truncDateFn and roundDateFn come here directly, so the null check is needed here as well as
    // in truncOrRound. Without a second argument the unit is the day.
    if (anyNull(argc, argv))
        return setNull(ctx);
    const QString unit = argc > 1 ? text(argv[1]) : QStringLiteral("DD");
    setDate(ctx, round ? roundDate(dateTime(argv[0]), unit) : truncDate(dateTime(argv[0]), unit));
}

// step is used for numbers and round for dates, so a caller must pass a matching pair.
void truncOrRound(sqlite3_context* ctx, int argc, sqlite3_value** argv, DecimalStep step, bool round)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    if (takesDate(argc, argv))
        return dateTruncOrRound(ctx, argc, argv, round);
    const qint64 places = argc > 1 ? integer(argv[1]) : 0;
    // Catches extreme counts before the cast to int. Far to the right of the point nothing is cut,
    // so the number stays as it is; far to the left nothing remains, so the result is zero.
    if (places > 1000 || places < -1000)
        return setNumber(ctx, places > 0 ? decimal(argv[0]) : OracleDecimal());
    setNumber(ctx, (decimal(argv[0]).*step)(static_cast<int>(places)));
}

} // namespace

void truncFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    truncOrRound(ctx, argc, argv, &OracleDecimal::truncated, false);
}

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    truncOrRound(ctx, argc, argv, &OracleDecimal::rounded, true);
}

void truncDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    dateTruncOrRound(ctx, argc, argv, false);
}

void roundDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    dateTruncOrRound(ctx, argc, argv, true);
}

void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    const OracleDecimal a = decimal(argv[0]);
    const OracleDecimal b = decimal(argv[1]);
    // Oracle defines MOD(a, 0) as a, so this is no division error.
    if (b.isZero())
        return setNumber(ctx, a);
    // On scaled integers the remainder is exact (MOD(0.3, 0.1) is 0, not 0.09999...).
    const int scale = std::max(a.fractionLength(), b.fractionLength());
    // Both are shifted by the same number of decimals, and the remainder is shifted back.
    // MOD(-7.5, 2) has scale 1: -75 % 20 is -15, which gives -1.5.
    const auto ia = a.scaled(scale).toInt();
    const auto ib = b.scaled(scale).toInt();
    if (ia && ib) {
        // Dividing the lowest 64-bit integer by -1 overflows in C++, even for the remainder. The
        // remainder by -1 is 0 in any case.
        const qint64 r = *ib == -1 ? 0 : *ia % *ib; // C++ % keeps the dividend's sign, as Oracle's MOD
        return setNumber(ctx, OracleDecimal::fromInt(r).scaled(-scale));
    }
    // Reached only if a scaled value does not fit 64 bits; the result then has only the precision
    // of a double.
    setNumber(ctx, std::fmod(a.toDouble(), b.toDouble()));
}

void ceilFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    // An integer is its own ceiling. Going through double would change values beyond 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    setNumber(ctx, std::ceil(real(argv[0])));
}

void floorFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    // As in ceilFn, an integer skips the double so that large values keep their last digits.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    setNumber(ctx, std::floor(real(argv[0])));
}

void absFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    setNumber(ctx, decimal(argv[0]).abs());
}

void signFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const OracleDecimal d = decimal(argv[0]);
    // Zero is tested first, leaving the sign to decide only between -1 and 1.
    sqlite3_result_int(ctx, d.isZero() ? 0 : d.isNegative() ? -1 : 1);
}

void powerFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return setNull(ctx);
    const double base = real(argv[0]);
    const double exponent = real(argv[1]);
    // Such a power has no real result, and pow would give NaN. Testing it first reports a bad
    // argument and not the overflow below.
    if (base < 0 && exponent != std::trunc(exponent))
        fail("ORA-01428: argument is out of range");
    const double r = std::pow(base, exponent);
    // Also catches zero raised to a negative power, for which pow returns infinity.
    if (!std::isfinite(r))
        fail("ORA-01426: numeric overflow");
    // Through the shortest decimal, so that POWER(10, -2) is 0.01 and not its binary neighbour.
    setNumber(ctx, OracleDecimal::fromDouble(r));
}

void sqrtFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return setNull(ctx);
    const double x = real(argv[0]);
    // Tested beforehand because sqrt would return NaN for a negative number.
    if (x < 0)
        fail("ORA-01428: argument is out of range");
    setNumber(ctx, std::sqrt(x));
}

} // namespace builtins
