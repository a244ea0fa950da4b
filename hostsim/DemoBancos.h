// The bank registry of the demonstration database: remittance and return names of the demo banks, the
// agencies' own keys, statement history codes with their movement species, financial products.
#pragma once

#include <QStringList>

struct sqlite3;

namespace DemoBancos {

/// Writes the rows; returns one line per thing written.
QStringList seed(sqlite3* db);

} // namespace DemoBancos
