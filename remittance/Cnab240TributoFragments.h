// Runs of the tax part of segment N (positions 111 to 240) that several banks' CNAB 240 tables share
// word for word. Same rule as Cnab240Fragments.h: a bank that differs in one detail keeps its own
// fields.
#pragma once

#include "remittance/Cnab240Fragments.h"

namespace Cnab240Fragments {

/// Positions 111 to 132: the revenue code and the contributor's registration.
inline constexpr auto kContribuinte = fields({
    {.name = "Código da receita", .first = 111, .last = 116, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), blanks}},
    {.name = "Tipo de inscrição do contribuinte", .first = 117, .last = 118, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(2), zeros}},
    {.name = "Inscrição do contribuinte", .first = 119, .last = 132, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}},
});

/// Positions 133 and 134: the tax's code, taken from the batch's modality.
inline constexpr FieldSpec kCodigoTributo{.name = "Código de identificação do tributo", .first = 133, .last = 134,
                                          .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), blanks}};

/// Positions 111 to 134: contributor and tax code.
inline constexpr auto kTributoIdentificacao = join(kContribuinte, fields({kCodigoTributo}));

/// DARF, positions 160 to 230: the amounts and the due date.
inline constexpr auto kDarfValores = fields({
    {.name = "Valor principal", .first = 160, .last = 174, .source = numberCents(Num::Valor)},
    {.name = "Valor da multa", .first = 175, .last = 189, .source = cents("MULTA")},
    {.name = "Juros e encargos", .first = 190, .last = 204, .source = numberCents(Num::MoraOutras)},
    {.name = "Vencimento", .first = 205, .last = 212, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "CNAB", .first = 213, .last = 230, .source = none(), .steps = {blanks}},
});

/// DARF, positions 135 to 230, with the reference number in blanks when absent.
inline constexpr auto kDarf = join(fields({
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Número de referência", .first = 143, .last = 159, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), blanks}},
}), kDarfValores);

/// GPS, positions 135 to 230.
inline constexpr auto kGps = fields({
    {.name = "Competência", .first = 135, .last = 140, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Valor do tributo", .first = 141, .last = 155, .source = numberCents(Num::Valor)},
    {.name = "Valor de outras entidades", .first = 156, .last = 170, .source = cents("VALOR_OUTRAS_ENTIDADES")},
    {.name = "Atualização monetária", .first = 171, .last = 185, .source = none(), .steps = {zeros}},
    {.name = "CNAB", .first = 186, .last = 230, .source = none(), .steps = {blanks}},
});

/// DARF simples, positions 135 to 230; each bank rounds the share of the gross revenue its own way.
constexpr std::array<FieldSpec, 7> darfSimples(QString (*percentual)(const RecordContext&))
{
    return {{
        {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
        {.name = "Receita bruta acumulada", .first = 143, .last = 157, .source = cents("VALOR_RECEITA_BRUTA_ACUMULADA")},
        {.name = "Percentual da receita bruta", .first = 158, .last = 164, .source = hook(percentual)},
        {.name = "Valor principal", .first = 165, .last = 179, .source = numberCents(Num::Valor)},
        {.name = "Valor da multa", .first = 180, .last = 194, .source = cents("MULTA")},
        {.name = "Juros e encargos", .first = 195, .last = 209, .source = numberCents(Num::MoraOutras)},
        {.name = "CNAB", .first = 210, .last = 230, .source = none(), .steps = {blanks}},
    }};
}

/// GARE, positions 135 to 186: due date and the references of the state debt.
inline constexpr auto kGareReferencias = fields({
    {.name = "Vencimento", .first = 135, .last = 142, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Inscrição estadual", .first = 143, .last = 154, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, first(12), zeros}},
    {.name = "Dívida ativa", .first = 155, .last = 167, .source = col("CODIGO_DIVIDA_ATIVA"), .steps = {digits, first(13), zeros}},
    {.name = "Período de referência", .first = 168, .last = 173, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Parcela ou notificação", .first = 174, .last = 186, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {digits, first(13), zeros}},
});

/// Positions 231 to 240 of segment N.
inline constexpr auto kSegmentoNFim = fields({
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
});

} // namespace Cnab240Fragments
