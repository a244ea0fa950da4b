// Generic FEBRABAN CNAB 240 payment remittance, records of 240 positions. Each table lists the
// fields in order with the positions of the layout; a cell's steps run in the order given.
#include "remittance/Cnab240Layout.h"

#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/CodigoBarrasPorVencimento.h"
#include "remittance/Cnab240TributoFragments.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace Cnab240 {

namespace {

// The cell at 172 to 191 has no padding steps, so each branch returns the full 20 characters:
// "PIX" and 17 blanks, or 20 blanks. A REMESSA_PIX other than exactly 1 gives blanks.
QString pix(const RecordContext& ctx)
{
    return ctx.field(Ds::Pagamento, QStringLiteral("REMESSA_PIX")).AsFloat() == 1.0
               ? QStringLiteral("PIX") + Espacos(17)
               : Espacos(20);
}

// Hook of the batch header. The modality comes from the batch, while the bank code and the file's
// layout version come from the parameters; versaoLeiauteLote makes the choice. Modality "03" at
// bank 1, for instance, gives "045".
QString versaoLote(const RecordContext& ctx)
{
    const QString modalidade = ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    const QString versao = versaoLeiauteLote(
        modalidade,
        static_cast<int>(ctx.field(Ds::Parametro, QStringLiteral("CODIGO_BANCO")).AsFloat()),
        ctx.field(Ds::Parametro, QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")).AsString());
    // The items of such a batch are refused before the file is opened; a header three positions
    // short must never be written.
    if (versao.isEmpty())
        throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem versão de leiaute de lote.").arg(modalidade));
    return versao;
}

// Compares the two-character text exactly, so "1" does not match "01". Both formaLancamento and
// versaoLeiauteLote depend on this list: a code added here changes positions 223 and 224 of the
// batch header as well as its layout version.
bool modalidadeCredito(const QString& m)
{
    static const QStringList kCredito = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                         QStringLiteral("05"), QStringLiteral("41"), QStringLiteral("43"),
                                         QStringLiteral("44"), QStringLiteral("45"), QStringLiteral("47")};
    return kCredito.contains(m);
}

// Fills positions 223 and 224 of the batch header. The cell has no steps, hence two characters on
// both paths.
QString formaLancamento(const RecordContext& ctx)
{
    return modalidadeCredito(ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString())
               ? QStringLiteral("01")
               : Espacos(2);
}

// Decides by the item's own modality, not the batch's. Only "41" and "43" carry an account type:
// "02" and "12" give "PP", and any other value, an empty one included, gives "CC". The remaining
// modalities leave positions 225 and 226 blank.
QString tipoContaSegmentoA(const RecordContext& ctx)
{
    const QString m = ctx.item(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    if (m == QLatin1String("41") || m == QLatin1String("43")) {
        const QString tipo = ctx.item(QStringLiteral("TIPO_CONTA_TITULO_PAGAR")).AsString();
        return tipo == QLatin1String("02") || tipo == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
    }
    return Espacos(2);
}

// The agreement cell is handed to empresa, which places it among the shared company fields, and
// kHeaderArquivoGeracao sits between the bank's name, ending at 132, and the layout version,
// starting at 164. A field moved or resized here must still meet its neighbours without gap or
// overlap.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(kBancoParametro), empresa({
    .name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_PAGAMENTO"), .steps = {blanks},
}), fields({
    {.name = "Nome do banco", .first = 103, .last = 132, .source = par("BANCO"), .steps = {first(30), upper, blanks}},
}), kHeaderArquivoGeracao, fields({
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = par("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), .steps = {zeros}},
    {.name = "Densidade", .first = 167, .last = 171, .source = par("DENSIDADE_GRAVACAO_PAGFOR"), .steps = {zeros}},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = hook(&pix)},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 240, .source = none(), .steps = {blanks}},
}));

// The agreement is treated differently from the file header's: it is cut to 9, filled with zeros
// to 9 and only then with blanks to 20. "1234" becomes "000001234" and 11 blanks here. With blanks
// run before zerosTo, the text would already be 20 long and get no zeros.
constexpr auto kHeaderLoteFields = join(headerLoteInicio(kBancoParametro, hook(&versaoLote)), empresa({
    .name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_PAGAMENTO"), .steps = {first(9), zerosTo(9), blanks},
}), kHeaderLoteEndereco, fields({
    {.name = "Forma de pagamento", .first = 223, .last = 224, .source = hook(&formaLancamento)},
    {.name = "CNAB", .first = 225, .last = 240, .source = none(), .steps = {blanks}},
}));

// numeroItem varies in length, so its cell needs the blanks step, while tipoContaSegmentoA returns
// its two characters complete and needs none. The two shared runs fill the gaps between the local
// fields: 21 to 43 for the payee's account and 94 to 177 for the payment.
constexpr auto kSegmentoAFields = join(segmentoInicio(kBancoParametro, "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = col("CODIGO_COMPENSACAO"), .steps = {zeros}},
}), kContaFavorecido, fields({
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = hook(&numeroItem), .steps = {blanks}},
}), kSegmentoAPagamento, fields({
    {.name = "Informação 2", .first = 178, .last = 217, .source = none(), .steps = {blanks}},
    {.name = "Complemento tipo serviço", .first = 218, .last = 219, .source = col("COMP_TIPO_SERVICO"), .steps = {zeros}},
    {.name = "Finalidade", .first = 220, .last = 224, .source = col("FINALIDADE_DOC"), .steps = {zeros}},
    {.name = "Tipo de conta", .first = 225, .last = 226, .source = hook(&tipoContaSegmentoA)},
    {.name = "CNAB", .first = 227, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// In the registration, digits must come before first(14). "12.345.678/0001-95" is 18 characters
// long: stripped first, it gives the 14 digits 12345678000195; cut first, it would keep only
// "12.345.678/000" and lose the last three digits.
constexpr auto kSegmentoBFields = join(segmentoInicio(kBancoParametro, "B"), fields({
    {.name = "CNAB", .first = 15, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
    {.name = "Logradouro", .first = 33, .last = 62, .source = col("ENDERECO_FORNECEDOR"), .steps = {first(30), upper, blanks}},
    {.name = "Número", .first = 63, .last = 67, .source = none(), .steps = {blanks}},
    {.name = "Complemento", .first = 68, .last = 82, .source = none(), .steps = {blanks}},
    {.name = "Bairro", .first = 83, .last = 97, .source = col("BAIRRO_FORNECEDOR"), .steps = {first(15), upper, blanks}},
    {.name = "Cidade", .first = 98, .last = 117, .source = col("CIDADE_FORNECEDOR"), .steps = {first(20), upper, blanks}},
}), kSegmentoBTitulo, fields({
    {.name = "Aviso", .first = 226, .last = 226, .source = lit("0")},
    {.name = "Código UG", .first = 227, .last = 232, .source = none(), .steps = {zeros}},
    {.name = "CNAB", .first = 233, .last = 240, .source = none(), .steps = {blanks}},
}));

// The shared segment J takes the bar code as a function, so each layout can choose the column its
// due date comes from.
constexpr auto kSegmentoJFields = join(segmentoInicio(kBancoParametro, "J"), segmentoJPadrao(&codigoBarrasSegmentoJ));

// Carries the letter J like the segment before it; the "52" at 18 and 19 tells the two apart.
// Registrations are 15 wide here, one more than in segment B, so a 14-digit number gets a leading
// zero: 12345678000195 is written as 012345678000195.
constexpr auto kSegmentoJ52Fields = join(segmentoInicio(kBancoParametro, "J"), fields({
    {.name = "CNAB", .first = 15, .last = 15, .source = lit(" ")},
    {.name = "Movimento", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Registro opcional", .first = 18, .last = 19, .source = lit("52")},
    {.name = "Tipo de inscrição do pagador", .first = 20, .last = 20, .source = personType("TIPO_PESSOA_PAGADOR")},
    {.name = "Inscrição do pagador", .first = 21, .last = 35, .source = col("CNPJ_CPF_PAGADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do pagador", .first = 36, .last = 75, .source = col("RAZAO_SOCIAL_PAGADOR"), .steps = {first(40), upper, blanks}},
    {.name = "Tipo de inscrição do beneficiário", .first = 76, .last = 76, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição do beneficiário", .first = 77, .last = 91, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do beneficiário", .first = 92, .last = 131, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(40), upper, blanks}},
    {.name = "Tipo de inscrição do sacador", .first = 132, .last = 132, .source = personType("TIPO_PESSOA_SACADOR")},
    {.name = "Inscrição do sacador", .first = 133, .last = 147, .source = col("CNPJ_CPF_SACADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do sacador", .first = 148, .last = 187, .source = col("RAZAO_SOCIAL_SACADOR"), .steps = {first(40), upper, blanks}},
    {.name = "CNAB", .first = 188, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoOFields = join(segmentoInicio(kBancoParametro, "O"), kSegmentoOPadrao);

// Segment W takes the bank's code from the payment.
constexpr FieldSpec kBancoPagamento{.name = "Banco", .first = 1, .last = 3, .source = pag("CODIGO_BANCO"), .steps = {first(3), zeros}};

// Starts from kBancoPagamento instead of kBancoParametro, so the bank code in this segment can
// differ from that of the batch header around it. The seal number and its digit come from separate
// columns, each cut to its own width before the zeros are added.
constexpr auto kSegmentoWFields = join(segmentoInicio(kBancoPagamento, "W"), kSegmentoWInformacoes, fields({
    {.name = "Lacre do conectividade social", .first = 179, .last = 187, .source = col("NUMERO_LACRE_CONECT_SOCIAL"), .steps = {first(9), zeros}},
    {.name = "Dígito do lacre", .first = 188, .last = 189, .source = col("DIGITO_LACRE_CONECT_SOCIAL"), .steps = {first(2), zeros}},
    {.name = "CNAB", .first = 190, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Common start of the three segment N records. It has to end at position 110, because the tax part
// that follows begins at 111.
constexpr auto kSegmentoNInicio = join(segmentoInicio(kBancoParametro, "N"), kSegmentoNPadrao);

// Each tax part joins the identification, 111 to 134, to a body that covers 135 to 230. The three
// bodies differ inside but share those limits, which is why the same start and end fit around any
// of them.
constexpr auto kTributo16 = join(kTributoIdentificacao, kDarf);
constexpr auto kTributo17 = join(kTributoIdentificacao, kGps);
// The function passed in fills positions 158 to 164, a cell without steps, so it has to return all
// seven characters itself. Its template arguments fix the amount it works from and the rounding.
constexpr auto kTributo18 = join(kTributoIdentificacao, darfSimples(&percentualReceitaBrutaItem<Num::Valor, Arredondamento::MeioParaLonge>));

// The total is read from the context when the trailer is formatted. Cnab240WriterBase sets
// Num::ValorLote back to 0 only after writing this record; done earlier, the sum would be printed
// as zero.
constexpr auto kTrailerLoteFields = join(trailerLoteInicio(kBancoParametro), fields({
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
}), kTrailerLoteAvisoZero);

// The number of accounts is a constant six zeros, not a counter; the counted totals come from
// kTrailerArquivoContagem, placed between the bank code and position 30.
constexpr auto kTrailerArquivoFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = par("CODIGO_BANCO"), .steps = {zeros}},
}), kTrailerArquivoContagem, fields({
    {.name = "Quantidade de contas", .first = 30, .last = 35, .source = lit("000000")},
    {.name = "CNAB", .first = 36, .last = 240, .source = none(), .steps = {blanks}},
}));


} // namespace

// Constants at namespace scope are private to their source file by default. These are visible
// outside because the header declares them extern first, so a new record needs its declaration
// there too.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAFields}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
const RecordSpec kSegmentoJ52{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Fields}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kSegmentoW{.name = "Segmento W", .length = 240, .parts = {kSegmentoWFields}};
// The three parts must stay in this order to cover the record: 110 positions of start, 120 of tax
// data and 10 of occurrences make 240. Only the middle part changes among the three N records.
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

// The span does not own what it points to, so the array is static and outlives the call.
std::span<const RecordSpec* const> allRecords()
{
    // The size is written by hand. A record added to the list without raising 13 does not compile,
    // but a size larger than the list leaves null pointers at the end for the callers to walk
    // into.
    static const std::array<const RecordSpec*, 13> all = {
        &kHeaderArquivo, &kHeaderLote, &kSegmentoA,   &kSegmentoB,   &kSegmentoJ,   &kSegmentoJ52, &kSegmentoO,
        &kSegmentoW,     &kSegmentoN16, &kSegmentoN17, &kSegmentoN18, &kTrailerLote, &kTrailerArquivo};
    return all;
}

// Looks the modality up in three lists that have no code in common, so the order of the tests does
// not affect the result. "31" gives "040", "16" gives "012" and "99", found in none, gives an
// empty string.
QString versaoLeiauteLote(const QString& modalidade, int codigoBanco, const QString& versaoRegistro)
{
    static const QStringList k040 = {QStringLiteral("30"), QStringLiteral("31")};
    static const QStringList k012 = {QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17"),
                                     QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("22"),
                                     QStringLiteral("23"), QStringLiteral("24")};
    // Bank 41 repeats the version from its parameters, filled to three digits: "30" becomes "030".
    // Other banks get the fixed "045" and versaoRegistro is ignored.
    if (modalidadeCredito(modalidade))
        return codigoBanco == 41 ? CompletaZeros(versaoRegistro, 3) : QStringLiteral("045");
    if (k040.contains(modalidade))
        return QStringLiteral("040");
    if (k012.contains(modalidade))
        return QStringLiteral("012");
    // Empty rather than a default version, since versaoLote relies on it to stop the header from
    // being written.
    return {};
}

// Joins the two columns without a separator: TIPO "D" and key 1234 give "D1234". Trimming touches
// only the outer ends, so a blank after TIPO would stay in the middle. Since the bank returns this
// text, a change of format would no longer match items already sent.
QString numeroItem(const RecordContext& ctx)
{
    return (ctx.item(QStringLiteral("TIPO")).AsString() + ctx.item(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsString())
        .trimmed();
}

// Fixes DATA_VENCIMENTO_ORIGINAL as the due date column. It matters only when the code is rebuilt,
// as the stored branch does not read it.
QString codigoBarrasSegmentoJ(const RecordContext& ctx)
{
    return codigoBarrasPorVencimento(ctx, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
}

} // namespace Cnab240
