// The receivable-title register in the demo: the open titles searched, a title of an inactive client
// refused by "&Novo", the list exported as CSV and printed as a listing PDF, through the window's
// handlers with scripted answers; then the register's picture drawn by the library.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the rows and files written; false when a step failed. Files and the picture go to pasta.
bool executaTitulosReceberDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
/// Seeds DEMO-DETALHE (key 9601) and the rows around it that fill every tab of the title's detail
/// window; says what it wrote.
QString semeiaDetalheTituloReceber(sqlite3* db);
/// The one-title viewer opened on DEMO-DETALHE, every tab visited and drawn into pasta, closed; false
/// when a step failed or the database changed.
bool executaVisualizacaoTituloReceberDemo(sqlite3* db, const QString& pasta, QTextStream& out);
