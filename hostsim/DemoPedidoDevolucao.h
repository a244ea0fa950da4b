// The re-invoiced order's demo data: a re-invoicing return of the demo invoice 9510 whose new order
// korva-host janela draws.
#pragma once

#include <QString>
#include <QTextStream>

struct sqlite3;

namespace DemoPedidoDevolucao {

/// The invoice, order, client, agent, products, price table and the rest the order needs (keys 9510
/// to 9539); once.
void semeia(sqlite3* db);
/// Draws TF_DevolucaoDigitacaoPedido on a new order of the demo return into png (nothing is kept).
bool desenha(sqlite3* db, const QString& png);

} // namespace DemoPedidoDevolucao
