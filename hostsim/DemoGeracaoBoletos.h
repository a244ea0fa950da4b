// The demo's boleto generation: titles of two banks collected by boleto, one account near the end
// of its our-number range, the engine run through gera-boletos and the range warning's picture.
#pragma once

#include <QStringList>

class KorvaLibrary;
class QTextStream;
struct sqlite3;

namespace DemoGeracaoBoletos {

/// Collection species and wallets, the boleto data of two accounts, three titles of client 501.
QStringList seed(sqlite3* db);
/// Generates the titles' boletos (Merge.pdf and the stored PDFs copied to pasta) and draws the range
/// warning as TF_MensagemNossoNumero.png there; false when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoGeracaoBoletos
