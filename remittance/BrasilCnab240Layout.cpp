// Banco do Brasil CNAB 240 payment remittance, records of 240 positions: bank "001", file layout
// "030", batch layout "020", the company's agreement followed by the product "0126". Each table
// lists the fields in order with the positions of the bank's layout; a cell's steps run in order.
#include "remittance/BrasilCnab240Layout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/CodigoBarrasPorVencimento.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/Cnab240TributoFragments.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace BrasilCnab240 {

namespace {

// Builds the whole 20-position cell, which lists no steps of its own: 9 characters of agreement, 4
// of product and 7 blanks. A six-digit agreement takes three zeros. Cutting to 9 first keeps the
// product at the tenth character even when the column is longer.
QString convenio(const RecordContext& ctx)
{
    const QString numero = ctx.field(Ds::Parametro, QStringLiteral("CODIGO_CONVENIO_PAGAMENTO")).AsString().left(9);
    return CompletaEspacos(CompletaZeros(numero, 9) + QStringLiteral("0126"), 20);
}

// Gathers the item's columns for camaraCompensacao, which holds the rules and needs no
// RecordContext. The bank goes in as a number because it is compared with 1 there.
QString camara(const RecordContext& ctx)
{
    return camaraCompensacao(ctx.item(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat(),
                             ctx.item(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString(),
                             ctx.item(QStringLiteral("CODIGO_COMPENSACAO")).AsString(),
                             ctx.item(QStringLiteral("VALOR_DOCUMENTO")).AsFloat(),
                             ctx.item(QStringLiteral("VALOR_BRUTO")).AsFloat());
}

// Tells the shared routine which due date to work from. It is the same column that segment J
// prints at 92-99, so the bar code and the due date cell rest on one value.
QString codigoBarras(const RecordContext& ctx)
{
    return codigoBarrasPorVencimento(ctx, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
}

// Boleto batches carry a debit notice number of zeros; the other batches leave it blank.
QString avisoDebito(const RecordContext& ctx)
{
    const QString m = ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    // Both results are 171 characters long, the width of positions 60-230: 6 zeros with 165
    // blanks, or 171 blanks. The trailer's cell has no padding step, so a shorter text would not
    // fill it.
    return m == QLatin1String("30") || m == QLatin1String("31") ? QStringLiteral("000000") + Espacos(165) : Espacos(171);
}

// One cell used by the file header and the batch header, so both state the agreement in the same
// form.
constexpr FieldSpec kConvenio{.name = "Convênio", .first = 33, .last = 52, .source = hook(&convenio)};

// The fragments have to meet without a gap: the company block must end at 102 and
// kHeaderArquivoGeracao must fill 133-163. The end of the record is split into several cells
// because 226-228 needs 000 among blanks.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(banco("001")), empresa(kConvenio), fields({
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("BANCO DO BRASIL"), .steps = {blanks}},
}), kHeaderArquivoGeracao, fields({
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("030")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("00000")},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = none(), .steps = {blanks}},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 222, .source = none(), .steps = {blanks}},
    {.name = "Identificação cobrança", .first = 223, .last = 225, .source = none(), .steps = {blanks}},
    {.name = "Controle VANS", .first = 226, .last = 228, .source = lit("000")},
    {.name = "Tipo de serviço", .first = 229, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The layout version is a literal because it stays 020 whatever the batch's modality, so this
// header needs no lookup.
constexpr auto kHeaderLoteFields = join(headerLoteInicio(banco("001"), lit("020")), empresa(kConvenio), kHeaderLoteEndereco, fields({
    {.name = "CNAB", .first = 223, .last = 240, .source = none(), .steps = {blanks}},
}));

// Positions 1-20, common to the three A records. They differ in the account block at 21-43 and
// share the tail from 44.
constexpr auto kSegmentoAInicio = join(segmentoInicio(banco("001"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = hook(&camara)},
}));

// Savings accounts: the agency's check digit in blank.
constexpr auto kSegmentoAConta03 = contaFavorecido({.name = "Dígito da agência", .first = 29, .last = 29, .source = lit(" ")});

// A single blank cell of 23 positions takes the place of bank, agency, account and check digits.
// It has to end at 43, where the shared tail takes over.
constexpr FieldSpec kSegmentoAConta10[] = {
    {.name = "Favorecido sem conta", .first = 21, .last = 43, .source = none(), .steps = {blanks}},
};

// Tail of the three A records from position 44. In the company's number, trim runs before blanks:
// the other way round it would strip the padding just added. The name is cut to 30 first, so a
// long one cannot run into the next cell.
constexpr auto kSegmentoAFim = join(fields({
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
}), kSegmentoAPagamento, fields({
    {.name = "Informação 2", .first = 178, .last = 217, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 218, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The shared address and title blocks have to end at 225; everything after them is blank in this
// layout.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("001"), "B"), kSegmentoBEndereco, kSegmentoBTitulo, fields({
    {.name = "CNAB", .first = 226, .last = 240, .source = none(), .steps = {blanks}},
}));

// The bar code cell has no steps, so codigoBarras must return all 44 characters of 18-61. The
// shared kSegmentoJValores has to fill 100-182 and kSegmentoJFim 223-240 around the cells given
// here.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("001"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = hook(&codigoBarras)},
    {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
}), kSegmentoJValores, fields({
    {.name = "Seu número", .first = 183, .last = 202, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
    {.name = "Nosso número", .first = 203, .last = 222, .source = col("NOSSO_NUMERO"), .steps = {first(20), blanks}},
}), kSegmentoJFim);

// A reference to the shared table, not a copy. This record adds no field of its own, not even the
// segmentoInicio that the other segments open with, so a change to kSegmentoJ52Padrao changes it
// too.
constexpr const auto& kSegmentoJ52Fields = kSegmentoJ52Padrao;

// The payment date is read from the payment dataset and the due date from its own column, so the
// two may differ. The shared pieces on either side have to end at 91 and resume at 143.
constexpr auto kSegmentoOFields = join(segmentoInicio(banco("001"), "O"), kSegmentoOBoleto, fields({
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 108, .last = 122, .source = numberCents(Num::Valor)},
    {.name = "Seu número", .first = 123, .last = 142, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
}), kSegmentoOFim);

constexpr auto kSegmentoWFields = join(segmentoInicio(banco("001"), "W"), kSegmentoWFgts);

// The company's number is passed into segmentoNPagamento because its cell lies inside the shared
// part, at 18-37. The value at 96-110 ends this start, and the tax blocks continue from 111.
constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("001"), "N"), segmentoNPagamento(
    {.name = "Seu número", .first = 18, .last = 37, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}}), fields({
    {.name = "Valor do pagamento", .first = 96, .last = 110, .source = numberCents(Num::Valor)},
}));

// The tax's identification, positions 111 to 132 of every tax layout: the revenue code in zeros.
constexpr auto kContribuinteBB = fields({
    {.name = "Código da receita", .first = 111, .last = 116, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), zeros}},
    {.name = "Tipo de inscrição do contribuinte", .first = 117, .last = 118, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(2), zeros}},
    {.name = "Inscrição do contribuinte", .first = 119, .last = 132, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}},
});

// kCodigoTributo sits between the taxpayer's identification and the period, so it has to occupy
// 133-134. kDarfValores then carries on from 160.
constexpr auto kTributo16 = join(kContribuinteBB, fields({
    kCodigoTributo,
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Número de referência", .first = 143, .last = 159, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), zeros}},
}), kDarfValores);

constexpr auto kTributo17 = join(kContribuinteBB, fields({kCodigoTributo}), kGps);
// The template arguments choose the amount and the rounding at compile time, which leaves a plain
// function whose address can serve as the hook.
constexpr auto kTributo18 = join(kContribuinteBB, fields({kCodigoTributo}), darfSimples(&percentualReceitaBrutaItem<Num::Valor, Arredondamento::MeioParaPar>));

// Has no kCodigoTributo: the state registration starts at 133, where taxes 16, 17 and 18 have the
// tax code. Digits are extracted before the cuts to 8 and 16, so separators do not use up the
// width. The interest cell has no source and is written as zeros.
constexpr auto kTributo21 = join(kContribuinteBB, fields({
    {.name = "Inscrição estadual", .first = 133, .last = 140, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, noAccents, first(8), zeros}},
    {.name = "Número da declaração", .first = 141, .last = 156, .source = col("NUMERO_TITULO"), .steps = {digits, noAccents, first(16), zeros}},
    {.name = "Valor da receita", .first = 157, .last = 171, .source = numberCents(Num::Valor)},
    {.name = "Valor de juros", .first = 172, .last = 186, .source = none(), .steps = {zeros}},
    {.name = "Valor da mora", .first = 187, .last = 201, .source = cents("VALOR_MORA")},
    {.name = "Valor da multa", .first = 202, .last = 216, .source = cents("MULTA")},
    {.name = "Vencimento", .first = 217, .last = 224, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Período de referência", .first = 225, .last = 230, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
}));

// Serves modalities 22, 23 and 24, which segmentoN sends to the same record; the code at 133-134
// comes from the batch and tells them apart. Interest and fine have 14 positions against 15 for
// the revenue, and the blank at 230 completes the block.
constexpr auto kTributo22 = join(kContribuinteBB, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), zeros}},
    {.name = "Vencimento", .first = 135, .last = 142, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Inscrição estadual", .first = 143, .last = 154, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, noAccents, first(12), zeros}},
    {.name = "Dívida ativa", .first = 155, .last = 167, .source = col("CODIGO_DIVIDA_ATIVA"), .steps = {digits, noAccents, first(13), zeros}},
    {.name = "Período de referência", .first = 168, .last = 173, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Parcela ou notificação", .first = 174, .last = 186, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {digits, noAccents, first(13), zeros}},
    {.name = "Valor da receita", .first = 187, .last = 201, .source = numberCents(Num::Valor)},
    {.name = "Juros e encargos", .first = 202, .last = 215, .source = numberCents(Num::MoraOutras)},
    {.name = "Valor da multa", .first = 216, .last = 229, .source = cents("MULTA")},
    {.name = "CNAB", .first = 230, .last = 230, .source = lit(" ")},
}));

// The sum comes from Num::ValorLote, so the batch's items must have been added up before this
// record is written. No currency quantity is kept, and its 18 positions are zeros.
constexpr auto kTrailerLoteFields = join(trailerLoteInicio(banco("001")), fields({
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote)},
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = none(), .steps = {zeros}},
    {.name = "Aviso de débito", .first = 60, .last = 230, .source = hook(&avisoDebito)},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// kTrailerArquivoContagem has to cover positions 4-29, between the bank code and the count of
// accounts, which is always zero here.
constexpr auto kTrailerArquivoFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("001")},
}), kTrailerArquivoContagem, fields({
    {.name = "Quantidade de contas", .first = 30, .last = 35, .source = lit("000000")},
    {.name = "CNAB", .first = 36, .last = 240, .source = none(), .steps = {blanks}},
}));


} // namespace

// Parts are listed in position order and together have to cover 1 to 240 once. Changing a shared
// start or tail therefore moves every record built on it.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
// The three A records take the same start and tail and swap only the middle: a full account, an
// account with the agency digit blank, or no account at all.
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAInicio, kContaFavorecido, kSegmentoAFim}};
const RecordSpec kSegmentoA03{.name = "Segmento A (poupança)", .length = 240, .parts = {kSegmentoAInicio, kSegmentoAConta03, kSegmentoAFim}};
const RecordSpec kSegmentoA10{.name = "Segmento A (ordem de pagamento)", .length = 240, .parts = {kSegmentoAInicio, kSegmentoAConta10, kSegmentoAFim}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
const RecordSpec kSegmentoJ52{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Fields}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kSegmentoW{.name = "Segmento W", .length = 240, .parts = {kSegmentoWFields}};
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
const RecordSpec kSegmentoN21{.name = "Segmento N (GARE ICMS)", .length = 240, .parts = {kSegmentoNInicio, kTributo21, kSegmentoNFim}};
const RecordSpec kSegmentoN22{.name = "Segmento N (GARE DR/ITCMD)", .length = 240, .parts = {kSegmentoNInicio, kTributo22, kSegmentoNFim}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

// The span refers to a static array, so it remains valid after the call.
std::span<const RecordSpec* const> allRecords()
{
    // The count has to follow the list: with a count above the number of entries the last pointers
    // would be null, and code walking the span would meet them.
    static const std::array<const RecordSpec*, 17> all = {
        &kHeaderArquivo, &kHeaderLote,   &kSegmentoA,   &kSegmentoA03, &kSegmentoA10, &kSegmentoB,
        &kSegmentoJ,     &kSegmentoJ52,  &kSegmentoO,   &kSegmentoW,   &kSegmentoN16, &kSegmentoN17,
        &kSegmentoN18,   &kSegmentoN21,  &kSegmentoN22, &kTrailerLote, &kTrailerArquivo};
    return all;
}

// Maps a batch's tax modality to its N record. The text must match exactly, and any modality that
// is not a tax one gives nullptr, so the result has to be tested before use.
const RecordSpec* segmentoN(const QString& modalidade)
{
    if (modalidade == QLatin1String("16"))
        return &kSegmentoN16;
    if (modalidade == QLatin1String("17"))
        return &kSegmentoN17;
    if (modalidade == QLatin1String("18"))
        return &kSegmentoN18;
    if (modalidade == QLatin1String("21"))
        return &kSegmentoN21;
    // These three can share a record because kTributo22 takes its identification code from the
    // batch's modality.
    if (modalidade == QLatin1String("22") || modalidade == QLatin1String("23") || modalidade == QLatin1String("24"))
        return &kSegmentoN22;
    return nullptr;
}

// The first rule that applies decides. A payee at bank 1, or modality 02, 04 or 05, gives 000
// whatever code is registered; then code 018 is settled by amount; any other code is passed
// through.
QString camaraCompensacao(double bancoFornecedor, const QString& modalidade, const QString& codigo,
                          double valorDocumento, double valorBruto)
{
    if (bancoFornecedor == 1.0)
        return QStringLiteral("000");
    if (modalidade == QLatin1String("02") || modalidade == QLatin1String("04") || modalidade == QLatin1String("05"))
        return QStringLiteral("000");
    // Both amounts have to be under the limit for 700. With a document value of 4,999.99 and a
    // gross value of 5,000.00 the result stays 018, since exactly 5,000.00 is not below it.
    if (codigo == QLatin1String("018"))
        // Below 5,000.00 a TED goes through the DOC clearing (700).
        return valorDocumento < 5000.0 && valorBruto < 5000.0 ? QStringLiteral("700") : QStringLiteral("018");
    // Cut before filling, so the result has three characters for long and short codes alike:
    // "7001" gives 700 and an empty code gives 000.
    return CompletaZeros(MaiusculasSemAcentos(codigo.left(3)), 3);
}

} // namespace BrasilCnab240
