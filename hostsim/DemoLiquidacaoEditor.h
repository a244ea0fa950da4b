// The demo data the liquidation editor opens on through "korva-host janela".
#pragma once

struct sqlite3;

namespace DemoLiquidacaoEditor {

/// Client 9412 and its open titles LIQ-9410 (250,00, due in 10 days) and LIQ-9411 (180,00, due 5 days
/// ago: fine and interest), receivable payment types 9413 "Depósito" (B) and 9414 "Cheque" (C), and
/// the company's finance and sales parameters. Once per database.
void semeia(sqlite3* db);

} // namespace DemoLiquidacaoEditor
