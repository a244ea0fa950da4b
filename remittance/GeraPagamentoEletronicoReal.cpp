/*
 * Produces banco Real's CNAB 240 payment file. RemittanceRun receives the descriptor from
 * geradorReal, which names verificaItem for checking items and RealWriter for writing them. The
 * writer plugs into the base class: preparaArquivo sets the expected total, then writeItem
 * computes an item's amounts into the shared context and picks its segments by modality. Gross
 * amounts go to the run's generated total and face values to the batch total, so the two can
 * differ.
 */
#include "remittance/GeraPagamentoEletronicoReal.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/RealCnab240Layout.h"
#include "remittance/RealItemAmounts.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"

#include <cmath>
#include <map>

namespace {

// A blank modality ends the check at once, so the item does not also get the message about a code
// that is not numeric.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    if (modalidade.isEmpty()) {
        run.logItem(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        return;
    }
    // The batch header's layout version needs a numeric modality.
    bool numerica = false;
    // Any text that reads as an integer passes, such as "01". A numeric code that writeItem does
    // not list is still written, as segments A and B.
    modalidade.toInt(&numerica);
    if (!numerica)
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo do banco Real!").arg(modalidade));
    // Items without a purpose code belong to no batch and would be left out of the file.
    if (run.item("FINALIDADE_DOC").AsString().trimmed().isEmpty())
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));
}

// The writer of one file: banco Real's records, amounts and totals.
class RealWriter final : public Cnab240WriterBase
{
public:
    explicit RealWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {RealCnab240::kHeaderArquivo, RealCnab240::kHeaderLote, RealCnab240::kTrailerLote,
                                  RealCnab240::kTrailerArquivo})
    {
        // Set in the constructor so that the option is in force before the base class opens the
        // first batch.
        m_numeraSoLoteComItens = true;
    }

    // FGTS details follow segment O in their own record; no counter moves here.
    void GeraSegmentoW() { put(m_segmentoW); }

private:
    void preparaArquivo() override
    {
        // The expected total: every item of the payment, as first opened.
        Query& itens = *m_run.janela().Q_Arquivo;
        // The cursor must stand on the first row before VALOR_TOTAL is read. With no rows there is
        // nothing to read, and the expected total becomes zero.
        itens.First();
        m_senha.TotalPagar = itens.IsEmpty() ? 0.0 : m_run.item("VALOR_TOTAL").AsFloat();
        m_senha.QtdeGerada = 0;
    }

    QStringList filtroDoLote(const QString& /*modalidade*/) const override { return kFiltroFinalidadeModalidade; }

    // Modalities 30 and 31 give segment J, 11 gives O, codes in the tax map give their own N
    // record, and the rest give A followed by B. An item with a second record calls
    // segmentoSeguinte between the two.
    void writeItem(const QString& modalidade) override
    {
        m_ctx[Num::RegistroLote] += 1;
        computeAmounts();
        if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
            putFirst(m_segmentoJ);
        } else if (modalidade == QLatin1String("11")) {
            putFirst(m_segmentoO);
            // Segment W follows O just when the item is flagged as an FGTS payment; otherwise O
            // stands alone.
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0) {
                segmentoSeguinte();
                GeraSegmentoW();
            }
        } else if (const auto n = m_segmentosN.find(modalidade); n != m_segmentosN.end()) {
            putFirst(n->second);
        } else {
            putFirst(m_segmentoA);
            segmentoSeguinte();
            put(m_segmentoB);
        }
        contaSegmento();
        // The batch total adds the face value, not the gross value that putFirst adds to the run's
        // total.
        m_ctx[Num::ValorLote] += m_ctx[Num::ValorNominal];
    }

    void computeAmounts()
    {
        const auto value = [&](const char* name) { return m_run.item(name).AsFloat(); };
        // A null date column becomes an invalid QDate, so the calculation can tell a missing date
        // from a real one.
        const auto date = [&](const char* name) {
            const Field& f = m_run.item(name);
            return f.IsNull() ? QDate() : dateOf(f);
        };
        RealItemInput in;
        in.titulo = m_run.item("TIPO").AsString() == QLatin1String("D");
        in.valorBruto = value("VALOR_BRUTO");
        in.despesas = value("DESPESAS");
        // Days late are rounded to the nearest whole number, so 2.6 becomes 3.
        in.diasAtraso = static_cast<int>(std::llround(value("DIAS_ATRASO")));
        in.multa = value("MULTA");
        in.valorMora = value("VALOR_MORA");
        in.moraDiaria = value("MORA_DIARIA");
        in.abatimento = value("ABATIMENTO");
        in.desconto = value("DESCONTO");
        in.tipoDesconto = m_run.item("TIPO_DESCONTO").AsString();
        in.descontoDiario = value("DESCONTO_DIARIO");
        in.dataDesconto = date("DATA_DESCONTO1");
        in.vencimentoOriginal = date("DATA_VENCIMENTO_ORIGINAL");
        in.dataPagamento = m_dataPagamento;
        in.hoje = m_hoje;
        const RealItemAmounts out = realItemAmounts(in);
        // These four context values must all be replaced for every item, or a record would show
        // amounts left from the previous one.
        m_ctx[Num::Valor] = in.valorBruto;
        m_ctx[Num::Acrescimos] = out.acrescimos;
        m_ctx[Num::Deducoes] = out.deducoes;
        m_ctx[Num::ValorNominal] = out.valorFace;
    }

    // The item's first segment is the one that carries its amount.
    void putFirst(const RecordFormatter& record)
    {
        put(record);
        // Added here and not in put, so an item with two segments counts once in the total.
        m_senha.TotalGerado += m_ctx[Num::Valor];
    }

    const RecordFormatter m_segmentoA{RealCnab240::kSegmentoA};
    const RecordFormatter m_segmentoB{RealCnab240::kSegmentoB};
    const RecordFormatter m_segmentoJ{RealCnab240::kSegmentoJ};
    const RecordFormatter m_segmentoO{RealCnab240::kSegmentoO};
    const RecordFormatter m_segmentoW{RealCnab240::kSegmentoW};
    // Each listed code must have a record in RealCnab240::segmentoN, because the result is
    // dereferenced without a test. A tax code left out of this list would be written as segments A
    // and B instead.
    const std::map<QString, RecordFormatter> m_segmentosN = [] {
        std::map<QString, RecordFormatter> n;
        for (const char* m : {"16", "17", "18", "19", "22", "23", "24", "25", "26", "27"})
            n.emplace(QString::fromLatin1(m), RecordFormatter(*RealCnab240::segmentoN(QString::fromLatin1(m))));
        return n;
    }();
};

} // namespace

const RemittanceGenerator& geradorReal()
{
    // The descriptor does not set totalPagarDosItens; RealWriter fills TotalPagar itself in
    // preparaArquivo.
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = true,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<RealWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorReal()).execute();
}
