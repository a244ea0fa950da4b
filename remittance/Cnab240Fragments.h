// Field runs that several banks' CNAB 240 tables share word for word (same positions, sources and
// steps), and the means to build a record table from them plus a bank's own fields. A run belongs
// here only while every user writes exactly the same bytes with it; a bank that differs in one
// position keeps its own fields.
#pragma once

#include "remittance/Cnab240Layout.h"
#include "remittance/RecordLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace Cnab240Fragments {

using namespace src;
using namespace op;

/// A bank's own fields, written in place as a braced list.
template <std::size_t N>
constexpr std::array<FieldSpec, N> fields(const FieldSpec (&list)[N])
{
    std::array<FieldSpec, N> out{};
    std::copy(std::begin(list), std::end(list), out.begin());
    return out;
}

/// The record table made of the runs in order.
template <std::size_t... N>
constexpr std::array<FieldSpec, (N + ...)> join(const std::array<FieldSpec, N>&... runs)
{
    std::array<FieldSpec, (N + ...)> out{};
    auto at = out.begin();
    ((at = std::copy(runs.begin(), runs.end(), at)), ...);
    return out;
}

/// Positions 1 to 14 of a detail segment: the bank's code as written, batch, record type 3, record
/// number and the segment's letter.
constexpr std::array<FieldSpec, 5> segmentoInicio(const FieldSpec& banco, std::string_view letra)
{
    return {{
        banco,
        {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
        {.name = "Registro", .first = 8, .last = 8, .source = lit("3")},
        {.name = "Nº do registro", .first = 9, .last = 13, .source = number(Num::RegistroLote), .steps = {zeros}},
        {.name = "Segmento", .first = 14, .last = 14, .source = lit(letra)},
    }};
}

/// The bank's code as a fixed text.
constexpr FieldSpec banco(std::string_view codigo)
{
    return {.name = "Banco", .first = 1, .last = 3, .source = lit(codigo)};
}

/// The bank's code from the remittance parameters.
inline constexpr FieldSpec kBancoParametro{.name = "Banco", .first = 1, .last = 3, .source = par("CODIGO_BANCO"), .steps = {zeros}};

/// File header, positions 1 to 17: the bank's code as written, batch 0000 and record type 0.
constexpr std::array<FieldSpec, 4> headerArquivoInicio(const FieldSpec& banco)
{
    return {{
        banco,
        {.name = "Lote", .first = 4, .last = 7, .source = lit("0000")},
        {.name = "Registro", .first = 8, .last = 8, .source = lit("0")},
        {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    }};
}

/// Positions 18 to 102 of both headers: the paying company's registration, agreement (the bank's
/// own field), agency, account and name.
constexpr std::array<FieldSpec, 9> empresa(const FieldSpec& convenio)
{
    return {{
        {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = whole("TIPO_INSCRICAO_EMPRESA", Ds::Parametro), .steps = {zeros}},
        {.name = "CNPJ", .first = 19, .last = 32, .source = par("CNPJ_EMPRESA"), .steps = {digits, first(14), zeros}},
        convenio,
        {.name = "Agência", .first = 53, .last = 57, .source = par("CODIGO_AGENCIA"), .steps = {first(5), zeros}},
        {.name = "Dígito da agência", .first = 58, .last = 58, .source = par("DIGITO_AGENCIA"), .steps = {first(1), blanks}},
        {.name = "Conta", .first = 59, .last = 70, .source = par("NUMERO_CONTA"), .steps = {first(12), zeros}},
        {.name = "Dígito da conta", .first = 71, .last = 71, .source = par("DIGITO_CONTA"), .steps = {first(1), upper, blanks}},
        {.name = "Dígito da agência/conta", .first = 72, .last = 72, .source = par("DIGITO_CONTA"), .steps = {charAt(2), upper, blanks}},
        {.name = "Nome da empresa", .first = 73, .last = 102, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(30), upper, blanks}},
    }};
}

/// File header, positions 133 to 163: remittance code, the generation's date and time and the file's
/// sequence number.
inline constexpr auto kHeaderArquivoGeracao = fields({
    {.name = "CNAB", .first = 133, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Código remessa", .first = 143, .last = 143, .source = lit("1")},
    {.name = "Data de geração", .first = 144, .last = 151, .source = now("ddMMyyyy")},
    {.name = "Hora de geração", .first = 152, .last = 157, .source = now("HHmmss")},
    {.name = "Nº sequencial do arquivo", .first = 158, .last = 163, .source = pag("NUMERO_PAGAMENTO"), .steps = {zeros}},
});

/// Batch header, positions 1 to 17: the bank's code as written, batch, record type 1, credit
/// operation, service and modality of the batch, and the bank's batch layout version.
constexpr std::array<FieldSpec, 8> headerLoteInicio(const FieldSpec& banco, const Source& versao)
{
    return {{
        banco,
        {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
        {.name = "Registro", .first = 8, .last = 8, .source = lit("1")},
        {.name = "Operação", .first = 9, .last = 9, .source = lit("C")},
        {.name = "Tipo de serviço", .first = 10, .last = 11, .source = lote("FINALIDADE_DOC"), .steps = {zeros}},
        {.name = "Forma de lançamento", .first = 12, .last = 13, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {zeros}},
        {.name = "Versão do leiaute do lote", .first = 14, .last = 16, .source = versao},
        {.name = "CNAB", .first = 17, .last = 17, .source = lit(" ")},
    }};
}

/// Batch header, positions 178 to 222: the company's address complement, city, postcode and state.
inline constexpr auto kHeaderLoteCidade = fields({
    {.name = "Complemento", .first = 178, .last = 192, .source = none(), .steps = {blanks}},
    {.name = "Cidade", .first = 193, .last = 212, .source = par("CIDADE"), .steps = {first(20), upper, blanks}},
    {.name = "CEP", .first = 213, .last = 217, .source = par("CEP"), .steps = {zeros}},
    {.name = "Complemento do CEP", .first = 218, .last = 220, .source = par("COMPLEMENTO_CEP"), .steps = {zeros}},
    {.name = "Estado", .first = 221, .last = 222, .source = par("UF"), .steps = {first(2), upper, blanks}},
});

/// Batch header, positions 103 to 222: message and the company's address.
inline constexpr auto kHeaderLoteEndereco = join(fields({
    {.name = "Mensagem", .first = 103, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Endereço", .first = 143, .last = 172, .source = par("ENDERECO"), .steps = {first(30), upper, blanks}},
    {.name = "Número", .first = 173, .last = 177, .source = none(), .steps = {blanks}},
}), kHeaderLoteCidade);

/// Segment A, positions 21 to 43: the payee's bank, agency and account with their check digits.
constexpr std::array<FieldSpec, 6> contaFavorecido(const FieldSpec& digitoAgencia)
{
    return {{
        {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
        {.name = "Agência favorecido", .first = 24, .last = 28, .source = col("CODIGO_AGENCIA_FORNECEDOR"), .steps = {zeros}},
        digitoAgencia,
        {.name = "Conta favorecido", .first = 30, .last = 41, .source = col("CONTA_CORRENTE"), .steps = {zeros}},
        {.name = "Dígito da conta", .first = 42, .last = 42, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, first(1), blanks}},
        {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, charAt(2), blanks}},
    }};
}

/// Segment A, positions 21 to 43, with the agency's check digit as stored.
inline constexpr auto kContaFavorecido = contaFavorecido(
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = col("DIGITO_AGENCIA_FORNECEDOR"), .steps = {first(1), blanks}});

/// Segment A, positions 94 to 177: payment date, currency and amount, and the bank's fields left
/// empty.
inline constexpr auto kSegmentoAPagamento = fields({
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("BRL")},
    {.name = "Quantidade de moeda", .first = 105, .last = 119, .source = none(), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 120, .last = 134, .source = numberCents(Num::Valor)},
    {.name = "Nosso número", .first = 135, .last = 154, .source = none(), .steps = {blanks}},
    {.name = "Data real", .first = 155, .last = 162, .source = none(), .steps = {zeros}},
    {.name = "Valor real", .first = 163, .last = 177, .source = none(), .steps = {zeros}},
});

/// Segment B, positions 63 to 117: the payee's address after the street, up to the city.
inline constexpr auto kSegmentoBNumeroCidade = fields({
    {.name = "Número", .first = 63, .last = 67, .source = none(), .steps = {blanks}},
    {.name = "Complemento", .first = 68, .last = 82, .source = none(), .steps = {blanks}},
    {.name = "Bairro", .first = 83, .last = 97, .source = col("BAIRRO_FORNECEDOR"), .steps = {first(15), upper, blanks}},
    {.name = "Cidade", .first = 98, .last = 117, .source = col("CIDADE_FORNECEDOR"), .steps = {first(20), upper, blanks}},
});

/// Segment B, positions 33 to 117: the payee's street address up to the city.
inline constexpr auto kSegmentoBLogradouro = join(fields({
    {.name = "Logradouro", .first = 33, .last = 62, .source = col("ENDERECO_FORNECEDOR"), .steps = {first(30), upper, blanks}},
}), kSegmentoBNumeroCidade);

/// Segment B, positions 15 to 117: the payee's registration and address up to the city.
inline constexpr auto kSegmentoBEndereco = join(fields({
    {.name = "CNAB", .first = 15, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
}), kSegmentoBLogradouro);

/// Segment B, positions 33 to 127: the payee's address with the whole postcode in one field (Itau's
/// credit and tax forms).
inline constexpr auto kSegmentoBEnderecoCep8 = join(fields({
    {.name = "Endereço", .first = 33, .last = 62, .source = col("ENDERECO_FORNECEDOR"), .steps = {first(30), upper, blanks}},
}), kSegmentoBNumeroCidade, fields({
    {.name = "CEP", .first = 118, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {num8, first(8), zeros}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
}));

/// Segment B, positions 118 to 225: the payee's postcode and state, then the title's due date and
/// amounts.
inline constexpr auto kSegmentoBTitulo = fields({
    {.name = "CEP", .first = 118, .last = 122, .source = col("CEP_FORNECEDOR"), .steps = {num8, first(5), zeros}},
    {.name = "Complemento do CEP", .first = 123, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {num8, mid(6, 3), blanks}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
    {.name = "Vencimento", .first = 128, .last = 135, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Valor do documento", .first = 136, .last = 150, .source = numberCents(Num::Valor)},
    {.name = "Abatimento", .first = 151, .last = 165, .source = cents("ABATIMENTO")},
    {.name = "Desconto", .first = 166, .last = 180, .source = numberCents(Num::Deducoes)},
    {.name = "Mora", .first = 181, .last = 195, .source = cents("VALOR_MORA")},
    {.name = "Multa", .first = 196, .last = 210, .source = none(), .steps = {zeros}},
    {.name = "Código do documento", .first = 211, .last = 225, .source = none(), .steps = {blanks}},
});

/// Segment J, positions 100 to 182: the title's amounts and the payment.
inline constexpr auto kSegmentoJValores = fields({
    {.name = "Valor nominal", .first = 100, .last = 114, .source = numberCents(Num::ValorNominal)},
    {.name = "Desconto e abatimento", .first = 115, .last = 129, .source = numberCents(Num::Deducoes)},
    {.name = "Mora e multa", .first = 130, .last = 144, .source = numberCents(Num::Acrescimos)},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 153, .last = 167, .source = numberCents(Num::Valor)},
    {.name = "Quantidade de moeda", .first = 168, .last = 182, .source = none(), .steps = {zeros}},
});

/// Segment J, positions 223 to 240: currency code, blanks and the return's occurrences.
inline constexpr auto kSegmentoJFim = fields({
    {.name = "Moeda", .first = 223, .last = 224, .source = col("CODIGO_INDICE"), .steps = {zeros}},
    {.name = "CNAB", .first = 225, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
});

/// Segment J after the segment start in the generic layout, the bar code from the bank's function.
constexpr auto segmentoJPadrao(QString (*codigoBarras)(const RecordContext&))
{
    return join(fields({
        {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
        {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
        {.name = "Código de barras", .first = 18, .last = 61, .source = hook(codigoBarras)},
        {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
        {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_ORIGINAL", "ddMMyyyy")},
    }), kSegmentoJValores, fields({
        {.name = "Seu número", .first = 183, .last = 202, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
        {.name = "Nosso número", .first = 203, .last = 222, .source = none(), .steps = {blanks}},
    }), kSegmentoJFim);
}

/// Segment J-52, positions 18 to 131: record 52, the payer and the payee.
inline constexpr auto kSegmentoJ52PagadorBeneficiario = fields({
    {.name = "Registro opcional", .first = 18, .last = 19, .source = lit("52")},
    {.name = "Tipo de inscrição do pagador", .first = 20, .last = 20, .source = personType("TIPO_PESSOA_PAGADOR")},
    {.name = "Inscrição do pagador", .first = 21, .last = 35, .source = col("CNPJ_CPF_PAGADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do pagador", .first = 36, .last = 75, .source = col("RAZAO_SOCIAL_PAGADOR"), .steps = {first(40), upper, blanks}},
    {.name = "Tipo de inscrição do beneficiário", .first = 76, .last = 76, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição do beneficiário", .first = 77, .last = 91, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do beneficiário", .first = 92, .last = 131, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(40), upper, blanks}},
});

/// Segment J-52, positions 132 to 187: the drawer.
inline constexpr auto kSegmentoJ52Sacador = fields({
    {.name = "Tipo de inscrição do sacador", .first = 132, .last = 132, .source = personType("TIPO_PESSOA_SACADOR")},
    {.name = "Inscrição do sacador", .first = 133, .last = 147, .source = col("CNPJ_CPF_SACADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do sacador", .first = 148, .last = 187, .source = col("RAZAO_SOCIAL_SACADOR"), .steps = {first(40), upper, blanks}},
});

/// Segment J-52, positions 132 to 240: the drawer, then blanks.
inline constexpr auto kSegmentoJ52SacadorFim = join(kSegmentoJ52Sacador, fields({
    {.name = "CNAB", .first = 188, .last = 240, .source = none(), .steps = {blanks}},
}));

/// Segment J-52 (payer, payee and drawer) as a whole, with the bank's code from the parameters.
inline constexpr auto kSegmentoJ52Padrao = join(segmentoInicio(kBancoParametro, "J"), fields({
    {.name = "CNAB", .first = 15, .last = 15, .source = lit(" ")},
    {.name = "Movimento", .first = 16, .last = 17, .source = lit("00")},
}), kSegmentoJ52PagadorBeneficiario, kSegmentoJ52SacadorFim);

/// Segment O, positions 15 to 91: movement, the utility bill's bar code and the utility's name.
inline constexpr auto kSegmentoOBoleto = fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = col("CODIGO_BARRA_BOLETO"), .steps = {first(44), upper, blanks}},
    {.name = "Nome da concessionária", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks}},
});

/// Segment O, positions 143 to 240.
inline constexpr auto kSegmentoOFim = fields({
    {.name = "Nosso número", .first = 143, .last = 162, .source = col("NOSSO_NUMERO"), .steps = {first(20), blanks}},
    {.name = "CNAB", .first = 163, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
});

/// Segment O after the segment start in the generic layout.
inline constexpr auto kSegmentoOPadrao = join(kSegmentoOBoleto, fields({
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_BOLETO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO_BOLETO", "ddMMyyyy")},
    {.name = "Valor do pagamento", .first = 108, .last = 122, .source = numberCents(Num::Valor)},
    {.name = "Seu número", .first = 123, .last = 142, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
}), kSegmentoOFim);

/// Segment N, positions 15 to 95: movement, the item number as the bank keeps it, the contributor's
/// name and the payment date.
constexpr std::array<FieldSpec, 6> segmentoNPagamento(const FieldSpec& seuNumero)
{
    return {{
        {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
        {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
        seuNumero,
        {.name = "Nosso número", .first = 38, .last = 57, .source = none(), .steps = {blanks}},
        {.name = "Nome do contribuinte", .first = 58, .last = 87, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks}},
        {.name = "Data do pagamento", .first = 88, .last = 95, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    }};
}

/// Segment N, positions 15 to 110 in the generic layout.
inline constexpr auto kSegmentoNPadrao = join(segmentoNPagamento(
    {.name = "Seu número", .first = 18, .last = 37, .source = hook(&Cnab240::numeroItem), .steps = {blanks}}), fields({
    {.name = "Valor do pagamento", .first = 96, .last = 110, .source = numberCents(Num::Valor)},
}));

/// Segment W after the segment start, positions 15 to 178: record complement, use of the
/// information, the two free information fields and tax identifier 01.
inline constexpr auto kSegmentoWInformacoes = fields({
    {.name = "Complemento do registro", .first = 15, .last = 15, .source = lit("1")},
    {.name = "Uso das informações", .first = 16, .last = 16, .source = lit("1")},
    {.name = "Informação 1", .first = 17, .last = 96, .source = none(), .steps = {blanks}},
    {.name = "Informação 2", .first = 97, .last = 176, .source = none(), .steps = {blanks}},
    {.name = "Identificador do tributo", .first = 177, .last = 178, .source = lit("01")},
});

/// Segment W after the segment start (positions 15 to 240): the FGTS collection.
inline constexpr auto kSegmentoWFgts = join(kSegmentoWInformacoes, fields({
    {.name = "Código da receita", .first = 179, .last = 184, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), blanks}},
    {.name = "Tipo de inscrição do contribuinte", .first = 185, .last = 186, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(2), blanks}},
    {.name = "Inscrição do contribuinte", .first = 187, .last = 200, .source = col("ID_CONTRIBUINTE"), .steps = {alnum, first(14), blanks}},
    {.name = "Identificador FGTS", .first = 201, .last = 216, .source = col("ID_FGTS"), .steps = {first(16), blanks}},
    {.name = "Lacre do conectividade social", .first = 217, .last = 225, .source = col("NUMERO_LACRE_CONECT_SOCIAL"), .steps = {first(9), zeros}},
    {.name = "Dígito do lacre", .first = 226, .last = 227, .source = col("DIGITO_LACRE_CONECT_SOCIAL"), .steps = {first(2), zeros}},
    {.name = "CNAB", .first = 228, .last = 228, .source = lit(" ")},
    {.name = "CNAB", .first = 229, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

/// Batch trailer, positions 1 to 23: the bank's code as written, batch, record type 5 and the
/// batch's record count.
constexpr std::array<FieldSpec, 5> trailerLoteInicio(const FieldSpec& banco)
{
    return {{
        banco,
        {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
        {.name = "Registro", .first = 8, .last = 8, .source = lit("5")},
        {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
        {.name = "Quantidade de registros", .first = 18, .last = 23, .source = number(Num::QtdeRegistrosLote), .steps = {zeros}},
    }};
}

/// Batch trailer, positions 42 to 240: no currency sum and a debit notice number of zeros.
inline constexpr auto kTrailerLoteAvisoZero = fields({
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = none(), .steps = {zeros}},
    {.name = "Número aviso de débito", .first = 60, .last = 65, .source = lit("000000")},
    {.name = "CNAB", .first = 66, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
});

/// File trailer, positions 4 to 29: batch 9999, record type 9 and the counts.
inline constexpr auto kTrailerArquivoContagem = fields({
    {.name = "Lote", .first = 4, .last = 7, .source = lit("9999")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("9")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de lotes", .first = 18, .last = 23, .source = lote("QTDE_LOTES"), .steps = {zeros}},
    {.name = "Quantidade de registros", .first = 24, .last = 29, .source = number(Num::QtdeEnviar), .steps = {zeros}},
});

} // namespace Cnab240Fragments
