// The receipts window in the demo (keys 9661 to 9689), run through its handlers with scripted answers:
// an "A Vista" write-off with its fine and interest, a bank receipt of three titles in one movement, and
// a title paid by two post-dated cheques whose CMC-7 lines the reader types into the bar-code box.
#pragma once

class QString;
class QTextStream;
struct sqlite3;

namespace DemoRecebimentos {

/// The demo's account, write-off types, client and its five open titles (once per database), so that the
/// receipt windows also open over a database the demo has not run on.
void semeia(sqlite3* db);

/// Prints the rows written and draws the receipts window, the bank window, the receipt detail dialog,
/// the cheque window and the cheque dialog into pasta as they stood. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoRecebimentos
