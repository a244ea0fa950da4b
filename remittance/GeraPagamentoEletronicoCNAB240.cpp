/*
 * Checks payment items and writes them in batches using the generic layout, with segments chosen
 * from the modality lists at the top. Those lists are shared: writesDetail refuses in the checks
 * what they do not contain, and Cnab240Writer::writeItem branches on them to pick the records. The
 * checks also require two layout settings from the bank's registry, which belong to the bank and
 * not to the item. The base class handles the file and batch frame, and the writer keeps record
 * number and batch total in m_ctx.
 */
#include "remittance/GeraPagamentoEletronicoCNAB240.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Layout.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/ItemChecks.h"
#include "remittance/RemittanceRun.h"

namespace {

// These lists decide both what the checks accept and what the writer produces. Segment A and B
// codes need no further change when added, but a code added for segment N also needs its own
// branch in writeItem.
const QStringList kModalidadesAB = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                    QStringLiteral("41"), QStringLiteral("43")};
const QStringList kModalidadesJ = {QStringLiteral("30"), QStringLiteral("31")};
const QStringList kModalidadesN = {QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18")};
const QString kModalidadeO = QStringLiteral("11");

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// Must stay in step with the branches of writeItem. A code accepted here without a branch there
// would write no record, yet still be counted as a segment and added to the batch total.
bool writesDetail(const QString& modalidade)
{
    return kModalidadesAB.contains(modalidade) || kModalidadesJ.contains(modalidade)
           || kModalidadesN.contains(modalidade) || modalidade == kModalidadeO;
}

// Runs once per item and logs every problem found, without stopping at the first.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    const bool titulo = run.item("TIPO").AsString() == QLatin1String("D");
    const Field& banco = run.item("CODIGO_BANCO_FORNECEDOR");
    const auto bancoFornecedor = [&]() -> const Field& { return banco; };

    if (modalidade.isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (!writesDetail(modalidade))
        // Such an item would get no record and yet be marked as sent with its payment.
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade));
    if (!modalidade.isEmpty() && blank(run.item("FINALIDADE_DOC")))
        // Items without a purpose code belong to no batch and would be left out of the file.
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));

    // The tax and utility modalities 16, 17, 18 and 11 pass without a supplier bank.
    if ((kModalidadesAB.contains(modalidade) || kModalidadesJ.contains(modalidade)) && blank(bancoFornecedor()))
        run.logItem(QStringLiteral("Código banco fornecedor incorreto!"));
    if (modalidade == QLatin1String("02")
        && (blank(run.item("CODIGO_AGENCIA_FORNECEDOR")) || blank(run.item("DIGITO_AGENCIA_FORNECEDOR"))))
        run.logItem(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    // The agency digit is required for the whole A and B group, 03, 41 and 43 included.
    if (kModalidadesAB.contains(modalidade)
        && (blank(run.item("CODIGO_AGENCIA_FORNECEDOR")) || blank(run.item("DIGITO_AGENCIA_FORNECEDOR"))
            || blank(run.item("CONTA_CORRENTE")) || blank(run.item("DIGITO_CONTA_CORRENTE"))))
        run.logItem(
            QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    // CARTEIRA matters only when the supplier's bank is 237, but the bar code is checked for a 31
    // item of any bank. Modality 30 gets neither check.
    if (modalidade == QLatin1String("31")) {
        if (bancoFornecedor().AsFloat() == 237 && blank(run.item("CARTEIRA")))
            run.logItem(
                QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
        ItemChecks::codigoBarras(run);
    }
    // Only items of TIPO "D" have their title number checked.
    if (titulo && modalidade == QLatin1String("01"))
        ItemChecks::numeroTitulo(run);
    // These two settings come from the bank's record, not from the item, so when one is missing
    // the same message is logged for each item checked.
    Query& parametro = *run.janela().Q_Parametro;
    if (parametro.FieldByName(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")).AsString().isEmpty()
        || parametro.FieldByName(QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR")).AsString().isEmpty())
        run.logItem(QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão "
                                   "preenchidos corretamente no Cadastro do Banco ")
                    + parametro.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString());
}

// The writer of one file: the generic FEBRABAN records and their segment choice.
class Cnab240Writer final : public Cnab240WriterBase
{
public:
    explicit Cnab240Writer(RemittanceRun& run)
        : Cnab240WriterBase(run, {Cnab240::kHeaderArquivo, Cnab240::kHeaderLote, Cnab240::kTrailerLote,
                                  Cnab240::kTrailerArquivo})
    {
    }

    // FGTS details follow segment O in their own record.
    void GeraSegmentoW()
    {
        // Takes its own record number, so the caller has to close segment O with contaSegmento
        // first.
        m_ctx[Num::RegistroLote] += 1;
        put(m_segmentoW);
    }

private:
    // A fixed filter is enough here because items without a modality or a purpose are reported by
    // the checks.
    QStringList filtroDoLote(const QString& /*modalidade*/) const override { return kFiltroModalidadeFinalidade; }

    // Writes one item's segments. The record number and the values are set before the first put,
    // because the formatter reads them from the context. The modality is read from the item itself
    // and not from the batch argument.
    void writeItem(const QString& /*modalidade*/) override
    {
        m_ctx[Num::RegistroLote] += 1;
        valoresPadrao();
        const QString modalidade = m_run.item("MODALIDADE_PAGAMENTO").AsString();
        if (kModalidadesAB.contains(modalidade)) {
            put(m_segmentoA);
            // Moves on from segment A to B; without this step the second record would not be
            // counted as a segment of its own.
            segmentoSeguinte();
            put(m_segmentoB);
        } else if (kModalidadesJ.contains(modalidade)) {
            put(m_segmentoJ);
            segmentoSeguinte();
            put(m_segmentoJ52);
        } else if (modalidade == kModalidadeO) {
            put(m_segmentoO);
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0) {
                // Closes segment O. Together with the contaSegmento after the branches, an FGTS
                // item counts as two segments, and a plain segment O item as one.
                contaSegmento();
                GeraSegmentoW();
            }
        } else if (modalidade == QLatin1String("16")) {
            put(m_segmentoN16);
        } else if (modalidade == QLatin1String("17")) {
            put(m_segmentoN17);
        } else if (modalidade == QLatin1String("18")) {
            put(m_segmentoN18);
        }
        // Closes whichever segment was written last, so each branch above leaves its final segment
        // open.
        contaSegmento();
        // One addition per item: a boleto of 250.00 written as J and J52 adds 250.00, not 500.00.
        m_ctx[Num::ValorLote] += m_ctx[Num::Valor];
    }

    const RecordFormatter m_segmentoA{Cnab240::kSegmentoA};
    const RecordFormatter m_segmentoB{Cnab240::kSegmentoB};
    const RecordFormatter m_segmentoJ{Cnab240::kSegmentoJ};
    const RecordFormatter m_segmentoJ52{Cnab240::kSegmentoJ52};
    const RecordFormatter m_segmentoO{Cnab240::kSegmentoO};
    const RecordFormatter m_segmentoW{Cnab240::kSegmentoW};
    const RecordFormatter m_segmentoN16{Cnab240::kSegmentoN16};
    const RecordFormatter m_segmentoN17{Cnab240::kSegmentoN17};
    const RecordFormatter m_segmentoN18{Cnab240::kSegmentoN18};
};

} // namespace

const RemittanceGenerator& geradorCNAB240()
{
    // Created on the first call and never changed, so later runs receive the same object.
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = false,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<Cnab240Writer>,
    };
    return generator;
}

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // Runs at once and keeps nothing afterwards.
    RemittanceRun(janela, senha, DataBase(), geradorCNAB240()).execute();
}
