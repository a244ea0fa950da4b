// The demo's listing: the items of the sample electronic payments printed by the framework's listing
// report, as a browse window would print its grid.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

/// Writes the listing to pdfPath and tells out where it went; false (with the reason) when it failed.
bool imprimeListagemDemo(sqlite3* db, QTextStream& out, const QString& pdfPath);
