// The cancellation of liquidations in the demo (keys 9651 to 9659 and 9690 to 9693): the register 9470
// that the posting step closed is reopened with the cashier's password of this run; client 9490's
// titles LIQ-9651 (300,00) and LIQ-9652 (200,00) are liquidated in cash on it; that liquidation is
// cancelled in part (LIQ-9652 dropped, the rest posted again as its mirror) and the mirror then
// integrally; then one of the two receipts of the seeded bank-return movement 9655 is cancelled, and
// the register closed again.
// Everything goes through the windows' handlers; the register journal and the titles are printed, the
// cancellation window and the partial-mode editor drawn.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

namespace DemoCancelamentoParcial {

/// The titles and the bank-return movement with its receipts and rebate links (once per database).
void semeia(sqlite3* db);

/// False when a step failed. On a database where it already ran, only the rows are shown.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoCancelamentoParcial
