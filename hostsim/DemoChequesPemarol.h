// The batch cheque printing window in the demo (keys 9731 to 9739): the demo account chosen, a printed
// cheque added back, a payee renamed and a print run answered "Sim" to everything, its text files,
// PDFs and pictures in cheques/ beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Seeds the demo's cheques once: an account of bank 237 with a cheque layout, paid titles, cheques.
void semeiaChequesPemarolDemo(sqlite3* db);
/// False when a step failed.
bool executaChequesPemarolDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
