// Safra supplier-payment remittance, records of 400 positions. Each table lists the fields in order
// with the positions of the layout; a cell's steps run in the order given.
#include "remittance/SafraLayout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/PagforLayout.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;

namespace Safra {

namespace {

QString s(const RecordContext& c, const char* name)
{
    return c.item(QString::fromLatin1(name)).AsString();
}

// Chooses the party for cpfCnpj, tipoPessoa and nome alike, so that document, person type and name
// describe the same one. The test is for null: a beneficiary name that is empty but not null still
// counts as present.
bool semFavorecido(const RecordContext& c)
{
    return c.item(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).IsNull();
}

// The number is trimmed before padding, because blanks would count towards the 24 characters. With
// a one-character TIPO the result is 1 + 24 = 25 characters, exactly positions 38 to 62.
QString numeroItem(const RecordContext& c)
{
    return s(c, "TIPO") + CompletaZeros(s(c, "SEQUENCIAL_ITEM_PAGAMENTO").trimmed(), 24);
}

// The whole CPF or CNPJ, both check digits included: the 15-character forms of the items dataset
// put zeros before the check digits, and their first 14 characters would lose the last one.
QString cpfCnpj(const RecordContext& c)
{
    // Punctuation is dropped before the field's zeros step pads to 14: a CNPJ fills the field with
    // its 14 digits, while a CPF has 11 and gets 3 zeros.
    return SomenteDigitos(s(c, semFavorecido(c) ? "CGC_FORNECEDOR" : "CNPJ_FAVORECIDO"));
}

QString numeroTitulo(const RecordContext& c)
{
    return Pagfor::digitosNumeroTitulo(s(c, "NUMERO_TITULO"));
}

// The field has no steps, so both paths must return exactly one character: a blank for cheques and
// boletos, or a digit for transfers.
QString tipoPessoa(const RecordContext& c)
{
    if (tipoPagamento(s(c, "MODALIDADE_PAGAMENTO")) != Tipo::Transferencia)
        return Espacos(1);
    const char* coluna = semFavorecido(c) ? "TIPO_PESSOA" : "TIPO_PESSOA_FAVORECIDO";
    // Any value other than F, an empty one included, gives 2.
    return s(c, coluna) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// Transfers and cheques take the item's gross column; a boleto takes ValorNominal, which must be
// in the context before the detail is formatted. An amount of 1234.56 is 123456 in cents, six
// digits of the field's 13.
QString valorDetalhe(const RecordContext& c)
{
    const QString modalidade = s(c, "MODALIDADE_PAGAMENTO");
    // The empty test is needed because a string contains the empty string: without it an item with
    // no modality, which tipoPagamento treats as a boleto, would be written with the gross amount.
    const bool bruto = !modalidade.isEmpty() && QStringLiteral("CC, DOC, TED, CHQ").contains(modalidade);
    return CentavosFormatados(bruto ? c.item(QStringLiteral("VALOR_BRUTO")).AsFloat() : c[Num::ValorNominal], 13);
}

QString nome(const RecordContext& c)
{
    return s(c, semFavorecido(c) ? "RAZAO_SOCIAL_FORNECEDOR" : "RAZAO_SOCIAL_FAVORECIDO");
}

// The amount in cents whatever the workstation's decimal separator.
QString totalGerado(const RecordContext& c)
{
    return CentavosFormatados(c[kTotalGerado], 15);
}

// Steps cut before they fill: first(7) limits the agency to positions 38 to 44, then zeros
// completes a shorter one. A literal without steps must have the exact width itself, as the 15
// characters of PAGTOS FORNECED do for 12 to 26. The sequence number is the literal 000001, not
// kNumeroRegistro, because the header opens the file.
constexpr FieldSpec kHeaderFields[] = {
    {"Código do registro", 1, 1, lit("0")},
    {"Código da remessa", 2, 2, lit("1")},
    {"Literal remessa", 3, 9, lit("REMESSA")},
    {"Código do serviço", 10, 11, lit("11")},
    {"Literal do serviço", 12, 26, lit("PAGTOS FORNECED")},
    {"Código da empresa", 27, 34, par("IDENTIFICACAO_EMPRESA"), {first(8), zeros}},
    {"Tipo de serviço", 35, 35, lit("S")},
    {"Brancos", 36, 37, none(), {blanks}},
    {"Agência", 38, 44, par("CODIGO_AGENCIA"), {first(7), zeros}},
    {"Brancos", 45, 46, none(), {blanks}},
    {"Nome da empresa", 47, 76, par("RAZAO_SOCIAL_EMPRESA"), {first(30), upper, blanks}},
    {"Código do banco", 77, 79, par("CODIGO_BANCO"), {first(3), zeros}},
    {"Nome do banco", 80, 94, par("BANCO"), {first(15), upper, blanks}},
    {"Data da gravação", 95, 100, now("ddMMyy")},
    {"Branco", 101, 101, none(), {blanks}},
    {"Brancos", 102, 103, none(), {blanks}},
    {"Brancos", 104, 387, none(), {blanks}},
    {"Tipo de processamento", 388, 388, lit("S")},
    {"Número da remessa", 389, 394, pag("NUMERO_PAGAMENTO"), {first(6), zeros}},
    {"Número sequencial", 395, 400, lit("000001")},
};

// Positions 1 to 142, common to the three detail records. The table joined after it must start at
// 143 and stop at 394, where kFimDetalhe takes over, so widening a field here shifts all three
// records.
constexpr FieldSpec kInicioDetalhe[] = {
    {"Código do registro", 1, 1, lit("1")},
    {"Tipo de inscrição da empresa", 2, 3, par("TIPO_INSCRICAO_EMPRESA"), {zeros}},
    {"CNPJ da empresa", 4, 17, par("CNPJ_EMPRESA"), {first(14), zeros}},
    {"Código da empresa", 18, 25, par("IDENTIFICACAO_EMPRESA"), {first(8), zeros}},
    {"Brancos", 26, 28, none(), {blanks}},
    {"Agência", 29, 35, par("CODIGO_AGENCIA"), {first(7), zeros}},
    {"Brancos", 36, 37, none(), {blanks}},
    {"Uso da empresa", 38, 62, hook(numeroItem), {blanks}},
    {"CPF/CNPJ do favorecido", 63, 76, hook(cpfCnpj), {zeros}},
    {"Tipo de documento", 77, 79, col("TIPO_DOCUMENTO"), {upper, blanks}},
    {"Número do documento", 80, 89, hook(numeroTitulo), {blanks}},
    {"Código da ocorrência", 90, 90, lit("1")},
    {"Brancos", 91, 106, none(), {blanks}},
    {"Tipo de pessoa", 107, 107, hook(tipoPessoa)},
    {"Tipo de movimento", 108, 108, lit("C")},
    {"Forma de pagamento", 109, 110, col("INDICATIVO_FORMA_PAGAMENTO"), {zeros}},
    {"Título a pagar", 111, 120, col("SEQUENCIAL_TITULO_PAGAR"), {zeros}},
    {"Data de vencimento", 121, 126, date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyy")},
    {"Valor do documento", 127, 139, hook(valorDetalhe), {first(13), zeros}},
    {"Modalidade", 140, 142, col("MODALIDADE_PAGAMENTO"), {first(3), blanks}},
};

// The number is read from the context when the record is formatted, so the counter must be
// advanced before the record is put.
constexpr FieldSpec kFimDetalhe[] = {
    {"Número sequencial", 395, 400, number(kNumeroRegistro), {zeros}},
};

// Positions 143 to 394 of a transfer. The agency's check digit is apart from the agency, at 392.
// The gross amount at 367 to 379 equals the one valorDetalhe puts at 127 to 139, since every
// modality that counts as a transfer also passes its gross test.
constexpr FieldSpec kTransferencia[] = {
    {"Banco do favorecido", 143, 145, col("CODIGO_BANCO_FORNECEDOR"), {zerosTo(3)}},
    {"Agência do favorecido", 146, 152, col("CODIGO_AGENCIA_FORNECEDOR"), {first(7), zeros}},
    {"Zeros", 153, 155, lit("000")},
    {"Conta do favorecido", 156, 165, col("CONTA_CORRENTE"), {first(10), zeros}},
    {"Brancos", 166, 185, none(), {blanks}},
    {"Agência da empresa", 186, 192, par("CODIGO_AGENCIA"), {first(7), zeros}},
    {"Brancos", 193, 208, none(), {blanks}},
    {"ISPB do favorecido", 209, 216, col("CODIGO_ISPB"), {first(8), zeros}},
    {"Brancos", 217, 247, none(), {blanks}},
    {"Zeros", 248, 263, lit("0000000000000000")},
    {"Nome do favorecido", 264, 293, hook(nome), {first(30), upper, blanks}},
    {"Brancos", 294, 347, none(), {blanks}},
    {"Zeros", 348, 360, lit("0000000000000")},
    {"Data do pagamento", 361, 366, date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyy")},
    {"Valor do pagamento", 367, 379, cents("VALOR_BRUTO"), {first(13), zeros}},
    {"Moeda", 380, 383, lit("R$"), {blanks}},
    {"Brancos", 384, 391, none(), {blanks}},
    {"Dígito da agência do favorecido", 392, 392, col("DIGITO_AGENCIA_FORNECEDOR"), {first(1), blanks}},
    {"Brancos", 393, 394, none(), {blanks}},
};

// Positions 143 to 394 of a cheque, which has zeros where a transfer has the beneficiary's bank,
// agency and account. That literal has no steps, so it must bring all 23 zeros of 143 to 165
// itself.
constexpr FieldSpec kCheque[] = {
    {"Zeros", 143, 165, lit("00000000000000000000000")},
    {"Brancos", 166, 185, none(), {blanks}},
    {"Zeros", 186, 192, lit("0000000")},
    {"Brancos", 193, 247, none(), {blanks}},
    {"Zeros", 248, 263, lit("0000000000000000")},
    {"Nome do favorecido", 264, 293, hook(nome), {first(30), upper, blanks}},
    {"Brancos", 294, 347, none(), {blanks}},
    {"Zeros", 348, 360, lit("0000000000000")},
    {"Data do pagamento", 361, 366, date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyy")},
    {"Valor do pagamento", 367, 379, cents("VALOR_BRUTO"), {first(13), zeros}},
    {"Moeda", 380, 383, lit("R$"), {blanks}},
    {"Brancos", 384, 394, none(), {blanks}},
};

// Positions 143 to 394 of a boleto. Discount and increase come from the context, not from item
// columns, so Deducoes and Acrescimos must be set for this item before formatting. The bar code
// takes 44 positions, 304 to 347, and the bank code appears twice, at 143 and at 248.
constexpr FieldSpec kBoleto[] = {
    {"Banco do favorecido", 143, 145, col("CODIGO_BANCO_FORNECEDOR"), {first(3), zeros}},
    {"Zeros", 146, 152, lit("0000000")},
    {"Zeros", 153, 155, lit("000")},
    {"Zeros", 156, 165, lit("0000000000")},
    {"Brancos", 166, 185, none(), {blanks}},
    {"Agência da empresa", 186, 192, par("CODIGO_AGENCIA"), {first(7), zeros}},
    {"Nosso número", 193, 208, col("NOSSO_NUMERO"), {mid(16, 4096), zeros}},
    {"Brancos", 209, 247, none(), {blanks}},
    {"Banco do boleto", 248, 250, col("CODIGO_BANCO_FORNECEDOR"), {zeros}},
    {"Valor do desconto", 251, 263, numberCents(Num::Deducoes), {first(13), zeros}},
    {"Nome do favorecido", 264, 293, hook(nome), {first(30), upper, blanks}},
    {"Brancos", 294, 303, none(), {blanks}},
    {"Código de barras", 304, 347, col("CODIGO_BARRA_BOLETO"), {first(44), zeros}},
    {"Valor do acréscimo", 348, 360, numberCents(Num::Acrescimos), {first(13), zeros}},
    {"Data do pagamento", 361, 366, date("DATA_PAGAMENTO_SEM_FORMATO", "ddMMyy")},
    {"Valor do pagamento", 367, 379, cents("VALOR_BRUTO"), {first(13), zeros}},
    {"Moeda", 380, 383, lit("R$"), {blanks}},
    {"Brancos", 384, 387, none(), {blanks}},
    {"Brancos", 388, 390, none(), {blanks}},
    {"Brancos", 391, 394, none(), {blanks}},
};

// The totals are read from the context at formatting time, so this record must come after the last
// detail has been added to them. The generated total is written twice, at 125 to 139 and at 365 to
// 379, through the same hook so that both agree.
constexpr FieldSpec kTrailerFields[] = {
    {"Código do registro", 1, 1, lit("9")},
    {"Brancos", 2, 124, none(), {blanks}},
    {"Valor total", 125, 139, hook(totalGerado), {zeros}},
    {"Brancos", 140, 248, none(), {blanks}},
    {"Total de acréscimos", 249, 263, numberCents(kAcrescimosBoletos), {zeros}},
    {"Brancos", 264, 345, none(), {blanks}},
    {"Total de descontos", 346, 360, numberCents(kDeducoesBoletos), {zeros}},
    {"Brancos", 361, 364, none(), {blanks}},
    {"Valor total", 365, 379, hook(totalGerado), {zeros}},
    {"Brancos", 380, 394, none(), {blanks}},
    {"Número sequencial", 395, 400, number(kNumeroRegistro), {zeros}},
};

} // namespace

// A const at namespace scope is local to its file by default; the extern declarations in
// SafraLayout.h are what let other files use these records.
const RecordSpec kHeader{"Header", 400, {kHeaderFields}};
// The three parts must meet without gap or overlap: 1 to 142, 143 to 394 and 395 to 400.
const RecordSpec kDetalheTransferencia{"Detalhe (transferência)", 400, {kInicioDetalhe, kTransferencia, kFimDetalhe}};
const RecordSpec kDetalheCheque{"Detalhe (cheque)", 400, {kInicioDetalhe, kCheque, kFimDetalhe}};
const RecordSpec kDetalheBoleto{"Detalhe (boleto)", 400, {kInicioDetalhe, kBoleto, kFimDetalhe}};
const RecordSpec kTrailer{"Trailer", 400, {kTrailerFields}};

std::span<const RecordSpec* const> allRecords()
{
    // A record missing from this list escapes the checks that walk all tables. The size is written
    // out: an extra entry without a new size does not compile, but a size too large leaves a null
    // pointer at the end.
    static const std::array<const RecordSpec*, 5> all = {&kHeader, &kDetalheTransferencia, &kDetalheCheque,
                                                         &kDetalheBoleto, &kTrailer};
    return all;
}

Tipo tipoPagamento(const QString& modalidade)
{
    // Must come first: the empty string is contained in the transfer list and would be taken for a
    // transfer.
    if (modalidade.isEmpty())
        return Tipo::Boleto;
    // The modality is searched for inside the list, with case respected: TED is found, ted is not
    // and ends as a boleto. A lone C occurs in both lists and counts as a transfer because this
    // test runs before the cheque one.
    if (QStringLiteral("CC, DOC, TED").contains(modalidade))
        return Tipo::Transferencia;
    if (QStringLiteral("CHQ").contains(modalidade))
        return Tipo::Cheque;
    return Tipo::Boleto;
}

} // namespace Safra
