// COUNT(DISTINCT x) as an aggregate of our own: SQLite opens a temporary sort table for every run of
// a DISTINCT aggregate, which costs more than the whole per-row subquery it sits in.
#pragma once

struct sqlite3;

namespace builtins {

/// Registers KORVA_COUNT_DISTINCT(x): the number of distinct non-null values, equal as SQLite's
/// DISTINCT takes them under the binary collation (1 and 1.0 are one value, 1 and '1' two).
void registerCountDistinct(sqlite3* db);

} // namespace builtins
