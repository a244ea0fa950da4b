/*
 * Checks payment items and writes them in batches, as segment J for boletos and segments A and B
 * for the rest. Hsbc::modalidadeBoleto makes that choice in the checks, in the item records and in
 * the batch trailer, which keeps the three consistent. The base class calls the hooks of
 * HsbcWriter: preparaArquivo takes the expected total while the query still covers the whole
 * payment, aposAbrirLotes writes the header and clears the counters, and writeItem then adds up.
 * m_senha collects gross values for the file, m_ctx the written amounts for the batch.
 */
#include "remittance/GeraPagamentoEletronicoHSBC.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/HsbcCnab240Layout.h"
#include "remittance/ItemCharges.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

namespace {

// Trims first, so a field holding only spaces is empty.
bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// Exact comparison with each code, without trimming the modality.
bool in(const QString& modalidade, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (modalidade == QLatin1String(c))
            return true;
    return false;
}

/// A purpose code read as a number; empty or not a number counts as none.
bool finalidade50(const Field& f)
{
    // Comparing as a number lets "50", " 50 " and "050" all count as purpose 50. The conversion is
    // tested first, so v is used only when the text was a number.
    double v = 0;
    return DisplayFormat::strToFloat(f.AsString().trimmed(), &v) && v == 50.0;
}

// Each check stands alone, so an item may log several messages. Most depend on the modality, and
// some also on the supplier's bank being 399.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    const bool banco399 = run.item("CODIGO_BANCO_FORNECEDOR").AsFloat() == 399.0;
    const bool semAgencia = blank(run.item("CODIGO_AGENCIA_FORNECEDOR"));
    // The account is trimmed before the test but its digit is not, so a digit consisting of a
    // space counts as filled.
    const bool semConta = blank(run.item("CONTA_CORRENTE")) || run.item("DIGITO_CONTA_CORRENTE").AsString().isEmpty();
    const QString kConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

    if (modalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (in(modalidade, {"01", "02", "03", "05", "07", "30", "31", "34"}) && blank(run.item("CODIGO_BANCO_FORNECEDOR")))
        run.logItem(QStringLiteral("Código banco fornecedor incorreto!"));
    // For these three modalities agency and account are required only when the supplier's bank is
    // 399; with another bank they may be blank.
    if (in(modalidade, {"01", "30", "31"}) && banco399
        && (run.item("CODIGO_AGENCIA_FORNECEDOR").AsString().isEmpty() || semConta))
        run.logItem(kConta);
    if (modalidade == QLatin1String("02") && semAgencia)
        run.logItem(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    // For 03 the same data is required whatever the bank.
    if (modalidade == QLatin1String("03") && (semAgencia || semConta))
        run.logItem(kConta);
    if (Hsbc::modalidadeBoleto(modalidade) && banco399 && blank(run.item("CARTEIRA")))
        run.logItem(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"));
    // Purpose 50 is the exception that needs no NOSSO_NUMERO; an empty or unreadable purpose does
    // not count as 50 and so does not lift the requirement.
    if (modalidade == QLatin1String("03") && banco399 && !finalidade50(run.item("FINALIDADE_DOC"))
        && blank(run.item("NOSSO_NUMERO")))
        run.logItem(QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));

    // Segment J needs the bar code's check digit in its one position.
    if (Hsbc::modalidadeBoleto(modalidade) && blank(run.item("DIGITO_CODIGO_BARRA")))
        run.logItem(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
    // Without a purpose code the item belongs to no batch and would be left out of the file.
    if (!modalidade.trimmed().isEmpty() && blank(run.item("FINALIDADE_DOC")))
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));
}

// The writer of one file: HSBC's records; the file header is written even without batches.
class HsbcWriter final : public Cnab240WriterBase
{
public:
    explicit HsbcWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {Hsbc::kHeaderArquivo, Hsbc::kHeaderLote, Hsbc::kTrailerLote, Hsbc::kTrailerArquivo})
    {
    }

private:
    void preparaArquivo() override
    {
        // The expected total covers every item of the payment, before the batches filter them.
        m_senha.TotalPagar = m_run.janela().Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
        // Cleared here, before the batches are opened, because it belongs to the whole file.
        m_senha.QtdeGerada = 0;
    }

    void aposAbrirLotes(Query& /*lote*/) override
    {
        // The header goes out before the counters are cleared, so the details are counted from
        // zero. Both counters run across all batches and must not be cleared again for each one.
        escreveHeaderArquivo();
        m_state.QtdeDetalhes = 0;
        m_senha.TotalGerado = 0;
    }

    QStringList filtroDoLote(const QString& /*modalidade*/) const override { return kFiltroFinalidadeModalidade; }

    const RecordFormatter& trailerLote(const QString& modalidade) const override
    {
        // Boleto batches close with a trailer format of their own; the others use the one given to
        // the base class.
        return Hsbc::modalidadeBoleto(modalidade) ? m_trailerLoteBoletos : m_trailerLote;
    }

    // Works out the item's amounts, writes its segments and adds to the totals. The context values
    // must be complete before the first segment, because the records are formatted from them.
    void writeItem(const QString& modalidade) override
    {
        const bool boletos = Hsbc::modalidadeBoleto(modalidade);
        // Raised once per item here, not once per segment.
        m_ctx[Num::RegistroLote] += 1;
        const double valor = m_run.item("VALOR_BRUTO").AsFloat();
        const ItemCharges c = ItemCharges::of(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje, false);
        // With a gross value of 100, additions of 10 and deductions of 4, a boleto gets Extra1 =
        // 94 and Extra2 = 0, while a transfer gets Extra1 = 90, since deductions are not added
        // back there. Without the deductions Extra2 becomes 10.
        m_ctx[Num::Acrescimos] = c.acrescimos;
        // A negative deduction is shown as zero.
        m_ctx[Num::Deducoes] = c.deducoes > 0 ? c.deducoes : 0.0;
        // Segment J shows the charges only when nothing is deducted.
        m_ctx[Num::Extra2] = c.deducoes <= 0 && c.acrescimos > 0 ? c.acrescimos : 0.0;
        // The amount segment A (or J) writes, which the batch trailer sums.
        m_ctx[Num::Extra1] = boletos ? valor - c.acrescimos + c.deducoes : valor - c.acrescimos;

        // A modality that is not a boleto takes segments A and B, and 34 adds D as a third.
        if (boletos) {
            segment(m_segmentoJ);
        } else {
            segment(m_segmentoA);
            segment(m_segmentoB);
            if (m_run.item("MODALIDADE_PAGAMENTO").AsString() == QLatin1String("34"))
                segment(m_segmentoD);
        }
        // The file total adds the gross value, while the batch total adds the amount written in
        // the segment. In the boleto example above these are 100 and 94.
        m_senha.TotalGerado += valor;
        m_ctx[Num::ValorLote] += m_ctx[Num::Extra1];
    }

    // Writes and counts in one step, so the number of segments always matches the records put:
    // three for modality 34, one for a boleto.
    void segment(const RecordFormatter& record)
    {
        put(record);
        contaSegmento();
    }

    // Built once per writer. The common trailer is not among them because the base class holds it.
    const RecordFormatter m_segmentoA{Hsbc::kSegmentoA};
    const RecordFormatter m_segmentoB{Hsbc::kSegmentoB};
    const RecordFormatter m_segmentoD{Hsbc::kSegmentoD};
    const RecordFormatter m_segmentoJ{Hsbc::kSegmentoJ};
    const RecordFormatter m_trailerLoteBoletos{Hsbc::kTrailerLoteBoletos};
};

} // namespace

const RemittanceGenerator& geradorHSBC()
{
    // Created on first use and shared from then on. Options left out keep the defaults of
    // RemittanceGenerator.
    static const RemittanceGenerator generator{
        .programa = "7325",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<HsbcWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // Uses the program's shared database and ends the run before returning.
    RemittanceRun(janela, senha, DataBase(), geradorHSBC()).execute();
}
