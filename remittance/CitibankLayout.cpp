// Citibank payment remittance: one PAY record of 600 positions per item and a TRL record of 100.
// Each table lists the fields in order with the positions of the layout; a cell's steps run in the
// order given.
#include "remittance/CitibankLayout.h"

#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"

#include <array>

using namespace src;
using namespace op;

namespace Citibank {

namespace {

// Reads a column of the current item as text, unchanged: trimming, cutting and padding are left to
// the caller. The name is decoded as Latin-1, so column names here must stay within that set.
QString s(const RecordContext& c, const char* name)
{
    return c.item(QString::fromLatin1(name)).AsString();
}

// An account at Citibank itself goes in its own field; any other in bank, agency and account.
bool contaCiti(const RecordContext& c)
{
    // The comparison is exact, so text such as "0745" counts as another bank. The five functions
    // below that depend on this answer must agree for one item, which is why they all ask here.
    return s(c, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("745");
}

// A hook field has no steps in the table, so this function itself must return the full width,
// three characters for positions 313 to 315. The same holds for the other hooks below.
QString banco(const RecordContext& c)
{
    return contaCiti(c) ? QStringLiteral("000") : CompletaZeros(s(c, "CODIGO_BANCO_FORNECEDOR").left(3), 3);
}

QString agencia(const RecordContext& c)
{
    return contaCiti(c) ? QStringLiteral("0000") : CompletaZeros(s(c, "CODIGO_AGENCIA_FORNECEDOR").left(4), 4);
}

// Counterpart of contaCitibank: for a given item one of the two carries the account and the other
// is all zeros.
QString contaOutroBanco(const RecordContext& c)
{
    return contaCiti(c) ? QString(15, QLatin1Char('0')) : CompletaZeros(s(c, "CONTA_CORRENTE").left(15), 15);
}

// The Citibank field is ten wide against fifteen for other banks, so a longer account loses its
// tail: "123456789012" is cut to "1234567890".
QString contaCitibank(const RecordContext& c)
{
    return contaCiti(c) ? CompletaZeros(s(c, "CONTA_CORRENTE").left(10), 10) : QString(10, QLatin1Char('0'));
}

// The modality window clears the clearing house of a Citibank row and keeps the bank's payment form
// (071, 072, 073, 081, 083) as its launch form: such a title row is sent with that form.
QString formaPagamento(const RecordContext& c)
{
    QString forma = s(c, "CODIGO_COMPENSACAO");
    // Trimming in the test makes a code of spaces count as missing. With a blank code, TIPO "D"
    // and modality " 071 ", the result is "071"; with another TIPO the blank code is kept.
    if (forma.trimmed().isEmpty() && s(c, "TIPO") == QLatin1String("D"))
        forma = s(c, "MODALIDADE_PAGAMENTO").trimmed();
    return CompletaZeros(forma.left(3), 3);
}

QString indicadorContaCiti(const RecordContext& c)
{
    return contaCiti(c) ? QStringLiteral("01") : QStringLiteral("00");
}

// The fields run without gap or overlap from 1 to 600, so changing one width means moving all that
// follow. Step order matters too: for "12.345.678/0001-90", cutting to 14 before taking the digits
// would leave "12.345.678/000" and lose the end of the number.
constexpr FieldSpec kPayFields[] = {
    {"Identificação do registro", 1, 3, lit("PAY")},
    {"País", 4, 6, lit("076")},
    {"Conta do pagador", 7, 16, par("NUMERO_CONTA"), {first(10), zeros}},
    {"Data do pagamento", 17, 22, date("DATA_PAGAMENTO", "yyMMdd", Ds::Pagamento)},
    {"Forma de pagamento", 23, 25, hook(formaPagamento)},
    {"Referência do pagamento", 26, 40, col("SEQUENCIAL_ITEM_PAGAMENTO"), {trim, zeros}},
    {"Número sequencial", 41, 48, number(kNumeroRegistro), {zeros}},
    {"CPF/CNPJ do favorecido", 49, 62, col("CNPJ_FAVORECIDO"), {digits, first(14), zeros}},
    {"Moeda", 63, 65, lit("BRL")},
    {"Brancos", 66, 75, none(), {blanks}},
    {"Valor do pagamento", 76, 90, numberCents(Num::ValorNominal)},
    {"Zeros", 91, 96, lit("000000")},
    {"Brancos", 97, 126, none(), {blanks}},
    {"Brancos", 127, 156, none(), {blanks}},
    {"Zeros", 157, 162, lit("000000")},
    {"Tipo de documento", 163, 164, col("TIPO_DOCUMENTO"), {trim, zeros}},
    {"Tipo de favorecido", 165, 166, lit("01")},
    {"Nome do favorecido", 167, 246, col("RAZAO_SOCIAL_FAVORECIDO"), {first(80), upper, blanks}},
    {"Endereço do favorecido", 247, 276, col("ENDERECO_FORNECEDOR"), {first(30), upper, blanks}},
    {"Cidade do favorecido", 277, 291, col("CIDADE_FORNECEDOR"), {first(15), upper, blanks}},
    {"UF do favorecido", 292, 293, col("UF_FORNECEDOR"), {first(2), upper, blanks}},
    {"CEP do favorecido", 294, 301, col("CEP_FORNECEDOR"), {num8, first(8), zeros}},
    {"Zeros", 302, 312, lit("00000000000")},
    {"Banco do favorecido", 313, 315, hook(banco)},
    {"Agência do favorecido", 316, 319, hook(agencia)},
    {"Brancos", 320, 323, none(), {blanks}},
    {"Conta do favorecido", 324, 338, hook(contaOutroBanco)},
    {"Branco", 339, 339, none(), {blanks}},
    {"Tipo de conta", 340, 341, lit("01")},
    {"Brancos", 342, 371, none(), {blanks}},
    {"Brancos", 372, 386, none(), {blanks}},
    {"Brancos", 387, 388, none(), {blanks}},
    {"Zeros", 389, 398, lit("0000000000")},
    {"Zeros", 399, 418, lit("00000000000000000000")},
    {"Zeros", 419, 433, lit("000000000000000")},
    {"Conta Citibank do favorecido", 434, 443, hook(contaCitibank)},
    {"Indicador de conta Citibank", 444, 445, hook(indicadorContaCiti)},
    {"Filial de destino", 446, 448, col("CODIGO_FILIAL"), {first(3), zeros}},
    {"Linha digitável", 449, 498, col("LINHA_DIGITAVEL_BOLETO"), {first(50), zeros}},
    {"Brancos", 499, 503, none(), {blanks}},
    {"Brancos", 504, 548, none(), {blanks}},
    {"Brancos", 549, 600, none(), {blanks}},
};

// The payment count is written twice from the same column, while the total comes from the batch
// amount that kTotalGerado stands for.
constexpr FieldSpec kTrlFields[] = {
    {"Identificação do registro", 1, 3, lit("TRL")},
    {"Quantidade de pagamentos", 4, 18, col("QTD_PAGAMENTOS"), {first(15), zeros}},
    {"Valor total", 19, 33, numberCents(kTotalGerado)},
    {"Zeros", 34, 48, lit("000000000000000")},
    {"Quantidade de pagamentos", 49, 63, col("QTD_PAGAMENTOS"), {first(15), zeros}},
    {"Brancos", 64, 100, none(), {blanks}},
};

} // namespace

// The length must equal the table's last position. The extern declarations in the header give
// these constants external linkage; without them a namespace-level const would be private to this
// source.
const RecordSpec kPay{"PAY", 600, {kPayFields}};
const RecordSpec kTrl{"TRL", 100, {kTrlFields}};

std::span<const RecordSpec* const> allRecords()
{
    // Static storage keeps the returned span valid after the call. A new record must be added here
    // as well, or checks that walk the tables will miss it.
    static const std::array<const RecordSpec*, 2> all = {&kPay, &kTrl};
    return all;
}

} // namespace Citibank
