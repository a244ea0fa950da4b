#include "remittance/GeraPagamentoEletronicoReal.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/RealCnab240Layout.h"
#include "remittance/RealItemAmounts.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

#include <cmath>
#include <map>

namespace {

void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString().trimmed();
    if (modalidade.isEmpty()) {
        run.logItem(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        return;
    }
    // The batch header's layout version needs a numeric modality.
    bool numerica = false;
    modalidade.toInt(&numerica);
    if (!numerica)
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo do banco Real!").arg(modalidade));
    // Items without a purpose code belong to no batch and would be left out of the file.
    if (run.item("FINALIDADE_DOC").AsString().trimmed().isEmpty())
        run.logItem(QStringLiteral("Finalidade do pagamento não preenchida!"));
}

// The writer of one file: the record formatters, the context they read and the counters.
class RealWriter
{
public:
    explicit RealWriter(RemittanceRun& run) : m_run(run), m_senha(run.senha()), m_state(run.state())
    {
        TF_Enviar_Pagamento_Banco& j = run.janela();
        m_ctx.datasets = {j.Q_Arquivo, j.Q_Pagamento, j.Q_Parametro, j.Q_Lote};
        m_hoje = localClock().now().date();
        m_dataPagamento = dateOf(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")));
    }

    void write()
    {
        TF_Enviar_Pagamento_Banco& j = m_run.janela();
        // The expected total: every item of the payment, as first opened.
        Query& itens = *j.Q_Arquivo;
        itens.First();
        m_senha.TotalPagar = itens.IsEmpty() ? 0.0 : m_run.item("VALOR_TOTAL").AsFloat();
        m_senha.QtdeGerada = 0;
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;

        Query& lote = *j.Q_Lote;
        lote.Close();
        lote.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
            .setAsFloat(j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat());
        lote.Open();
        bool headerWritten = false;
        for (lote.First(); !lote.Eof(); lote.Next()) {
            if (!headerWritten) {
                put(m_headerArquivo);
                headerWritten = true;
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

    // FGTS details follow segment O in their own record; no counter moves here.
    void GeraSegmentoW() { put(m_segmentoW); }

private:
    void writeBatch(Query& lote)
    {
        put(m_headerLote);
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeGerada += 1;
        m_senha.QtdeEnviar += 1;

        const QString modalidade = lote.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
        const QString finalidade = lote.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString();
        m_run.abreItens({QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"),
                         QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")},
                        [&](Query& q) {
                            q.ParamByName(QStringLiteral("FINALIDADE_DOC")).setAsString(finalidade);
                            q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(modalidade);
                        });
        Query& itens = *m_run.janela().Q_Arquivo;
        if (!itens.IsEmpty()) {
            m_ctx[Num::RegistroLote] = 0;
            for (itens.First(); !itens.Eof(); itens.Next())
                writeItem(modalidade);
        }

        put(m_trailerLote);
        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;
    }

    void writeItem(const QString& modalidade)
    {
        m_ctx[Num::RegistroLote] += 1;
        computeAmounts();
        if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
            putFirst(m_segmentoJ);
        } else if (modalidade == QLatin1String("11")) {
            putFirst(m_segmentoO);
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0) {
                secondSegment();
                GeraSegmentoW();
            }
        } else if (const auto n = m_segmentosN.find(modalidade); n != m_segmentosN.end()) {
            putFirst(n->second);
        } else {
            putFirst(m_segmentoA);
            secondSegment();
            put(m_segmentoB);
        }
        countSegment();
        m_ctx[Num::ValorLote] += m_ctx[Num::ValorNominal];
    }

    void computeAmounts()
    {
        const auto value = [&](const char* name) { return m_run.item(name).AsFloat(); };
        const auto date = [&](const char* name) {
            const Field& f = m_run.item(name);
            return f.IsNull() ? QDate() : dateOf(f);
        };
        RealItemInput in;
        in.titulo = m_run.item("TIPO").AsString() == QLatin1String("D");
        in.valorBruto = value("VALOR_BRUTO");
        in.despesas = value("DESPESAS");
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
        m_ctx[Num::Valor] = in.valorBruto;
        m_ctx[Num::Acrescimos] = out.acrescimos;
        m_ctx[Num::Deducoes] = out.deducoes;
        m_ctx[Num::ValorNominal] = out.valorFace;
    }

    void put(const RecordFormatter& record) { m_run.escreve(record.format(m_ctx)); }

    // The item's first segment is the one that carries its amount.
    void putFirst(const RecordFormatter& record)
    {
        put(record);
        m_senha.TotalGerado += m_ctx[Num::Valor];
    }

    void secondSegment()
    {
        m_ctx[Num::RegistroLote] += 1;
        countSegment();
    }

    void countSegment()
    {
        m_state.QtdeDetalhes += 1;
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeEnviar += 1;
    }

    RemittanceRun& m_run;
    TF_Enviar_Pagamento_Banco_Senha& m_senha;
    RunState& m_state;
    RecordContext m_ctx;
    QDate m_hoje;
    QDate m_dataPagamento;
    const RecordFormatter m_headerArquivo{RealCnab240::kHeaderArquivo};
    const RecordFormatter m_headerLote{RealCnab240::kHeaderLote};
    const RecordFormatter m_segmentoA{RealCnab240::kSegmentoA};
    const RecordFormatter m_segmentoB{RealCnab240::kSegmentoB};
    const RecordFormatter m_segmentoJ{RealCnab240::kSegmentoJ};
    const RecordFormatter m_segmentoO{RealCnab240::kSegmentoO};
    const RecordFormatter m_segmentoW{RealCnab240::kSegmentoW};
    const std::map<QString, RecordFormatter> m_segmentosN = [] {
        std::map<QString, RecordFormatter> n;
        for (const char* m : {"16", "17", "18", "19", "22", "23", "24", "25", "26", "27"})
            n.emplace(QString::fromLatin1(m), RecordFormatter(*RealCnab240::segmentoN(QString::fromLatin1(m))));
        return n;
    }();
    const RecordFormatter m_trailerLote{RealCnab240::kTrailerLote};
    const RecordFormatter m_trailerArquivo{RealCnab240::kTrailerArquivo};
};

void escreveRegistros(RemittanceRun& run)
{
    RealWriter(run).write();
}

} // namespace

const RemittanceGenerator& geradorReal()
{
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = true,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveRegistros,
    };
    return generator;
}

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorReal()).execute();
}
