// Bradesco CNAB 240 payment remittance, records of 240 positions. Each table lists the fields in
// order with the positions of the bank's layout; a cell's steps run in the order given.
#include "remittance/BradescoCnab240Layout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Layout.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/Cnab240TributoFragments.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <QStringList>

#include <array>
#include <cmath>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace BradescoCnab240 {

namespace {

// Takes the modality from the item row; versaoLote and kTributo22a24 read the batch's own instead.
QString modalidadeItem(const RecordContext& ctx)
{
    return ctx.item(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
}

// Modalities 45 and 47 share this test but part again in enderecoOuQrCode and in the J-52 tails,
// where only 47 carries a QR code.
bool pix(const QString& modalidade)
{
    return modalidade == QLatin1String("45") || modalidade == QLatin1String("47");
}

// Without the PIX flag the result is empty text, which the cell's blanks step turns into 20 spaces
// at 172-191.
QString marcaPix(const RecordContext& ctx)
{
    return ctx.field(Ds::Pagamento, QStringLiteral("REMESSA_PIX")).AsFloat() == 1.0 ? QStringLiteral("PIX") : QString();
}

// Backs the version cell of kHeaderLoteFields. Modality "30" yields 040, while one such as "05",
// found in none of versaoLeiauteLote's lists, raises KorvaError and stops the record.
QString versaoLote(const RecordContext& ctx)
{
    const QString modalidade = ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    const QString versao = versaoLeiauteLote(modalidade);
    // Such items are refused before the file is opened; a header short of its version is never written.
    if (versao.isEmpty())
        throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem versão de leiaute de lote.").arg(modalidade));
    return versao;
}

// The payee's bank is handed over as a number because camaraCentralizadora compares it with 237
// numerically, not as text.
QString camara(const RecordContext& ctx)
{
    return camaraCentralizadora(modalidadeItem(ctx), ctx.item(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat());
}

// kSegmentoAFim also closes the plain segment A, so the modality has to be tested here to keep
// positions 178-217 blank for items that are not PIX.
QString informacaoPix(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? ctx.item(QStringLiteral("INFORMACAO_PIX")).AsString() : QString();
}

// Only modality 03 fills this cell. The cell lists no padding step, so both branches have to
// return the full two characters themselves.
QString complementoTipoServico(const RecordContext& ctx)
{
    return modalidadeItem(ctx) == QLatin1String("03")
               ? CompletaZeros(ctx.item(QStringLiteral("FINALIDADE_DOC")).AsString(), 2)
               : Espacos(2);
}

// Groups the modalities that share the five-position purpose, the account type and, for payees
// outside bank 237, clearing code 018.
bool ted(const QString& m)
{
    return m == QLatin1String("41") || m == QLatin1String("43") || m == QLatin1String("44");
}

// Reads the same FINALIDADE_DOC column as complementoTipoServico. Modality 03 puts it at 218-219
// and these modalities at 220-224, so at most one of the two cells is filled for an item.
QString finalidadeTed(const RecordContext& ctx)
{
    return ted(modalidadeItem(ctx)) ? CompletaZeros(ctx.item(QStringLiteral("FINALIDADE_DOC")).AsString(), 5) : Espacos(5);
}

QString tipoConta(const RecordContext& ctx)
{
    const QString m = modalidadeItem(ctx);
    // Other modalities leave the cell blank. Two spaces are returned rather than empty text
    // because the cell has no step to pad it.
    if (m != QLatin1String("03") && !ted(m))
        return Espacos(2);
    const QString tipo = ctx.item(QStringLiteral("TIPO_CONTA_TITULO_PAGAR")).AsString();
    // Codes 02 and 12 give PP; any other code, an empty one included, gives CC.
    return tipo == QLatin1String("02") || tipo == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
}

// Positions 33-62 of the PIX segment B have two uses: the QR code for modality 47, the payee's
// address otherwise. Each branch pads its own text to 30, as the cell lists no steps.
QString enderecoOuQrCode(const RecordContext& ctx)
{
    if (modalidadeItem(ctx) == QLatin1String("47"))
        return CompletaEspacos(ctx.item(QStringLiteral("PIX_QRCODE")).AsString(), 30);
    return CompletaEspacos(MaiusculasSemAcentos(ctx.item(QStringLiteral("ENDERECO_FORNECEDOR")).AsString().left(30)), 30);
}

// Source of the bar code that segmentoJPadrao asks for. Only the PIX case is decided here; other
// items go to the shared Cnab240 routine.
QString codigoBarras(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? QString(44, QLatin1Char('0')) : Cnab240::codigoBarrasSegmentoJ(ctx);
}

// kSegmentoJ52Inicio is shared by the plain and both PIX J-52 records, so the movement code is
// chosen from the item: 01 for modality 45 or 47, 00 for the others.
QString movimentoJ52(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? QStringLiteral("01") : QStringLiteral("00");
}

// Adapts PercentualReceitaBruta to the hook that darfSimples expects, supplying the record's
// Num::Valor and the item's accumulated gross revenue.
QString percentual(const RecordContext& ctx)
{
    return PercentualReceitaBruta(ctx[Num::Valor], ctx.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat(), 7);
}

// The pieces are joined in position order and have to meet without gap or overlap. The company
// block, which takes the agreement at 33-52, must end at 102, and kHeaderArquivoGeracao must fill
// 133-163 between the bank name and the layout version.
constexpr auto kHeaderArquivoFields = join(headerArquivoInicio(banco("237")), empresa({
    .name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_PAGAMENTO"), .steps = {blanks},
}), fields({
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("BANCO BRADESCO"), .steps = {blanks}},
}), kHeaderArquivoGeracao, fields({
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("089")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("01600")},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = hook(&marcaPix), .steps = {blanks}},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 240, .source = none(), .steps = {blanks}},
}));

// The agreement is cut to 9 characters here, while the file header writes the column without a
// cut: "123456789012" becomes "123456789" plus 11 blanks. The version is a hook because it depends
// on the batch's modality.
constexpr auto kHeaderLoteFields = join(headerLoteInicio(banco("237"), hook(&versaoLote)), empresa({
    .name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_PAGAMENTO"), .steps = {first(9), blanks},
}), kHeaderLoteEndereco, fields({
    {.name = "Forma de pagamento", .first = 223, .last = 224, .source = lit("01")},
    {.name = "CNAB", .first = 225, .last = 240, .source = none(), .steps = {blanks}},
}));

// Positions 1-20, common to kSegmentoA and kSegmentoAPix. The two records differ only in the
// account block that follows at 21-43.
constexpr auto kSegmentoAInicio = join(segmentoInicio(banco("237"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = hook(&camara)},
}));

// Stands in for kContaFavorecido when the payment is PIX. It has to span exactly 21-43, since
// kSegmentoAFim resumes at 44, and it writes spaces rather than zeros even for the bank and
// account numbers.
constexpr FieldSpec kSegmentoAContaPix[] = {
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = none(), .steps = {blanks}},
    {.name = "Agência favorecido", .first = 24, .last = 28, .source = none(), .steps = {blanks}},
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = none(), .steps = {blanks}},
    {.name = "Conta favorecido", .first = 30, .last = 41, .source = none(), .steps = {blanks}},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = none(), .steps = {blanks}},
    {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = none(), .steps = {blanks}},
};

// Tail of both A records from position 44. The hooks decide per item which optional cells carry
// data. The three at 218-226 have no padding step, so their functions must return exactly 2, 5 and
// 2 characters.
constexpr auto kSegmentoAFim = join(fields({
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
}), kSegmentoAPagamento, fields({
    {.name = "Informação 2", .first = 178, .last = 217, .source = hook(&informacaoPix), .steps = {upper, blanks}},
    {.name = "Complemento tipo serviço", .first = 218, .last = 219, .source = hook(&complementoTipoServico)},
    {.name = "Finalidade TED", .first = 220, .last = 224, .source = hook(&finalidadeTed)},
    {.name = "Tipo de conta", .first = 225, .last = 226, .source = hook(&tipoConta)},
    {.name = "CNAB", .first = 227, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// The shared address and title blocks have to end at 225, because the notice digit is placed at
// 226.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("237"), "B"), kSegmentoBEndereco, kSegmentoBTitulo, fields({
    {.name = "Aviso", .first = 226, .last = 226, .source = lit("0")},
    {.name = "CNAB", .first = 227, .last = 240, .source = none(), .steps = {blanks}},
}));

// Replaces the address and title blocks of the plain segment B from position 15 on. The
// registration number is reduced to digits before the cut to 14: a formatted CNPJ has 18
// characters but 14 digits, so cutting first would lose its end.
constexpr auto kSegmentoBPixFields = join(segmentoInicio(banco("237"), "B"), fields({
    {.name = "Tipo de chave", .first = 15, .last = 17, .source = col("TIPO_CHAVE"), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
    {.name = "Logradouro ou QR code", .first = 33, .last = 62, .source = hook(&enderecoOuQrCode)},
    {.name = "Informação PIX", .first = 63, .last = 127, .source = col("INFORMACAO_PIX"), .steps = {upper, blanks}},
    {.name = "Chave PIX", .first = 128, .last = 226, .source = col("CHAVE_PIX"), .steps = {blanks}},
    {.name = "CNAB", .first = 227, .last = 240, .source = none(), .steps = {blanks}},
}));

// The body is the shared segment J; the bank code and the bar code hook are what this layout
// supplies.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("237"), "J"), segmentoJPadrao(&codigoBarras));

// Covers positions 1-131 for the three J-52 records; each of them then adds its own tail from 132.
constexpr auto kSegmentoJ52Inicio = join(segmentoInicio(banco("237"), "J"), fields({
    {.name = "CNAB", .first = 15, .last = 15, .source = lit(" ")},
    {.name = "Movimento", .first = 16, .last = 17, .source = hook(&movimentoJ52)},
}), kSegmentoJ52PagadorBeneficiario);

// Modality 45 has nothing to state after payer and payee, so the remaining 109 positions are
// blank.
constexpr FieldSpec kSegmentoJ52Pix45Fim[] = {
    {.name = "CNAB", .first = 132, .last = 240, .source = none(), .steps = {blanks}},
};

// The QR code gets 79 positions here, against the 30 that enderecoOuQrCode fills in the PIX
// segment B.
constexpr FieldSpec kSegmentoJ52Pix47Fim[] = {
    {.name = "QR code", .first = 132, .last = 210, .source = col("PIX_QRCODE"), .steps = {blanks}},
    {.name = "Chave PIX", .first = 211, .last = 240, .source = col("CHAVE_PIX"), .steps = {blanks}},
};

constexpr auto kSegmentoOFields = join(segmentoInicio(banco("237"), "O"), kSegmentoOPadrao);

constexpr auto kSegmentoWFields = join(segmentoInicio(banco("237"), "W"), kSegmentoWFgts);

// Opens the five N records, and kSegmentoNFim closes them. The tax block placed between the two
// therefore has to end at position 230, as kTributo21 and kTributo22a24 do.
constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("237"), "N"), kSegmentoNPadrao);

// Taxes 16, 17 and 18 start from kTributoIdentificacao. Taxes 21 to 24 start from kContribuinte
// and lay out position 133 themselves, because tax 21 has the state registration there and not a
// tax code.
constexpr auto kTributo16 = join(kTributoIdentificacao, kDarf);
constexpr auto kTributo17 = join(kTributoIdentificacao, kGps);
constexpr auto kTributo18 = join(kTributoIdentificacao, darfSimples(&percentual));

// One table serves modalities 22, 23 and 24: the code at 133-134 is read from the batch's
// modality, so each batch writes its own number. Interest and fine have 14 positions each, one
// fewer than the revenue.
constexpr auto kTributo22a24 = join(kContribuinte, fields({
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), zeros}},
}), kGareReferencias, fields({
    {.name = "Valor da receita", .first = 187, .last = 201, .source = numberCents(Num::Valor)},
    {.name = "Juros", .first = 202, .last = 215, .source = numberCents(Num::MoraOutras)},
    {.name = "Multa", .first = 216, .last = 229, .source = cents("MULTA")},
    {.name = "CNAB", .first = 230, .last = 230, .source = lit(" ")},
}));

// Digits are extracted before the cut, so letters and separators do not use up the width: a title
// number "NF 123/4" leaves 1234, filled with zeros to 16. The monetary adjustment has no source
// and goes out as zeros.
constexpr auto kTributo21 = join(kContribuinte, fields({
    {.name = "Inscrição estadual", .first = 133, .last = 140, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, first(8), zeros}},
    {.name = "Número do documento", .first = 141, .last = 156, .source = col("NUMERO_TITULO"), .steps = {digits, first(16), zeros}},
    {.name = "Valor da receita", .first = 157, .last = 171, .source = numberCents(Num::Valor)},
    {.name = "Atualização monetária", .first = 172, .last = 186, .source = none(), .steps = {zeros}},
    {.name = "Mora", .first = 187, .last = 201, .source = cents("VALOR_MORA")},
    {.name = "Multa", .first = 202, .last = 216, .source = cents("MULTA")},
    {.name = "Vencimento", .first = 217, .last = 224, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Período de referência", .first = 225, .last = 230, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
}));

// Num::ValorLote has to hold the sum of the whole batch by the time this record is written, so the
// trailer comes after the batch's items.
constexpr auto kTrailerLoteFields = join(trailerLoteInicio(banco("237")), fields({
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote)},
}), kTrailerLoteAvisoZero);

// Batch 9999 and record type 9 are fixed. The two counters come from the context, so this record
// must be written once the last batch has been counted.
constexpr FieldSpec kTrailerArquivoFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("237")},
    {.name = "Lote", .first = 4, .last = 7, .source = lit("9999")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("9")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de lotes", .first = 18, .last = 23, .source = number(Num::QtdeLotes), .steps = {zeros}},
    {.name = "Quantidade de registros", .first = 24, .last = 29, .source = number(Num::QtdeEnviar), .steps = {zeros}},
    {.name = "Quantidade de contas", .first = 30, .last = 35, .source = lit("000000")},
    {.name = "CNAB", .first = 36, .last = 240, .source = none(), .steps = {blanks}},
};


} // namespace

// These constants can be used from other files because the header declares them extern; a const at
// namespace scope would otherwise be local to this file. The parts of each record are listed in
// position order and together have to cover 1 to 240 once.
const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAInicio, kContaFavorecido, kSegmentoAFim}};
const RecordSpec kSegmentoAPix{.name = "Segmento A (PIX)", .length = 240, .parts = {kSegmentoAInicio, kSegmentoAContaPix, kSegmentoAFim}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoBPix{.name = "Segmento B (PIX)", .length = 240, .parts = {kSegmentoBPixFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
const RecordSpec kSegmentoJ52{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52SacadorFim}};
const RecordSpec kSegmentoJ52Pix45{.name = "Segmento J-52 (PIX chave)", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52Pix45Fim}};
const RecordSpec kSegmentoJ52Pix47{.name = "Segmento J-52 (PIX QR code)", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52Pix47Fim}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kSegmentoW{.name = "Segmento W", .length = 240, .parts = {kSegmentoWFields}};
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
const RecordSpec kSegmentoN21{.name = "Segmento N (tributo 21)", .length = 240, .parts = {kSegmentoNInicio, kTributo21, kSegmentoNFim}};
const RecordSpec kSegmentoN22a24{.name = "Segmento N (GARE)", .length = 240, .parts = {kSegmentoNInicio, kTributo22a24, kSegmentoNFim}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

// The span points into a static array, so it stays valid after the call and the caller has nothing
// to release.
std::span<const RecordSpec* const> allRecords()
{
    // A new record needs an entry here and a higher count. A count above the number of entries
    // would compile and leave null pointers at the end.
    static const std::array<const RecordSpec*, 19> all = {
        &kHeaderArquivo, &kHeaderLote,   &kSegmentoA,      &kSegmentoAPix,     &kSegmentoB,
        &kSegmentoBPix,  &kSegmentoJ,    &kSegmentoJ52,    &kSegmentoJ52Pix45, &kSegmentoJ52Pix47,
        &kSegmentoO,     &kSegmentoW,    &kSegmentoN16,    &kSegmentoN17,      &kSegmentoN18,
        &kSegmentoN21,   &kSegmentoN22a24, &kTrailerLote,  &kTrailerArquivo};
    return all;
}

// The three lists do not overlap, so their order does not matter. The match is on the exact text:
// "01" gives 045, but "1" gives an empty result, which versaoLote turns into an error.
QString versaoLeiauteLote(const QString& modalidade)
{
    static const QStringList k045 = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                     QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("44"),
                                     QStringLiteral("45"), QStringLiteral("47")};
    static const QStringList k040 = {QStringLiteral("30"), QStringLiteral("31")};
    static const QStringList k012 = {QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17"),
                                     QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("22"),
                                     QStringLiteral("23"), QStringLiteral("24")};
    if (k045.contains(modalidade))
        return QStringLiteral("045");
    if (k040.contains(modalidade))
        return QStringLiteral("040");
    if (k012.contains(modalidade))
        return QStringLiteral("012");
    return {};
}

// The order of the tests sets the precedence. PIX gives 009 even for a payee at bank 237, and bank
// 237 gives 000 before the modality is looked at: modality 41 yields 000 there and 018 at another
// bank.
QString camaraCentralizadora(const QString& modalidade, double bancoFavorecido)
{
    if (pix(modalidade))
        return QStringLiteral("009");
    if (bancoFavorecido == 237)
        return QStringLiteral("000");
    if (modalidade == QLatin1String("03"))
        return QStringLiteral("700");
    if (ted(modalidade))
        return QStringLiteral("018");
    // Modalities outside PIX, 03 and the TED group end here whatever the payee's bank.
    return QStringLiteral("000");
}

} // namespace BradescoCnab240
