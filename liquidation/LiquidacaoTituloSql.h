// Statements of the liquidation window.
#pragma once

#include <QString>

namespace LiquidacaoTituloSql {

/// Local companies the user may work for: CODIGO_EMPRESA and RAZAO_SOCIAL "(NN) name".
QString Local();
/// The same companies with the row of code 0, "<Todas>".
QString Empresa();
/// The open titles with their amounts at :DATA_BASE, their currency and the list's totals per
/// currency; blocks CLIENTE, REPRESENTANTE, CONVENIO, MES, VENCIMENTO and CHAVE (which also orders
/// the list: the last key entered first).
QString TituloAberto();
/// Key and currency of the titles the same conditions and blocks find.
QString Auxiliar();
/// A title by key, number, bar code or invoice reference for the key and text criteria; condicao
/// is the criterion's own condition, invoice joins the invoice link.
QString VerificaTitulo(const QString& condicao, bool invoice);
/// The titles of qryFechamentoViagemAberto: the trip of the title's invoice.
QString FechamentoViagem();

} // namespace LiquidacaoTituloSql
