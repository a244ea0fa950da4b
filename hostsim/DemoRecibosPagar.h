// Payment receipts in the demo: payments of three demo titles seeded as host data (the payment window
// is another subsystem's), then the register's receipt button once per receipt layout, with scripted
// answers, each receipt written as a PDF beside the database; the date dialog drawn by the library.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the receipts written; false when a step failed.
bool executaRecibosPagarDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
