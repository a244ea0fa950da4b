/*
 * Converts between SQLite values and Oracle's view of them, so that built-ins can read arguments
 * and set results by Oracle's rules. The readers build on one another: real and integer fall back
 * to decimal, which falls back to text and parseNumber, so a bad number surfaces as the
 * BuiltinError thrown by fail. The setters turn empty text into null and whole numbers into
 * INTEGER. A date travels as a Julian day in a REAL, marked by kDateSubtype.
 */
#include "dbserver/builtins/BuiltinValues.h"

#include "dbserver/builtins/DateFormat.h"
#include "platform/core/DateValue.h"

#include <sqlite3.h>

#include <cmath>

namespace builtins {

void fail(const char* oracleMessage)
{
    throw BuiltinError(oracleMessage);
}

bool isNull(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) == 0);
}

bool isNumber(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool isDate(sqlite3_value* v)
{
    return sqlite3_value_subtype(v) == kDateSubtype;
}

QString text(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        // Only the subtype tells a date from a plain REAL; without it the day number itself is
        // printed.
        if (sqlite3_value_subtype(v) == kDateSubtype)
            return DateFormat::format(dateTime(v), u"DD/MM/YYYY");
        return OracleDecimal::fromDouble(sqlite3_value_double(v)).plainText(u',');
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

OracleDecimal parseNumber(const QString& s)
{
    if (auto d = OracleDecimal::parse(s, u','))
        return *d;
    // A text that the comma reading rejects gets a second try with a point; the error comes only
    // when both fail.
    if (auto d = OracleDecimal::parse(s, u'.'))
        return *d;
    fail("ORA-01722: invalid number");
}

OracleDecimal decimal(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return OracleDecimal::fromInt(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return OracleDecimal::fromDouble(sqlite3_value_double(v));
    default:
        return parseNumber(text(v));
    }
}

double real(sqlite3_value* v)
{
    return isNumber(v) ? sqlite3_value_double(v) : decimal(v).toDouble();
}

qint64 integer(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    // The fraction goes before the range check: 2.9 gives 2, and only a whole part outside 64 bits
    // overflows.
    const OracleDecimal d = decimal(v).truncated(0);
    if (const auto i = d.toInt())
        return *i;
    fail("ORA-01426: numeric overflow");
}

QDateTime dateTime(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return DateFormat::parse(text(v), u"DD/MM/RRRR HH24:MI:SS");
    return DateValue::fromJulian(real(v));
}

void setNull(sqlite3_context* ctx)
{
    sqlite3_result_null(ctx);
}

void setText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The bytes die with this function, so SQLITE_TRANSIENT has SQLite take its own copy.
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void setNumber(sqlite3_context* ctx, const OracleDecimal& d)
{
    if (const auto i = d.toInt())
        sqlite3_result_int64(ctx, *i);
    else
        sqlite3_result_double(ctx, d.toDouble());
}

void setNumber(sqlite3_context* ctx, double d)
{
    // The bound stays below 2^63 (about 9.223e18), which keeps the cast defined. 3.0 becomes
    // INTEGER 3, while 2.5 stays REAL.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
        sqlite3_result_int64(ctx, static_cast<qint64>(d));
    else
        sqlite3_result_double(ctx, d);
}

void setDate(sqlite3_context* ctx, double julian)
{
    // The value goes first, because setting a result clears its subtype.
    sqlite3_result_double(ctx, julian);
    sqlite3_result_subtype(ctx, kDateSubtype);
}

void setDate(sqlite3_context* ctx, const QDateTime& dt)
{
    setDate(ctx, DateValue::toJulian(dt));
}

} // namespace builtins
