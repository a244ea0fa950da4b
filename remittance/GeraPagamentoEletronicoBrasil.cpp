/*
 * Checks payment items against the bank's rules and writes them in batches, with segments chosen
 * by modality. segmentosDe is used on both sides: verificaItem refuses what it maps to Nenhum, and
 * BrasilWriter::writeItem switches on the same result, so the two cannot disagree about which
 * items get a record. The base class runs the file and batch frame, asks filtroDoLote how to
 * select a batch's items and calls writeItem for them. Record number and batch total are carried
 * in m_ctx from item to item.
 */
#include "remittance/GeraPagamentoEletronicoBrasil.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/BrasilCnab240Layout.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/RemittanceRun.h"

#include <map>

namespace {

// The groups of segments an item can take. Nenhum marks a modality without a record, which the
// checks report and the writer treats as an error.
enum class Segmentos { AB, J, O, N, Nenhum };

// Exact match, without trimming. The codes of segment N are not listed here but taken from the
// layout, so a code added there is accepted at once by the checks.
Segmentos segmentosDe(const QString& modalidade)
{
    static const QStringList kAB = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                    QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("10")};
    if (kAB.contains(modalidade))
        return Segmentos::AB;
    if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31"))
        return Segmentos::J;
    if (modalidade == QLatin1String("11"))
        return Segmentos::O;
    if (BrasilCnab240::segmentoN(modalidade))
        return Segmentos::N;
    return Segmentos::Nenhum;
}

// The purpose rules come first and apply only to items of TIPO "D"; the checks on modality and
// purpose being present apply to every item.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    const QString finalidade = run.item("FINALIDADE_DOC").AsString();
    if (run.item("TIPO").AsString() == QLatin1String("D")) {
        // Modality 04 is tied to purpose 30: any other purpose, an empty one included, is
        // reported.
        if (modalidade == QLatin1String("04") && finalidade != QLatin1String("30"))
            run.logItem(QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento "
                                       "de salários)!"));
        // The reverse kind of rule: modality 05 accepts every purpose but 20.
        if (modalidade == QLatin1String("05") && finalidade == QLatin1String("20"))
            run.logItem(QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço "
                                       "(pagamento de fornecedor)!"));
        if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
            // Campo Livre is looked at only once the purpose is right. A title with purpose 20 and
            // no Campo Livre gives one message, and the second appears after the purpose is
            // corrected to 98.
            if (finalidade != QLatin1String("98"))
                run.logItem(QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço "
                                           "(pagamento diversos)!"));
            else if (run.item("CAMPO_LIVRE").AsString().isEmpty())
                run.logItem(QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do "
                                           "Boleto (Campo Livre)!"));
        }
    }
    // Without a modality the remaining checks are skipped, so a missing purpose is not reported
    // for such an item.
    if (modalidade.trimmed().isEmpty()) {
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
        return;
    }
    // An item that would get no record must not be marked as sent with its payment.
    if (segmentosDe(modalidade) == Segmentos::Nenhum)
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo do Banco do Brasil!").arg(modalidade));
    if (finalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));
}

// The writer of one file: Banco do Brasil's records and their segment choice.
class BrasilWriter final : public Cnab240WriterBase
{
public:
    explicit BrasilWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {BrasilCnab240::kHeaderArquivo, BrasilCnab240::kHeaderLote,
                                  BrasilCnab240::kTrailerLote, BrasilCnab240::kTrailerArquivo})
    {
        // Set in the body because a member of the base class cannot be named in this constructor's
        // initialiser list.
        m_numeraSoLoteComItens = true;
    }

    // FGTS details follow segment O in their own record.
    void GeraSegmentoW() { put(m_segmentoW); }

private:
    // A batch of items without a modality takes the items without a purpose code.
    QStringList filtroDoLote(const QString& modalidade) const override
    {
        if (!modalidade.isEmpty())
            return kFiltroModalidadeFinalidade;
        // Keeps the modality condition and replaces the purpose comparison with a null test, since
        // in SQL a comparison by equality is never true for a null.
        return {kFiltroModalidadeFinalidade.first(), QStringLiteral("  AND V.FINALIDADE_DOC is null ")};
    }

    // Writes the segments of one item under consecutive steps: raise the record number, prepare
    // the values, put the first segment, then call segmentoSeguinte before each further put. The
    // last segment is closed by contaSegmento after the switch, so a new case must not close it
    // itself.
    void writeItem(const QString& modalidade) override
    {
        m_ctx[Num::RegistroLote] += 1;
        valoresPadrao();
        switch (segmentosDe(modalidade)) {
        case Segmentos::AB:
            // Modalities 03 and 10 have their own form of segment A; 01, 02, 04 and 05 share the
            // common one. Segment B is the same for all six.
            put(modalidade == QLatin1String("03")   ? m_segmentoA03
                : modalidade == QLatin1String("10") ? m_segmentoA10
                                                    : m_segmentoA);
            segmentoSeguinte();
            put(m_segmentoB);
            break;
        case Segmentos::J:
            put(m_segmentoJ);
            segmentoSeguinte();
            put(m_segmentoJ52);
            break;
        case Segmentos::O:
            put(m_segmentoO);
            // The extra record depends on the item's FGTS flag, not on its modality, so a segment
            // O item takes one record or two.
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0) {
                segmentoSeguinte();
                GeraSegmentoW();
            }
            break;
        case Segmentos::N:
            // The map lookup throws when the code is absent. The map therefore has to hold each
            // code that the layout's segmentoN accepts.
            put(*m_segmentosN.at(modalidade));
            break;
        case Segmentos::Nenhum:
            // Refused by the checks before the file was opened; a batch must never miss an item.
            throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem segmento no arquivo.").arg(modalidade));
        }
        contaSegmento();
        // Added after the segments and once per item, so a two-segment payment is not counted
        // twice in the batch total.
        m_ctx[Num::ValorLote] += m_ctx[Num::Valor];
    }

    const RecordFormatter m_segmentoA{BrasilCnab240::kSegmentoA};
    const RecordFormatter m_segmentoA03{BrasilCnab240::kSegmentoA03};
    const RecordFormatter m_segmentoA10{BrasilCnab240::kSegmentoA10};
    const RecordFormatter m_segmentoB{BrasilCnab240::kSegmentoB};
    const RecordFormatter m_segmentoJ{BrasilCnab240::kSegmentoJ};
    const RecordFormatter m_segmentoJ52{BrasilCnab240::kSegmentoJ52};
    const RecordFormatter m_segmentoO{BrasilCnab240::kSegmentoO};
    const RecordFormatter m_segmentoW{BrasilCnab240::kSegmentoW};
    const RecordFormatter m_segmentoN16{BrasilCnab240::kSegmentoN16};
    const RecordFormatter m_segmentoN17{BrasilCnab240::kSegmentoN17};
    const RecordFormatter m_segmentoN18{BrasilCnab240::kSegmentoN18};
    const RecordFormatter m_segmentoN21{BrasilCnab240::kSegmentoN21};
    const RecordFormatter m_segmentoN22{BrasilCnab240::kSegmentoN22};
    // Codes 22, 23 and 24 point to one formatter. The pointers refer to members of this same
    // object, so a copied writer would still point into the original.
    const std::map<QString, const RecordFormatter*> m_segmentosN = {
        {QStringLiteral("16"), &m_segmentoN16}, {QStringLiteral("17"), &m_segmentoN17},
        {QStringLiteral("18"), &m_segmentoN18}, {QStringLiteral("21"), &m_segmentoN21},
        {QStringLiteral("22"), &m_segmentoN22}, {QStringLiteral("23"), &m_segmentoN22},
        {QStringLiteral("24"), &m_segmentoN22}};
};

} // namespace

const RemittanceGenerator& geradorBrasil()
{
    // Created once and shared by all runs. The writer class is bound in at compile time through
    // escreveCom.
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = false,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<BrasilWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // The whole run happens inside this statement, and its state is gone when the function
    // returns.
    RemittanceRun(janela, senha, DataBase(), geradorBrasil()).execute();
}
