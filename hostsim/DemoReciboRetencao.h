// The receipts of a write-off in the demo (keys 9708 to 9719): a write-off with the supplier's receipt
// number and its payment receipt as PDF, and a write-off of a company of country 5860 whose titles
// carry an IVA retention, with its retention receipt printed to PDF from the stored layout; pictures
// of the dialog's receipt areas beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoReciboRetencao {
/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
}
