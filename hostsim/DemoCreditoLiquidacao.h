// Credit identification in the demo (keys 9615 to 9620), after the liquidation posting: the 50,00
// left undefined on account 94520 (client 9490) is identified against its open title LIQ-9617 (50,00) by the
// titles tab's quick settlement; a manual advance credit of client 9490 (2.000,00, document ADT-9615)
// is entered through the register's "Novo", 300,00 of it returned through the returns tab; the
// liquidation's advance list over LIQ-9492 shows it and "&Detalhes" opens it read-only. The rows written
// are shown and the register, the identification window and the advance list drawn beside the database.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

namespace DemoCreditoLiquidacao {

/// The account's agency key, the advance and return histories and the return commitment (once per database).
void semeia(sqlite3* db);

/// False when a step failed. On a database where the steps already ran, the rows are shown again.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoCreditoLiquidacao
