// The payable-title register in the demo: a title created with New, found with "Contendo", its due
// date changed, the open titles listed to a PDF, a title of other expenses deleted and a goods-receipt
// title refused, each through the windows' handlers with scripted answers; then the pictures of the
// register and of the detail window drawn by the library.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the rows written; false when a step failed. The listing and the pictures go to pasta.
bool executaTitulosDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
