// Identification by title or cheque in the demo (keys 9810 to 9819): account 9810-0 of company 1 with
// the manual credits 9811 (200,00), 9812 (200,00) and 9813 (300,00), client 9810's title IDT-9810
// (690,00) and cheque 9815 (350,00); credit 9814 is the deposit of the first cheque that the
// liquidation demo received.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

namespace DemoIdentificacaoPorTitulo {

/// Account, history, client, credits, title and cheque, over what the liquidation editor and the
/// credit demos seed (once per database).
void semeia(sqlite3* db);

/// The three manual credits identified against IDT-9810 with an addition of 10,00, and the
/// liquidation's cheque against credit 9814, through the window "Por &Título / Cheque" opens; the rows
/// written are printed and the window drawn beside the database. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoIdentificacaoPorTitulo
