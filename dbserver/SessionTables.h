// Work tables that Oracle keeps per session: TEMP tables of each connection.
#pragma once

struct sqlite3;

namespace SessionTables {

/// Creates the connection's TEMP work tables (once; later calls keep their rows). A TEMP table
/// shadows a main table of the same name, so statements name it as usual ("KORVA.CLAUSULA_IN").
void create(sqlite3* db);

} // namespace SessionTables
