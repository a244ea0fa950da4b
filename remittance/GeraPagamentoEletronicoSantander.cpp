#include "remittance/GeraPagamentoEletronicoSantander.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "remittance/ItemCharges.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"
#include "remittance/SantanderCnab240Layout.h"

#include <array>

namespace {

using Santander::Lote;

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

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
    if (!Santander::loteDaModalidade(armazenada))
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo Santander!").arg(armazenada));
    else if (!titulo && blank(run.item("FINALIDADE_DOC")))
        run.logItem(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    // The percentage of the simplified DARF divides by the accumulated gross revenue.
    if (armazenada == QLatin1String("18") && run.item("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat() == 0.0)
        run.logItem(QStringLiteral("Receita bruta acumulada não informada para o DARF simples!"));
}

// The writer of one file: the record formatters, the context they read and the counters.
class SantanderWriter
{
public:
    explicit SantanderWriter(RemittanceRun& run) : m_run(run), m_senha(run.senha()), m_state(run.state())
    {
        TF_Enviar_Pagamento_Banco& j = run.janela();
        m_ctx.datasets = {j.Q_Arquivo, j.Q_Pagamento, j.Q_Parametro, j.Q_Lote};
        m_hoje = localClock().now().date();
        m_dataPagamento = dateOf(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")));
    }

    void write()
    {
        TF_Enviar_Pagamento_Banco& j = m_run.janela();
        // The expected total: every item of the payment, before the batches filter them.
        m_senha.TotalPagar = j.Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;

        Query& lote = *j.Q_Lote;
        lote.Close();
        lote.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
            .setAsFloat(j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat());
        lote.Open();
        if (lote.IsEmpty()) {
            // A file of a trailer alone would pass the bank's check and mark an empty payment as sent.
            MessageDlg(QStringLiteral("O pagamento não tem itens para enviar ao banco!"), DialogKind::Error,
                       {DialogButton::Ok});
            Abort();
        }
        bool headerWritten = false;
        for (lote.First(); !lote.Eof(); lote.Next()) {
            if (!headerWritten) {
                headerWritten = true;
                put(m_headerArquivo);
                m_senha.QtdeGerada += 1;
                m_senha.QtdeEnviar += 1;
            }
            writeBatch(lote);
        }
        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeEnviar] = m_senha.QtdeEnviar;
        put(m_trailerArquivo);
    }

private:
    void writeBatch(Query& lote)
    {
        const QString modalidade = lote.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
        const QString finalidade = lote.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString();
        m_run.abreItens({QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC             "),
                         QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")},
                        [&](Query& q) {
                            q.ParamByName(QStringLiteral("FINALIDADE_DOC")).setAsString(finalidade);
                            q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(modalidade);
                        });
        Query& itens = *m_run.janela().Q_Arquivo;
        const Lote* kind = Santander::loteDaModalidade(modalidade);
        if (!itens.IsEmpty()) {
            m_ctx[Num::RegistroLote] = 0;
            for (itens.First(); !itens.Eof(); itens.Next())
                writeItem(kind, modalidade);
        }
        put(m_trailerLote);
        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;
    }

    void writeItem(const Lote* kind, const QString& modalidade)
    {
        m_ctx[Num::RegistroLote] += 1;
        const double valor = m_run.item("VALOR_BRUTO").AsFloat();
        const ItemCharges c = ItemCharges::of(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje, true);
        m_ctx[Num::Acrescimos] = c.acrescimos;
        m_ctx[Num::Deducoes] = c.deducoes;
        m_ctx[Num::ValorNominal] = valor - c.acrescimos + c.deducoes;

        if (kind) {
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
                first(*segmentoN(modalidade), valor);
                second(m_segmentoB);
                break;
            case Lote::Segmentos::O:
                first(m_segmentoO, valor);
                break;
            }
        }
        m_state.QtdeDetalhes += 1;
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeEnviar += 1;
        m_ctx[Num::ValorLote] += valor;
    }

    void GeraHeaderLote()
    {
        m_ctx[Num::QtdeRegistrosLote] = 1;
        put(m_headerLote);
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeGerada += 1;
        m_senha.QtdeEnviar += 1;
    }

    void first(const RecordFormatter& record, double valor)
    {
        put(record);
        m_senha.TotalGerado += valor;
    }

    void second(const RecordFormatter& record)
    {
        m_ctx[Num::RegistroLote] += 1;
        put(record);
        m_state.QtdeDetalhes += 1;
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeEnviar += 1;
    }

    const RecordFormatter* segmentoN(const QString& modalidade)
    {
        const RecordSpec* spec = Santander::segmentoN(modalidade);
        for (const RecordFormatter& f : m_segmentosN)
            if (&f.spec() == spec)
                return &f;
        throw KorvaError(QStringLiteral("Modalidade de tributo %1 sem segmento N.").arg(modalidade));
    }

    void put(const RecordFormatter& record) { m_run.escreve(record.format(m_ctx)); }

    RemittanceRun& m_run;
    TF_Enviar_Pagamento_Banco_Senha& m_senha;
    RunState& m_state;
    RecordContext m_ctx;
    QDate m_hoje;
    QDate m_dataPagamento;
    const RecordFormatter m_headerArquivo{Santander::kHeaderArquivo};
    const RecordFormatter m_headerLote{Santander::kHeaderLote};
    const RecordFormatter m_segmentoA{Santander::kSegmentoA};
    const RecordFormatter m_segmentoB{Santander::kSegmentoB};
    const RecordFormatter m_segmentoI{Santander::kSegmentoI};
    const RecordFormatter m_segmentoJ{Santander::kSegmentoJ};
    const RecordFormatter m_segmentoJ52{Santander::kSegmentoJ52};
    const RecordFormatter m_segmentoO{Santander::kSegmentoO};
    const std::array<RecordFormatter, 7> m_segmentosN{
        RecordFormatter{Santander::kSegmentoN16}, RecordFormatter{Santander::kSegmentoN17},
        RecordFormatter{Santander::kSegmentoN18}, RecordFormatter{Santander::kSegmentoN22a24},
        RecordFormatter{Santander::kSegmentoN25}, RecordFormatter{Santander::kSegmentoN26},
        RecordFormatter{Santander::kSegmentoN27}};
    const RecordFormatter m_trailerLote{Santander::kTrailerLote};
    const RecordFormatter m_trailerArquivo{Santander::kTrailerArquivo};
};

void escreveRegistros(RemittanceRun& run)
{
    SantanderWriter(run).write();
}

} // namespace

const RemittanceGenerator& geradorSantander()
{
    static const RemittanceGenerator generator{
        .programa = "7990",
        .extensao = ".TXT",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveRegistros,
        .gerado = " gerado!",
    };
    return generator;
}

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorSantander()).execute();
}
