// A posted liquidation being cancelled, as the cash register sees it: its accounting month must still
// be open, and each of its titles gets a "-" row in the register's journal.
#pragma once

#include <QVariant>

namespace DiarioCancelamento {

/// Raises when the company's accounting month of data is closed (KORVA_FIS.PKG_FECHAMENTO.FECHADO).
void VerificaFechamento(qint64 empresa, const QVariant& data, qint64 transacao);

/// One unprinted "-" row per title of the transaction: the transaction's account, the title's liquidated
/// value, sequence 0, and the authentication line of the company with the journal's last document + 1
/// (one document for the whole cancellation).
void LancaSemImpressao(qint64 transacao, qint64 empresa);

} // namespace DiarioCancelamento
