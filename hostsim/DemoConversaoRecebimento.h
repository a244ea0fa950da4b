// The demo step of a receipt by conversion, run through the receipts window's handlers with scripted
// answers.
#pragma once

class KorvaLibrary;
class QString;
class QTextStream;
struct sqlite3;

namespace DemoConversaoRecebimento {

/// The conversion write-off type 9980, the promissory-note species "NPR" (9981), client 9984 and its
/// titles DEMO-CONV-1 and DEMO-CONV-2 (9982 and 9983, 300,00 together). Once per database.
void semeia(sqlite3* db);

/// Converts the two titles into two "NPR" notes of 100,00 and 200,00 through road "V" of the receipts
/// window, draws the conversion window into pasta and prints the notes to pasta/korva-demo-notas.pdf;
/// prints the rows written. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoConversaoRecebimento
