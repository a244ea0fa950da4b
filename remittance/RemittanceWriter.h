// What every generator's writer of one file starts from: the run, its counters and the context the
// record formatters read.
#pragma once

#include "remittance/RecordContext.h"

#include <QDate>

class RecordFormatter;
class RemittanceRun;
class TF_Enviar_Pagamento_Banco_Senha;
struct RunState;

class RemittanceWriter
{
public:
    RemittanceWriter(const RemittanceWriter&) = delete;
    RemittanceWriter& operator=(const RemittanceWriter&) = delete;

protected:
    /// Points the context at the run's datasets and reads today and the payment date once.
    explicit RemittanceWriter(RemittanceRun& run);
    ~RemittanceWriter() = default;

    /// Writes one record formatted from the context.
    void put(const RecordFormatter& record);

    RemittanceRun& m_run;
    TF_Enviar_Pagamento_Banco_Senha& m_senha;
    RunState& m_state;
    RecordContext m_ctx;
    QDate m_hoje;
    QDate m_dataPagamento;

private:
    QString m_registro; // the record being written; its room serves the next
};

/// The generator's record step for a writer class: one writer per file.
template <class Writer>
void escreveCom(RemittanceRun& run)
{
    Writer(run).write();
}
