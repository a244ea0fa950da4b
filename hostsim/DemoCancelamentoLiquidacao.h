// What the cancellation window and its offset details open on in "korva-host janela".
#pragma once

struct sqlite3;

namespace DemoCancelamentoLiquidacao {

/// Two liquidations of today by the session's user on the register demo's account 9470, over the
/// editor demo's titles LIQ-9410 and LIQ-9411: one with its register open, one closed and settled
/// by the types demo's offset type 9431. Their keys follow the greatest one in the database.
void semeia(sqlite3* db);

} // namespace DemoCancelamentoLiquidacao
