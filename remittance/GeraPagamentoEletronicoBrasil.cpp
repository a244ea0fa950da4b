#include "remittance/GeraPagamentoEletronicoBrasil.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "remittance/BrasilCnab240Layout.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"
#include "platform/core/Errors.h"

#include <map>

namespace {

enum class Segmentos { AB, J, O, N, Nenhum };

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

void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    const QString finalidade = run.item("FINALIDADE_DOC").AsString();
    if (run.item("TIPO").AsString() == QLatin1String("D")) {
        if (modalidade == QLatin1String("04") && finalidade != QLatin1String("30"))
            run.logItem(QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento "
                                       "de salários)!"));
        if (modalidade == QLatin1String("05") && finalidade == QLatin1String("20"))
            run.logItem(QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço "
                                       "(pagamento de fornecedor)!"));
        if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
            if (finalidade != QLatin1String("98"))
                run.logItem(QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço "
                                           "(pagamento diversos)!"));
            else if (run.item("CAMPO_LIVRE").AsString().isEmpty())
                run.logItem(QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do "
                                           "Boleto (Campo Livre)!"));
        }
    }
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

// The writer of one file: the record formatters, the context they read and the counters.
class BrasilWriter
{
public:
    explicit BrasilWriter(RemittanceRun& run) : m_run(run), m_senha(run.senha()), m_state(run.state())
    {
        TF_Enviar_Pagamento_Banco& j = run.janela();
        m_ctx.datasets = {j.Q_Arquivo, j.Q_Pagamento, j.Q_Parametro, j.Q_Lote};
        m_hoje = localClock().now().date();
        m_dataPagamento = dateOf(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")));
    }

    void write()
    {
        TF_Enviar_Pagamento_Banco& j = m_run.janela();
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
                m_senha.QtdeGerada += 1;
                m_senha.QtdeEnviar += 1;
                headerWritten = true;
            }
            writeBatch(lote);
        }
        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeEnviar] = m_senha.QtdeEnviar;
        put(m_trailerArquivo);
    }

    // FGTS details follow segment O in their own record.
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
        const bool comModalidade = !modalidade.isEmpty();
        m_run.abreItens({QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "),
                         comModalidade ? QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ")
                                       : QStringLiteral("  AND V.FINALIDADE_DOC is null ")},
                        [&](Query& q) {
                            q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(modalidade);
                            if (comModalidade)
                                q.ParamByName(QStringLiteral("FINALIDADE_DOC")).setAsString(finalidade);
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
        switch (segmentosDe(modalidade)) {
        case Segmentos::AB:
            put(modalidade == QLatin1String("03")   ? m_segmentoA03
                : modalidade == QLatin1String("10") ? m_segmentoA10
                                                    : m_segmentoA);
            secondSegment();
            put(m_segmentoB);
            break;
        case Segmentos::J:
            put(m_segmentoJ);
            secondSegment();
            put(m_segmentoJ52);
            break;
        case Segmentos::O:
            put(m_segmentoO);
            if (m_run.item("PAGAMENTO_FGTS").AsFloat() == 1.0) {
                secondSegment();
                GeraSegmentoW();
            }
            break;
        case Segmentos::N:
            put(*m_segmentosN.at(modalidade));
            break;
        case Segmentos::Nenhum:
            // Refused by the checks before the file was opened; a batch must never miss an item.
            throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem segmento no arquivo.").arg(modalidade));
        }
        countSegment();
        m_ctx[Num::ValorLote] += m_ctx[Num::Valor];
    }

    void computeAmounts()
    {
        const auto value = [&](const char* name) { return m_run.item(name).AsFloat(); };
        const double valor = value("VALOR_BRUTO");
        double acrescimos = 0;
        double deducoes = 0;
        if (m_run.item("TIPO").AsString() == QLatin1String("D")) {
            acrescimos = value("TAXA_BOLETO") + value("DESPESAS") + value("VALOR_MORA") + value("MULTA");
            deducoes = value("ABATIMENTO");
            if (dateOf(m_run.item("DATA_DESCONTO1")) >= m_dataPagamento)
                deducoes += m_run.item("TIPO_DESCONTO").AsString() == QLatin1String("P")
                                ? valor * value("DESCONTO") / 100.0
                                : value("DESCONTO");
            const QDate vencimento = dateOf(m_run.item("DATA_VENCIMENTO_ORIGINAL"));
            if (vencimento >= m_dataPagamento && m_hoje < vencimento)
                deducoes += value("DESCONTO_DIARIO") * static_cast<double>(m_hoje.daysTo(vencimento));
        }
        m_ctx[Num::Valor] = valor;
        m_ctx[Num::Acrescimos] = acrescimos;
        m_ctx[Num::Deducoes] = deducoes;
        m_ctx[Num::ValorNominal] = valor - acrescimos + deducoes;
        m_ctx[Num::MoraOutras] = value("VALOR_MORA") + value("VALOR_OUTRAS_ENTIDADES");
    }

    void put(const RecordFormatter& record) { m_run.escreve(record.format(m_ctx)); }

    // Counts the segment just written and numbers the next one.
    void secondSegment()
    {
        countSegment();
        m_ctx[Num::RegistroLote] += 1;
    }

    void countSegment()
    {
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_state.QtdeDetalhes += 1;
        m_senha.QtdeEnviar += 1;
    }

    RemittanceRun& m_run;
    TF_Enviar_Pagamento_Banco_Senha& m_senha;
    RunState& m_state;
    RecordContext m_ctx;
    QDate m_hoje;
    QDate m_dataPagamento;
    const RecordFormatter m_headerArquivo{BrasilCnab240::kHeaderArquivo};
    const RecordFormatter m_headerLote{BrasilCnab240::kHeaderLote};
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
    const std::map<QString, const RecordFormatter*> m_segmentosN = {
        {QStringLiteral("16"), &m_segmentoN16}, {QStringLiteral("17"), &m_segmentoN17},
        {QStringLiteral("18"), &m_segmentoN18}, {QStringLiteral("21"), &m_segmentoN21},
        {QStringLiteral("22"), &m_segmentoN22}, {QStringLiteral("23"), &m_segmentoN22},
        {QStringLiteral("24"), &m_segmentoN22}};
    const RecordFormatter m_trailerLote{BrasilCnab240::kTrailerLote};
    const RecordFormatter m_trailerArquivo{BrasilCnab240::kTrailerArquivo};
};

void escreveRegistros(RemittanceRun& run)
{
    BrasilWriter(run).write();
}

} // namespace

const RemittanceGenerator& geradorBrasil()
{
    static const RemittanceGenerator generator{
        .programa = "7863",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = false,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveRegistros,
    };
    return generator;
}

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorBrasil()).execute();
}
