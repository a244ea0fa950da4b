// HSBC CNAB 240 payment remittance, records of 240 positions. Each table lists the fields in order
// with the positions of the bank's layout; a cell's steps run in the order given.
#include "remittance/HsbcCnab240Layout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/RecordContext.h"

#include <array>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace Hsbc {

namespace {

// Reads the modality from the item, while tipoServico and the batch header read it from the batch
// record. The account hooks of segment A follow this one, so an item must carry the same modality
// as its batch for detail and header to agree.
QString modalidadeItem(const RecordContext& ctx)
{
    return ctx.item(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
}

// Compares exact text: "5" does not match "05", and an empty modality matches nothing, which sends
// the callers to their general case. The column must therefore hold two-digit codes, since the
// zero filling of the batch header does not happen here.
bool uma(const QString& modalidade, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (modalidade == QLatin1String(c))
            return true;
    return false;
}

// The last 14 of the 15 digits Numero15Digitos makes of a CNPJ or CPF.
QString inscricaoEmpresa(const RecordContext& ctx)
{
    // QString counts from 0, so mid(1, 14) skips the first of the 15 digits and keeps the other
    // 14, the exact width of positions 19 to 32.
    return Numero15Digitos(ctx.field(Ds::Parametro, QStringLiteral("CNPJ_EMPRESA")).AsString()).mid(1, 14);
}

// Serves two segments, B at positions 19 to 32 and D at 40 to 53. Both fields are 14 wide, so a
// change of length here has to suit both tables.
QString inscricaoFavorecido(const RecordContext& ctx)
{
    return Numero15Digitos(ctx.item(QStringLiteral("CNPJ_FAVORECIDO")).AsString()).mid(1, 14);
}

// Boletos get a fixed type whatever FINALIDADE_DOC holds. Otherwise the column is used: "5"
// becomes "05". The field at 10 to 11 has no steps of its own, so both branches must return
// exactly two characters.
QString tipoServico(const RecordContext& ctx)
{
    if (modalidadeBoleto(ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString()))
        return QStringLiteral("01");
    return CompletaZeros(ctx.field(Ds::Lote, QStringLiteral("FINALIDADE_DOC")).AsString(), 2);
}

// The modalities blanked out here are not the same as in contaFavorecido: "02" keeps its real
// agency but gets a zero account, and "05" gets a zero agency but keeps its account. Positions 24
// to 28 have no filling step, so the result must already be five characters.
QString agenciaFavorecido(const RecordContext& ctx)
{
    if (uma(modalidadeItem(ctx), {"05", "07", "34"}))
        return QStringLiteral("00000");
    return CompletaZeros(ctx.item(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).AsString(), 5);
}

// The branches go in step with digitoContaFavorecido, and a modality added to one belongs in the
// other too. With "07" this gives twelve ones and the digit gives another, so positions 30 to 42
// hold thirteen ones; with "02" or "34" they hold thirteen zeros.
QString contaFavorecido(const RecordContext& ctx)
{
    const QString m = modalidadeItem(ctx);
    if (uma(m, {"02", "34"}))
        return QStringLiteral("000000000000");
    if (m == QLatin1String("07"))
        return QStringLiteral("111111111111");
    return CompletaZeros(ctx.item(QStringLiteral("CONTA_CORRENTE_HSBC")).AsString(), 12);
}

// An account without a check digit still takes its one position, as a blank.
QString digitoContaFavorecido(const RecordContext& ctx)
{
    const QString m = modalidadeItem(ctx);
    if (uma(m, {"02", "34"}))
        return QStringLiteral("0");
    if (m == QLatin1String("07"))
        return QStringLiteral("1");
    // The trim has to come before left(1): a digit stored as " 7" gives "7", while cutting first
    // would keep only the blank. A longer value such as "12" gives "1".
    return CompletaEspacos(ctx.item(QStringLiteral("DIGITO_CONTA_CORRENTE_HSBC")).AsString().trimmed().left(1), 1);
}

// The paying company and its account, positions 18 to 102 of both headers.
#define HSBC_EMPRESA(...)                                                                               \
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = lit("2")},                         \
        {.name = "CNPJ", .first = 19, .last = 32, .source = hook(&inscricaoEmpresa), .steps = {zeros}}, \
        {.name = "Convênio", .first = 33, .last = 38, .source = par("IDENTIFICACAO_EMPRESA"), .steps = {zeros}}, \
        {.name = "Convênio", .first = 39, .last = 52, .source = none(), .steps = {blanks}},              \
        {.name = "Agência", .first = 53, .last = 57, .source = par("CODIGO_AGENCIA"), .steps = {zeros}}, \
        {.name = "Dígito da agência", .first = 58, .last = 58, .source = lit(" ")},                     \
        {.name = "Conta", .first = 59, .last = 70, .source = par("NUMERO_CONTA_HSBC"), .steps = {zeros}}, \
        {.name = "Dígito da conta", .first = 71, .last = 71, .source = par("DIGITO_CONTA_HSBC"), .steps = {__VA_ARGS__}}, \
        {.name = "Dígito da agência/conta", .first = 72, .last = 72, .source = lit(" ")},               \
        {.name = "Nome da empresa", .first = 73, .last = 102, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(30), upper, blanks}}

// The table itself covers 18 to 132 and 164 to 240, leaving 1 to 17 and 133 to 163 to the two
// shared fragments, so the order of the joined parts must stay as it is. The argument of
// HSBC_EMPRESA is the list of steps for the account digit at position 71, the one cell in which
// the two headers differ.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(banco("399")), fields({
    HSBC_EMPRESA(upper, blanks),
    {.name = "Nome do banco", .first = 103, .last = 132, .source = par("BANCO"), .steps = {first(30), upper, blanks}},
}), kHeaderArquivoGeracao, fields({
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("020")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("01600")},
    {.name = "Aplicação", .first = 172, .last = 174, .source = lit("CPG")},
    {.name = "Ano 2000", .first = 175, .last = 177, .source = lit("Y2K")},
    {.name = "CNAB", .first = 178, .last = 180, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 181, .last = 191, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 192, .last = 240, .source = none(), .steps = {blanks}},
}));

// The batch number, type of service and modality come from the batch record, so that record must
// stand on the batch being opened when this is built. A modality "3" would go out as "03".
// kHeaderLoteEndereco has to fill 103 to 222, between the company block and the receipt flag at
// 223.
constexpr auto kHeaderLoteFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("399")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("1")},
    {.name = "Operação", .first = 9, .last = 9, .source = lit("C")},
    {.name = "Tipo de serviço", .first = 10, .last = 11, .source = hook(&tipoServico)},
    {.name = "Forma de lançamento", .first = 12, .last = 13, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {zeros}},
    {.name = "Versão do leiaute do lote", .first = 14, .last = 16, .source = lit("020")},
    {.name = "CNAB", .first = 17, .last = 17, .source = lit(" ")},
    HSBC_EMPRESA(first(1), upper, blanks),
}), kHeaderLoteEndereco, fields({
    {.name = "Comprovante", .first = 223, .last = 223, .source = lit("N")},
    {.name = "CNAB", .first = 224, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoAFields = join(segmentoInicio(banco("399"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = col("CODIGO_COMPENSACAO"), .steps = {first(3), upper, blanks}},
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Agência favorecido", .first = 24, .last = 28, .source = hook(&agenciaFavorecido)},
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = lit(" ")},
    {.name = "Conta favorecido", .first = 30, .last = 41, .source = hook(&contaFavorecido)},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = hook(&digitoContaFavorecido)},
    {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = lit(" ")},
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 89, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Seu número", .first = 90, .last = 93, .source = none(), .steps = {blanks}},
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("R$"), .steps = {blanks}},
    {.name = "CNAB", .first = 105, .last = 121, .source = none(), .steps = {blanks}},
    {.name = "Valor do pagamento", .first = 122, .last = 134, .source = numberCents(Num::Extra1), .steps = {zeros}},
    {.name = "Aviso", .first = 135, .last = 135, .source = lit("N")},
    {.name = "CNAB", .first = 136, .last = 165, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 166, .last = 177, .source = none(), .steps = {blanks}},
    {.name = "Informação 2", .first = 178, .last = 217, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 218, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso ao favorecido", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The mid step counts from 1, unlike QString::mid: "12345-678" becomes "12345678", first(5) takes
// "12345" and mid(6, 3) takes "678". The digits step has to run first, because on the raw text
// mid(6, 3) would give "-67". kSegmentoBLogradouro must fill 33 to 117.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("399"), "B"), fields({
    {.name = "CNAB", .first = 15, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = hook(&inscricaoFavorecido), .steps = {zeros}},
}), kSegmentoBLogradouro, fields({
    // From the CEP's digits: one stored as "99999999" (companies) or "99999-999" gives the same eight positions.
    {.name = "CEP", .first = 118, .last = 122, .source = col("CEP_FORNECEDOR"), .steps = {digits, first(5), blanks}},
    {.name = "Complemento do CEP", .first = 123, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {digits, mid(6, 3), blanks}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
    {.name = "CNAB", .first = 128, .last = 240, .source = none(), .steps = {blanks}},
}));

// The month and year are cut from DATA_VENCIMENTO by position, starting at its third character, so
// the column must be text in the form ddMMyyyy without separators: "05042030" gives "042030". The
// amount is again Num::Extra1, here in 15 positions, and the additions come from Num::Acrescimos;
// both must be set before the record is built.
constexpr auto kSegmentoDFields = join(segmentoInicio(banco("399"), "D"), fields({
    {.name = "CNAB", .first = 15, .last = 39, .source = none(), .steps = {blanks}},
    {.name = "Inscrição do contribuinte", .first = 40, .last = 53, .source = hook(&inscricaoFavorecido), .steps = {zeros}},
    {.name = "Código do pagamento INSS", .first = 54, .last = 57, .source = col("CODIGO_PARAMETRO_PAG_INSS"), .steps = {zeros}},
    {.name = "Competência", .first = 58, .last = 63, .source = col("DATA_VENCIMENTO"), .steps = {mid(3, 6), zeros}},
    {.name = "Valor do INSS", .first = 64, .last = 78, .source = numberCents(Num::Extra1), .steps = {zeros}},
    {.name = "Valor de outras entidades", .first = 79, .last = 93, .source = lit("000000000000000")},
    {.name = "Atualização monetária", .first = 94, .last = 108, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "CNAB", .first = 109, .last = 240, .source = none(), .steps = {blanks}},
}));

// Positions 18 to 61 rebuild the 44 characters of the bar code piece by piece: 3 + 1 + 1 + 4 + 10
// + 25. Its value has ten positions, so 150.75 gives "0000015075". VALOR_DOCUMENTO feeds both this
// value and the payment at 155, while the title value, deductions and late charges come from
// numbers set by the run. Position 22 has no filling step, so DIGITO_CODIGO_BARRA must supply the
// character. DATA_VENCIMENTO goes out as stored and has to be eight digits already.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("399"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Banco do código de barras", .first = 18, .last = 20, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Moeda", .first = 21, .last = 21, .source = lit("9")},
    {.name = "Dígito do código de barras", .first = 22, .last = 22, .source = col("DIGITO_CODIGO_BARRA"), .steps = {first(1)}},
    {.name = "Fator de vencimento", .first = 23, .last = 26, .source = col("FATOR_VENCIMENTO"), .steps = {zeros}},
    {.name = "Valor do código de barras", .first = 27, .last = 36, .source = cents("VALOR_DOCUMENTO"), .steps = {zeros}},
    {.name = "Campo livre", .first = 37, .last = 61, .source = col("CAMPO_LIVRE"), .steps = {upper, blanks}},
    {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = col("DATA_VENCIMENTO"), .steps = {zeros}},
    {.name = "CNAB", .first = 100, .last = 101, .source = none(), .steps = {blanks}},
    {.name = "Valor do título", .first = 102, .last = 114, .source = numberCents(Num::Extra1), .steps = {zeros}},
    {.name = "CNAB", .first = 115, .last = 116, .source = none(), .steps = {blanks}},
    {.name = "Desconto e abatimento", .first = 117, .last = 129, .source = numberCents(Num::Deducoes), .steps = {zeros}},
    {.name = "CNAB", .first = 130, .last = 131, .source = none(), .steps = {blanks}},
    {.name = "Mora e multa", .first = 132, .last = 144, .source = numberCents(Num::Extra2), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "CNAB", .first = 153, .last = 154, .source = none(), .steps = {blanks}},
    {.name = "Valor do pagamento", .first = 155, .last = 167, .source = cents("VALOR_DOCUMENTO"), .steps = {zeros}},
    {.name = "CNAB", .first = 168, .last = 169, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de moeda", .first = 170, .last = 182, .source = lit("0"), .steps = {zeros}},
    {.name = "Seu número", .first = 183, .last = 202, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
    {.name = "Nosso número", .first = 203, .last = 222, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 223, .last = 224, .source = none(), .steps = {blanks}},
    {.name = "Comprovante", .first = 225, .last = 225, .source = lit("N")},
    {.name = "CNAB", .first = 226, .last = 240, .source = none(), .steps = {blanks}},
}));

// Common start of both batch trailers, ending at position 41 so that either ending can follow at
// 42. The sum is Num::ValorLote, which must already include the last item of the batch when the
// trailer is built.
constexpr auto kTrailerLoteInicio = join(trailerLoteInicio(banco("399")), fields({
    {.name = "CNAB", .first = 24, .last = 26, .source = none(), .steps = {blanks}},
    {.name = "Somatória dos valores", .first = 27, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
}));

// Ending for batches of credits: blanks from 42 to the end, including the stretch where the boleto
// ending writes its zeros.
constexpr FieldSpec kTrailerLoteCreditos[] = {
    {.name = "CNAB", .first = 42, .last = 240, .source = none(), .steps = {blanks}},
};

// Ending for boleto batches. The zeros step widens the single "0" to fifteen zeros at 43 to 57,
// the positions that the credit trailer leaves blank.
constexpr FieldSpec kTrailerLoteBoletosFim[] = {
    {.name = "CNAB", .first = 42, .last = 42, .source = lit(" ")},
    {.name = "Somatória de moedas", .first = 43, .last = 57, .source = lit("0"), .steps = {zeros}},
    {.name = "CNAB", .first = 58, .last = 240, .source = none(), .steps = {blanks}},
};

// The bank code is written here and the filler starts at 30, so kTrailerArquivoContagem has to
// supply 4 to 29 without a gap.
constexpr auto kTrailerArquivoFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("399")},
}), kTrailerArquivoContagem, fields({
    {.name = "CNAB", .first = 30, .last = 240, .source = none(), .steps = {blanks}},
}));

#undef HSBC_EMPRESA

} // namespace

// The extern declaration in the header gives these constants external linkage. A namespace-level
// const defined without one would be private to this source, and other users of the layout would
// fail to link.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAFields}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoD{.name = "Segmento D", .length = 240, .parts = {kSegmentoDFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
// Both trailers begin with the same table and differ from position 42 on. The caller must choose
// by modality, using the test of modalidadeBoleto, so that the trailer suits the header and
// segments of its batch.
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteInicio, kTrailerLoteCreditos}};
const RecordSpec kTrailerLoteBoletos{.name = "Trailer de lote (boletos)", .length = 240,
                                     .parts = {kTrailerLoteInicio, kTrailerLoteBoletosFim}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

std::span<const RecordSpec* const> allRecords()
{
    // Static, because the returned span only points at the array and would dangle if the array
    // were local to the call. The size is written by hand: a tenth entry does not compile until
    // the 9 is raised, and a size larger than the list would leave null pointers at the end.
    static const std::array<const RecordSpec*, 9> all = {&kHeaderArquivo, &kHeaderLote, &kSegmentoA,
                                                         &kSegmentoB,     &kSegmentoD,  &kSegmentoJ,
                                                         &kTrailerLote,   &kTrailerLoteBoletos, &kTrailerArquivo};
    return all;
}

// An exact text comparison, so "30" matches but "030" does not. tipoServico relies on it for the
// batch header, which means that adding a modality here also changes the type of service written
// for its batches.
bool modalidadeBoleto(const QString& modalidade)
{
    return modalidade == QLatin1String("30") || modalidade == QLatin1String("31");
}

} // namespace Hsbc
