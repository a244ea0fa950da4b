// TO_CHAR, TO_NUMBER and TO_DATE, with the session's NLS: ',' decimal, '.' group, Portuguese names.
#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

/// TO_CHAR(x [, mask [, nls]]): a mask with 9s or 0s formats a number, any other mask a date.
/// Without a mask a number prints plainly (",5", "1234,5") and a date result as DD/MM/YYYY.
void toCharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void toNumberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
/// TO_DATE(text [, mask [, nls]]); without a mask DD/MM/RRRR HH24:MI:SS. A REAL is a date already.
void toDateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace builtins
