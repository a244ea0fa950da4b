// The skeleton every CNAB 240 payment file shares: the file header, one batch per row of Q_Lote with
// its items reopened through a batch filter, the batch and file trailers and their counters. The
// banks supply the records and what differs between them through the hooks below.
#pragma once

#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceWriter.h"

#include <QStringList>

class Query;
struct RecordSpec;

class Cnab240WriterBase : public RemittanceWriter
{
public:
    /// The four records around the details, each bank's own.
    struct Moldura
    {
        const RecordSpec& headerArquivo;
        const RecordSpec& headerLote;
        const RecordSpec& trailerLote;
        const RecordSpec& trailerArquivo;
    };

    void write();

protected:
    /// The batch filters in the order the bank's statement names them.
    static const QStringList kFiltroModalidadeFinalidade;
    static const QStringList kFiltroFinalidadeModalidade;

    Cnab240WriterBase(RemittanceRun& run, const Moldura& moldura);
    ~Cnab240WriterBase() = default;

    /// Before the context is set up and the batches are opened (the expected total, for example).
    virtual void preparaArquivo() {}
    /// Right after the batches are opened, before the first one is written.
    virtual void aposAbrirLotes(Query& /*lote*/) {}
    /// The batch header and its counters.
    virtual void iniciaLote(Query& lote);
    /// The lines appended to the items' statement for one batch. MODALIDADE_PAGAMENTO is always
    /// bound; FINALIDADE_DOC only when the lines name it.
    virtual QStringList filtroDoLote(const QString& modalidade) const = 0;
    /// The records of the current item.
    virtual void writeItem(const QString& modalidade) = 0;
    virtual const RecordFormatter& trailerLote(const QString& /*modalidade*/) const { return m_trailerLote; }

    /// The file header and its counters, written once.
    void escreveHeaderArquivo();
    /// Counts a detail record in the batch, the run and the file.
    void contaSegmento();
    /// Counts the segment just written and numbers the next one of the same item.
    void segmentoSeguinte();
    /// A further segment of the same item: the one before it is counted first.
    void next(const RecordFormatter& record);
    /// The amounts of the FEBRABAN layout: gross value, charges and deductions of a bill.
    void valoresPadrao();

    const RecordFormatter m_headerArquivo;
    const RecordFormatter m_headerLote;
    const RecordFormatter m_trailerLote;
    const RecordFormatter m_trailerArquivo;
    /// Whether the batch's record number is reset only when the batch has items.
    bool m_numeraSoLoteComItens = false;

private:
    void writeBatch(Query& lote);

    bool m_headerArquivoEscrito = false;
};
