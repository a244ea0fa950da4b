// The posting of a liquidation in the demo (keys 9490 to 9499): client 9490's title LIQ-9491
// (1.000,00) whole and LIQ-9492 (500,00) in part (200,00), spread as the liquidation-type step spreads
// its title (bank type 500,00 with 50,00 of undefined credit, two cheques of 400,00, the offset of the
// client's payable 9493 of 300,00), posted with "&OK" while the cash register 9470 is open and the
// authentication printer writes to autenticacao-liquidacao.prn beside the database; the receipt in
// layout A saved as recibo-liquidacao-A.pdf; the register closed again. The rows written and the
// printed text are shown, the editor and the authentication dialog drawn.
#pragma once

#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"

#include <QString>

class KorvaLibrary;
class QTextStream;
class ScriptedDialogs;
class TF_Liquidacao_Titulo;
struct sqlite3;

namespace DemoLiquidacaoBaixa {

/// Client, titles and payable (once per database) and the cash register's accounts.
void semeia(sqlite3* db);

/// Register 9470 opened or closed totally through the liquidation window's cash-register dialog, with
/// the cashier's password; a refusal is an error.
void caixa(TF_Liquidacao_Titulo& janela, ScriptedDialogs& dialogos, TF_Liquidacao_Titulo_Caixa::Operacao operacao,
           const QString& senha, QTextStream& out);

/// False when a step failed. On a database where the liquidation was already posted, the register
/// is opened and closed again and the posted rows are shown.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoLiquidacaoBaixa
