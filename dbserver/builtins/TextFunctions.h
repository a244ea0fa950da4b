// Oracle text built-ins: positions count from 1, lengths are in characters, and '' is null.
#pragma once

#include <QString>

struct sqlite3_context;
struct sqlite3_value;

namespace builtins {

/// First letter of every word upper-case, the rest lower-case (words end at any non-alphanumeric).
QString initCap(const QString& s);

void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void instrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void lengthFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void rpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void upperFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void lowerFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void initcapFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void ltrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void rtrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void translateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void chrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void asciiFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace builtins
