// Itau CNAB 240 payment remittance, records of 240 positions. Each table lists the fields in order
// with the positions of the bank's layout; a cell's steps run in the order given.
#include "remittance/ItauCnab240Layout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace ItauCnab240 {

namespace {

// Read from the batch, not from the item. The helpers below therefore decide for a whole batch at
// a time, and items of different modalities must not share one.
QString modalidade(const RecordContext& ctx)
{
    return ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
}

// Groups the two PIX modalities for what they have in common, the ISPB code and the identification
// form. Where they differ the helpers test the code directly: "45" puts a key into segment B, and
// "47" clears the bar code of segment J.
bool pix(const RecordContext& ctx)
{
    const QString m = modalidade(ctx);
    return m == QLatin1String("45") || m == QLatin1String("47");
}

// Modalities paid without a beneficiary account. Only contaItau and digitoItau ask this, so it
// affects segment A in its Itaú form and leaves the form for other banks alone.
bool semConta(const RecordContext& ctx)
{
    const QString m = modalidade(ctx);
    return m == QLatin1String("02") || m == QLatin1String("10");
}

// Trimmed here because the callers decide by length: " 7" must count as one character, not two. An
// empty column gives an empty text, which the callers turn into blanks.
QString digitoConta(const RecordContext& ctx)
{
    return ctx.item(QStringLiteral("DIGITO_CONTA_CORRENTE")).AsString().trimmed();
}

// Another bank's account digit: two characters fill both positions, one goes to the second.
QString digitoOutro1(const RecordContext& ctx)
{
    // "12" gives "1" here and "2" in digitoOutro2. A lone "7" gives a blank here and "7" there,
    // and an empty digit gives two blanks.
    const QString d = digitoConta(ctx);
    return d.size() >= 2 ? d.left(1) : QStringLiteral(" ");
}

// Second half of the pair, which must keep the same length test as digitoOutro1 or a character
// would be lost or written twice. mid(1, 1) is the second character, so of "123" the pair writes
// "1" and "2" and drops the rest.
QString digitoOutro2(const RecordContext& ctx)
{
    const QString d = digitoConta(ctx);
    return d.size() >= 2 ? d.mid(1, 1) : CompletaEspacos(d.left(1), 1);
}

// Positions 37 to 41 have no filling step, so both branches return five characters: "1234" becomes
// "01234".
QString contaItau(const RecordContext& ctx)
{
    return semConta(ctx) ? QStringLiteral("00000") : CompletaZeros(ctx.item(QStringLiteral("CONTA_CORRENTE")).AsString(), 5);
}

// Tells two cases apart: a modality without an account gets "0", to match the zero account, while
// an account whose digit is missing gets a blank.
QString digitoItau(const RecordContext& ctx)
{
    return semConta(ctx) ? QStringLiteral("0") : CompletaEspacos(digitoConta(ctx).left(1), 1);
}

// Segment A calls this for its other forms too, so outside PIX it must still return eight
// characters. The zeros keep positions 105 to 112 filled there.
QString ispb(const RecordContext& ctx)
{
    return pix(ctx) ? CompletaZeros(ctx.item(QStringLiteral("CODIGO_ISPB")).AsString(), 8) : QStringLiteral("00000000");
}

// Both PIX modalities give "04", whichever of key or QR code identifies the payment. The field is
// two wide and has no steps, hence "00" rather than an empty text for the others.
QString formaPix(const RecordContext& ctx)
{
    return pix(ctx) ? QStringLiteral("04") : QStringLiteral("00");
}

// Only "45" sends a key, so "47" gets no key type although it is PIX as well. The empty text is
// widened to three blanks by the field's own step.
QString tipoChave(const RecordContext& ctx)
{
    return modalidade(ctx) == QLatin1String("45") ? ctx.item(QStringLiteral("TIPO_CHAVE")).AsString() : QString();
}

// One slot of 100 positions, 128 to 227, serves two purposes. It holds the key only for "45";
// every other modality, "47" included, puts the supplier's e-mail there, cut to the width of the
// slot. The test must stay the same as in tipoChave, or a key type would go out beside an e-mail.
QString chaveOuEmail(const RecordContext& ctx)
{
    if (modalidade(ctx) == QLatin1String("45"))
        return MaiusculasAscii(ctx.item(QStringLiteral("CHAVE_PIX")).AsString());
    return MaiusculasSemAcentos(ctx.item(QStringLiteral("EMAIL_FORNECEDOR")).AsString().left(100));
}

// Returns the 44 characters of positions 18 to 61, which have no steps to correct a wrong length.
// A "47" payment is identified by its QR code in segment J-52, so its bar code is all zeros.
QString codigoBarras(const RecordContext& ctx)
{
    if (modalidade(ctx) == QLatin1String("47"))
        return QString(44, QLatin1Char('0'));
    const auto text = [&](const char* name) { return ctx.item(QString::fromLatin1(name)).AsString(); };
    // The pieces are 3 + 1 + 1 + 4 + 10 + 25 characters, and their order is that of the bar code.
    // Bank "341", digit "5", factor "1000" and a value of 150.75 give "3419510000000015075",
    // followed by the free field filled to 25. The value is read as a number and written in cents,
    // so no decimal separator can get in.
    return CompletaZeros(text("CODIGO_BANCO_FORNECEDOR"), 3) + QLatin1Char('9')
           + CompletaZeros(text("DIGITO_CODIGO_BARRA").left(1), 1) + CompletaZeros(text("FATOR_VENCIMENTO"), 4)
           + CentavosFormatados(ctx.item(QStringLiteral("VALOR_DOCUMENTO")).AsFloat(), 10)
           + CompletaEspacos(MaiusculasSemAcentos(text("CAMPO_LIVRE")), 25);
}

QString multaMora(const RecordContext& ctx)
{
    return CentavosFormatados(ctx.item(QStringLiteral("MULTA")).AsFloat() + ctx.item(QStringLiteral("VALOR_MORA")).AsFloat(), 15);
}

// Positions 001-017 of every detail segment but J-52's and B's.
#define ITAU_EMPRESA                                                                                      \
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = whole("TIPO_INSCRICAO_EMPRESA", Ds::Parametro), .steps = {zeros}}, \
        {.name = "CNPJ", .first = 19, .last = 32, .source = par("CNPJ_EMPRESA"), .steps = {digits, first(14), zeros}}, \
        {.name = "Brancos", .first = 33, .last = 52, .source = none(), .steps = {blanks}},                \
        {.name = "Agência", .first = 53, .last = 57, .source = par("CODIGO_AGENCIA"), .steps = {first(5), zeros}}, \
        {.name = "Brancos", .first = 58, .last = 58, .source = lit(" ")},                                 \
        {.name = "Conta", .first = 59, .last = 70, .source = par("NUMERO_CONTA"), .steps = {first(12), zeros}}, \
        {.name = "Brancos", .first = 71, .last = 71, .source = lit(" ")},                                 \
        {.name = "DAC", .first = 72, .last = 72, .source = par("DIGITO_CONTA"), .steps = {first(1), upper, zeros}}, \
        {.name = "Nome da empresa", .first = 73, .last = 102, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(30), upper, blanks}}

// ITAU_EMPRESA covers 18 to 102, the paying company and its account, and is used unchanged in both
// headers. A cell with no source and only a filling step becomes a constant run of blanks or
// zeros, which is how unused positions keep their width. Batch "0000" here and "9999" in the file
// trailer enclose the numbered batches.
constexpr FieldSpec kHeaderArquivoFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("341")},
    {.name = "Lote", .first = 4, .last = 7, .source = lit("0000")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("0")},
    {.name = "Brancos", .first = 9, .last = 14, .source = none(), .steps = {blanks}},
    {.name = "Versão do leiaute", .first = 15, .last = 17, .source = lit("080")},
    ITAU_EMPRESA,
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("BANCO ITAU SA"), .steps = {blanks}},
    {.name = "Brancos", .first = 133, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Código remessa", .first = 143, .last = 143, .source = lit("1")},
    {.name = "Data de geração", .first = 144, .last = 151, .source = now("ddMMyyyy")},
    {.name = "Hora de geração", .first = 152, .last = 157, .source = now("HHmmss")},
    {.name = "Zeros", .first = 158, .last = 166, .source = none(), .steps = {zeros}},
    {.name = "Densidade", .first = 167, .last = 171, .source = none(), .steps = {zeros}},
    {.name = "Brancos", .first = 172, .last = 240, .source = none(), .steps = {blanks}},
};

// The modality written at 12 to 13 is the column that the helpers compare. They see it before the
// zero filling, so it must already be stored with two digits. The street number goes out as zeros
// and the complement as blanks, so either reaches the bank only if it is part of ENDERECO and
// within its first 30 characters.
constexpr FieldSpec kHeaderLoteFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("341")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("1")},
    {.name = "Operação", .first = 9, .last = 9, .source = lit("C")},
    {.name = "Tipo de pagamento", .first = 10, .last = 11, .source = lote("FINALIDADE_DOC"), .steps = {zeros}},
    {.name = "Forma de pagamento", .first = 12, .last = 13, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {zeros}},
    {.name = "Versão do leiaute do lote", .first = 14, .last = 16, .source = lit("040")},
    {.name = "Brancos", .first = 17, .last = 17, .source = lit(" ")},
    ITAU_EMPRESA,
    {.name = "Finalidade do lote", .first = 103, .last = 132, .source = none(), .steps = {blanks}},
    {.name = "Histórico de C/C", .first = 133, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Endereço", .first = 143, .last = 172, .source = par("ENDERECO"), .steps = {first(30), upper, blanks}},
    {.name = "Número", .first = 173, .last = 177, .source = none(), .steps = {zeros}},
    {.name = "Complemento", .first = 178, .last = 192, .source = none(), .steps = {blanks}},
    {.name = "Cidade", .first = 193, .last = 212, .source = par("CIDADE"), .steps = {first(20), upper, blanks}},
    {.name = "CEP", .first = 213, .last = 217, .source = par("CEP"), .steps = {zeros}},
    {.name = "Complemento do CEP", .first = 218, .last = 220, .source = par("COMPLEMENTO_CEP"), .steps = {zeros}},
    {.name = "Estado", .first = 221, .last = 222, .source = par("UF"), .steps = {first(2), upper, blanks}},
    {.name = "Brancos", .first = 223, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

// First 17 positions of the three forms of segment A. One of the account tables below follows with
// 18 to 43, and kSegmentoAFim completes the record from 44.
constexpr auto kSegmentoAInicio = join(segmentoInicio(banco("341"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 17, .source = lit("000")},
}));

// PIX form of the account block: bank, agency and account are left blank as one run of 23
// positions. The ISPB code and identification form follow later, in kSegmentoAFim.
constexpr FieldSpec kContaPix[] = {
    {.name = "Câmara", .first = 18, .last = 20, .source = lit("009")},
    {.name = "Brancos", .first = 21, .last = 43, .source = none(), .steps = {blanks}},
};

// Form for an account at another bank: a five-position agency, a twelve-position account and two
// positions for the check digit, shared out by digitoOutro1 and digitoOutro2.
constexpr FieldSpec kContaOutro[] = {
    {.name = "Câmara", .first = 18, .last = 20, .source = lit("000")},
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Agência", .first = 24, .last = 28, .source = col("CODIGO_AGENCIA_FORNECEDOR"), .steps = {first(5), zeros}},
    {.name = "Brancos", .first = 29, .last = 29, .source = lit(" ")},
    {.name = "Conta", .first = 30, .last = 41, .source = col("CONTA_CORRENTE"), .steps = {first(12), zeros}},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = hook(&digitoOutro1)},
    {.name = "DAC", .first = 43, .last = 43, .source = hook(&digitoOutro2)},
};

// Form for an Itaú account. It spans the same 18 to 43 but holds a four-digit agency after a zero
// and a five-digit account after seven zeros. Agency "12" goes out as "00012", and account "1234"
// with digit "5" as "000000001234 5".
constexpr FieldSpec kContaItau[] = {
    {.name = "Câmara", .first = 18, .last = 20, .source = lit("000")},
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Zero", .first = 24, .last = 24, .source = lit("0")},
    {.name = "Agência", .first = 25, .last = 28, .source = col("CODIGO_AGENCIA_FORNECEDOR"), .steps = {first(4), zeros}},
    {.name = "Brancos", .first = 29, .last = 29, .source = lit(" ")},
    {.name = "Zeros", .first = 30, .last = 36, .source = none(), .steps = {zeros}},
    {.name = "Conta", .first = 37, .last = 41, .source = hook(&contaItau)},
    {.name = "Brancos", .first = 42, .last = 42, .source = lit(" ")},
    {.name = "DAC", .first = 43, .last = 43, .source = hook(&digitoItau)},
};

// Ending shared by the three forms. This works because the ispb and formaPix hooks look at the
// batch modality themselves and return zeros outside PIX. The amount is the item's VALOR_BRUTO in
// 15 positions, so 1500.50 becomes "000000000150050".
constexpr FieldSpec kSegmentoAFim[] = {
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Seu número", .first = 74, .last = 93, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("009")},
    {.name = "Código ISPB", .first = 105, .last = 112, .source = hook(&ispb)},
    {.name = "Forma de identificação", .first = 113, .last = 114, .source = hook(&formaPix)},
    {.name = "Zeros", .first = 115, .last = 119, .source = none(), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 120, .last = 134, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Nosso número", .first = 135, .last = 149, .source = none(), .steps = {blanks}},
    {.name = "Brancos", .first = 150, .last = 154, .source = none(), .steps = {blanks}},
    {.name = "Data efetiva", .first = 155, .last = 162, .source = none(), .steps = {zeros}},
    {.name = "Valor efetivo", .first = 163, .last = 177, .source = none(), .steps = {zeros}},
    {.name = "Finalidade detalhe", .first = 178, .last = 195, .source = none(), .steps = {blanks}},
    {.name = "Brancos", .first = 196, .last = 197, .source = none(), .steps = {blanks}},
    {.name = "Nº do documento", .first = 198, .last = 203, .source = none(), .steps = {zeros}},
    {.name = "Inscrição do favorecido", .first = 204, .last = 217, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
    {.name = "Finalidade DOC", .first = 218, .last = 219, .source = none(), .steps = {blanks}},
    {.name = "Finalidade TED", .first = 220, .last = 224, .source = none(), .steps = {blanks}},
    {.name = "Brancos", .first = 225, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

// The key type at 15 and the slot at 128 change meaning together with the batch modality. In the
// registration number the digits step must precede first(14): "12.345.678/0001-90" has 18
// characters, and cutting it first would leave "12.345.678/000" and lose three digits.
// kSegmentoBEnderecoCep8 has to fill 33 to 127.
constexpr auto kSegmentoBFields = join(segmentoInicio(banco("341"), "B"), fields({
    {.name = "Tipo de chave", .first = 15, .last = 17, .source = hook(&tipoChave), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
}), kSegmentoBEnderecoCep8, fields({
    {.name = "Chave PIX ou e-mail", .first = 128, .last = 227, .source = hook(&chaveOuEmail), .steps = {blanks}},
    {.name = "Brancos", .first = 228, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Num::Valor is written twice, as the title value at 100 and as the payment at 153, and nothing
// here takes the deductions off or adds the charges. The value inside the bar code comes from the
// item's VALOR_DOCUMENTO instead. Num::Valor and Num::Deducoes must be set for the item before the
// record is built.
constexpr auto kSegmentoJFields = join(segmentoInicio(banco("341"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 17, .source = lit("000")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = hook(&codigoBarras)},
    {.name = "Nome do favorecido", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Valor do título", .first = 100, .last = 114, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Descontos", .first = 115, .last = 129, .source = numberCents(Num::Deducoes), .steps = {zeros}},
    {.name = "Acréscimos", .first = 130, .last = 144, .source = hook(&multaMora), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 153, .last = 167, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Zeros", .first = 168, .last = 182, .source = none(), .steps = {zeros}},
    {.name = "Seu número", .first = 183, .last = 202, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {first(20), upper, blanks}},
    {.name = "Brancos", .first = 203, .last = 215, .source = none(), .steps = {blanks}},
    {.name = "Nosso número", .first = 216, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Common start of both J-52 records. Each ending begins at position 132, so the shared payer and
// beneficiary fragment must fill 18 to 131.
constexpr auto kSegmentoJ52Inicio = join(segmentoInicio(banco("341"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 17, .source = lit("000")},
}), kSegmentoJ52PagadorBeneficiario);

// Qualified: the record of the same name is this bank's J-52.
constexpr auto kJ52Sacador = join(Cnab240Fragments::kSegmentoJ52Sacador, fields({
    {.name = "Brancos", .first = 188, .last = 240, .source = none(), .steps = {blanks}},
}));

// Takes the place of the guarantor block in PIX payments: 77 positions for the QR code text and 32
// for the key. Neither has an upper step, so this table does not change their case.
constexpr FieldSpec kJ52Pix[] = {
    {.name = "QR code", .first = 132, .last = 208, .source = col("PIX_QRCODE"), .steps = {blanks}},
    {.name = "Chave PIX", .first = 209, .last = 240, .source = col("CHAVE_PIX"), .steps = {blanks}},
};

// Common start of the five batch trailers, positions 1 to 23. The record count is written as the
// run supplies it, with nothing added for the header or the trailer itself, so the caller has to
// settle what it includes.
constexpr FieldSpec kTrailerLoteInicio[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("341")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("5")},
    {.name = "Brancos", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de registros", .first = 18, .last = 23, .source = number(Num::QtdeRegistrosLote), .steps = {zeros}},
};

// Kept apart so that a totals table only has to cover 24 to 230, whatever its fields are.
constexpr FieldSpec kTrailerLoteFim[] = {
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

// Totals for batches of segments A and J: the sum has 18 positions here, and the sum of currencies
// is eighteen zeros.
constexpr FieldSpec kTotaisAJ[] = {
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = lit("0"), .steps = {zeros}},
    {.name = "Brancos", .first = 60, .last = 230, .source = none(), .steps = {blanks}},
};

// The same batch sum goes out twice at different widths, 18 positions and then 15, so the blanks
// begin at 57 rather than at 60.
constexpr FieldSpec kTotaisO[] = {
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote), .steps = {zeros}},
    {.name = "Somatória dos valores pagos", .first = 42, .last = 56, .source = numberCents(Num::ValorLote), .steps = {zeros}},
    {.name = "Brancos", .first = 57, .last = 230, .source = none(), .steps = {blanks}},
};

// Builds one totals table of four amounts, each 14 positions wide. The parameter nome is the
// table's name and fonte the source of the second amount, the only field that varies. The
// definition ends without a semicolon, which each use supplies.
#define ITAU_TOTAIS_N(nome, fonte)                                                                       \
    constexpr FieldSpec nome[] = {                                                                      \
        {.name = "Valor principal", .first = 24, .last = 37, .source = numberCents(Num::ValorLote), .steps = {zeros}}, \
        {.name = "Outras entidades ou deduções", .first = 38, .last = 51, .source = fonte, .steps = {zeros}},            \
        {.name = "Acréscimos", .first = 52, .last = 65, .source = numberCents(kAcrescimosTributosLote), .steps = {zeros}}, \
        {.name = "Valor arrecadado", .first = 66, .last = 79, .source = numberCents(Num::ValorLote), .steps = {zeros}}, \
        {.name = "Brancos", .first = 80, .last = 230, .source = none(), .steps = {blanks}},              \
    }

// With no source, the zeros step turns positions 38 to 51 into fourteen zeros.
ITAU_TOTAIS_N(kTotaisN, none());
ITAU_TOTAIS_N(kTotaisN1, numberCents(Num::ValorLote));
// Here the second amount carries the deductions of the batch, the other reading of that field's
// name.
ITAU_TOTAIS_N(kTotaisIpva, numberCents(kDeducoesIpvaLote));

// Both counts cover the whole file, so this record has to be built after the last batch is closed.
// They are written as supplied, with no allowance added here for the file header or this trailer.
constexpr FieldSpec kTrailerArquivoFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("341")},
    {.name = "Lote", .first = 4, .last = 7, .source = lit("9999")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("9")},
    {.name = "Brancos", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de lotes", .first = 18, .last = 23, .source = number(Num::QtdeLotes), .steps = {zeros}},
    {.name = "Quantidade de registros", .first = 24, .last = 29, .source = number(Num::QtdeEnviar), .steps = {zeros}},
    {.name = "Brancos", .first = 30, .last = 240, .source = none(), .steps = {blanks}},
};

#undef ITAU_EMPRESA
#undef ITAU_TOTAIS_N

} // namespace

const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
// Each form is 17 + 26 + 197 = 240 positions, and only the middle table differs. The caller's
// choice must agree with the batch modality, because the ending reads it again: the PIX form in a
// batch that is not "45" or "47" would carry a blank account and a zero ISPB code.
const RecordSpec kSegmentoAPix{.name = "Segmento A (PIX)", .length = 240, .parts = {kSegmentoAInicio, kContaPix, kSegmentoAFim}};
const RecordSpec kSegmentoAOutro{.name = "Segmento A (outro banco)", .length = 240, .parts = {kSegmentoAInicio, kContaOutro, kSegmentoAFim}};
const RecordSpec kSegmentoAItau{.name = "Segmento A (Itaú)", .length = 240, .parts = {kSegmentoAInicio, kContaItau, kSegmentoAFim}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
// The two J-52 records share 1 to 131. A new ending must start at 132 and run to 240, as these do.
const RecordSpec kSegmentoJ52Sacador{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Inicio, kJ52Sacador}};
const RecordSpec kSegmentoJ52Pix{.name = "Segmento J-52 (PIX)", .length = 240, .parts = {kSegmentoJ52Inicio, kJ52Pix}};
// The five trailers differ only in the totals between 24 and 230. The choice of trailer has to
// follow the kind of segment used in the batch.
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteInicio, kTotaisAJ, kTrailerLoteFim}};
const RecordSpec kTrailerLoteO{.name = "Trailer de lote (O)", .length = 240, .parts = {kTrailerLoteInicio, kTotaisO, kTrailerLoteFim}};
const RecordSpec kTrailerLoteN{.name = "Trailer de lote (N)", .length = 240, .parts = {kTrailerLoteInicio, kTotaisN, kTrailerLoteFim}};
const RecordSpec kTrailerLoteN1{.name = "Trailer de lote (GPS)", .length = 240, .parts = {kTrailerLoteInicio, kTotaisN1, kTrailerLoteFim}};
const RecordSpec kTrailerLoteIpva{.name = "Trailer de lote (IPVA/DPVAT)", .length = 240, .parts = {kTrailerLoteInicio, kTotaisIpva, kTrailerLoteFim}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

std::span<const RecordSpec* const> allRecords()
{
    // Static, so that the span returned stays valid after the call. A record added above must also
    // be listed here and the 15 raised; a count larger than the list would leave null pointers for
    // the callers to meet.
    static const std::array<const RecordSpec*, 15> all = {
        &kHeaderArquivo,  &kHeaderLote,     &kSegmentoAPix,   &kSegmentoAOutro,   &kSegmentoAItau,
        &kSegmentoB,      &kSegmentoJ,      &kSegmentoJ52Sacador, &kSegmentoJ52Pix, &kTrailerLote,
        &kTrailerLoteO,   &kTrailerLoteN,   &kTrailerLoteN1,  &kTrailerLoteIpva,  &kTrailerArquivo};
    return all;
}

} // namespace ItauCnab240
