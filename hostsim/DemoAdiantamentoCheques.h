// Write-offs paid by supplier advances and by received customer cheques in the demo (keys 9740 to
// 9750 and 9790 to 9796): a title of supplier 500 paid against its advance (type 9703, "A"), two
// titles of supplier 520 paid with two received cheques, one found by its key and one by its bar code
// (type 9704, "T"); the rows they wrote printed; pictures of both dialogs and their sub-windows.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoAdiantamentoCheques {

/// As the host does before a write-off: the titles it is about to pay into KORVA_FIN.TEMP_PAGAMENTO
/// of its connection (the library only reads them).
void titulosAPagar(sqlite3* db, const QList<int>& titulos);

/// The demo's advance, titles, customer and cheques (once per database): what the windows of both
/// write-offs show.
void semeia(sqlite3* db);

/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoAdiantamentoCheques
