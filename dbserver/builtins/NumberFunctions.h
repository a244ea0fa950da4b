// Oracle numeric built-ins. Results that are whole numbers come back as INTEGER, the rest as REAL.
#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

/// TRUNC and ROUND take a date when the argument comes straight from a date built-in or the second
/// argument is a date format; otherwise a number, whatever its value.
void truncFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
/// TRUNC and ROUND of what the translator knows is a date (a Julian day number or a date text).
void truncDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void roundDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void ceilFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void floorFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void absFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void signFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void powerFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void sqrtFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace builtins
