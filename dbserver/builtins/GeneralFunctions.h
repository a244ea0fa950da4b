// Oracle's null handling, DECODE, GREATEST/LEAST and the session functions USER and UID.
#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

void nvlFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void nvl2Fn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
/// DECODE(expr, search, result, ... [, default]): NULL matches NULL; numbers compare as numbers.
void decodeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
/// NULL when any argument is; numbers when the first argument is a number, else texts.
void greatestFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void leastFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void userFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void uidFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
/// USERENV('SESSIONID') (also 'SESSIONID' in any case): the session's number; another parameter raises ORA-02003.
void userenvFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace builtins
