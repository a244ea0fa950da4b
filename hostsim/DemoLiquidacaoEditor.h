// The liquidation of receivable titles in the demo (keys 9410 to 9429): the data the liquidation
// editor opens on through "korva-host janela", and the demo step through the windows' handlers.
#pragma once

#include <QString>

class QTextStream;
struct sqlite3;

namespace DemoLiquidacaoEditor {

/// Client 9412 and its open titles LIQ-9410 (250,00, due in 10 days) and LIQ-9411 (180,00, due 5 days
/// ago: fine and interest), receivable payment types 9413 "Depósito" (B) and 9414 "Cheque" (C), the
/// company's finance and sales parameters with discount 1 allowed on ledger account 94150, and what
/// the titles hang on when the database lacks it (company 1, reais, species 1, ledger item 9851).
/// Safe to run again.
void semeia(sqlite3* db);

/// The liquidation window opened as its entry point does, LIQ-9410 and LIQ-9411 keyed, "&Baixar", a
/// discount on LIQ-9410 in the settlement-values dialog, the editor closed unposted: the provisional
/// rows printed while it is open and after it closed, and pictures of the window, the editor and the
/// dialog in pasta. Leaves the titles open, so it runs again on the same database. False when a step
/// failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoLiquidacaoEditor
