// The re-invoiced order demo: a re-invoicing return of the demo invoice 9510 through the wizard up to
// its order page, the new order's header typed through its checks and searches, the returned items
// added, a price refused and corrected, the order saved with its romaneio.
#pragma once

#include <QString>
#include <QTextStream>

struct sqlite3;

namespace DemoPedidoDevolucao {

/// The invoice, order, client, agent, products, price table and the rest the order needs (keys 9510
/// to 9539); once.
void semeia(sqlite3* db);
/// Runs the flow once per database and prints the rows it wrote; the picture goes into pasta.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);
/// Draws TF_DevolucaoDigitacaoPedido on a new order of the demo return into png (nothing is kept).
bool desenha(sqlite3* db, const QString& png);

} // namespace DemoPedidoDevolucao
