#include "remittance/GeraPagamentoEletronicoHSBC.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Clock.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "remittance/HsbcCnab240Layout.h"
#include "remittance/ItemCharges.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

namespace {

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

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
    double v = 0;
    return DisplayFormat::strToFloat(f.AsString().trimmed(), &v) && v == 50.0;
}

void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    const bool banco399 = run.item("CODIGO_BANCO_FORNECEDOR").AsFloat() == 399.0;
    const bool semAgencia = blank(run.item("CODIGO_AGENCIA_FORNECEDOR"));
    const bool semConta = blank(run.item("CONTA_CORRENTE")) || run.item("DIGITO_CONTA_CORRENTE").AsString().isEmpty();
    const QString kConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

    if (modalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (in(modalidade, {"01", "02", "03", "05", "07", "30", "31", "34"}) && blank(run.item("CODIGO_BANCO_FORNECEDOR")))
        run.logItem(QStringLiteral("Código banco fornecedor incorreto!"));
    if (in(modalidade, {"01", "30", "31"}) && banco399
        && (run.item("CODIGO_AGENCIA_FORNECEDOR").AsString().isEmpty() || semConta))
        run.logItem(kConta);
    if (modalidade == QLatin1String("02") && semAgencia)
        run.logItem(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (modalidade == QLatin1String("03") && (semAgencia || semConta))
        run.logItem(kConta);
    if (Hsbc::modalidadeBoleto(modalidade) && banco399 && blank(run.item("CARTEIRA")))
        run.logItem(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"));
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

// The writer of one file: the record formatters, the context they read and the counters.
class HsbcWriter
{
public:
    explicit HsbcWriter(RemittanceRun& run) : m_run(run), m_senha(run.senha()), m_state(run.state())
    {
        TF_Enviar_Pagamento_Banco& j = run.janela();
        m_ctx.datasets = {j.Q_Arquivo, j.Q_Pagamento, j.Q_Parametro, j.Q_Lote};
        m_hoje = localClock().now().date();
        m_dataPagamento = dateOf(j.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")));
    }

    void write()
    {
        TF_Enviar_Pagamento_Banco& j = m_run.janela();
        // The expected total covers every item of the payment, before the batches filter them.
        m_senha.TotalPagar = j.Q_Arquivo->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
        m_senha.QtdeGerada = 0;
        Query& lote = *j.Q_Lote;
        lote.Close();
        lote.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))
            .setAsFloat(j.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat());
        lote.Open();

        put(m_headerArquivo);
        m_senha.QtdeGerada += 1;
        m_senha.QtdeEnviar += 1;
        m_state.QtdeDetalhes = 0;
        m_senha.TotalGerado = 0;
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;

        for (lote.First(); !lote.Eof(); lote.Next())
            writeBatch(lote);

        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeEnviar] = m_senha.QtdeEnviar;
        put(m_trailerArquivo);
    }

private:
    void writeBatch(Query& lote)
    {
        put(m_headerLote);
        m_senha.QtdeEnviar += 1;
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeGerada += 1;

        const QString modalidade = lote.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
        const QString finalidade = lote.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString();
        m_run.abreItens({QStringLiteral("WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC"),
                         QStringLiteral("  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")},
                        [&](Query& q) {
                            q.ParamByName(QStringLiteral("FINALIDADE_DOC")).setAsString(finalidade);
                            q.ParamByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(modalidade);
                        });
        const bool boletos = Hsbc::modalidadeBoleto(modalidade);
        Query& itens = *m_run.janela().Q_Arquivo;
        m_ctx[Num::RegistroLote] = 0;
        for (itens.First(); !itens.Eof(); itens.Next())
            writeItem(boletos);

        put(boletos ? m_trailerLoteBoletos : m_trailerLote);
        m_senha.QtdeEnviar += 1;
        m_senha.QtdeGerada += 1;
        m_ctx[Num::QtdeRegistrosLote] = 1;
        m_ctx[Num::ValorLote] = 0;
    }

    void writeItem(bool boletos)
    {
        m_ctx[Num::RegistroLote] += 1;
        const double valor = m_run.item("VALOR_BRUTO").AsFloat();
        const ItemCharges c = ItemCharges::of(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje, false);
        m_ctx[Num::Acrescimos] = c.acrescimos;
        m_ctx[Num::Deducoes] = c.deducoes > 0 ? c.deducoes : 0.0;
        // Segment J shows the charges only when nothing is deducted.
        m_ctx[Num::Extra2] = c.deducoes <= 0 && c.acrescimos > 0 ? c.acrescimos : 0.0;
        // The amount segment A (or J) writes, which the batch trailer sums.
        m_ctx[Num::Extra1] = boletos ? valor - c.acrescimos + c.deducoes : valor - c.acrescimos;

        if (boletos) {
            segment(m_segmentoJ);
        } else {
            segment(m_segmentoA);
            segment(m_segmentoB);
            if (m_run.item("MODALIDADE_PAGAMENTO").AsString() == QLatin1String("34"))
                segment(m_segmentoD);
        }
        m_senha.TotalGerado += valor;
        m_ctx[Num::ValorLote] += m_ctx[Num::Extra1];
    }

    void segment(const RecordFormatter& record)
    {
        put(record);
        m_state.QtdeDetalhes += 1;
        m_ctx[Num::QtdeRegistrosLote] += 1;
        m_senha.QtdeEnviar += 1;
    }

    void put(const RecordFormatter& record) { m_run.escreve(record.format(m_ctx)); }

    RemittanceRun& m_run;
    TF_Enviar_Pagamento_Banco_Senha& m_senha;
    RunState& m_state;
    RecordContext m_ctx;
    QDate m_hoje;
    QDate m_dataPagamento;
    const RecordFormatter m_headerArquivo{Hsbc::kHeaderArquivo};
    const RecordFormatter m_headerLote{Hsbc::kHeaderLote};
    const RecordFormatter m_segmentoA{Hsbc::kSegmentoA};
    const RecordFormatter m_segmentoB{Hsbc::kSegmentoB};
    const RecordFormatter m_segmentoD{Hsbc::kSegmentoD};
    const RecordFormatter m_segmentoJ{Hsbc::kSegmentoJ};
    const RecordFormatter m_trailerLote{Hsbc::kTrailerLote};
    const RecordFormatter m_trailerLoteBoletos{Hsbc::kTrailerLoteBoletos};
    const RecordFormatter m_trailerArquivo{Hsbc::kTrailerArquivo};
};

void escreveRegistros(RemittanceRun& run)
{
    HsbcWriter(run).write();
}

} // namespace

const RemittanceGenerator& geradorHSBC()
{
    static const RemittanceGenerator generator{
        .programa = "7325",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveRegistros,
    };
    return generator;
}

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorHSBC()).execute();
}
