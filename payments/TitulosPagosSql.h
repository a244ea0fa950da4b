// The statements of the payment window's paid-titles tab, in the Oracle dialect.
#pragma once

#include <QString>

namespace TitulosPagosSql {

/// The payments of a period: bank movements, invoice payments and payment transactions of kinds
/// 'T' and 'CD', with the optional block CHAVE (one row per title) in the active form. Each row's
/// VALOR is in its INDICE_VALOR (symbol CIFRA): a movement's account currency (the national one when
/// the account names none), an invoice payment's title currency; VALOR_TOTAL_MOEDA sums that currency.
QString Cheque();
/// The titles of the bank movement :movimento.
QString Titulo();
/// The invoice payment :id_pagamento_fatura, or every one of the payment transaction of that key
/// when :Tipo is 'T'.
QString PagamentoFatura();
/// The received cheques that paid the payment transaction :ID_PAGAMENTO_FATURA.
QString ChequeMovimento();
/// Count and net sum of the movement's remaining payments and reversed titles.
QString SomaLiquido();
/// "&Modifica": a bank payment (movement and title) or an invoice payment, for the title-line dialog.
QString ModificaPagamentoTitulo();
QString ModificaPagamentoTituloUpdate();
QString ModificaPagamentoFatura();
QString ModificaPagamentoFaturaUpdate();

} // namespace TitulosPagosSql
