// The write-off of payable titles in the demo (keys 9751 to 9799 over the payment demo's titles PAG-1 to
// PAG-7): "&Baixar" of PAG-2 and PAG-6 through the payment window, the dialog filled and confirmed, a second
// write-off declined; the rows written and removed printed, both dialogs drawn beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Seeds the write-off's demo data once: a paying account, a bank history, a paid advance.
void semeiaBaixaPagamentoDemo(sqlite3* db);
/// False when a step failed.
bool executaBaixaPagamentoDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
