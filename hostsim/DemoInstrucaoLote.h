// The demo step of the batch of collection instructions, run through the window's handlers with
// scripted answers.
#pragma once

class QString;
class QTextStream;
struct sqlite3;

namespace DemoInstrucaoLote {

/// Over demo titles 9961 to 9964 (DEMO-LOTE-1 to 4): a protest instruction on three titles gathered
/// by two "Pesquisar e &Incluir" runs and one "&Adiciona", confirmed; then a species change of
/// DEMO-LOTE-4 to a "CO" species with local company and account, its fine and daily interest
/// recomputed. Prints the rows written and draws the window with pending rows and the dialog into
/// pasta. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);

} // namespace DemoInstrucaoLote
