// Statements of the cancellation window and its offset details.
#pragma once

#include <QString>

namespace CancelamentoLiquidacaoSql {

/// The list: liquidation transactions of the period (kind "O", summed per transaction) or the
/// bank-return receipts (kind "R", one row each), with the totals over all rows.
QString Transacao();
/// The first reconciled statement item matching a bank movement of :id_transacao_liquidacao.
QString Conciliacao();
/// The titles of :id_transacao_liquidacao with the values the "-" journal rows need.
QString Titulos();
/// Count and net sum of the receipts left on :sequencial_movimento_bancario.
QString SomaLiquido();
/// The receipts of :sequencial_titulo_receber on :sequencial_movimento_bancario.
QString RecebimentoTitulo();
/// The rebate links of :id_recebimento_titulo.
QString RelacAbatimentoCobranca();
/// The account of the user's latest liquidation among the local company's accounts.
QString CaixaUsuario();
/// An active receiving account by :conta, with its bank and agency.
QString Conta();
/// The account search (word search on the name).
QString PesquisaConta();
/// The receivable titles of an offset transaction and the payables it paid.
QString DetalhesReceber();
QString DetalhesPagar();

} // namespace CancelamentoLiquidacaoSql
