// Bradesco PAGFOR payment remittance, records of 500 positions. Each table lists the fields in order
// with the positions of the layout; a cell's steps run in the order given.
#include "remittance/PagforLayout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;

namespace Pagfor {

namespace {

// Item column as text; the names are plain ASCII literals, so Latin-1 conversion is enough.
QString s(const RecordContext& c, const char* name)
{
    return c.item(QString::fromLatin1(name)).AsString();
}

// Compares whole texts exactly, so "1" does not match "01" and a modality must arrive with its two
// digits.
bool in(const QString& value, std::initializer_list<const char*> list)
{
    for (const char* v : list)
        if (value == QLatin1String(v))
            return true;
    return false;
}

QString modalidade(const RecordContext& c)
{
    return s(c, "MODALIDADE_PAGAMENTO");
}

// Compares as a number, so a bank code stored with leading zeros still matches, which a text
// comparison with "237" would miss.
bool banco237(const RecordContext& c)
{
    return c.item(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat() == 237.0;
}

// The one test that decides whose data the record carries. Person type, tax number, name, address
// and CEP all go through it, so they cannot mix the favoured party with the supplier.
bool semFavorecido(const RecordContext& c)
{
    return c.item(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).IsNull();
}

bool titulo(const RecordContext& c)
{
    return s(c, "TIPO") == QLatin1String("D");
}

// Rule A: the favoured party, or the supplier when the item names none.
QString tipoPessoa(const RecordContext& c)
{
    const char* coluna = semFavorecido(c) ? "TIPO_PESSOA" : "TIPO_PESSOA_FAVORECIDO";
    // Only "F" gives "1"; every other value, a blank one included, is written as "2".
    return s(c, coluna) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// Takes the person type from tipoPessoa, so the number always agrees with the type written in
// position 2. The CNPJ is brought to 15 digits here, while the CPF is passed on as stored and
// relies on the zeros step of its cell to fill the 15 positions.
QString cpfCnpj(const RecordContext& c)
{
    const bool fisica = tipoPessoa(c) == QLatin1String("1");
    if (semFavorecido(c))
        return fisica ? s(c, "CPF_FORNECEDOR") : Numero15Digitos(s(c, "CGC_FORNECEDOR"));
    return fisica ? s(c, "CPF_FAVORECIDO") : Numero15Digitos(s(c, "CNPJ_FAVORECIDO"));
}

QString nome(const RecordContext& c)
{
    return s(c, semFavorecido(c) ? "RAZAO_SOCIAL_FORNECEDOR" : "RAZAO_SOCIAL_FAVORECIDO");
}

// Only the supplier's address is read. With a favoured party the cell is 40 spaces, so that the
// supplier's address does not appear beside another party's name. The text is cut to 40 before
// conversion and filled afterwards, because the cell has no steps of its own.
QString endereco(const RecordContext& c)
{
    if (!semFavorecido(c))
        return Espacos(40);
    return CompletaEspacos(MaiusculasSemAcentos(s(c, "ENDERECO_FORNECEDOR").left(40)), 40);
}

// Follows the same choice as endereco: eight zeros when a favoured party is named, else the
// supplier's CEP cut and filled to exactly eight.
QString cep(const RecordContext& c)
{
    return semFavorecido(c) ? CompletaZeros(Numero8Digitos(s(c, "CEP_FORNECEDOR")).left(8), 8) : QStringLiteral("00000000");
}

// For 01, 02 and 05 the bank is fixed at 237 whatever the item's column holds; the other known
// modalities take the supplier's bank, filled to three digits.
QString bancoFavorecido(const RecordContext& c)
{
    const QString m = modalidade(c);
    if (in(m, {"01", "02", "05"}))
        return QStringLiteral("237");
    if (in(m, {"03", "07", "08", "30", "31"}))
        return CompletaZeros(s(c, "CODIGO_BANCO_FORNECEDOR"), 3);
    return Espacos(3); // refused by the checks before the file is opened
}

// Rule B: agency and account.
enum class ContaCaso { Completa, Agencia, Nenhuma };
// Modality 31 has an account only when the bank is 237; at another bank it falls through to
// Nenhuma, as 30 does. Modality 02 carries the agency without an account. agencia, digitoAgencia,
// conta and digitoConta all ask this function, so a new modality needs its case added here only.
ContaCaso contaCaso(const RecordContext& c)
{
    const QString m = modalidade(c);
    if ((m == QLatin1String("31") && banco237(c)) || in(m, {"01", "03", "05", "07", "08"}))
        return ContaCaso::Completa;
    return m == QLatin1String("02") ? ContaCaso::Agencia : ContaCaso::Nenhuma;
}

QString agencia(const RecordContext& c)
{
    return contaCaso(c) == ContaCaso::Nenhuma ? QStringLiteral("00000") : CompletaZeros(s(c, "CODIGO_AGENCIA_FORNECEDOR"), 5);
}

// A missing digit is filled differently in the two cases: with a space when the whole account is
// written, with a zero when only the agency is. Without an agency the position is a space,
// although agencia itself writes zeros.
QString digitoAgencia(const RecordContext& c)
{
    switch (contaCaso(c)) {
    case ContaCaso::Completa:
        return CompletaEspacos(s(c, "DIGITO_AGENCIA_FORNECEDOR"), 1);
    case ContaCaso::Agencia:
        return CompletaZeros(s(c, "DIGITO_AGENCIA_FORNECEDOR"), 1);
    case ContaCaso::Nenhuma:
        break;
    }
    return Espacos(1);
}

QString conta(const RecordContext& c)
{
    return contaCaso(c) == ContaCaso::Completa ? CompletaZeros(s(c, "CONTA_CORRENTE"), 13) : QStringLiteral("0000000000000");
}

// Always two characters, left-aligned: "7" becomes "7 ", an empty digit becomes two spaces, and a
// longer text keeps its first two.
QString digitoConta(const RecordContext& c)
{
    if (contaCaso(c) != ContaCaso::Completa)
        return Espacos(2);
    return (s(c, "DIGITO_CONTA_CORRENTE").trimmed() + Espacos(2)).left(2);
}

// The payment number identifies the item in the record. Modality 30 uses the tracking code; the
// rest join TIPO and the item's sequence, so "D" and "1234" give "D1234". The type in front keeps
// a title and a transfer with the same sequence apart.
QString chave(const RecordContext& c)
{
    if (modalidade(c) == QLatin1String("30"))
        return s(c, "CODIGO_RASTREAMENTO").trimmed();
    return (s(c, "TIPO") + s(c, "SEQUENCIAL_ITEM_PAGAMENTO")).trimmed();
}

// Shared condition of carteira and nossoNumero: both are filled together for a modality 31 payment
// at bank 237, and both are zeros otherwise.
bool boleto237(const RecordContext& c)
{
    return modalidade(c) == QLatin1String("31") && banco237(c);
}

QString carteira(const RecordContext& c)
{
    return boleto237(c) ? CompletaZeros(s(c, "CARTEIRA"), 3) : QStringLiteral("000");
}

QString nossoNumero(const RecordContext& c)
{
    return boleto237(c) ? CompletaZeros(s(c, "NOSSO_NUMERO"), 12) : QStringLiteral("000000000000");
}

// A discount without a date of its own takes the due date as its limit. When there is neither a
// date nor a deduction, the empty DATA_DESCONTO is read and the cell is filled with zeros.
QString dataDesconto(const RecordContext& c)
{
    const bool semData = c.item(QStringLiteral("DATA_DESCONTO")).IsNull();
    return CompletaZeros(s(c, semData && c[Num::Deducoes] > 0 ? "DATA_VENCIMENTO" : "DATA_DESCONTO"), 8);
}

QString fator(const RecordContext& c)
{
    return modalidade(c) == QLatin1String("31") ? CompletaZeros(s(c, "FATOR_VENCIMENTO"), 4) : QStringLiteral("0000");
}

// Amounts as whole cents, whatever the workstation's decimal separator.
QString centavos(double valor)
{
    return CentavosFormatados(valor, 0);
}

// Anything but a title gets ten zeros. Modality 31 writes the stored VALOR_DOCUMENTO; the others
// work back from the gross amount by taking off the charges and adding the deductions. With
// 1050.00 gross, 50.00 of charges and no deductions, the result is 1000.00, written "0000100000".
QString valorDocumento(const RecordContext& c)
{
    if (!titulo(c))
        return QStringLiteral("0000000000");
    if (modalidade(c) == QLatin1String("31"))
        return CompletaZeros(centavos(c.item(QStringLiteral("VALOR_DOCUMENTO")).AsFloat()), 10);
    return CompletaZeros(centavos(c.item(QStringLiteral("VALOR_BRUTO")).AsFloat() - c[Num::Acrescimos] + c[Num::Deducoes]), 10);
}

// The gross amount goes out unadjusted, unlike in valorDocumento; discount and charges have their
// own cells after it.
QString valorBruto(const RecordContext& c)
{
    return CompletaZeros(centavos(c.item(QStringLiteral("VALOR_BRUTO")).AsFloat()), 15);
}

QString deducoes(const RecordContext& c)
{
    return CompletaZeros(c[Num::Deducoes] > 0 ? centavos(c[Num::Deducoes]) : QStringLiteral("0"), 15);
}

// Discount and charges are never both written: when deductions are above zero this cell is zeros,
// even if there are charges too. With deductions of 0 and charges of 12.34 it holds 1234 filled to
// 15 digits.
QString acrescimos(const RecordContext& c)
{
    const bool escreve = c[Num::Deducoes] <= 0 && c[Num::Acrescimos] > 0;
    return CompletaZeros(escreve ? centavos(c[Num::Acrescimos]) : QStringLiteral("0"), 15);
}

bool documentoNumerado(const RecordContext& c)
{
    return titulo(c) && modalidade(c) == QLatin1String("01") && in(s(c, "TIPO_DOCUMENTO"), {"01", "03"});
}

// Three cases, tested in this order: an item that is no title is "01", a title paid by a modality
// other than 01 is "04", and only a title with modality 01 shows its own TIPO_DOCUMENTO.
QString tipoDocumento(const RecordContext& c)
{
    if (!titulo(c))
        return QStringLiteral("01");
    if (modalidade(c) != QLatin1String("01"))
        return QStringLiteral("04");
    return CompletaZeros(s(c, "TIPO_DOCUMENTO"), 2);
}

// Written only where documentoNumerado holds, that is for a title with modality 01 and document
// type 01 or 03. "1234-56/7" becomes "1234567" and then "0001234567". numeroTitulo in ItemChecks
// makes the same cut and removal before its number test, so the two should change together.
QString numeroDocumento(const RecordContext& c)
{
    if (!documentoNumerado(c))
        return QStringLiteral("0000000000");
    return CompletaZeros(RemoveAcentos(digitosNumeroTitulo(s(c, "NUMERO_TITULO"))), 10);
}

// Tests the same modality as chave: "5" appears exactly where the payment number is the tracking
// code.
QString rastreamento(const RecordContext& c)
{
    return modalidade(c) == QLatin1String("30") ? QStringLiteral("5") : QStringLiteral("0");
}

// Rule C: complementary information.
QString complemento(const RecordContext& c)
{
    const QString m = modalidade(c);
    const auto primeiro = [&](const char* name) { return s(c, name).left(1); };
    // Each branch has to come to 40 characters, because the cell that calls this has no fill step
    // and a short text would shift all later positions.
    if (in(m, {"01", "05"}))
        return Espacos(40);
    if (m == QLatin1String("02"))
        return CompletaEspacos(MaiusculasSemAcentos(s(c, "INSTRUCAO").left(40)), 40);
    // 1 + 6 + 2 + 2 + 29 = 40.
    if (in(m, {"03", "07", "08"}))
        return CompletaEspacos(MaiusculasSemAcentos(s(c, "CAMPO_LIVRE").left(1)), 1) + QStringLiteral("000000")
               + CompletaZeros(s(c, "FINALIDADE_DOC"), 2) + CompletaZeros(s(c, "TIPO_CONTA_TITULO_PAGAR"), 2) + Espacos(29);
    // 25 + 1 + 1 + 13 = 40. The check digit and the currency index are not filled here, so both
    // must hold a character to keep the width; codigoBarras in ItemChecks logs an item where
    // either is blank.
    if (m == QLatin1String("31"))
        return CompletaEspacos(MaiusculasSemAcentos(s(c, "CAMPO_LIVRE").left(25)), 25) + primeiro("DIGITO_CODIGO_BARRA")
               + primeiro("CODIGO_INDICE") + Espacos(13);
    if (m == QLatin1String("30")) {
        if (banco237(c))
            return Espacos(40);
        // 25 + 1 + 1 + 2 + 4 + 7 = 40. Here each piece is filled by itself, so empty columns leave
        // the width intact.
        return CompletaEspacos(MaiusculasSemAcentos(s(c, "CAMPO_LIVRE").left(25)), 25)
               + CompletaEspacos(primeiro("DIGITO_CODIGO_BARRA"), 1) + CompletaEspacos(primeiro("MOEDA"), 1)
               + CompletaEspacos(s(c, "RECONHECIMENTO_DIVIDA"), 2) + CompletaEspacos(s(c, "CODIGO_MOTIVO_ALEGACAO"), 4)
               + Espacos(7);
    }
    return Espacos(40); // refused by the checks before the file is opened
}

QString origem(const RecordContext& c)
{
    return s(c, "ORIGEM") == QLatin1String("L") ? QStringLiteral("00298") : QStringLiteral("00000");
}

QString tipoConta(const RecordContext& c)
{
    return in(modalidade(c), {"01", "05"}) ? CompletaZeros(s(c, "TIPO_CONTA"), 1) : QStringLiteral("0");
}

// Comes from the parameter data set, not from the item, so it does not depend on which item is
// current.
QString cnpjEmpresa(const RecordContext& c)
{
    return Numero15Digitos(c.field(Ds::Parametro, QStringLiteral("CNPJ_EMPRESA")).AsString());
}

QString totalGerado(const RecordContext& c)
{
    return CompletaZeros(centavos(c[kTotalGerado]), 17);
}

// Positions run from 1 to 500 without a gap. The sequence number is a literal, so the header has
// to be the first record of the file.
constexpr FieldSpec kHeaderFields[] = {
    {"Tipo de registro", 1, 1, lit("0")},
    {"Código de comunicação", 2, 9, par("IDENTIFICACAO_EMPRESA"), {zeros}},
    {"Tipo de inscrição", 10, 10, lit("2")},
    {"CNPJ/CPF base", 11, 25, hook(cnpjEmpresa), {zeros}},
    {"Nome da empresa", 26, 65, par("RAZAO_SOCIAL_EMPRESA"), {first(40), upper, blanks}},
    {"Tipo de serviço", 66, 67, lit("20")},
    {"Código de origem", 68, 68, lit("1")},
    {"Número da remessa", 69, 73, pag("NUMERO_PAGAMENTO"), {zeros}},
    {"Número do retorno", 74, 78, lit("00000")},
    {"Data da gravação", 79, 86, now("yyyyMMdd")},
    {"Hora da gravação", 87, 92, now("HHmmss")},
    {"Densidade", 93, 97, none(), {blanks}},
    {"Unidade de densidade", 98, 100, none(), {blanks}},
    {"Identificação do módulo", 101, 105, none(), {blanks}},
    {"Tipo de processamento", 106, 106, lit("0")},
    {"Reservado da empresa", 107, 180, none(), {blanks}},
    {"Reservado do banco", 181, 260, none(), {blanks}},
    {"Reservado", 261, 494, none(), {blanks}},
    {"Número sequencial", 495, 500, lit("000001")},
};

// A hook cell without steps relies on its function to return the exact width; those with steps,
// such as cpfCnpj, nome and chave, may return shorter text. When a hook or a position changes,
// check both sides.
constexpr FieldSpec kDetalheFields[] = {
    {"Tipo de registro", 1, 1, lit("1")},
    {"Tipo de inscrição", 2, 2, hook(tipoPessoa)},
    {"CPF/CNPJ do favorecido", 3, 17, hook(cpfCnpj), {zeros}},
    {"Nome do favorecido", 18, 47, hook(nome), {first(30), upper, blanks}},
    {"Endereço do favorecido", 48, 87, hook(endereco)},
    {"CEP do favorecido", 88, 95, hook(cep)},
    {"Banco do favorecido", 96, 98, hook(bancoFavorecido)},
    {"Agência", 99, 103, hook(agencia)},
    {"Dígito da agência", 104, 104, hook(digitoAgencia)},
    {"Conta corrente", 105, 117, hook(conta)},
    {"Dígito da conta", 118, 119, hook(digitoConta)},
    {"Número do pagamento", 120, 135, hook(chave), {blanks}},
    {"Carteira", 136, 138, hook(carteira)},
    {"Nosso número", 139, 150, hook(nossoNumero)},
    {"Seu número", 151, 165, none(), {blanks}},
    {"Data de vencimento", 166, 173, col("DATA_VENCIMENTO"), {zeros}},
    {"Data de emissão", 174, 181, col("DATA_EMISSAO"), {zeros}},
    {"Data limite do desconto", 182, 189, hook(dataDesconto)},
    {"Zero", 190, 190, lit("0")},
    {"Fator de vencimento", 191, 194, hook(fator)},
    {"Valor do documento", 195, 204, hook(valorDocumento)},
    {"Valor do pagamento", 205, 219, hook(valorBruto)},
    {"Valor do desconto", 220, 234, hook(deducoes)},
    {"Valor do acréscimo", 235, 249, hook(acrescimos)},
    {"Tipo de documento", 250, 251, hook(tipoDocumento)},
    {"Número do documento", 252, 261, hook(numeroDocumento)},
    {"Série do documento", 262, 263, none(), {blanks}},
    {"Modalidade de pagamento", 264, 265, col("MODALIDADE_PAGAMENTO"), {zeros}},
    {"Data para efetivação", 266, 273, pag("DATA_PAGAMENTO_ARQUIVO"), {zeros}},
    {"Moeda", 274, 276, none(), {blanks}},
    {"Situação do agendamento", 277, 278, lit("01")},
    {"Informação de retorno", 279, 288, none(), {blanks}},
    {"Tipo de movimento", 289, 289, hook(rastreamento)},
    {"Código do movimento", 290, 291, lit("00")},
    {"Horário de consulta de saldo", 292, 295, col("HORA_CONSULTA_SALDO"), {blanks}},
    {"Saldo disponível", 296, 310, none(), {blanks}},
    {"Taxa pré-funding", 311, 325, none(), {blanks}},
    {"Reservado", 326, 331, none(), {blanks}},
    {"Sacador/avalista", 332, 371, none(), {blanks}},
    {"Reservado", 372, 372, none(), {blanks}},
    {"Nível da informação de retorno", 373, 373, none(), {blanks}},
    {"Informações complementares", 374, 413, hook(complemento)},
    {"Código de área na empresa", 414, 415, lit("00")},
    {"Campo para uso da empresa", 416, 450, col("NUMERO_TITULO"), {noAccents, trim, blanks}},
    {"Reservado", 451, 472, none(), {blanks}},
    {"Código de lançamento", 473, 477, hook(origem)},
    {"Reservado", 478, 478, none(), {blanks}},
    {"Tipo de conta do fornecedor", 479, 479, hook(tipoConta)},
    {"Conta complementar", 480, 486, par("CONTA_COMPLEMENTAR"), {zeros}},
    {"Reservado", 487, 494, none(), {blanks}},
    {"Número sequencial", 495, 500, number(kNumeroRegistro), {zeros}},
};

// The record count and the sequence number come from two different counters, so the caller must
// have set both, and the total, before this record is written.
constexpr FieldSpec kTrailerFields[] = {
    {"Tipo de registro", 1, 1, lit("9")},
    {"Quantidade de registros", 2, 7, number(kNumeroRegistro), {zeros}},
    {"Total dos valores de pagamento", 8, 24, hook(totalGerado)},
    {"Reservado", 25, 494, none(), {blanks}},
    {"Número sequencial", 495, 500, number(kQtdeDetalhesMais2), {zeros}},
};

} // namespace

const RecordSpec kHeader{"Header", 500, {kHeaderFields}};
const RecordSpec kDetalhe{"Detalhe", 500, {kDetalheFields}};
const RecordSpec kTrailer{"Trailer", 500, {kTrailerFields}};

std::span<const RecordSpec* const> allRecords()
{
    // Static, because the returned span only points at the array and would dangle if it were local
    // to the call.
    static const std::array<const RecordSpec*, 3> all = {&kHeader, &kDetalhe, &kTrailer};
    return all;
}

// Keep this list in step with bancoFavorecido and complemento, which answer an unlisted modality
// with spaces.
bool modalidadeConhecida(const QString& modalidade)
{
    return in(modalidade, {"01", "02", "03", "05", "07", "08", "30", "31"});
}

// Cuts first and removes afterwards, so characters past the tenth never move up: "12345-678/90"
// gives "12345678".
QString digitosNumeroTitulo(const QString& numeroTitulo)
{
    QString numero = numeroTitulo.left(10);
    for (const QChar c : {QLatin1Char('-'), QLatin1Char('/')}) {
        const qsizetype at = numero.indexOf(c);
        if (at >= 0)
            numero.remove(at, 1);
    }
    return numero;
}

} // namespace Pagfor
