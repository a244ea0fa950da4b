// The reversal of a payment and the write-off by cancellation in the demo (keys 9781 to 9789): a cheque
// paying two titles reversed, undone and reversed again; one title written off by cancellation at once
// with its receipt as PDF, another filed for approval; pictures of the reversal dialog and of the
// reversed-payments tab beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoEstornoPagamento {
/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
}
