// Santander CNAB 240 payment remittance, records of 240 positions. Each table lists the fields in
// order with the positions of the bank's layout; a cell's steps run in the order given.
#include "remittance/SantanderCnab240Layout.h"

#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/Cnab240TributoFragments.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace Santander {

namespace {

// Ties a payment modality to its kind of lot: the layout version and launch form written in the
// lot header, and the segments that carry the items.
struct ModalidadeLote
{
    std::string_view codigo;
    Lote lote;
};

// The source for both lot header hooks and for loteDaModalidade. Modality 01 gives version 031
// with segments A and B, 30 gives 030 with J and J-52, 16 gives 010 with N and B, and 11 gives 010
// with O. The codes are compared as text, so they keep their two digits. A tax modality added here
// with NB also needs its record in segmentoN.
constexpr ModalidadeLote kLotes[] = {
    {"01", {"031", "", Lote::Segmentos::AB}},   {"03", {"031", "", Lote::Segmentos::AB}},
    {"05", {"031", "", Lote::Segmentos::AB}},   {"10", {"031", "", Lote::Segmentos::AB}},
    {"20", {"031", "", Lote::Segmentos::AB}},   {"35", {"030", "35", Lote::Segmentos::I}},
    {"30", {"030", "", Lote::Segmentos::JJ52}}, {"31", {"030", "", Lote::Segmentos::JJ52}},
    {"16", {"010", "", Lote::Segmentos::NB}},   {"17", {"010", "", Lote::Segmentos::NB}},
    {"18", {"010", "", Lote::Segmentos::NB}},   {"22", {"010", "", Lote::Segmentos::NB}},
    {"23", {"010", "", Lote::Segmentos::NB}},   {"24", {"010", "", Lote::Segmentos::NB}},
    {"25", {"010", "", Lote::Segmentos::NB}},   {"26", {"010", "", Lote::Segmentos::NB}},
    {"27", {"010", "", Lote::Segmentos::NB}},   {"11", {"010", "", Lote::Segmentos::O}},
};

// The lot dataset must be on the lot whose header is being formatted, because the modality is read
// from its current row. The result refers to an entry of kLotes, so it stays valid after the call.
const Lote& loteAtual(const RecordContext& ctx)
{
    const QString modalidade = ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    // Null means that kLotes has no such modality. Throwing here stops the formatting of the lot
    // header, so no header goes out with a made-up version or launch form.
    const Lote* lote = loteDaModalidade(modalidade);
    // Items of such a modality are refused before the file is opened.
    if (!lote)
        throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem registros no arquivo Santander.").arg(modalidade));
    return *lote;
}

// Fills positions 14 to 16 of the lot header. The field has no steps to pad or cut, so the
// versions in kLotes must be three characters long, as 031, 030 and 010 are.
QString versaoLote(const RecordContext& ctx)
{
    return QString::fromLatin1(loteAtual(ctx).versao);
}

// Fills positions 12 and 13 of the lot header, also without steps, so two characters must come out
// of here. A form given in kLotes is used as it stands; otherwise the lot's modality serves as the
// form.
QString formaLancamento(const RecordContext& ctx)
{
    const QString forma = QString::fromLatin1(loteAtual(ctx).formaLancamento);
    // Modality 35 leaves here with its own form, 35. The trim makes a form of blanks count as not
    // given, so that blanks do not reach the header.
    if (!forma.trimmed().isEmpty())
        return forma;
    // loteAtual has already found this modality in kLotes, so it is one of the two-digit codes
    // there and the padding leaves it unchanged.
    return CompletaZeros(ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(), 2);
}

// Bank code and agency: the agreement code without the company identification, which alone would
// not fit the 9 positions once the account has an identification.
QString referenciaConvenio(const RecordContext& ctx)
{
    // The cuts limit the reference to 3 + 5 = 8 characters, so it cannot overrun the nine
    // positions.
    const QString banco = ctx.field(Ds::Parametro, QStringLiteral("CODIGO_BANCO")).AsString().left(3);
    const QString agencia = ctx.field(Ds::Parametro, QStringLiteral("CODIGO_AGENCIA")).AsString().left(5);
    // The field at 176 to 184 has no steps, so the nine characters are completed here. Bank 033
    // with agency 1234 makes 0331234, seven characters, and two zeros are added.
    return CompletaZeros(banco + agencia, 9);
}

// The paying company, positions 18 to 102 of both headers.
#define SANTANDER_EMPRESA                                                                                \
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = whole("TIPO_INSCRICAO_EMPRESA", Ds::Parametro), .steps = {zeros}}, \
        {.name = "CNPJ", .first = 19, .last = 32, .source = par("CNPJ_EMPRESA"), .steps = {digits, first(14), zeros}}, \
        {.name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_SANTANDER"), .steps = {zeros}}, \
        {.name = "Agência", .first = 53, .last = 57, .source = par("CODIGO_AGENCIA"), .steps = {first(5), zeros}}, \
        {.name = "Dígito da agência", .first = 58, .last = 58, .source = par("DIGITO_AGENCIA"), .steps = {first(1), upper, zeros}}, \
        {.name = "Conta", .first = 59, .last = 70, .source = par("NUMERO_CONTA"), .steps = {first(12), zeros}}, \
        {.name = "Dígito da conta", .first = 71, .last = 71, .source = par("DIGITO_CONTA"), .steps = {first(1), upper, zeros}}, \
        {.name = "Dígito da agência/conta", .first = 72, .last = 72, .source = lit(" ")},                 \
        {.name = "Nome da empresa", .first = 73, .last = 102, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(30), upper, blanks}}

// The item number the bank's return file carries back.
#define SANTANDER_NUMERO_ITEM(de, ate)                                                                   \
    {.name = "Seu número", .first = de, .last = ate, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}}

// The shared opening must cover positions 1 to 17, since the company block starts at 18. A literal
// 0 followed by the zeros step is how a numeric field is left at zero: the density gets five zeros
// for 167 to 171. The file's sequence number is the payment's own number. The layout version 060
// at 164 belongs to the file and is independent of the lot versions in kLotes.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(banco("033")), fields({
    SANTANDER_EMPRESA,
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("BANCO SANTANDER"), .steps = {blanks}},
    {.name = "CNAB", .first = 133, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Código remessa", .first = 143, .last = 143, .source = lit("1")},
    {.name = "Data de geração", .first = 144, .last = 151, .source = now("ddMMyyyy"), .steps = {zeros}},
    {.name = "Hora de geração", .first = 152, .last = 157, .source = now("HHmmss"), .steps = {zeros}},
    {.name = "Nº sequencial do arquivo", .first = 158, .last = 163, .source = pag("NUMERO_PAGAMENTO"), .steps = {zeros}},
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("060")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("0"), .steps = {zeros}},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = none(), .steps = {blanks}},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Launch form and version depend on the lot's modality through the two hooks: a lot of modality 35
// gets form 35 and version 030. They throw for a modality outside kLotes, so this record cannot be
// formatted for one. The company block is the same macro as in the file header, at the same
// positions 18 to 102. The shared city table must fill exactly 178 to 222, between the number and
// the blanks at 223.
constexpr auto kHeaderLoteFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("033")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("1")},
    {.name = "Operação", .first = 9, .last = 9, .source = lit("C")},
    {.name = "Tipo de serviço", .first = 10, .last = 11, .source = lote("FINALIDADE_DOC"), .steps = {zeros}},
    {.name = "Forma de lançamento", .first = 12, .last = 13, .source = hook(&formaLancamento)},
    {.name = "Versão do leiaute do lote", .first = 14, .last = 16, .source = hook(&versaoLote)},
    {.name = "CNAB", .first = 17, .last = 17, .source = lit(" ")},
    SANTANDER_EMPRESA,
    {.name = "Mensagem", .first = 103, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Endereço", .first = 143, .last = 172, .source = par("ENDERECO"), .steps = {first(30), upper, blanks}},
    {.name = "Número", .first = 173, .last = 177, .source = lit("0"), .steps = {zeros}},
}), kHeaderLoteCidade, fields({
    {.name = "CNAB", .first = 223, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Used in lots of modalities 01, 03, 05, 10 and 20, together with segment B. Positions 42 and 43
// both come from DIGITO_CONTA_CORRENTE; trim must run before first and charAt, because a leading
// blank would change which character each of them picks. The gross amount is written twice, as the
// payment at 120 to 134 and as the real value at 163 to 177, while the real date stays at zeros.
constexpr auto kSegmentoAFields = join(segmentoInicio(banco("033"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = col("CODIGO_COMPENSACAO"), .steps = {zeros}},
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Agência favorecido", .first = 24, .last = 28, .source = col("CODIGO_AGENCIA_FORNECEDOR"), .steps = {first(5), zeros}},
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = lit(" ")},
    {.name = "Conta favorecido", .first = 30, .last = 41, .source = col("CONTA_CORRENTE"), .steps = {first(12), zeros}},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, first(1), blanks}},
    {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, charAt(2), blanks}},
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("BRL"), .steps = {blanks}},
    {.name = "Quantidade de moeda", .first = 105, .last = 119, .source = lit("0"), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 120, .last = 134, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Nosso número", .first = 135, .last = 154, .source = col("NOSSO_NUMERO"), .steps = {zeros}},
    {.name = "Data real", .first = 155, .last = 162, .source = lit("0"), .steps = {zeros}},
    {.name = "Valor real", .first = 163, .last = 177, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Informação 2", .first = 178, .last = 217, .source = col("OBSERVACAO_PAGFOR"), .steps = {first(40), upper, blanks}},
    {.name = "CNAB", .first = 218, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Goes with segment A in transfer lots and with segment N in tax lots, so a change here affects
// both. The shared address table must cover positions 15 to 117. The document value is
// ValorNominal from the context and must be set for the current item, whereas rebate, discount,
// interest and fine are read straight from item columns. The time at 211 is the moment of
// formatting, not a stored one.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("033"), "B"), kSegmentoBEndereco, fields({
    {.name = "CEP", .first = 118, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {num8, first(8), zeros}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
    {.name = "Vencimento", .first = 128, .last = 135, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Valor do documento", .first = 136, .last = 150, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Abatimento", .first = 151, .last = 165, .source = cents("ABATIMENTO"), .steps = {zeros}},
    {.name = "Desconto", .first = 166, .last = 180, .source = cents("DESCONTO"), .steps = {zeros}},
    {.name = "Mora", .first = 181, .last = 195, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Multa", .first = 196, .last = 210, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Horário", .first = 211, .last = 214, .source = now("HHmm"), .steps = {zeros}},
    {.name = "CNAB", .first = 215, .last = 225, .source = none(), .steps = {blanks}},
    {.name = "Código histórico", .first = 226, .last = 229, .source = lit("0183")},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "CNAB", .first = 231, .last = 231, .source = lit(" ")},
    {.name = "ISPB", .first = 232, .last = 232, .source = lit(" ")},
    {.name = "CNAB", .first = 233, .last = 240, .source = none(), .steps = {blanks}},
}));

// The record of modality 35. Its amount is ValorNominal from the context, not the gross column
// used by segments A, J, N and O. The payment date comes from the payment itself and not from the
// item, so it does not vary between the items of a file. The purpose literal has 16 characters,
// and the blanks step completes the other 24 of positions 73 to 112.
constexpr auto kSegmentoIFields = join(segmentoInicio(banco("033"), "I"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "CNAB", .first = 18, .last = 32, .source = none(), .steps = {blanks}},
    {.name = "Nome da empresa", .first = 33, .last = 72, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(40), upper, blanks}},
    {.name = "Finalidade", .first = 73, .last = 112, .source = lit("OCT IDENTIFICADA"), .steps = {blanks}},
    {.name = "Valor", .first = 113, .last = 127, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 128, .last = 135, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento), .steps = {zeros}},
    SANTANDER_NUMERO_ITEM(136, 155),
    {.name = "Identificação da empresa", .first = 156, .last = 175, .source = par("IDENTIFICACAO_EMPRESA"), .steps = {zeros}},
    {.name = "Referência do convênio", .first = 176, .last = 184, .source = hook(&referenciaConvenio)},
    {.name = "CNAB", .first = 185, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Used for modalities 30 and 31, with segment J-52. The bar code takes the 44 positions 18 to 61.
// The nominal value at 100 to 114 comes from the context and the payment value at 153 to 167 from
// the item's gross column, so the context must be set for the item before this record is
// formatted. Positions 115 to 144 are written as zeros whatever the item holds.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("033"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = col("CODIGO_BARRA_BOLETO"), .steps = {first(44), zeros}},
    {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Valor nominal", .first = 100, .last = 114, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Desconto e abatimento", .first = 115, .last = 129, .source = lit("0"), .steps = {zeros}},
    {.name = "Mora e multa", .first = 130, .last = 144, .source = lit("0"), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 153, .last = 167, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Quantidade de moeda", .first = 168, .last = 182, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    SANTANDER_NUMERO_ITEM(183, 202),
    {.name = "Identificação da empresa", .first = 203, .last = 222, .source = par("IDENTIFICACAO_EMPRESA"), .steps = {zeros}},
    {.name = "Moeda", .first = 223, .last = 224, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 225, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// A reference to the shared table, not a copy: a change to kSegmentoJ52Padrao changes this record
// too. Fields that differ for this bank need a table of their own here.
constexpr const auto& kSegmentoJ52Fields = kSegmentoJ52Padrao;

// Positions up to 110, common to all segment N records. A tax table joined after it must start at
// 111 and end at 230, leaving 231 to 240 to kSegmentoNFim. As in segment I, the payment date is
// the payment's own, not the item's.
constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("033"), "N"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    SANTANDER_NUMERO_ITEM(18, 37),
    {.name = "Identificação da empresa", .first = 38, .last = 57, .source = par("IDENTIFICACAO_EMPRESA"), .steps = {zeros}},
    {.name = "Nome do contribuinte", .first = 58, .last = 87, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks}},
    {.name = "Data do pagamento", .first = 88, .last = 95, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 96, .last = 110, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
}));

// GPS: the contributor's registration type keeps only its digits.
constexpr FieldSpec kTributo17[] = {
    {.name = "Código da receita", .first = 111, .last = 116, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), blanks}},
    {.name = "Tipo de inscrição do contribuinte", .first = 117, .last = 118, .source = col("TIPO_CONTRIBUINTE"), .steps = {digits, first(2), zeros}},
    {.name = "Inscrição do contribuinte", .first = 119, .last = 132, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}},
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lit("17")},
    {.name = "Competência", .first = 135, .last = 140, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Valor do tributo", .first = 141, .last = 155, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Valor de outras entidades", .first = 156, .last = 170, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Atualização monetária", .first = 171, .last = 185, .source = lit("0"), .steps = {zeros}},
    {.name = "CNAB", .first = 186, .last = 230, .source = none(), .steps = {blanks}},
};

// The shared contributor table fills 111 to 132, so the fields here start at 133. The fine is
// written as zeros, and the item's increases go whole into interest and charges at 190 to 204,
// from Acrescimos in the context. Modality 18 differs in this: it writes fine and interest from
// separate columns.
constexpr auto kTributo16 = join(kContribuinte, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lit("16")},
    {.name = "Período de apuração", .first = 135, .last = 142, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento), .steps = {zeros}},
    {.name = "Número de referência", .first = 143, .last = 159, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), zeros}},
    {.name = "Valor principal", .first = 160, .last = 174, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Valor da multa", .first = 175, .last = 189, .source = lit("0"), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 190, .last = 204, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Vencimento", .first = 205, .last = 212, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "CNAB", .first = 213, .last = 230, .source = none(), .steps = {blanks}},
}));

// The percentage at 158 to 164 comes from a hook without steps, so the hook must return all seven
// characters. Its template arguments make it work on ValorNominal and round halves to the even
// neighbour, as 2.5 to 2 and 3.5 to 4; another rounding would change the last digit of such ties.
constexpr auto kTributo18 = join(kContribuinte, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lit("18")},
    {.name = "Período de apuração", .first = 135, .last = 142, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento), .steps = {zeros}},
    {.name = "Receita bruta acumulada", .first = 143, .last = 157, .source = cents("VALOR_RECEITA_BRUTA_ACUMULADA"), .steps = {zeros}},
    {.name = "Percentual da receita bruta", .first = 158, .last = 164, .source = hook(&percentualReceitaBrutaItem<Num::ValorNominal, Arredondamento::MeioParaPar>)},
    {.name = "Valor principal", .first = 165, .last = 179, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Valor da multa", .first = 180, .last = 194, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 195, .last = 209, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "CNAB", .first = 210, .last = 230, .source = none(), .steps = {blanks}},
}));

constexpr auto kTributo22a24 = join(kContribuinte, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO")},
    {.name = "Vencimento", .first = 135, .last = 142, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Inscrição estadual", .first = 143, .last = 154, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, noAccents, first(12), zeros}},
    {.name = "Dívida ativa", .first = 155, .last = 167, .source = col("CODIGO_DIVIDA_ATIVA"), .steps = {digits, noAccents, first(13), zeros}},
    {.name = "Período de apuração", .first = 168, .last = 173, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Parcela ou notificação", .first = 174, .last = 186, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {digits, noAccents, first(13), zeros}},
    {.name = "Valor da receita", .first = 187, .last = 201, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Juros", .first = 202, .last = 215, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Multa", .first = 216, .last = 229, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "CNAB", .first = 230, .last = 230, .source = lit(" ")},
}));

// Vehicle taxes: positions 111 to 161 alike for IPVA, licensing and DPVAT.
constexpr auto kVeiculo = join(kContribuinte, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {digits, zeros}},
    {.name = "Exercício", .first = 135, .last = 138, .source = col("EXERCICIO"), .steps = {first(4), zeros}},
    {.name = "Renavam", .first = 139, .last = 147, .source = col("RENAVAM"), .steps = {digits, noAccents, first(9), zeros}},
    {.name = "Estado", .first = 148, .last = 149, .source = col("UNIDADE_FEDERATIVA"), .steps = {first(2), upper, blanks}},
    {.name = "Município", .first = 150, .last = 154, .source = col("CODIGO_MUNICIPIO"), .steps = {digits, noAccents, first(5), zeros}},
    {.name = "Placa", .first = 155, .last = 161, .source = col("PLACA"), .steps = {digits, noAccents, first(7), zeros}},
}));

// Licensing adds the withdrawal option at 163, which moves the new Renavam to 164 to 175, one
// position later than in modalities 25 and 27. The blanks therefore start at 176. The table
// continues kVeiculo, which ends at 161.
constexpr auto kTributo26 = join(kVeiculo, fields({
    {.name = "Opção de pagamento", .first = 162, .last = 162, .source = lit("5")},
    {.name = "Opção de retirada do CRLV", .first = 163, .last = 163, .source = lit("1")},
    {.name = "Novo Renavam", .first = 164, .last = 175, .source = col("NOVO_RENAVAM"), .steps = {digits, noAccents, first(12), zeros}},
    {.name = "CNAB", .first = 176, .last = 230, .source = none(), .steps = {blanks}},
}));

// IPVA and DPVAT have no withdrawal option: the new Renavam follows the payment option and the
// blanks run to position 230 (the record is 240 positions like every other).
constexpr auto kTributo25 = join(kVeiculo, fields({
    {.name = "Opção de pagamento", .first = 162, .last = 162, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {first(1), blanks}},
    {.name = "Novo Renavam", .first = 163, .last = 174, .source = col("NOVO_RENAVAM"), .steps = {digits, noAccents, first(12), zeros}},
    {.name = "CNAB", .first = 175, .last = 230, .source = none(), .steps = {blanks}},
}));

// Has the same positions as modality 25, but the payment option is the literal 5, where 25 takes
// it from the item's NUMERO_PARCELA_NOTIFICACAO.
constexpr auto kTributo27 = join(kVeiculo, fields({
    {.name = "Opção de pagamento", .first = 162, .last = 162, .source = lit("5")},
    {.name = "Novo Renavam", .first = 163, .last = 174, .source = col("NOVO_RENAVAM"), .steps = {digits, noAccents, first(12), zeros}},
    {.name = "CNAB", .first = 175, .last = 230, .source = none(), .steps = {blanks}},
}));

// The record of modality 11, the sole segment of its lots. The name at 62 to 91 comes from
// NOME_CONTRIBUINTE, not from the beneficiary column that segment J uses. The due date belongs to
// the item and the payment date to the payment. The amount is at 108 to 122, well before its place
// in segment J, so the two tables cannot share their tails although both put the bar code at 18 to
// 61.
constexpr auto kSegmentoOFields = join(segmentoInicio(banco("033"), "O"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = col("CODIGO_BARRA_BOLETO"), .steps = {first(44), zeros}},
    {.name = "Nome da concessionária", .first = 62, .last = 91, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy"), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 108, .last = 122, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    SANTANDER_NUMERO_ITEM(123, 142),
    {.name = "Identificação da empresa", .first = 143, .last = 162, .source = par("IDENTIFICACAO_EMPRESA"), .steps = {zeros}},
    {.name = "CNAB", .first = 163, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The shared opening must cover positions 1 to 23. ValorLote is read when the record is formatted,
// so by then it must hold the sum of this lot alone and include its last item. The sum has 18
// positions, three more than the item amounts: 1500.00 is 150000 in cents and leaves 12 of them to
// zeros.
constexpr auto kTrailerLoteFields = join(trailerLoteInicio(banco("033")), fields({
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = lit("0"), .steps = {zeros}},
    {.name = "Número aviso de débito", .first = 60, .last = 65, .source = lit("0"), .steps = {zeros}},
    {.name = "CNAB", .first = 66, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The shared counting table must fill positions 4 to 29, between the bank code and the blanks that
// run to the end of the record.
constexpr auto kTrailerArquivoFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("033")},
}), kTrailerArquivoContagem, fields({
    {.name = "CNAB", .first = 30, .last = 240, .source = none(), .steps = {blanks}},
}));

#undef SANTANDER_EMPRESA
#undef SANTANDER_NUMERO_ITEM

} // namespace

// The parts of a record must cover 1 to 240 without gap or overlap. Since every field states its
// own first and last position, making one longer means renumbering those after it, in shared
// tables as well.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAFields}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoI{.name = "Segmento I", .length = 240, .parts = {kSegmentoIFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
// Written in the same lots as segment J, those of modalities 30 and 31.
const RecordSpec kSegmentoJ52{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Fields}};
// The segment N records are built from three parts: 1 to 110 common, 111 to 230 for the tax, and
// 231 to 240 common again. Only the middle part changes from one tax to another.
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
// Modalities 22, 23 and 24 share this record; segmentoN returns it for all three.
const RecordSpec kSegmentoN22a24{.name = "Segmento N (GARE)", .length = 240, .parts = {kSegmentoNInicio, kTributo22a24, kSegmentoNFim}};
const RecordSpec kSegmentoN25{.name = "Segmento N (IPVA)", .length = 240, .parts = {kSegmentoNInicio, kTributo25, kSegmentoNFim}};
const RecordSpec kSegmentoN26{.name = "Segmento N (licenciamento)", .length = 240, .parts = {kSegmentoNInicio, kTributo26, kSegmentoNFim}};
const RecordSpec kSegmentoN27{.name = "Segmento N (DPVAT)", .length = 240, .parts = {kSegmentoNInicio, kTributo27, kSegmentoNFim}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

std::span<const RecordSpec* const> allRecords()
{
    // The list is kept by hand, so a new record must be added here and the size raised with it.
    // With a size larger than the entries, the array would end in null pointers that a caller
    // walking the list would follow.
    static const std::array<const RecordSpec*, 17> all = {
        &kHeaderArquivo, &kHeaderLote,    &kSegmentoA,   &kSegmentoB,   &kSegmentoI,   &kSegmentoJ,
        &kSegmentoJ52,   &kSegmentoN16,   &kSegmentoN17, &kSegmentoN18, &kSegmentoN22a24, &kSegmentoN25,
        &kSegmentoN26,   &kSegmentoN27,   &kSegmentoO,   &kTrailerLote, &kTrailerArquivo};
    return all;
}

// Finds the lot settings of a modality, or returns null when there are none; callers must test for
// that, as loteAtual does. The pointer leads into kLotes, so it remains valid and is not the
// caller's to delete.
const Lote* loteDaModalidade(const QString& modalidade)
{
    // The match is exact: 1 does not find 01, and neither does a code with blanks around it. The
    // length is passed along with the pointer because a string_view does not promise a closing
    // zero.
    for (const ModalidadeLote& m : kLotes)
        if (modalidade == QLatin1String(m.codigo.data(), qsizetype(m.codigo.size())))
            return &m.lote;
    return nullptr;
}

// Chooses the segment N record for a tax modality. The result is null for the others, including
// ones that kLotes knows, such as 01 or 11, so finding a lot does not mean that there is a segment
// N.
const RecordSpec* segmentoN(const QString& modalidade)
{
    struct Tributo
    {
        const char* codigo;
        const RecordSpec* spec;
    };
    // These nine codes are the ones kLotes marks with NB, and the two tables must stay in step: a
    // code added just there would open a lot but get null here. Modalities 22 to 24 point to one
    // record, which takes the tax code from the lot, while 25, 26 and 27 need their own because
    // their fields differ from 162 onwards.
    static const Tributo kTributos[] = {{"16", &kSegmentoN16},    {"17", &kSegmentoN17},    {"18", &kSegmentoN18},
                                        {"22", &kSegmentoN22a24}, {"23", &kSegmentoN22a24}, {"24", &kSegmentoN22a24},
                                        {"25", &kSegmentoN25},    {"26", &kSegmentoN26},    {"27", &kSegmentoN27}};
    for (const Tributo& t : kTributos)
        if (modalidade == QLatin1String(t.codigo))
            return t.spec;
    // Reached for an empty modality too, since no code in the table is empty.
    return nullptr;
}

} // namespace Santander
