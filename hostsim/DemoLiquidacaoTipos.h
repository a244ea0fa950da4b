// The demo data the liquidation editor's detail panels are drawn on through "korva-host janela".
#pragma once

struct sqlite3;

namespace DemoLiquidacaoTipos {

/// Account 9452 "Movimento Pampa" (reais) with historico 9451 of credit species 9450, the default
/// account of the bank type 9413; payment types 9453 "Entrega de grãos" (D, grain), 9454
/// "Comprovante de retenção" (R) and 9455 "Cancelamento" (N); supplier 9456 with its warehouse 9457.
/// Needs the editor's demo (DemoLiquidacaoEditor) first. Once per database.
void semeia(sqlite3* db);

} // namespace DemoLiquidacaoTipos
