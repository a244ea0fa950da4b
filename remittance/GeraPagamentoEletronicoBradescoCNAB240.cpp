/*
 * Checks payment items and writes them in batches, choosing the segments of each item by its
 * modality code. formaDe is the shared decision: verificaItem uses it to refuse codes that have no
 * record, and BradescoWriter::writeItem uses it to pick the records. The base class drives files
 * and batches and calls back into the writer, which keeps the batch's record number and total in
 * m_ctx. A modality added to one side must therefore be given a family in formaDe and, where
 * needed, a formatter in the writer.
 */
#include "remittance/GeraPagamentoEletronicoBradescoCNAB240.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/BradescoCnab240Layout.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/ItemChecks.h"
#include "remittance/RemittanceRun.h"

namespace {

using namespace BradescoCnab240;

// Families of modalities that share the same set of segments. Nenhuma means that no record exists
// for the code, and such an item must not reach the file.
enum class Forma { AB, Pix, Boleto, Conta, Tributo, Nenhuma };

bool oneOf(const QString& m, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (m == QLatin1String(s))
            return true;
    return false;
}

// Matches exact two-character codes, so the caller has to pass the code without surrounding
// spaces. "45" gives Pix and "22" gives Tributo, while a code in none of the lists gives Nenhuma.
Forma formaDe(const QString& m)
{
    if (oneOf(m, {"01", "02", "03", "41", "43", "44"}))
        return Forma::AB;
    if (oneOf(m, {"45", "47"}))
        return Forma::Pix;
    if (oneOf(m, {"30", "31"}))
        return Forma::Boleto;
    if (m == QLatin1String("11"))
        return Forma::Conta;
    if (oneOf(m, {"16", "17", "18", "21", "22", "23", "24"}))
        return Forma::Tributo;
    return Forma::Nenhuma;
}

// Spaces alone count as empty.
bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// Logs each problem separately and never stops early, so the user sees the item's faults together.
// The conditions on an empty modality keep it from also raising the messages about an unknown
// modality and a missing purpose.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    const bool titulo = run.item("TIPO").AsString() == QLatin1String("D");
    const Field& banco = run.item("CODIGO_BANCO_FORNECEDOR");
    // The bank is compared as a number, whereas the modality codes are compared as text.
    const bool bradesco = banco.AsFloat() == 237;
    const auto vazio = [&](const char* name) { return blank(run.item(name)); };
    const QString contaCompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

    if (modalidade.isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (oneOf(modalidade, {"03", "41", "43", "44", "31"}) && blank(banco))
        run.logItem(QStringLiteral("Código banco fornecedor incorreto!"));
    // A boleto needs the supplier's account only when the supplier's bank is 237.
    if (modalidade == QLatin1String("31") && bradesco
        && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE")
            || vazio("DIGITO_CONTA_CORRENTE")))
        run.logItem(contaCompleta);
    if (modalidade == QLatin1String("02") && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR")))
        run.logItem(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (oneOf(modalidade, {"01", "05"})
        && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("DIGITO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE")
            || vazio("DIGITO_CONTA_CORRENTE")))
        run.logItem(contaCompleta);
    // The agency digit is not required for these transfers, unlike for 01.
    if (oneOf(modalidade, {"03", "41", "43", "44"})
        && (vazio("CODIGO_AGENCIA_FORNECEDOR") || vazio("CONTA_CORRENTE") || vazio("DIGITO_CONTA_CORRENTE")))
        run.logItem(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (modalidade == QLatin1String("31") && bradesco && vazio("CARTEIRA"))
        run.logItem(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (modalidade == QLatin1String("31") && bradesco && vazio("NOSSO_NUMERO"))
        run.logItem(
            QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // The title number is checked only for items of TIPO "D" paid by modality 01.
    if (titulo && modalidade == QLatin1String("01"))
        ItemChecks::numeroTitulo(run);
    if (modalidade == QLatin1String("31"))
        ItemChecks::codigoBarras(run);
    // An item the file would leave out must not be marked as sent with its payment.
    if (!modalidade.isEmpty() && formaDe(modalidade) == Forma::Nenhuma)
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240 do Bradesco!").arg(modalidade));
    // The batches are filtered by modality and purpose together, so an item without a purpose
    // would fall into none of them.
    if (!modalidade.isEmpty() && vazio("FINALIDADE_DOC"))
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));
}

class BradescoWriter final : public Cnab240WriterBase
{
public:
    // The formats are passed in the order file header, batch header, batch trailer, file trailer;
    // they are told apart by position alone.
    explicit BradescoWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {kHeaderArquivo, kHeaderLote, kTrailerLote, kTrailerArquivo})
    {
    }

private:
    // The number of batches comes from a column of the batch query. It is set before the base
    // class starts the batch, so that anything done there already sees it.
    void iniciaLote(Query& lote) override
    {
        m_ctx[Num::QtdeLotes] = lote.FieldByName(QStringLiteral("QTDE_LOTES")).AsFloat();
        Cnab240WriterBase::iniciaLote(lote);
    }

    // One filter serves every batch, because the checks report items lacking either of the two
    // codes.
    QStringList filtroDoLote(const QString& /*modalidade*/) const override { return kFiltroModalidadeFinalidade; }

    // Writes the segments of one item. The first goes out with put under the record number raised
    // here, each further one through next, and a single contaSegmento at the end closes the last.
    // Values are prepared once, before the first segment, and serve all of them.
    void writeItem(const QString& modalidade) override
    {
        m_ctx[Num::RegistroLote] += 1;
        valoresPadrao();
        switch (formaDe(modalidade)) {
        case Forma::AB:
            put(m_segmentoA);
            next(m_segmentoB);
            break;
        case Forma::Pix:
            // A Pix item takes four records: A and B in their Pix form, then J and a J52 that
            // differs between 47 and 45.
            put(m_segmentoAPix);
            next(m_segmentoBPix);
            next(m_segmentoJ);
            next(modalidade == QLatin1String("47") ? m_segmentoJ52Pix47 : m_segmentoJ52Pix45);
            break;
        case Forma::Boleto:
            put(m_segmentoJ);
            next(m_segmentoJ52);
            break;
        case Forma::Conta:
            put(m_segmentoO);
            // Segment W is added only when the item is flagged as an FGTS payment.
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0)
                next(m_segmentoW);
            break;
        case Forma::Tributo:
            put(segmentoN(modalidade));
            break;
        case Forma::Nenhuma:
            // Refused by the checks; never written silently.
            throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem registro de detalhe.").arg(modalidade));
        }
        contaSegmento();
        // The value is added once per item, not once per segment: a Pix item of 100.00 fills four
        // records but raises the batch total by 100.00.
        m_ctx[Num::ValorLote] += m_ctx[Num::Valor];
    }

    // Called only for the Tributo family, so what reaches the last return is 22, 23 or 24, which
    // share one layout. A new code in that family would silently get this layout too unless it is
    // given its own test above.
    const RecordFormatter& segmentoN(const QString& m) const
    {
        if (m == QLatin1String("16"))
            return m_segmentoN16;
        if (m == QLatin1String("17"))
            return m_segmentoN17;
        if (m == QLatin1String("18"))
            return m_segmentoN18;
        if (m == QLatin1String("21"))
            return m_segmentoN21;
        return m_segmentoN22a24;
    }

    // The formatters are built once with the writer and reused for each item.
    const RecordFormatter m_segmentoA{kSegmentoA};
    const RecordFormatter m_segmentoAPix{kSegmentoAPix};
    const RecordFormatter m_segmentoB{kSegmentoB};
    const RecordFormatter m_segmentoBPix{kSegmentoBPix};
    const RecordFormatter m_segmentoJ{kSegmentoJ};
    const RecordFormatter m_segmentoJ52{kSegmentoJ52};
    const RecordFormatter m_segmentoJ52Pix45{kSegmentoJ52Pix45};
    const RecordFormatter m_segmentoJ52Pix47{kSegmentoJ52Pix47};
    const RecordFormatter m_segmentoO{kSegmentoO};
    const RecordFormatter m_segmentoW{kSegmentoW};
    const RecordFormatter m_segmentoN16{kSegmentoN16};
    const RecordFormatter m_segmentoN17{kSegmentoN17};
    const RecordFormatter m_segmentoN18{kSegmentoN18};
    const RecordFormatter m_segmentoN21{kSegmentoN21};
    const RecordFormatter m_segmentoN22a24{kSegmentoN22a24};
};

} // namespace

const RemittanceGenerator& geradorBradescoCNAB240()
{
    // One shared constant instance, created on first use. It carries the checks and the writer as
    // plain function pointers, so RemittanceRun needs to know neither of them by type.
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = false,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<BradescoWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // The run is a temporary that lives only until execute returns.
    RemittanceRun(janela, senha, DataBase(), geradorBradescoCNAB240()).execute();
}
