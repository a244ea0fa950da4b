// The titles side of credit identification in "korva-host janela" (keys 9613 to 9620).
#pragma once

struct sqlite3;

namespace DemoIdentificacaoTitulos {

/// Over what the liquidation editor demo seeds (company 1, reais, species, finance parameters, payment
/// type 9413): client 9613, account 9613 ("ADT-9613", bank 1, agency 9613), history 9613, the advance
/// credit 9613 of that client (1 500,00 entered three days ago on bank movement 9613) and its open
/// title CI-9614 (800,00, due in five days). Safe to run again.
void semeia(sqlite3* db);

} // namespace DemoIdentificacaoTitulos
