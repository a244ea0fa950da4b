// Payment types of a liquidation in the demo (keys 9430 to 9449): title LIQ-9437 of 1.000,00 of the
// editor demo's client 9412 spread through the editor over a bank type (300,00), a cheque type with
// two cheques (400,00; the first one's CMC-7 line typed into "Código Barra") and an offset against the
// client's payable 9438 (300,00); the rows written are printed and the editor is drawn on each panel.
#pragma once

#include <QString>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoLiquidacaoTipos {

/// The title, the payable, the conversion (9430) and offset (9431) types, the species of cheques,
/// conversions and promissory notes, and the editor demo's data (once per database).
void semeia(sqlite3* db);

/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoLiquidacaoTipos
