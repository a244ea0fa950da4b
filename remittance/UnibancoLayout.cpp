// Unibanco payment remittance, records of 320 positions. Each table lists the fields in order with
// the positions of the layout; a cell's steps run in the order given.
#include "remittance/UnibancoLayout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/NumeroControleUnibanco.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>
#include <cfenv>
#include <cmath>

using namespace src;
using namespace op;

namespace Unibanco {

namespace {

QString s(const RecordContext& c, const char* name)
{
    return c.item(QString::fromLatin1(name)).AsString();
}

// Cuts to the first n characters before padding, so a longer value loses its end instead of
// growing past its field: "123456" with n = 4 gives "1234".
QString zerosDe(const RecordContext& c, const char* name, int n)
{
    return CompletaZeros(s(c, name).left(n), n);
}

// Favoured account of modality "01": a two-character account digit is split over the account
// field and the digit position.
bool digitoDuplo(const RecordContext& c)
{
    // Blanks around the digit do not count: "7 " is a single digit, "12" a double one.
    // contaFavorecida01 and digitoFavorecido01 both ask here, so the two halves stay in step.
    return s(c, "DIGITO_CONTA_CORRENTE").trimmed().size() >= 2;
}

// Ten characters in either case. With digit "12" the account gives up its tenth place: nine
// characters of account, then "1", while digitoFavorecido01 writes the "2" at position 314.
QString contaFavorecida01(const RecordContext& c)
{
    if (!digitoDuplo(c))
        return zerosDe(c, "CONTA_CORRENTE", 10);
    return zerosDe(c, "CONTA_CORRENTE", 9) + CompletaZeros(s(c, "DIGITO_CONTA_CORRENTE").left(1), 1);
}

QString digitoFavorecido01(const RecordContext& c)
{
    const QString digito = MaiusculasSemAcentos(s(c, "DIGITO_CONTA_CORRENTE"));
    return CompletaEspacos(digitoDuplo(c) ? digito.mid(1, 1) : digito.left(1), 1);
}

// Eight characters, equal to positions 033-040 as UNIBANCO_FAVORECIDO writes them. The control
// number is built from them, so a change of width or column belongs in both places.
QString bancoAgencia(const RecordContext& c)
{
    return zerosDe(c, "CODIGO_BANCO_FORNECEDOR", 4) + zerosDe(c, "CODIGO_AGENCIA_FORNECEDOR", 4);
}

// Control number over 18 characters of payee or tax data, the amount in 13 positions and the
// operation type. The callers rebuild the 18 characters from what the record carries at 033-050,
// with zeros where it has blanks; amount and type repeat positions 055-067 and 053. A field
// changed in a table must be changed in its hook too, or the two no longer agree.
QString controle(const RecordContext& c, const QString& dadosFavorecido)
{
    return NumeroControleUnibanco(dadosFavorecido, CentavosFormatados(c[Num::Valor], 13),
                                  CompletaZeros(s(c, "CODIGO_COMPENSACAO").left(1), 1));
}

QString controle01(const RecordContext& c)
{
    return controle(c, bancoAgencia(c) + contaFavorecida01(c));
}

// Shared by modalities 02 and 03, whose account field is the plain first ten characters, with no
// digit moved into it.
QString controle0203(const RecordContext& c)
{
    return controle(c, bancoAgencia(c) + zerosDe(c, "CONTA_CORRENTE", 10));
}

QString controle04(const RecordContext& c)
{
    return controle(c, bancoAgencia(c) + QStringLiteral("0000000000"));
}

QString receitaBruta(const RecordContext& c)
{
    return CentavosFormatados(c.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat(), 13);
}

// Payment amount as a share of the gross revenue, in hundredths of a percent and five positions:
// 150.00 of 10000.00 is 0.015, times 10000 is 150, written as 00150 for 1.50%.
QString percentualReceita(const RecordContext& c)
{
    const double receita = c.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat();
    // Floating-point division by zero would raise nothing and give infinity or NaN, so the item is
    // stopped here.
    if (receita == 0.0)
        throw KorvaError(QStringLiteral("Divisão por zero: receita bruta acumulada não informada."));
    // nearbyint() follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back for the rest of the program: 150.5 becomes 150 and 151.5 becomes 152.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST); // a half goes to the even neighbour
    const double percentual = std::nearbyint(c[Num::Valor] / receita * 10000.0);
    std::fesetround(modo);
    return CompletaZeros(NumeroInteiro(percentual), 5);
}

// Positions 033-050 of the record: the gross revenue and the share of it.
QString controle05(const RecordContext& c)
{
    return controle(c, receitaBruta(c) + percentualReceita(c));
}

QString controle06(const RecordContext& c)
{
    return controle(c, zerosDe(c, "NUMERO_REFERENCIA_TRIBUTO", 17) + QStringLiteral("0"));
}

QString controle07(const RecordContext& c)
{
    return controle(c, QString(18, QLatin1Char('0')));
}

QString controle31(const RecordContext& c)
{
    // Four positions of bank and 14 zeros: the record leaves 037-050 blank and carries agency and
    // account at 281-300 instead.
    return controle(c, CompletaZeros(s(c, "CODIGO_BANCO_FORNECEDOR"), 4) + QString(14, QLatin1Char('0')));
}

// Only an exact "F" gives 01; any other value, an empty one included, gives 02.
QString tipoPessoa(const RecordContext& c)
{
    return s(c, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("F") ? QStringLiteral("01") : QStringLiteral("02");
}

// "AGENCIA " takes 8 of the 20 positions, so 12 remain for the bank's name and the rest of it is
// cut.
QString agenciaBanco(const RecordContext& c)
{
    return CompletaEspacos((QStringLiteral("AGENCIA ") + MaiusculasSemAcentos(s(c, "NOME_BANCO_FORNECEDOR"))).left(20), 20);
}

// The place in the table is the key: "1" gives 00610 and "4" gives 00606, so the order of the
// codes must not change. The comparison is on text; "01", an empty value or any other purpose
// gives five blanks.
QString codigoFinalidade02(const RecordContext& c)
{
    static const char* const kCodigos[] = {"00610", "00636", "00617", "00606"};
    const QString f = s(c, "FINALIDADE_DOC");
    for (int i = 0; i < 4; ++i)
        if (f == QString::number(i + 1))
            return QString::fromLatin1(kCodigos[i]);
    return Espacos(5);
}

// Bank 409, the one named in the file header, gets its own code. The comparison is numeric, so
// leading zeros make no difference.
QString codigoBanco03(const RecordContext& c)
{
    return c.item(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat() == 409.0 ? QStringLiteral("77445")
                                                                                : QStringLiteral("77500");
}

// Swaps the two stored types: "1" is written as 2 and "2" as 1; anything else becomes 0.
QString tipoContribuinte06(const RecordContext& c)
{
    const QString t = s(c, "TIPO_CONTRIBUINTE");
    if (t == QLatin1String("1"))
        return QStringLiteral("2");
    return t == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0");
}

// Fills 11 positions from inicio: 4 of agency, 6 of account and 1 of digit. With 26 that is
// 026-029, 030-035 and 036, so the next field must start at inicio + 11.
#define UNIBANCO_CONTA_PAGADORA(inicio)                                                                  \
    {"Agência", inicio, inicio + 3, par("CODIGO_AGENCIA"), {first(4), zeros}},                           \
        {"Conta", inicio + 4, inicio + 9, par("NUMERO_CONTA"), {first(6), zeros}},                       \
        {"Dígito da conta", inicio + 10, inicio + 10, par("DIGITO_CONTA"), {first(1), zeros}}

constexpr FieldSpec kHeaderFields[] = {
    {"Tipo de registro", 1, 1, lit("0")},
    {"Operação", 2, 2, lit("1")},
    {"Literal remessa", 3, 9, lit("REMESSA")},
    {"Código do serviço", 10, 11, lit("08")},
    {"Literal do serviço", 12, 25, lit("CONTAS A PAGAR")},
    UNIBANCO_CONTA_PAGADORA(26),
    {"Nome da empresa", 37, 66, par("RAZAO_SOCIAL_EMPRESA"), {first(30), upper, blanks}},
    {"Banco", 67, 84, lit("409UNIBANCO"), {blanks}},
    {"Data da gravação", 85, 90, now("ddMMyy")},
    {"Brancos", 91, 314, none(), {blanks}},
    {"Número sequencial", 315, 320, lit("000001")},
};

// Positions 001-012 of every record of type "2".
constexpr FieldSpec kInicio2[] = {
    {"Tipo de registro", 1, 1, lit("2")},
    UNIBANCO_CONTA_PAGADORA(2),
};

constexpr FieldSpec kFimDetalhe[] = {
    {"Número sequencial", 315, 320, number(kContador), {zeros}},
};

#define UNIBANCO_FAVORECIDO                                                                              \
    {"Banco do favorecido", 33, 36, col("CODIGO_BANCO_FORNECEDOR"), {first(4), zeros}},                  \
        {"Agência do favorecido", 37, 40, col("CODIGO_AGENCIA_FORNECEDOR"), {first(4), zeros}}

// Positions 051-067. The purpose at 054 is a parameter because modality 03 writes a fixed zero
// there. A FieldSpec given directly needs its own parentheses: the preprocessor does not treat
// braces as grouping and would split it at its commas.
#define UNIBANCO_MEIO(finalidade)                                                                        \
    {"Tipo de conta", 51, 51, lit("4")}, {"Zero", 52, 52, lit("0")},                                     \
        {"Tipo de operação", 53, 53, col("CODIGO_COMPENSACAO"), {first(1), zeros}}, finalidade,           \
        {"Valor", 55, 67, numberCents(Num::Valor), {zeros}}

#define UNIBANCO_FINALIDADE {"Finalidade", 54, 54, col("FINALIDADE_DOC"), {first(1), zeros}}

#define UNIBANCO_DATAS                                                                                   \
    {"Data da gravação", 83, 88, now("ddMMyy")},                                                          \
        {"Data do pagamento", 89, 94, date("DATA_PAGAMENTO", "ddMMyy", Ds::Pagamento)}

#define UNIBANCO_NOME(campo)                                                                     \
    {"Nome do favorecido", 95, 124, col(campo), {first(30), upper, blanks}}

// Positions 125-176, used by modalities 01 and 04. Only the first five characters of the CEP go to
// 172-176; its suffix goes to 030-032 in those two bodies.
#define UNIBANCO_ENDERECO                                                                                \
    {"Endereço", 125, 154, col("ENDERECO_FORNECEDOR"), {first(30), upper, blanks}},            \
        {"Cidade", 155, 169, col("CIDADE_FORNECEDOR"), {first(15), upper, blanks}},            \
        {"UF", 170, 171, col("UF_FORNECEDOR"), {first(2), upper, blanks}},                     \
        {"CEP", 172, 176, col("CEP_FORNECEDOR"), {num8, first(5), zeros}}

#define UNIBANCO_ITEM {"Número do item", 68, 82, col("SEQUENCIAL_ITEM_PAGAMENTO"), {trim, zeros}}

#define UNIBANCO_TITULO                                                                                  \
    {"Número do título", 220, 234, col("NUMERO_TITULO"), {upper, first(15), blanks}}

// Non-digits are dropped before the cut to 14: a punctuated CNPJ has 18 characters, and cutting
// first would lose its last digits.
#define UNIBANCO_PESSOA                                                                                  \
    {"Tipo de pessoa", 281, 282, hook(tipoPessoa)},                                                       \
        {"CPF/CNPJ do favorecido", 283, 296, col("CNPJ_FAVORECIDO"), {digits, first(14), zeros}}

// Body of modality 01, positions 013-314 between kInicio2 and kFimDetalhe. The account, its digit
// and the control number come from hooks because a two-character digit changes all three together.
constexpr FieldSpec kCorpo01[] = {
    {"Brancos", 13, 29, none(), {blanks}},
    {"Sufixo do CEP", 30, 32, col("CEP_FORNECEDOR"), {num8, mid(6, 3), blanks}},
    UNIBANCO_FAVORECIDO,
    {"Conta do favorecido", 41, 50, hook(contaFavorecida01)},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_ITEM,
    UNIBANCO_DATAS,
    UNIBANCO_NOME("RAZAO_SOCIAL_FAVORECIDO"),
    UNIBANCO_ENDERECO,
    {"Brancos", 177, 196, none(), {blanks}},
    {"Agência do favorecido", 197, 216, hook(agenciaBanco)},
    {"Zeros", 217, 219, lit("000")},
    UNIBANCO_TITULO,
    {"Código", 235, 236, lit("14")},
    {"Brancos", 237, 247, none(), {blanks}},
    {"Zeros", 248, 258, lit("00000000000")},
    {"Moeda", 259, 260, lit("01")},
    {"Zero", 261, 261, lit("0")},
    {"Branco", 262, 262, none(), {blanks}},
    {"Número de controle", 263, 280, hook(controle01)},
    UNIBANCO_PESSOA,
    {"Brancos", 297, 306, none(), {blanks}},
    {"CEP", 307, 311, col("CEP_FORNECEDOR"), {num8, first(5), zeros}},
    {"Branco", 312, 312, none(), {blanks}},
    {"Dígito da agência", 313, 313, col("DIGITO_AGENCIA_FORNECEDOR"), {upper, first(1), blanks}},
    {"Dígito da conta", 314, 314, hook(digitoFavorecido01)},
};

// FINALIDADE_DOC is written twice: its first character at 054 and the translated code at 307-311,
// so purpose "2" gives 2 and 00636. Unlike modality 01, only the first character of the account
// digit is kept.
constexpr FieldSpec kCorpo02[] = {
    {"Brancos", 13, 32, none(), {blanks}},
    UNIBANCO_FAVORECIDO,
    {"Conta do favorecido", 41, 50, col("CONTA_CORRENTE"), {first(10), zeros}},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_ITEM,
    UNIBANCO_DATAS,
    UNIBANCO_NOME("RAZAO_SOCIAL_FAVORECIDO"),
    {"Brancos", 125, 219, none(), {blanks}},
    UNIBANCO_TITULO,
    {"Código", 235, 236, lit("14")},
    {"Brancos", 237, 247, none(), {blanks}},
    {"Zeros", 248, 258, lit("00000000000")},
    {"Moeda", 259, 260, lit("01")},
    {"Zero", 261, 261, lit("0")},
    {"Branco", 262, 262, none(), {blanks}},
    {"Número de controle", 263, 280, hook(controle0203)},
    UNIBANCO_PESSOA,
    {"Brancos", 297, 306, none(), {blanks}},
    {"Código da finalidade", 307, 311, hook(codigoFinalidade02)},
    {"Brancos", 312, 313, none(), {blanks}},
    {"Dígito da conta", 314, 314, col("DIGITO_CONTA_CORRENTE"), {upper, first(1), blanks}},
};

// Positions 281-300 repeat the item number where modalities 01, 02 and 04 put the person type and
// CNPJ. The credit order number is reduced to digits before the cut to 15, so punctuation takes no
// place.
constexpr FieldSpec kCorpo03[] = {
    {"Brancos", 13, 32, none(), {blanks}},
    UNIBANCO_FAVORECIDO,
    {"Conta do favorecido", 41, 50, col("CONTA_CORRENTE"), {first(10), zeros}},
    UNIBANCO_MEIO((FieldSpec{"Finalidade", 54, 54, lit("0")})),
    UNIBANCO_ITEM,
    UNIBANCO_DATAS,
    UNIBANCO_NOME("RAZAO_SOCIAL_FAVORECIDO"),
    {"Brancos", 125, 219, none(), {blanks}},
    {"Número da ordem de crédito", 220, 234, col("NUMERO_TITULO_BANCO"), {noAccents, digits, first(15), zeros}},
    {"Código", 235, 236, lit("14")},
    {"Código do banco", 237, 241, hook(codigoBanco03)},
    {"Data de vencimento", 242, 247, date("DATA_VENCIMENTO_ORIGINAL", "ddMMyy")},
    {"Zeros", 248, 258, lit("00000000000")},
    {"Moeda", 259, 260, lit("01")},
    {"Brancos", 261, 262, none(), {blanks}},
    {"Número de controle", 263, 280, hook(controle0203)},
    {"Número do item", 281, 300, col("SEQUENCIAL_ITEM_PAGAMENTO"), {first(20), zeros}},
    {"Brancos", 301, 313, none(), {blanks}},
    {"Dígito da conta", 314, 314, col("DIGITO_CONTA_CORRENTE"), {upper, first(1), blanks}},
};

// No account is named: 041-050 are zeros, which controle04 repeats, and 313-314, where modality 01
// puts the agency and account digits, are blank.
constexpr FieldSpec kCorpo04[] = {
    {"Brancos", 13, 29, none(), {blanks}},
    {"Sufixo do CEP", 30, 32, col("CEP_FORNECEDOR"), {num8, mid(6, 3), blanks}},
    UNIBANCO_FAVORECIDO,
    {"Conta do favorecido", 41, 50, lit("0000000000")},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_ITEM,
    UNIBANCO_DATAS,
    UNIBANCO_NOME("RAZAO_SOCIAL_FAVORECIDO"),
    UNIBANCO_ENDERECO,
    {"Brancos", 177, 219, none(), {blanks}},
    UNIBANCO_TITULO,
    {"Código", 235, 236, lit("14")},
    {"Brancos", 237, 247, none(), {blanks}},
    {"Zeros", 248, 258, lit("00000000000")},
    {"Moeda", 259, 260, lit("01")},
    {"Brancos", 261, 262, none(), {blanks}},
    {"Número de controle", 263, 280, hook(controle04)},
    UNIBANCO_PESSOA,
    {"Brancos", 297, 314, none(), {blanks}},
};

// Positions 248-314 of the three tax bodies, which differ here only in the control number, passed
// as the name of its hook function.
#define UNIBANCO_TRIBUTO_FIM(controleHook)                                                               \
    {"Número do item", 248, 258, col("SEQUENCIAL_ITEM_PAGAMENTO"), {first(11), zeros}},                  \
        {"Moeda", 259, 260, lit("01")}, {"Brancos", 261, 262, none(), {blanks}},                          \
        {"Número de controle", 263, 280, hook(controleHook)}, {"Brancos", 281, 310, none(), {blanks}},    \
        {"Brancos", 311, 314, none(), {blanks}}

// Positions 068-128 of the tax bodies. Position 068 is filled differently in each, so the caller
// passes the whole FieldSpec, in parentheses to protect its commas.
#define UNIBANCO_CONTRIBUINTE(tipo)                                                                      \
    tipo, {"Contribuinte", 69, 82, col("ID_CONTRIBUINTE"), {digits, first(14), zeros}}, UNIBANCO_DATAS,  \
        {"Nome do contribuinte", 95, 124, col("NOME_CONTRIBUINTE"), {first(30), upper, blanks}}, \
        {"Código da receita", 125, 128, col("CODIGO_RECEITA_TRIBUTO"), {first(4), blanks}}

// Positions 129-236 for modalities 05 and 06. The principal at 137-149 is the same amount as at
// 055-067; fine and interest come from their own columns.
#define UNIBANCO_VALORES_TRIBUTO                                                                         \
    {"Período", 129, 136, col("EXERCICIO"), {first(8), zeros}},                                          \
        {"Valor principal", 137, 149, numberCents(Num::Valor), {zeros}},                                  \
        {"Multa", 150, 162, cents("MULTA"), {zeros}}, {"Juros", 163, 175, cents("VALOR_MORA"), {zeros}},  \
        {"Brancos", 176, 215, none(), {blanks}}, {"Brancos", 216, 219, none(), {blanks}},                 \
        {"Brancos", 220, 234, none(), {blanks}}, {"Código", 235, 236, lit("14")}

constexpr FieldSpec kCorpo05[] = {
    {"Brancos", 13, 32, none(), {blanks}},
    {"Receita bruta acumulada", 33, 45, hook(receitaBruta), {zeros}},
    {"Percentual", 46, 50, hook(percentualReceita)},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_CONTRIBUINTE((FieldSpec{"Tipo de contribuinte", 68, 68, lit("2")})),
    UNIBANCO_VALORES_TRIBUTO,
    {"Tipo de tributo", 237, 237, lit("1")},
    {"Brancos", 238, 247, none(), {blanks}},
    UNIBANCO_TRIBUTO_FIM(controle05),
};

// The reference number fills 17 positions and leaves 050 blank, the place for which controle06
// puts a zero. The due date has eight digits, year first.
constexpr FieldSpec kCorpo06[] = {
    {"Brancos", 13, 32, none(), {blanks}},
    {"Número de referência", 33, 49, col("NUMERO_REFERENCIA_TRIBUTO"), {first(17), zeros}},
    {"Branco", 50, 50, none(), {blanks}},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_CONTRIBUINTE((FieldSpec{"Tipo de contribuinte", 68, 68, hook(tipoContribuinte06)})),
    UNIBANCO_VALORES_TRIBUTO,
    {"Tipo de tributo", 237, 237, lit("1")},
    {"Brancos", 238, 239, none(), {blanks}},
    {"Data de vencimento", 240, 247, date("DATA_VENCIMENTO_SEM_FORMATO", "yyyyMMdd")},
    UNIBANCO_TRIBUTO_FIM(controle06),
};

// Lists its own amounts instead of UNIBANCO_VALORES_TRIBUTO: the period has six positions rather
// than eight, so the gross amount starts at 135, not 137. Deductions and additions are read from
// the context and must be set before the record is formatted.
constexpr FieldSpec kCorpo07[] = {
    {"Brancos", 13, 50, none(), {blanks}},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_CONTRIBUINTE((FieldSpec{"Tipo de documento", 68, 68, col("TIPO_DOCUMENTO"), {first(1), zeros}})),
    {"Período", 129, 134, col("EXERCICIO"), {first(6), zeros}},
    {"Valor bruto", 135, 147, cents("VALOR_BRUTO"), {zeros}},
    {"Deduções", 148, 160, numberCents(Num::Deducoes), {zeros}},
    {"Acréscimos", 161, 173, numberCents(Num::Acrescimos), {zeros}},
    {"Brancos", 174, 213, none(), {blanks}},
    {"Brancos", 214, 219, none(), {blanks}},
    {"Brancos", 220, 234, none(), {blanks}},
    {"Código", 235, 236, lit("14")},
    {"Tipo de tributo", 237, 237, lit("2")},
    {"Brancos", 238, 247, none(), {blanks}},
    UNIBANCO_TRIBUTO_FIM(controle07),
};

// A record of type "1" with its own opening, which is why kDetalhe30 leaves out kInicio2. The
// document amount comes from its column and the amount paid at 142-154 from the context, so the
// two can differ.
constexpr FieldSpec kCorpo30[] = {
    {"Tipo de registro", 1, 1, lit("1")},
    UNIBANCO_CONTA_PAGADORA(2),
    UNIBANCO_CONTA_PAGADORA(13),
    UNIBANCO_CONTA_PAGADORA(24),
    {"Moeda", 35, 36, lit("01")},
    {"Brancos", 37, 43, none(), {blanks}},
    {"Número do item", 44, 68, col("SEQUENCIAL_ITEM_PAGAMENTO"), {trim, zeros}},
    {"Código", 69, 70, lit("14")},
    {"Moeda", 71, 72, lit("01")},
    {"Nosso número", 73, 83, col("NOSSO_NUMERO"), {first(11), zeros}},
    {"Data do pagamento", 84, 89, date("DATA_PAGAMENTO", "ddMMyy", Ds::Pagamento)},
    {"Valor do documento", 90, 102, cents("VALOR_DOCUMENTO"), {first(13), zeros}},
    {"Juros", 103, 115, cents("VALOR_MORA"), {zeros}},
    {"Zeros", 116, 128, lit("0000000000000")},
    {"Deduções", 129, 141, numberCents(Num::Deducoes), {zeros}},
    {"Valor do pagamento", 142, 154, numberCents(Num::Valor), {zeros}},
    {"Acréscimos", 155, 167, numberCents(Num::Acrescimos), {zeros}},
    {"Brancos", 168, 314, none(), {blanks}},
};

// Positions 125-168 lay out the 44 characters of the bill's bar code: bank 3, currency 1, check
// digit 1, due-date factor 4, amount 10 and free field 25. The bank column is used at two widths,
// four positions at 033 and three at 125.
constexpr FieldSpec kCorpo31[] = {
    {"Brancos", 13, 32, none(), {blanks}},
    {"Banco do favorecido", 33, 36, col("CODIGO_BANCO_FORNECEDOR"), {zeros}},
    {"Brancos", 37, 50, none(), {blanks}},
    UNIBANCO_MEIO(UNIBANCO_FINALIDADE),
    UNIBANCO_ITEM,
    UNIBANCO_DATAS,
    UNIBANCO_NOME("RAZAO_SOCIAL_FAVORECIDO"),
    {"Banco do código de barras", 125, 127, col("CODIGO_BANCO_FORNECEDOR"), {zeros}},
    {"Moeda", 128, 128, lit("9")},
    {"Dígito do código de barras", 129, 129, col("DIGITO_CODIGO_BARRA"), {first(1), zeros}},
    {"Fator de vencimento", 130, 133, col("FATOR_VENCIMENTO"), {zeros}},
    {"Valor do documento", 134, 143, cents("VALOR_DOCUMENTO"), {zeros}},
    {"Campo livre", 144, 168, col("CAMPO_LIVRE"), {upper, blanks}},
    {"Brancos", 169, 171, none(), {blanks}},
    {"Brancos", 172, 176, none(), {blanks}},
    {"Brancos", 177, 196, none(), {blanks}},
    {"Nosso número", 197, 216, col("NOSSO_NUMERO"), {first(20), blanks}},
    {"Brancos", 217, 219, none(), {blanks}},
    {"Número do título", 220, 234, col("NUMERO_TITULO"), {first(15), upper, blanks}},
    {"Código", 235, 236, lit("14")},
    {"Brancos", 237, 241, none(), {blanks}},
    {"Data de vencimento", 242, 247, date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyy")},
    {"Zeros", 248, 258, lit("00000000000")},
    {"Moeda", 259, 260, lit("01")},
    {"Brancos", 261, 262, none(), {blanks}},
    {"Número de controle", 263, 280, hook(controle31)},
    {"Agência do favorecido", 281, 285, col("CODIGO_AGENCIA_FORNECEDOR"), {first(5), zeros}},
    {"Conta do favorecido", 286, 300, col("CONTA_CORRENTE"), {first(15), zeros}},
    {"Brancos", 301, 314, none(), {blanks}},
};

// The counter fills both 021-026 and 315-320: as the last record of a sequence starting at 1, the
// trailer's own number is also the record count. The total must be complete in the context by
// then.
constexpr FieldSpec kTrailerFields[] = {
    {"Tipo de registro", 1, 1, lit("9")},
    {"Quantidade de pagamentos", 2, 7, col("QTD_PAGAMENTOS"), {first(6), zeros}},
    {"Valor total", 8, 20, numberCents(kTotalGerado), {zeros}},
    {"Quantidade de registros", 21, 26, number(kContador), {zeros}},
    {"Brancos", 27, 314, none(), {blanks}},
    {"Número sequencial", 315, 320, number(kContador), {zeros}},
};

} // namespace

// Each spec joins its tables in order. For a detail of type "2" these are 001-012, 013-314 and
// 315-320, so a body must fill exactly its 302 positions.
const RecordSpec kHeader{"Header", 320, {kHeaderFields}};
const RecordSpec kDetalhe01{"Detalhe 01", 320, {kInicio2, kCorpo01, kFimDetalhe}};
const RecordSpec kDetalhe02{"Detalhe 02", 320, {kInicio2, kCorpo02, kFimDetalhe}};
const RecordSpec kDetalhe03{"Detalhe 03", 320, {kInicio2, kCorpo03, kFimDetalhe}};
const RecordSpec kDetalhe04{"Detalhe 04", 320, {kInicio2, kCorpo04, kFimDetalhe}};
const RecordSpec kDetalhe05{"Detalhe 05", 320, {kInicio2, kCorpo05, kFimDetalhe}};
const RecordSpec kDetalhe06{"Detalhe 06", 320, {kInicio2, kCorpo06, kFimDetalhe}};
const RecordSpec kDetalhe07{"Detalhe 07", 320, {kInicio2, kCorpo07, kFimDetalhe}};
const RecordSpec kDetalhe30{"Detalhe 30", 320, {kCorpo30, kFimDetalhe}};
const RecordSpec kDetalhe31{"Detalhe 31", 320, {kInicio2, kCorpo31, kFimDetalhe}};
const RecordSpec kTrailer{"Trailer", 320, {kTrailerFields}};

std::span<const RecordSpec* const> allRecords()
{
    // Static, because the returned span only points at the array. A new record needs its entry and
    // a larger count; a count above the number of entries would leave null pointers in the list.
    static const std::array<const RecordSpec*, 11> all = {&kHeader,    &kDetalhe01, &kDetalhe02, &kDetalhe03,
                                                          &kDetalhe04, &kDetalhe05, &kDetalhe06, &kDetalhe07,
                                                          &kDetalhe30, &kDetalhe31, &kTrailer};
    return all;
}

// The match is exact, so "1" or " 01" finds nothing and gives null, which the caller has to check.
const RecordSpec* detalheDaModalidade(const QString& modalidade)
{
    static const std::array<std::pair<const char*, const RecordSpec*>, 9> kDetalhes = {{
        {"01", &kDetalhe01},
        {"02", &kDetalhe02},
        {"03", &kDetalhe03},
        {"04", &kDetalhe04},
        {"05", &kDetalhe05},
        {"06", &kDetalhe06},
        {"07", &kDetalhe07},
        {"30", &kDetalhe30},
        {"31", &kDetalhe31},
    }};
    for (const auto& [m, spec] : kDetalhes)
        if (modalidade == QLatin1String(m))
            return spec;
    return nullptr;
}

} // namespace Unibanco
