// The box-transfer demo: a central database file beside the demo database, attached as MASTER, and
// orders with shipped boxes in both files (keys 9540 to 9569).
#pragma once

#include <QString>

struct sqlite3;

namespace DemoTransferenciaCaixas {

/// Attaches the central file (korva-demo-central.db beside the demo database, named in the setting
/// MASTER_DATABASE so that every later connection attaches it too) and seeds both files once.
void semeia(sqlite3* db);

} // namespace DemoTransferenciaCaixas
