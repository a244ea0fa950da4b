/*
 * Produces Unibanco's payment file: a header, one detail record per item and a trailer, with no
 * batches. Before writing, verificaItem checks an item, passing titles on to verificaTitulo for
 * the rules of their modality. UnibancoWriter then walks the item query itself in write(),
 * computing amounts into the shared context and formatting the layout that
 * Unibanco::detalheDaModalidade returns. The same lookup serves the check and the writer, so an
 * accepted modality has a record.
 */
#include "remittance/GeraPagamentoEletronicoUnibanco.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "remittance/AcrescimosDeducoes.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RemittanceWriter.h"
#include "remittance/RunState.h"
#include "remittance/UnibancoLayout.h"

#include <map>
#include <memory>

namespace {

// A lone "." counts as not filled in, just like blanks.
bool vazioOuPonto(const Field& f)
{
    const QString t = f.AsString().trimmed();
    return t.isEmpty() || t == QLatin1String(".");
}

// Each broken rule logs its own message and checking goes on. A title with modality 02, another
// bank and an unaccepted clearing code gets two messages.
void verificaTitulo(RemittanceRun& run, const QString& modalidade)
{
    // The explicit return type hands back a reference; without it the lambda would return a copy
    // of the field.
    const auto item = [&](const char* name) -> const Field& { return run.item(name); };
    const QString descricao = item("DESCRICAO_MODALIDADE").AsString();
    // Shared by modalities 02, 03 and 04, which all require the supplier's bank to be 409.
    const auto bancoUnibanco = [&] {
        if (item("CODIGO_BANCO_FORNECEDOR").AsFloat() != 409.0)
            run.logItem(QStringLiteral("Para esta modalidade ") + descricao
                        + QStringLiteral(" o banco do favorecido deve ser 409-Unibanco!"));
    };
    if (modalidade == QLatin1String("02")) {
        bancoUnibanco();
        const double camara = item("CODIGO_COMPENSACAO").AsFloat();
        if (camara != 5.0 && camara != 7.0)
            run.logItem(QStringLiteral("Para esta modalidade ") + descricao
                        + QStringLiteral(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"));
    }
    if (modalidade == QLatin1String("03")) {
        bancoUnibanco();
        if (vazioOuPonto(item("NUMERO_TITULO_BANCO")))
            run.logItem(QStringLiteral(
                "É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"));
    }
    if (modalidade == QLatin1String("04"))
        bancoUnibanco();
    if ((modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) && vazioOuPonto(item("NOSSO_NUMERO")))
        run.logItem(QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"));
    if (modalidade == QLatin1String("30")) {
        // At most one of the two messages is logged: the field is either empty or begins with 5. A
        // leading 5 means the boleto has to be paid under another modality, which the message
        // names.
        const QString campoLivre = item("CAMPO_LIVRE").AsString();
        if (campoLivre.isEmpty())
            run.logItem(
                QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"));
        else if (campoLivre.startsWith(QLatin1Char('5')))
            run.logItem(QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é "
                                       "uma cobrança sem registro!"));
    }
    if (modalidade == QLatin1String("31")) {
        static const std::pair<const char*, const char*> kObrigatorios[] = {
            {"CODIGO_BANCO_FORNECEDOR", "Código Banco Favorecido"},
            {"DIGITO_CODIGO_BARRA", "Dígito do Código de Barra"},
            {"FATOR_VENCIMENTO", "Fator de Vencimento"},
            {"CAMPO_LIVRE", "Campo Livre"},
            {"VALOR_DOCUMENTO", "Valor Documento"},
        };
        // Every blank column gets a message of its own, so the user sees all the gaps at once. The
        // labels contain accents, hence the conversion from UTF-8.
        for (const auto& [coluna, nome] : kObrigatorios)
            if (item(coluna).AsString().trimmed().isEmpty())
                run.logItem(QStringLiteral("É necessário informar o \"") + QString::fromUtf8(nome)
                            + QStringLiteral("\" na modalidade de pagamento!"));
    }
}

void verificaItem(RemittanceRun& run)
{
    // The code is used as stored, untrimmed, for the title rules and for the lookup. write() looks
    // up the same stored text, so both reach the same answer.
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    if (run.item("TIPO").AsString() == QLatin1String("D"))
        verificaTitulo(run, modalidade);
    if (modalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (!Unibanco::detalheDaModalidade(modalidade))
        // Such an item would get no record and the file would be refused after it was written.
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo do Unibanco!").arg(modalidade));
}

class UnibancoWriter final : public RemittanceWriter
{
public:
    // Formatters are built once and keyed by the address of their layout. A layout missing from
    // Unibanco::allRecords() would make put() throw, because it uses at().
    explicit UnibancoWriter(RemittanceRun& run) : RemittanceWriter(run)
    {
        for (const RecordSpec* spec : Unibanco::allRecords())
            m_formatters.emplace(spec, std::make_unique<RecordFormatter>(*spec));
    }

    // Starts the counters, writes the items in query order and closes with the trailer. With three
    // items the record counter is 2, 3 and 4 for the details and 5 for the trailer; QtdeEnviar
    // ends at 3 and QtdeDetalhes at 5.
    void write()
    {
        Query& itens = *m_run.janela().Q_Arquivo;
        put(Unibanco::kHeader);
        m_senha.QtdeGerada = 1;
        m_state.ErroRemessa = 0;
        m_ctx[Unibanco::kContador] = 1;
        m_senha.TotalGerado = 0;
        m_state.QtdeDetalhes = 1;
        m_senha.QtdeEnviar = 0;
        m_senha.TotalPagar = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            m_ctx[Unibanco::kContador] += 1;
            m_senha.QtdeEnviar += 1;
            // Must come before the totals and the record, which both take this item's values from
            // the context.
            computeAmounts();
            // TotalPagar takes in every item, while TotalGerado grows just when a record is
            // written. The two agree as long as every modality has a layout.
            m_senha.TotalPagar += m_ctx[Num::Valor];
            if (const RecordSpec* spec = Unibanco::detalheDaModalidade(m_run.item("MODALIDADE_PAGAMENTO").AsString())) {
                put(*spec);
                m_senha.TotalGerado += m_ctx[Num::Valor];
            }
            m_state.QtdeDetalhes += 1;
        }
        m_ctx[Unibanco::kContador] += 1;
        m_state.QtdeDetalhes += 1;
        m_senha.QtdeGerada += 1;
        // The generated total is complete after the loop and has to be in the context before the
        // trailer is formatted.
        m_ctx[Unibanco::kTotalGerado] = m_senha.TotalGerado;
        put(Unibanco::kTrailer);
    }

private:
    void computeAmounts()
    {
        const AcrescimosDeducoes v = calculaAcrescimosDeducoes(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje);
        m_ctx[Num::Acrescimos] = v.acrescimos;
        m_ctx[Num::Deducoes] = v.deducoes;
        // Num::Valor holds the nominal value here, not the gross one: 95.00 with increases of 5.00
        // and deductions of 10.00 gives 100.00. Both totals in write() are sums of this figure.
        m_ctx[Num::Valor] = m_run.item("VALOR_BRUTO").AsFloat() - v.acrescimos + v.deducoes;
    }

    // The layout's address is the key, so pass the original object and not a copy of it.
    void put(const RecordSpec& spec) { m_run.escreve(m_formatters.at(&spec)->format(m_ctx)); }

    std::map<const RecordSpec*, std::unique_ptr<RecordFormatter>> m_formatters;
};

} // namespace

const RemittanceGenerator& geradorUnibanco()
{
    static const RemittanceGenerator generator{
        .programa = "7968",
        .extensao = ".REM",
        .apagaLog = true,
        .validaCpfCnpj = true,
        .semItensSemArquivo = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<UnibancoWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // The run object lives just for this statement, so checking and writing both finish inside
    // execute().
    RemittanceRun(janela, senha, DataBase(), geradorUnibanco()).execute();
}
