// Real CNAB 240 payment remittance, records of 240 positions: bank "356", file layout "040",
// batch layout "010" or "030", the company identified by agency, account and "PG". Each table
// lists the fields in order with the positions of the bank's layout; a cell's steps run in order.
#include "remittance/RealCnab240Layout.h"

#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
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

namespace RealCnab240 {

namespace {

// The parts are cut before they are padded, because padding does not shorten a text. Agency "123"
// and account "45678" give "0123", "0045678" and "PG", 13 characters, and seven blanks bring the
// result to the 20 that positions 33 to 52 need.
QString identificacaoEmpresa(const RecordContext& ctx)
{
    // Reads the parameter dataset, not the item, so that dataset has to be set in the context
    // before either header is written; otherwise field raises.
    const auto par = [&](const char* name) { return ctx.field(Ds::Parametro, QString::fromLatin1(name)).AsString(); };
    return CompletaEspacos(CompletaZeros(par("CODIGO_AGENCIA").left(4), 4) + CompletaZeros(par("NUMERO_CONTA").left(7), 7)
                               + QStringLiteral("PG"),
                           20);
}

// Adapts versaoLote to the hook signature, which receives only the record context. The batch row
// must already be current, and a modality that is not a number raises here, before the batch
// header is complete.
QString versaoLoteHook(const RecordContext& ctx)
{
    return versaoLote(ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString());
}

// Binds the due date column for the shared barcode function, since a hook has no other parameter.
// Segment J applies no steps to the result, so the text returned must already fill the 44
// positions 18 to 61.
QString codigoBarras(const RecordContext& ctx)
{
    return codigoBarrasPorVencimento(ctx, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
}

// Both branches return 68 characters, the width of positions 163 to 230, because the field has no
// fill step. Modality "26" puts "1" at position 163 followed by 67 blanks; "25" and "27" leave the
// field blank. The comparison is on the exact text, without trimming.
QString parcelaIpva(const RecordContext& ctx)
{
    return ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString() == QLatin1String("26")
               ? QStringLiteral("1") + Espacos(67)
               : Espacos(68);
}

// Both headers hand this field to empresa, so a change here reaches both. It has no steps because
// identificacaoEmpresa already returns the full 20 characters.
constexpr FieldSpec kConvenio{.name = "Convênio", .first = 33, .last = 52, .source = hook(&identificacaoEmpresa)};

// Parts are written in the order they are joined: the formatter uses first and last only to get a
// width and does not move a field to its position, so a missing or widened field shifts everything
// after it. The shared parts have to fill the gaps; kHeaderArquivoGeracao sits between 132 and 164
// and must cover 133 to 163. Literals without steps, such as "040" and "00000", must already have
// the field's exact width.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(banco("356")), empresa(kConvenio), fields({
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("ABN AMRO REAL S.A."), .steps = {blanks}},
}), kHeaderArquivoGeracao, fields({
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("040")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("00000")},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = none(), .steps = {blanks}},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 240, .source = none(), .steps = {blanks}},
}));

// Unlike the file header's fixed "040", the layout version here depends on the batch's modality.
// It is a hook because a literal is finished once, when the formatter is built, and could not
// follow the batch row. kHeaderLoteEndereco has to end at 222, just before the blanks.
constexpr auto kHeaderLoteFields = join(headerLoteInicio(banco("356"), hook(&versaoLoteHook)), empresa(kConvenio), kHeaderLoteEndereco, fields({
    {.name = "CNAB", .first = 223, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Texts are cut with first before the fill, since zeros and blanks only lengthen: the code "18"
// becomes "018", and a name of 40 characters keeps its first 30. The amount is the number
// ValorNominal kept in the context, so it must be set before this record is written; 1234.56 comes
// out as 000000000123456. Empty sources become zeros or blanks according to their fill step.
// kContaFavorecido has to cover 21 to 43.
constexpr auto kSegmentoAFields = join(segmentoInicio(banco("356"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = col("CODIGO_COMPENSACAO"), .steps = {first(3), zeros}},
}), kContaFavorecido, fields({
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("BRL")},
    {.name = "Quantidade de moeda", .first = 105, .last = 119, .source = none(), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 120, .last = 134, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Nosso número", .first = 135, .last = 154, .source = none(), .steps = {blanks}},
    {.name = "Data real", .first = 155, .last = 162, .source = none(), .steps = {zeros}},
    {.name = "Valor real", .first = 163, .last = 177, .source = none(), .steps = {zeros}},
    {.name = "Informação 2", .first = 178, .last = 217, .source = none(), .steps = {blanks}},
    {.name = "Código finalidade DOC", .first = 218, .last = 219, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 220, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The postal code is split over two fields that both start from the num8 text, so that positions
// are counted on the same string: 01310100 gives "01310" by first(5) and "100" by mid(6, 3). Keep
// num8 first in both. kSegmentoBEndereco has to end at 117.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("356"), "B"), kSegmentoBEndereco, fields({
    {.name = "CEP", .first = 118, .last = 122, .source = col("CEP_FORNECEDOR"), .steps = {num8, first(5), zeros}},
    {.name = "Complemento do CEP", .first = 123, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {num8, mid(6, 3), blanks}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
    {.name = "Vencimento", .first = 128, .last = 135, .source = none(), .steps = {zeros}},
    {.name = "Valor do documento", .first = 136, .last = 150, .source = none(), .steps = {zeros}},
    {.name = "Abatimento", .first = 151, .last = 165, .source = cents("ABATIMENTO"), .steps = {zeros}},
    {.name = "Desconto", .first = 166, .last = 180, .source = numberCents(Num::Deducoes), .steps = {zeros}},
    {.name = "Mora", .first = 181, .last = 195, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Multa", .first = 196, .last = 210, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Código do documento", .first = 211, .last = 225, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 226, .last = 226, .source = lit("0")},
    {.name = "CNAB", .first = 227, .last = 240, .source = none(), .steps = {blanks}},
}));

// Needs two datasets in place: the due date comes from the item, the payment date from the payment
// row. Discounts and additions are sums computed beforehand and kept in the context; additions of
// 7.50 are written as 000000000000750. "Seu número" and "Nosso número" are cut to 20 characters so
// that a long value does not push the later fields out of place.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("356"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = hook(&codigoBarras)},
    {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Valor nominal", .first = 100, .last = 114, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Desconto e abatimento", .first = 115, .last = 129, .source = numberCents(Num::Deducoes), .steps = {zeros}},
    {.name = "Mora e multa", .first = 130, .last = 144, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 153, .last = 167, .source = cents("VALOR_DOCUMENTO"), .steps = {zeros}},
    {.name = "Quantidade de moeda", .first = 168, .last = 182, .source = none(), .steps = {zeros}},
    {.name = "Seu número", .first = 183, .last = 202, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
    {.name = "Nosso número", .first = 203, .last = 222, .source = col("NOSSO_NUMERO"), .steps = {first(20), blanks}},
    {.name = "Moeda", .first = 223, .last = 224, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 225, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// kSegmentoOBoleto has to cover 15 to 91 and kSegmentoOFim 143 to 240. The amount paid is the kept
// number ValorNominal, while segment J reads it from the column VALOR_DOCUMENTO, so a change to
// one source does not reach the other.
constexpr auto kSegmentoOFields = join(segmentoInicio(banco("356"), "O"), kSegmentoOBoleto, fields({
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 108, .last = 122, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Seu número", .first = 123, .last = 142, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
}), kSegmentoOFim);

// Only the bank number and the segment letter are given here. The rest comes from kSegmentoWFgts,
// so an edit to that shared part changes this record too.
constexpr auto kSegmentoWFields = join(segmentoInicio(banco("356"), "W"), kSegmentoWFgts);

// Start shared by all the N records, up to position 110; the tax part goes on at 111. The "Seu
// número" field is passed to segmentoNPagamento as an argument so that it lands at 18 to 37, and
// that part must then run to 95, where the amount follows.
constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("356"), "N"), segmentoNPagamento(
    {.name = "Seu número", .first = 18, .last = 37, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}}), fields({
    {.name = "Valor do pagamento", .first = 96, .last = 110, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
}));

// Every tax part must end at 230, because kSegmentoNFim follows it directly, and
// kTributoIdentificacao must end at 134. Reference number "123" becomes 14 zeros and 123; a null
// column reads as empty text and gives 17 zeros.
constexpr auto kTributo16 = join(kTributoIdentificacao, fields({
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Número de referência", .first = 143, .last = 159, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), zeros}},
    {.name = "Valor principal", .first = 160, .last = 174, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Valor da multa", .first = 175, .last = 189, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 190, .last = 204, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Vencimento", .first = 205, .last = 212, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "CNAB", .first = 213, .last = 230, .source = none(), .steps = {blanks}},
}));

// EXERCICIO is cut to 6 characters here, to 8 in modalities 16 and 18 and to 4 in the table of 25.
// The cut keeps the leading characters and a shorter text gets zeros on the left, so "12024"
// becomes "012024". The amount of other entities is the kept number Acrescimos.
constexpr auto kTributo17 = join(kTributoIdentificacao, fields({
    {.name = "Competência", .first = 135, .last = 140, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Valor do tributo", .first = 141, .last = 155, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Valor de outras entidades", .first = 156, .last = 170, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Atualização monetária", .first = 171, .last = 185, .source = none(), .steps = {zeros}},
    {.name = "CNAB", .first = 186, .last = 230, .source = none(), .steps = {blanks}},
}));

// A hook is a plain function pointer that receives only the context, so the amount and the
// rounding mode are fixed as template arguments. No step follows it: the function itself must
// return the 7 characters of 158 to 164. There is no due date here, unlike modality 16, and 21
// blanks close the part.
constexpr auto kTributo18 = join(kTributoIdentificacao, fields({
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Receita bruta acumulada", .first = 143, .last = 157, .source = cents("VALOR_RECEITA_BRUTA_ACUMULADA"), .steps = {zeros}},
    {.name = "Percentual da receita bruta", .first = 158, .last = 164, .source = hook(&percentualReceitaBrutaItem<Num::ValorNominal, Arredondamento::MeioParaPar>)},
    {.name = "Valor principal", .first = 165, .last = 179, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Valor da multa", .first = 180, .last = 194, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 195, .last = 209, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "CNAB", .first = 210, .last = 230, .source = none(), .steps = {blanks}},
}));

// No tax part of its own: the identification, then blanks, so the record keeps its 240 positions.
constexpr auto kTributo19 = join(kTributoIdentificacao, fields({
    {.name = "CNAB", .first = 135, .last = 230, .source = none(), .steps = {blanks}},
}));

// Interest and fine have 14 digits here, one less than the principal, and interest comes first,
// the reverse of modalities 16 and 18. Cents takes its width from first and last, so 12.34 is
// written as 00000000001234. kGareReferencias has to cover 135 to 186.
constexpr auto kTributo22 = join(kTributoIdentificacao, kGareReferencias, fields({
    {.name = "Valor da receita", .first = 187, .last = 201, .source = numberCents(Num::ValorNominal), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 202, .last = 215, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Valor da multa", .first = 216, .last = 229, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "CNAB", .first = 230, .last = 230, .source = lit(" ")},
}));

// Where digits comes with first, it runs before the cut so that punctuation takes no room:
// municipality "1.234-5" gives "12345", while cutting first would leave "1.234" and end as
// "01234". The last field gets its 68 characters from parcelaIpva.
constexpr auto kTributo25 = join(kTributoIdentificacao, fields({
    {.name = "Exercício", .first = 135, .last = 138, .source = col("EXERCICIO"), .steps = {first(4), zeros}},
    {.name = "Renavam", .first = 139, .last = 147, .source = col("RENAVAM"), .steps = {digits, first(9), zeros}},
    {.name = "Unidade federativa", .first = 148, .last = 149, .source = col("UNIDADE_FEDERATIVA"), .steps = {first(2), upper, blanks}},
    {.name = "Código do município", .first = 150, .last = 154, .source = col("CODIGO_MUNICIPIO"), .steps = {digits, first(5), zeros}},
    {.name = "Placa", .first = 155, .last = 161, .source = col("PLACA"), .steps = {digits, first(7), zeros}},
    {.name = "Opção de pagamento", .first = 162, .last = 162, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {first(1), blanks}},
    {.name = "Opção de retirada", .first = 163, .last = 230, .source = hook(&parcelaIpva)},
}));

// ValorLote must already hold the total of the batch, since the formatter only reads it. The field
// has 18 digits: 100.00 is written as 000000000000010000. trailerLoteInicio has to end at 23.
constexpr auto kTrailerLoteFields = join(trailerLoteInicio(banco("356")), fields({
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = none(), .steps = {zeros}},
    {.name = "Número aviso de débito", .first = 60, .last = 65, .source = none(), .steps = {zeros}},
    {.name = "CNAB", .first = 66, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// kTrailerArquivoContagem has to cover 4 to 29, between the bank number and the number of
// accounts. The latter is a fixed "000000" whatever the file holds, and 205 blanks complete the
// record.
constexpr auto kTrailerArquivoFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("356")},
}), kTrailerArquivoContagem, fields({
    {.name = "Quantidade de contas", .first = 30, .last = 35, .source = lit("000000")},
    {.name = "CNAB", .first = 36, .last = 240, .source = none(), .steps = {blanks}},
}));


} // namespace

// The extern declarations in the header give these objects external linkage; a namespace-level
// const would otherwise be private to this source. The spans in parts point at the tables above,
// which live as long as the program, so a formatter may keep pointers to them. The formatter uses
// length only to reserve room; it neither pads nor cuts a record to it.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAFields}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kSegmentoW{.name = "Segmento W", .length = 240, .parts = {kSegmentoWFields}};
// Three parts are written back to back: the start to 110, the tax part from 111 to 230 and the end
// from 231. Only the middle differs between the N records, so a change to an outer part reaches
// all six.
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
const RecordSpec kSegmentoN19{.name = "Segmento N (19)", .length = 240, .parts = {kSegmentoNInicio, kTributo19, kSegmentoNFim}};
const RecordSpec kSegmentoN22{.name = "Segmento N (GARE)", .length = 240, .parts = {kSegmentoNInicio, kTributo22, kSegmentoNFim}};
const RecordSpec kSegmentoN25{.name = "Segmento N (IPVA/DPVAT/licenciamento)", .length = 240, .parts = {kSegmentoNInicio, kTributo25, kSegmentoNFim}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

std::span<const RecordSpec* const> allRecords()
{
    // The returned span points into this array, so it must be static; a plain local would be gone
    // on return. A new record needs its address here and a larger size: too many entries do not
    // compile, while too large a size leaves null pointers at the end.
    static const std::array<const RecordSpec*, 15> all = {
        &kHeaderArquivo, &kHeaderLote,  &kSegmentoA,   &kSegmentoB,   &kSegmentoJ,   &kSegmentoO,   &kSegmentoW,   &kSegmentoN16,
        &kSegmentoN17,   &kSegmentoN18, &kSegmentoN19, &kSegmentoN22, &kSegmentoN25, &kTrailerLote, &kTrailerArquivo};
    return all;
}

// Compares the exact text, so " 16" or "016" gives null although versaoLote reads both as 16.
// Modalities "11" and "20" also give null, yet their layout version is "010", so the version does
// not tell whether there is an N record. Callers must test the result before using it.
const RecordSpec* segmentoN(const QString& m)
{
    if (m == QLatin1String("16"))
        return &kSegmentoN16;
    if (m == QLatin1String("17"))
        return &kSegmentoN17;
    if (m == QLatin1String("18"))
        return &kSegmentoN18;
    if (m == QLatin1String("19"))
        return &kSegmentoN19;
    if (m == QLatin1String("22") || m == QLatin1String("23") || m == QLatin1String("24"))
        return &kSegmentoN22;
    // One table serves the three, but its last field reads the modality again from the batch
    // dataset, so the batch row must hold the same modality as the argument.
    if (m == QLatin1String("25") || m == QLatin1String("26") || m == QLatin1String("27"))
        return &kSegmentoN25;
    return nullptr;
}

QString versaoLote(const QString& modalidade)
{
    bool ok = false;
    const int numero = modalidade.trimmed().toInt(&ok);
    // On failure toInt returns 0, which the test below would turn into "030". Raising keeps an
    // empty or mistyped modality from silently choosing a version.
    if (!ok)
        throw KorvaError(QStringLiteral("Modalidade de pagamento '%1' não é um número.").arg(modalidade));
    // Works on the number, so " 016 " counts as 16. The ranges leave 21 out: 20 and 22 give "010",
    // while 21 and 28 give "030".
    const bool tributo = numero == 11 || (numero >= 16 && numero <= 20) || (numero >= 22 && numero <= 27);
    return tributo ? QStringLiteral("010") : QStringLiteral("030");
}

} // namespace RealCnab240
