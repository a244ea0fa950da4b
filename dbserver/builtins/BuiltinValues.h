// Reading arguments and setting results of the Oracle built-ins the way Oracle converts values.
#pragma once

#include "dbserver/builtins/OracleDecimal.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

/// An Oracle error ("ORA-01722: invalid number"); the registration turns it into the statement's error.
class BuiltinError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const char* oracleMessage);

/// Marks results that are dates, so that a date handed straight to another built-in (TRUNC(SYSDATE),
/// SYSDATE || '...') is known as a date even though it travels as a REAL.
constexpr unsigned kDateSubtype = 'D';

/// Oracle keeps no empty text: NULL and '' are both null.
bool isNull(sqlite3_value* v);
bool isNumber(sqlite3_value* v);
/// A date straight from a date built-in (it carries the date subtype); a date read from a column is a bare number.
bool isDate(sqlite3_value* v);

/// The text Oracle would see: numbers as TO_CHAR without a format prints them, dates as DD/MM/YYYY.
QString text(sqlite3_value* v);
/// The number Oracle would see; a text that is not a number fails with ORA-01722.
OracleDecimal decimal(sqlite3_value* v);
double real(sqlite3_value* v);
/// Whole part of a numeric argument (Oracle truncates positions, lengths and counts).
qint64 integer(sqlite3_value* v);
/// A Julian day argument as a local date-time.
QDateTime dateTime(sqlite3_value* v);
/// Text with NLS conventions: ',' decimal, no grouping, either ',' or '.' accepted on input.
OracleDecimal parseNumber(const QString& s);

void setNull(sqlite3_context* ctx);
/// An empty result is null, as in Oracle.
void setText(sqlite3_context* ctx, const QString& s);
/// Whole values that fit 64 bits become INTEGER, the rest REAL.
void setNumber(sqlite3_context* ctx, const OracleDecimal& d);
void setNumber(sqlite3_context* ctx, double d);
void setDate(sqlite3_context* ctx, const QDateTime& dt);
void setDate(sqlite3_context* ctx, double julian);

} // namespace builtins
