// The bank registry in the demo: a new bank, a bar-code type with its field map copied to another bank,
// a statement code and a financial product, each through the windows' handlers with scripted answers;
// then the pictures of the bank window and the bank dialog drawn by the library.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Prints the rows written; false when a step failed. Pictures go to pastaImagens.
bool executaBancosDemo(sqlite3* db, KorvaLibrary& library, const QString& pastaImagens, QTextStream& out);
