// Undefined credits in the demo (keys 9605 to 9612): account 9605-0 of company 1 with a pending credit
// of 1.000,00, a credit of 350,00 identified by a return, a reversed credit and an advance credit of
// client 501, for the credit identification windows.
#pragma once

struct sqlite3;

namespace DemoIdentificacaoCredito {

/// The account, histories, settlement type, credits, movements and the return (once per database).
void semeia(sqlite3* db);

} // namespace DemoIdentificacaoCredito
