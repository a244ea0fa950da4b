// A write-off paid by three of the payer's own cheques in the demo (keys 9761 to 9769): the account
// picked by a CMC-7 line typed in "CodBar &Manual", "Valor Cheque" splitting the total, "&OK" posting
// a movement per cheque and printing each on a "TSP" stand-in, a file beside the database.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

/// False when a step failed.
bool executaChequesPagamentoDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
