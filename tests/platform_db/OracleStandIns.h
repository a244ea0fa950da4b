// Minimal Oracle built-ins for translator tests, registered only where the server has not registered its own.
#pragma once

struct sqlite3;

/// KORVA_CONCAT (nulls count as empty, '' gives null) and NVL.
void registerOracleStandIns(sqlite3* db);
