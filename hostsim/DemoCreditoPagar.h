// Supplier credits in the demo (keys 9694 to 9699 and 9747 to 9750): a credit of 1.000,00 of supplier
// 9694 identified through the register and its detail window with two titles (600,00 at once, 400,00
// through the settlement dialog), the credit's state printed, the register's report as a PDF, the
// credit alert of a write-off of the supplier's third title (a second credit stays pending), and
// pictures of the register and the detail window.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoCreditoPagar {

/// The supplier, its return notes and invoices, its two credits and three titles (once per database).
void semeia(sqlite3* db);

/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoCreditoPagar
