// Field runs that several banks' CNAB 240 tables share word for word (same positions, sources and
// steps), and the means to build a record table from them plus a bank's own fields. A run belongs
// here only while every user writes exactly the same bytes with it; a bank that differs in one
// position keeps its own fields.
#pragma once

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

/// Segment W after the segment start (positions 15 to 240): the FGTS collection.
inline constexpr auto kSegmentoWFgts = fields({
    {.name = "Complemento do registro", .first = 15, .last = 15, .source = lit("1")},
    {.name = "Uso das informações", .first = 16, .last = 16, .source = lit("1")},
    {.name = "Informação 1", .first = 17, .last = 96, .source = none(), .steps = {blanks}},
    {.name = "Informação 2", .first = 97, .last = 176, .source = none(), .steps = {blanks}},
    {.name = "Identificador do tributo", .first = 177, .last = 178, .source = lit("01")},
    {.name = "Código da receita", .first = 179, .last = 184, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), blanks}},
    {.name = "Tipo de inscrição do contribuinte", .first = 185, .last = 186, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(2), blanks}},
    {.name = "Inscrição do contribuinte", .first = 187, .last = 200, .source = col("ID_CONTRIBUINTE"), .steps = {alnum, first(14), blanks}},
    {.name = "Identificador FGTS", .first = 201, .last = 216, .source = col("ID_FGTS"), .steps = {first(16), blanks}},
    {.name = "Lacre do conectividade social", .first = 217, .last = 225, .source = col("NUMERO_LACRE_CONECT_SOCIAL"), .steps = {first(9), zeros}},
    {.name = "Dígito do lacre", .first = 226, .last = 227, .source = col("DIGITO_LACRE_CONECT_SOCIAL"), .steps = {first(2), zeros}},
    {.name = "CNAB", .first = 228, .last = 228, .source = lit(" ")},
    {.name = "CNAB", .first = 229, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
});

/// Batch header, positions 103 to 222: message and the company's address.
inline constexpr auto kHeaderLoteEndereco = fields({
    {.name = "Mensagem", .first = 103, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Endereço", .first = 143, .last = 172, .source = par("ENDERECO"), .steps = {first(30), upper, blanks, noAccents}},
    {.name = "Número", .first = 173, .last = 177, .source = none(), .steps = {blanks}},
    {.name = "Complemento", .first = 178, .last = 192, .source = none(), .steps = {blanks}},
    {.name = "Cidade", .first = 193, .last = 212, .source = par("CIDADE"), .steps = {first(20), upper, blanks, noAccents}},
    {.name = "CEP", .first = 213, .last = 217, .source = par("CEP"), .steps = {zeros}},
    {.name = "Complemento do CEP", .first = 218, .last = 220, .source = par("COMPLEMENTO_CEP"), .steps = {zeros}},
    {.name = "Estado", .first = 221, .last = 222, .source = par("UF"), .steps = {first(2), upper, blanks, noAccents}},
});

/// Segment B, positions 15 to 117: the payee's registration and address up to the city.
inline constexpr auto kSegmentoBEndereco = fields({
    {.name = "CNAB", .first = 15, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
    {.name = "Logradouro", .first = 33, .last = 62, .source = col("ENDERECO_FORNECEDOR"), .steps = {noAccents, first(30), upper, blanks}},
    {.name = "Número", .first = 63, .last = 67, .source = none(), .steps = {blanks}},
    {.name = "Complemento", .first = 68, .last = 82, .source = none(), .steps = {blanks}},
    {.name = "Bairro", .first = 83, .last = 97, .source = col("BAIRRO_FORNECEDOR"), .steps = {noAccents, first(15), upper, blanks}},
    {.name = "Cidade", .first = 98, .last = 117, .source = col("CIDADE_FORNECEDOR"), .steps = {noAccents, first(20), upper, blanks}},
});

/// Segment J-52 (payer, payee and drawer) as a whole, with the bank's code from the parameters.
inline constexpr auto kSegmentoJ52Padrao = join(segmentoInicio(kBancoParametro, "J"), fields({
    {.name = "CNAB", .first = 15, .last = 15, .source = lit(" ")},
    {.name = "Movimento", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Registro opcional", .first = 18, .last = 19, .source = lit("52")},
    {.name = "Tipo de inscrição do pagador", .first = 20, .last = 20, .source = personType("TIPO_PESSOA_PAGADOR")},
    {.name = "Inscrição do pagador", .first = 21, .last = 35, .source = col("CNPJ_CPF_PAGADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do pagador", .first = 36, .last = 75, .source = col("RAZAO_SOCIAL_PAGADOR"), .steps = {noAccents, first(40), upper, blanks}},
    {.name = "Tipo de inscrição do beneficiário", .first = 76, .last = 76, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição do beneficiário", .first = 77, .last = 91, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do beneficiário", .first = 92, .last = 131, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {noAccents, first(40), upper, blanks}},
    {.name = "Tipo de inscrição do sacador", .first = 132, .last = 132, .source = personType("TIPO_PESSOA_SACADOR")},
    {.name = "Inscrição do sacador", .first = 133, .last = 147, .source = col("CNPJ_CPF_SACADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do sacador", .first = 148, .last = 187, .source = col("RAZAO_SOCIAL_SACADOR"), .steps = {noAccents, first(40), upper, blanks}},
    {.name = "CNAB", .first = 188, .last = 240, .source = none(), .steps = {blanks}},
}));

/// File trailer, positions 4 to 29: batch 9999, record type 9 and the counts.
inline constexpr auto kTrailerArquivoContagem = fields({
    {.name = "Lote", .first = 4, .last = 7, .source = lit("9999")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("9")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de lotes", .first = 18, .last = 23, .source = lote("QTDE_LOTES"), .steps = {zeros}},
    {.name = "Quantidade de registros", .first = 24, .last = 29, .source = number(Num::QtdeEnviar), .steps = {zeros}},
});

} // namespace Cnab240Fragments
