// The cash-register demo's accounts (keys 9470 to 9479): the register account 9470 with a balance
// of 250,00, the bank account 9474 that receives its transfers, a transfer history and the
// receiving type the register is allowed to.
#pragma once

struct sqlite3;

namespace DemoCaixaFinanceira {

/// Seeds the accounts once per database.
void semeia(sqlite3* db);

} // namespace DemoCaixaFinanceira
