// The Oracle built-ins the SQL texts use, as SQLite functions with Oracle's semantics.
#pragma once

struct sqlite3;

/// Registers every built-in on a connection, replacing SQLite's own functions of the same name
/// (SUBSTR, INSTR, TRIM, ROUND, ...) where Oracle's rules differ. Errors are raised as "ORA-nnnnn: ...".
void registerOracleFunctions(sqlite3* db);
