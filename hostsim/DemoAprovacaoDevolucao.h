// The approval of a return's payable title: the host's approval window on the payable title of the
// goods-return demo, the library's return detail opened from it with the agent's commission totals,
// the returned order looked at through "&Pedido", and the receivable title through "Título Receber".
#pragma once

#include <QString>
#include <QTextStream>

struct sqlite3;

namespace DemoAprovacaoDevolucao {

/// What the returned order and its agent lack to be looked at, and the agent's commission entries
/// of that order (keys 9460 to 9468); once.
void semeia(sqlite3* db);
/// Runs after the goods-return demo: prints the approval row, the commission totals and the order
/// "&Pedido" showed; the pictures go into pasta. False when a step failed.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out);
/// Draws TF_AprovacaoTituloPagar or TF_AprovacaoTituloPagarDetalhe into png (shown modally instead
/// when png is empty and mostra is set); false for another name or when drawing failed. A database
/// without the demo's returns gets a payable title of a return for the picture only.
bool desenha(sqlite3* db, const QString& nome, const QString& png, bool mostra, QTextStream& out);

} // namespace DemoAprovacaoDevolucao
