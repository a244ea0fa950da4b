// The cancellation-approval report of a posted liquidation: one PDF per title whose cancellation
// went through approval, stored in the approval row and never left on disk.
#pragma once

#include <QVariant>

#include <memory>

class Query;
class Report;

namespace RelatorioAprovacaoLiquidacao {

/// The titles of the transaction with a cancellation-approval row (payment type of kind N); with an
/// approval key, that row only.
std::unique_ptr<Query> Q_TitulosWF(double idTransacao, const QVariant& aprovacao = QVariant());

/// "Liquidação por Cancelamento - Receber" over the rows of titulos, one group per title.
std::unique_ptr<Report> ppRelatorio(Query& titulos);

/// For each row of Q_TitulosWF: the report as PDF in a private folder of the system's temporary
/// folder, its bytes stored in the row (committed by itself), the file removed whatever happened.
void Grava(double idTransacao);

} // namespace RelatorioAprovacaoLiquidacao
