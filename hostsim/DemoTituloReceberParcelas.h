// The receivable detail window in the demo: an observation row and a follow-up comment added to
// PARC4471-1 (title 9921) and saved, then three installments 30 days apart made by "G&erar
// Parcelas", all through the windows' handlers with scripted answers; rows and pictures after.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the rows written; false when a step failed. The pictures go to pasta.
bool executaTituloReceberParcelasDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
