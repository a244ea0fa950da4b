/*
 * Gives a file's writer its starting data and its one way of writing. The constructor collects the
 * run's datasets and the two dates, and put formats a record into a reused buffer before the run
 * writes it.
 */
#include "remittance/RemittanceWriter.h"

#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

RemittanceWriter::RemittanceWriter(RemittanceRun& run) : m_run(run), m_senha(run.senha()), m_state(run.state())
{
    TF_Enviar_Pagamento_Banco& j = run.janela();
    m_ctx.datasets = {j.Q_Arquivo, j.Q_Pagamento, j.Q_Parametro, j.Q_Lote};
    // Read once per file: the clock and the time zone are costly per item.
    m_hoje = localClock().now().date();
    // Q_Pagamento must already be on the payment, since the date is kept for the whole file.
    m_dataPagamento = dateOf(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")));
}

void RemittanceWriter::put(const RecordFormatter& record)
{
    record.format(m_ctx, m_registro);
    m_run.escreve(m_registro);
}
