/*
 * Checks payment items and writes one detail record for each, in a single sequence closed by a
 * trailer. The generator struct links the two halves: RemittanceRun receives it with verificaItem,
 * which reports problems through run.logItem, and with a function that writes through
 * PagforWriter. The writer supplies only the item record, the running total and the closing count,
 * and leaves the rest of the sequence to SequentialFileWriter. Both halves read the current item
 * through run.item, so they depend on where the item query stands.
 */
#include "remittance/GeraPagamentoEletronicoBradesco.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "remittance/ItemChecks.h"
#include "remittance/PagforLayout.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"
#include "remittance/SequentialFileWriter.h"

namespace {

// Text made only of spaces counts as empty, while "0" counts as filled.
bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

// The comparison is exact and does not trim, so "01 " does not match "01".
bool oneOf(const QString& value, std::initializer_list<const char*> list)
{
    for (const char* v : list)
        if (value == QLatin1String(v))
            return true;
    return false;
}

// The checks do not exclude one another, so one item can log several messages. A 31 item of bank
// 237 with account, CARTEIRA and NOSSO_NUMERO all blank logs three here, plus whatever the bar
// code check adds.
void verificaItem(RemittanceRun& run)
{
    const auto item = [&](const char* name) -> const Field& { return run.item(name); };
    const QString modalidade = item("MODALIDADE_PAGAMENTO").AsString();
    const bool banco237 = item("CODIGO_BANCO_FORNECEDOR").AsFloat() == 237.0;
    const bool boleto = modalidade == QLatin1String("31");
    const QString contaCompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const auto algumEmBranco = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (blank(item(n)))
                return true;
        return false;
    };

    // The else keeps a blank modality from also being reported as an unknown one.
    if (modalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    else if (!Pagfor::modalidadeConhecida(modalidade))
        // Such an item would get a record 43 positions short and the whole file would be refused.
        run.logItem(QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo PAGFOR!").arg(modalidade));
    if (oneOf(modalidade, {"03", "07", "08", "31"}) && blank(item("CODIGO_BANCO_FORNECEDOR")))
        run.logItem(QStringLiteral("Código banco fornecedor incorreto!"));
    // Account data is demanded of a boleto only when the supplier's bank is 237; for other banks
    // it may stay blank. One message covers the four fields, however many are missing.
    if (boleto && banco237
        && algumEmBranco({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"}))
        run.logItem(contaCompleta);
    if (modalidade == QLatin1String("02") && algumEmBranco({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR"}))
        run.logItem(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (oneOf(modalidade, {"01", "05"})
        && algumEmBranco({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"}))
        run.logItem(contaCompleta);
    // Unlike 01 and 05, these modalities do not require the agency digit.
    if (oneOf(modalidade, {"03", "07", "08"})
        && algumEmBranco({"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"}))
        run.logItem(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (boleto && banco237 && blank(item("CARTEIRA")))
        run.logItem(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (boleto && banco237 && blank(item("NOSSO_NUMERO")))
        run.logItem(
            QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // Only the success of the conversion matters, hence the null target: the digits taken from the
    // title number must read as a number.
    if (item("TIPO").AsString() == QLatin1String("D") && modalidade == QLatin1String("01")
        && oneOf(item("TIPO_DOCUMENTO").AsString(), {"01", "03"})
        && !DisplayFormat::strToFloat(Pagfor::digitosNumeroTitulo(item("NUMERO_TITULO").AsString()), nullptr))
        run.logItem(QStringLiteral(
            "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
    if (boleto)
        ItemChecks::codigoBarras(run);
}

class PagforWriter final : public SequentialFileWriter
{
public:
    explicit PagforWriter(RemittanceRun& run)
        : SequentialFileWriter(run, {Pagfor::kHeader, Pagfor::kTrailer, Pagfor::kNumeroRegistro, Pagfor::kTotalGerado})
    {
    }

private:
    void writeItem() override
    {
        // The flag is true only for boletos. The call precedes put because the record is formatted
        // from the values standing at that moment.
        acrescimosDeducoes(m_run.item("MODALIDADE_PAGAMENTO").AsString() == QLatin1String("31"));
        put(m_detalhe);
        // The total adds the gross value, without regard to additions or deductions.
        m_senha.TotalGerado += m_run.item("VALOR_BRUTO").AsFloat();
    }

    // The header and the trailer are the two extra records: 5 details give 7.
    void fechaSequencia() override { m_ctx[Pagfor::kQtdeDetalhesMais2] = m_state.QtdeDetalhes + 2; }

    const RecordFormatter m_detalhe{Pagfor::kDetalhe};
};

} // namespace

const RemittanceGenerator& geradorBradescoPagfor()
{
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid. Settings not named here keep their defaults.
    static const RemittanceGenerator generator{
        .programa = "7326",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .semItensSemArquivo = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<PagforWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorBradescoPagfor()).execute();
}
