/*
 * Produces Itaú's CNAB 240 payment file: verificaItem logs what is wrong with an item, and
 * ItauWriter turns accepted items into segments. Both depend on formaDe, which maps a modality
 * code to the kind of record it needs, so a code the check accepts is one the writer can handle.
 * The descriptor from geradorItau hands the check and the writer to RemittanceRun, whose execute()
 * is the way in. While writing, amounts and counters travel through the shared context m_ctx, and
 * m_tag remembers the last segment kind so that the matching batch trailer can be chosen.
 */
#include "remittance/GeraPagamentoEletronicoItau.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/ItauCnab240Layout.h"
#include "remittance/ItauCnab240Tributos.h"
#include "remittance/ItauValoresItem.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"

#include <cmath>

namespace {

using namespace ItauCnab240;

enum class Forma { AB, Pix45, Pix47, Boleto, Conta, Tributo, Nenhuma };

// The comparison is exact, so "1" does not match "01"; callers must pass the code with its leading
// zero and without padding.
bool oneOf(const QString& m, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (m == QLatin1String(s))
            return true;
    return false;
}

// The first match wins, and the tax lookup comes last, so a code in one of the lists above it is
// never treated as a tax. A new modality has to be added here, or verificaItem refuses it and
// writeItem throws.
Forma formaDe(const QString& m)
{
    if (oneOf(m, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}))
        return Forma::AB;
    if (m == QLatin1String("45"))
        return Forma::Pix45;
    if (m == QLatin1String("47"))
        return Forma::Pix47;
    if (oneOf(m, {"30", "31"}))
        return Forma::Boleto;
    if (oneOf(m, {"13", "19", "28"}))
        return Forma::Conta;
    if (segmentoN(m))
        return Forma::Tributo;
    return Forma::Nenhuma;
}

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// The checks do not stop at the first problem, so one item can log several messages. The purpose
// code is required for titles (TIPO "D") and for transfers alike, while the digitable line matters
// just for titles with modality 13, 19 or 28.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    if (run.item("TIPO").AsString() == QLatin1String("D")) {
        if (modalidade.isEmpty())
            run.logItem(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        if (blank(run.item("FINALIDADE_DOC")))
            run.logItem(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
        if (oneOf(modalidade, {"13", "19", "28"}) && blank(run.item("LINHA_DIGITAVEL_BOLETO")))
            run.logItem(QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    } else if (blank(run.item("FINALIDADE_DOC"))) {
        // A transfer without purpose code belongs to no batch: it would be left out of the file.
        run.logItem(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    }
    if (modalidade.isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (formaDe(modalidade) == Forma::Nenhuma)
        // An item the file would leave out must not be marked as sent with its payment.
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo do Itaú!").arg(modalidade));
}

class ItauWriter final : public Cnab240WriterBase
{
public:
    explicit ItauWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {kHeaderArquivo, kHeaderLote, kTrailerLote, kTrailerArquivo})
    {
    }

private:
    // The batch count is put in the context before the base method runs, so that it is already
    // there for whatever the base does with the context. The two tax sums restart at zero here;
    // without that a batch would carry over the amounts of the one before.
    void iniciaLote(Query& lote) override
    {
        m_ctx[Num::QtdeLotes] = lote.FieldByName(QStringLiteral("QTDE_LOTES")).AsFloat();
        Cnab240WriterBase::iniciaLote(lote);
        m_ctx[kDeducoesIpvaLote] = 0;
        m_ctx[kAcrescimosTributosLote] = 0;
    }

    QStringList filtroDoLote(const QString& /*modalidade*/) const override { return kFiltroFinalidadeModalidade; }

    // The batch trailer's totals follow the kind of the segments last written.
    const RecordFormatter& trailerLote(const QString& /*modalidade*/) const override
    {
        // The exact tags must be tested before the general test for a leading N, because "N1" and
        // "N_IPVA_DPVAT" also begin with N and would otherwise get the common tax trailer. Tags
        // such as "AB", "J" and "J52" fall through to the plain one.
        if (m_tag == QLatin1String("O"))
            return m_trailerLoteO;
        if (m_tag == QLatin1String("N1"))
            return m_trailerLoteN1;
        if (m_tag == QLatin1String("N_IPVA_DPVAT"))
            return m_trailerLoteIpva;
        if (m_tag.startsWith(QLatin1Char('N')))
            return m_trailerLoteN;
        return m_trailerLote;
    }

    // Amounts are computed before any record is put, since the context must already hold this
    // item's values. TotalGerado grows by the gross value in every kind, whereas Num::Valor is
    // gross for transfers and Pix but nominal for boletos, bills and taxes.
    void writeItem(const QString& modalidade) override
    {
        m_ctx[Num::RegistroLote] += 1;
        computeAmounts();
        const double valorBruto = m_run.item("VALOR_BRUTO").AsFloat();
        // Takes the increases back out of the gross value and adds the deductions again. A gross
        // value of 95.00 with increases of 5.00 and deductions of 10.00 gives a nominal value of
        // 100.00.
        const double valorNominal = valorBruto - m_ctx[Num::Acrescimos] + m_ctx[Num::Deducoes];
        switch (formaDe(modalidade)) {
        case Forma::AB:
        case Forma::Pix45:
        case Forma::Pix47:
            m_ctx[Num::Valor] = valorBruto;
            put(segmentoA(modalidade));
            m_senha.TotalGerado += valorBruto;
            next(m_segmentoB);
            m_tag = QStringLiteral("AB");
            // Modality 47 needs two more records after A and B. The tag ends as "J52", which leads
            // to the same plain trailer as "AB".
            if (modalidade == QLatin1String("47")) {
                next(m_segmentoJ);
                m_tag = QStringLiteral("J");
                next(m_segmentoJ52Pix);
                m_tag = QStringLiteral("J52");
            }
            break;
        case Forma::Boleto:
            m_ctx[Num::Valor] = valorNominal;
            put(m_segmentoJ);
            m_senha.TotalGerado += valorBruto;
            m_tag = QStringLiteral("J");
            next(m_segmentoJ52Sacador);
            m_tag = QStringLiteral("J52");
            next(m_segmentoB);
            break;
        case Forma::Conta:
            m_ctx[Num::Valor] = valorNominal;
            put(m_segmentoO);
            m_senha.TotalGerado += valorBruto;
            m_tag = QStringLiteral("O");
            break;
        case Forma::Tributo: {
            QString tag;
            // The lookup returns the record layout and also fills in the tag that later selects
            // the trailer. The pointer can be dereferenced because formaDe answered Tributo on the
            // strength of the same lookup.
            const RecordSpec* spec = segmentoN(modalidade, &tag);
            m_ctx[Num::Valor] = valorNominal;
            m_senha.TotalGerado += valorBruto;
            m_ctx[kAcrescimosTributosLote] += m_ctx[Num::Acrescimos];
            // Increases are summed for every tax, but deductions just for modality 25.
            if (modalidade == QLatin1String("25"))
                m_ctx[kDeducoesIpvaLote] += m_ctx[Num::Deducoes];
            put(RecordFormatter(*spec));
            m_tag = tag;
            next(m_segmentoBTributo);
            break;
        }
        case Forma::Nenhuma:
            // Refused by the checks; never left out silently.
            throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem registro de detalhe.").arg(modalidade));
        }
        contaSegmento();
        // Reached by every kind that does not throw, as the cases break instead of returning. The
        // batch total therefore follows whatever the case stored in Num::Valor, gross or nominal.
        m_ctx[Num::ValorLote] += m_ctx[Num::Valor];
    }

    // Modality 45 has its own layout whatever the supplier's bank. The others, 47 included, depend
    // on whether the supplier's bank is 341, Itaú itself.
    const RecordFormatter& segmentoA(const QString& modalidade) const
    {
        if (modalidade == QLatin1String("45"))
            return m_segmentoAPix;
        return m_run.item("CODIGO_BANCO_FORNECEDOR").AsFloat() == 341 ? m_segmentoAItau : m_segmentoAOutro;
    }

    void computeAmounts()
    {
        const auto value = [&](const char* name) { return m_run.item(name).AsFloat(); };
        ItauValoresItem::Entrada e;
        e.titulo = m_run.item("TIPO").AsString() == QLatin1String("D");
        e.valorBruto = value("VALOR_BRUTO");
        e.despesas = value("DESPESAS");
        // Fractions of a day are dropped, so 2.9 days late counts as 2.
        e.diasAtraso = static_cast<int>(std::trunc(value("DIAS_ATRASO")));
        e.multa = value("MULTA");
        e.valorMora = value("VALOR_MORA");
        e.moraDiaria = value("MORA_DIARIA");
        e.abatimento = value("ABATIMENTO");
        e.tipoDesconto = m_run.item("TIPO_DESCONTO").AsString();
        e.desconto = value("DESCONTO");
        e.descontoDiario = value("DESCONTO_DIARIO");
        e.dataDesconto = dateOf(m_run.item("DATA_DESCONTO1"));
        e.vencimentoOriginal = dateOf(m_run.item("DATA_VENCIMENTO_ORIGINAL"));
        e.pagamento = m_dataPagamento;
        e.hoje = m_hoje;
        const ItauValoresItem v = ItauValoresItem::calcula(e);
        m_ctx[Num::Acrescimos] = v.acrescimos;
        m_ctx[Num::Deducoes] = v.deducoes;
    }

    // Set by writeItem and read by trailerLote after the batch's items, so each new kind of
    // segment must leave a tag that trailerLote can tell apart.
    QString m_tag;
    const RecordFormatter m_segmentoAPix{kSegmentoAPix};
    const RecordFormatter m_segmentoAOutro{kSegmentoAOutro};
    const RecordFormatter m_segmentoAItau{kSegmentoAItau};
    const RecordFormatter m_segmentoB{kSegmentoB};
    const RecordFormatter m_segmentoJ{kSegmentoJ};
    const RecordFormatter m_segmentoJ52Sacador{kSegmentoJ52Sacador};
    const RecordFormatter m_segmentoJ52Pix{kSegmentoJ52Pix};
    const RecordFormatter m_segmentoO{kSegmentoO};
    const RecordFormatter m_segmentoBTributo{kSegmentoBTributo};
    const RecordFormatter m_trailerLoteO{kTrailerLoteO};
    const RecordFormatter m_trailerLoteN{kTrailerLoteN};
    const RecordFormatter m_trailerLoteN1{kTrailerLoteN1};
    const RecordFormatter m_trailerLoteIpva{kTrailerLoteIpva};
};

} // namespace

const RemittanceGenerator& geradorItau()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RemittanceGenerator generator{
        .programa = "7990",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .totalPagarDosItens = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<ItauWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorItau()).execute();
}
