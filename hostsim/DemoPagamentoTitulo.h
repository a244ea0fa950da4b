// The payment window in the demo: open titles of several origins, currencies and remittance states
// (keys 9701 to 9799), searched through the window's own handlers by "Período", "Chave" (two keys) and
// "Fornecedor"; the rows and totals printed and the window drawn beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// Seeds the payment's demo data once (a second call changes nothing).
void semeiaPagamentoTituloDemo(sqlite3* db);
/// False when a step failed.
bool executaPagamentoTituloDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
