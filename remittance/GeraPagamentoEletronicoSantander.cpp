/*
 * Produces Santander's CNAB 240 payment file, with items grouped into batches by purpose code and
 * modality. Santander::loteDaModalidade links the two halves: verificaItem refuses a modality it
 * does not know, and SantanderWriter takes from it the segments to write. A batch header is held
 * back until the batch's first item arrives, so the base class's iniciaLote is reached through
 * GeraHeaderLote. Running counters and amounts live in the shared context, and gross values feed
 * both the batch total and the run's generated total.
 */
#include "remittance/GeraPagamentoEletronicoSantander.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "remittance/Cnab240WriterBase.h"
#include "remittance/ItemCharges.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/SantanderCnab240Layout.h"

#include <array>

namespace {

using Santander::Lote;

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// Several messages can be logged for one item, up to the point where a blank modality ends the
// check, since the remaining rules all need a code to look at.
void verificaItem(RemittanceRun& run)
{
    const bool titulo = run.item("TIPO").AsString() == QLatin1String("D");
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    if (titulo) {
        if (modalidade.isEmpty())
            run.logItem(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        if (blank(run.item("FINALIDADE_DOC")))
            run.logItem(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
        if ((modalidade == QLatin1String("13") || modalidade == QLatin1String("19") || modalidade == QLatin1String("28"))
            && blank(run.item("LINHA_DIGITAVEL_BOLETO")))
            run.logItem(QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    }
    if (modalidade.isEmpty()) {
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
        return;
    }
    // An item that would get no record (its modality writes none, or it has no purpose code and so
    // belongs to no batch) must never leave with its payment marked as sent.
    const QString armazenada = run.item("MODALIDADE_PAGAMENTO").AsString();
    // The lookup gets the code as stored, without trimming. The purpose code is tested here for
    // transfers alone because titles were already tested above, which avoids a duplicate message.
    if (!Santander::loteDaModalidade(armazenada))
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo Santander!").arg(armazenada));
    else if (!titulo && blank(run.item("FINALIDADE_DOC")))
        run.logItem(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    // The percentage of the simplified DARF divides by the accumulated gross revenue.
    if (armazenada == QLatin1String("18") && run.item("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0.0)
        run.logItem(QStringLiteral("Receita bruta acumulada não informada para o DARF simples!"));
}

// The writer of one file: Santander's records; a batch header is written with its first item.
class SantanderWriter final : public Cnab240WriterBase
{
public:
    explicit SantanderWriter(RemittanceRun& run)
        : Cnab240WriterBase(run, {Santander::kHeaderArquivo, Santander::kHeaderLote, Santander::kTrailerLote,
                                  Santander::kTrailerArquivo})
    {
        m_numeraSoLoteComItens = true;
    }

private:
    void preparaArquivo() override
    {
        // The expected total: every item of the payment, before the batches filter them.
        m_senha.TotalPagar = m_run.janela().Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
    }

    void aposAbrirLotes(Query& lote) override
    {
        if (lote.IsEmpty()) {
            // A file of a trailer alone would pass the bank's check and mark an empty payment as sent.
            MessageDlg(QStringLiteral("O pagamento não tem itens para enviar ao banco!"), DialogKind::Error,
                       {DialogButton::Ok});
            Abort();
        }
    }

    // Deliberately does nothing, so opening a batch writes no header. The base version runs later
    // from GeraHeaderLote, and a batch that yields no items gets no header at all.
    void iniciaLote(Query& /*lote*/) override {}

    QStringList filtroDoLote(const QString& /*modalidade*/) const override
    {
        // Both columns must equal the batch's values. SQL equality is not true for a null, so an
        // item with a null purpose code matches no batch, which is why verificaItem refuses it.
        return {QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC             "),
                QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
    }

    void writeItem(const QString& modalidade) override
    {
        const Lote* kind = Santander::loteDaModalidade(modalidade);
        // Numbers the item's first segment; second() advances the number again for a follow-up.
        // Two items with segments A and B are therefore numbered 1, 2 and 3, 4.
        m_ctx[Num::RegistroLote] += 1;
        const double valor = m_run.item("VALOR_BRUTO").AsFloat();
        const ItemCharges c = ItemCharges::of(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje, true);
        m_ctx[Num::Acrescimos] = c.acrescimos;
        m_ctx[Num::Deducoes] = c.deducoes;
        // Increases come off the gross value and deductions go back on: 95.00 - 5.00 + 10.00 gives
        // 100.00.
        m_ctx[Num::ValorNominal] = valor - c.acrescimos + c.deducoes;

        if (kind) {
            // True just for the batch's first segment, provided the counter starts each batch at
            // zero. The header must come out before that segment is put.
            if (m_ctx[Num::RegistroLote] == 1)
                GeraHeaderLote();
            switch (kind->segmentos) {
            case Lote::Segmentos::AB:
                first(m_segmentoA, valor);
                second(m_segmentoB);
                break;
            case Lote::Segmentos::I:
                first(m_segmentoI, valor);
                break;
            case Lote::Segmentos::JJ52:
                first(m_segmentoJ, valor);
                second(m_segmentoJ52);
                break;
            case Lote::Segmentos::NB:
                // segmentoN either finds a formatter or throws, so its result is never null here.
                first(*segmentoN(modalidade), valor);
                second(m_segmentoB);
                break;
            case Lote::Segmentos::O:
                first(m_segmentoO, valor);
                break;
            }
        }
        // Counts the item's last segment step. Items with two segments have already made one such
        // call inside second().
        contaSegmento();
        // The batch total uses the gross value, not the nominal one kept in the context.
        m_ctx[Num::ValorLote] += valor;
    }

    void GeraHeaderLote()
    {
        // The record count restarts at 1 before the base method runs, so nothing from the previous
        // batch is carried into the new one.
        m_ctx[Num::QtdeRegistrosLote] = 1;
        // The qualified name is needed: a plain call would reach the empty override above and
        // write nothing.
        Cnab240WriterBase::iniciaLote(*m_run.janela().Q_Lote);
    }

    // Adds the item's gross value to the generated total. Follow-up segments go through second(),
    // which leaves the total alone, so an item counts once.
    void first(const RecordFormatter& record, double valor)
    {
        put(record);
        m_senha.TotalGerado += valor;
    }

    void second(const RecordFormatter& record)
    {
        // The number moves before the record is put, so the second segment carries its own number
        // and not that of the first.
        m_ctx[Num::RegistroLote] += 1;
        put(record);
        contaSegmento();
    }

    // Matches by the address of the layout, not by its content, so a formatter must refer to the
    // very object that Santander::segmentoN returns. A layout absent from m_segmentosN ends in the
    // exception.
    const RecordFormatter* segmentoN(const QString& modalidade)
    {
        const RecordSpec* spec = Santander::segmentoN(modalidade);
        for (const RecordFormatter& f : m_segmentosN)
            if (&f.spec() == spec)
                return &f;
        throw KorvaError(QStringLiteral("Modalidade de tributo %1 sem segmento N.").arg(modalidade));
    }

    const RecordFormatter m_segmentoA{Santander::kSegmentoA};
    const RecordFormatter m_segmentoB{Santander::kSegmentoB};
    const RecordFormatter m_segmentoI{Santander::kSegmentoI};
    const RecordFormatter m_segmentoJ{Santander::kSegmentoJ};
    const RecordFormatter m_segmentoJ52{Santander::kSegmentoJ52};
    const RecordFormatter m_segmentoO{Santander::kSegmentoO};
    // The array size must be raised together with the list when a tax record is added.
    const std::array<RecordFormatter, 7> m_segmentosN{
        RecordFormatter{Santander::kSegmentoN16}, RecordFormatter{Santander::kSegmentoN17},
        RecordFormatter{Santander::kSegmentoN18}, RecordFormatter{Santander::kSegmentoN22a24},
        RecordFormatter{Santander::kSegmentoN25}, RecordFormatter{Santander::kSegmentoN26},
        RecordFormatter{Santander::kSegmentoN27}};
};

} // namespace

const RemittanceGenerator& geradorSantander()
{
    // One shared instance, built on the first call; callers get a reference that lasts as long as
    // the program.
    static const RemittanceGenerator generator{
        .programa = "7990",
        .extensao = ".TXT",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<SantanderWriter>,
        .gerado = " gerado!",
    };
    return generator;
}

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorSantander()).execute();
}
