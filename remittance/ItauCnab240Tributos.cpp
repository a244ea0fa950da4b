// Itau CNAB 240 bills and taxes, records of 240 positions; same conventions as ItauCnab240Layout.cpp.
#include "remittance/ItauCnab240Tributos.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/ItauCnab240Layout.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <array>

using namespace src;
using namespace op;
using Cnab240Fragments::banco;
using Cnab240Fragments::fields;
using Cnab240Fragments::join;
using Cnab240Fragments::kSegmentoBEnderecoCep8;
using Cnab240Fragments::segmentoInicio;

namespace ItauCnab240 {

namespace {

// The percentage is worked out from the run's amount and the item's accumulated gross revenue. Its
// field in kDarfSimples, positions 056-059, has no filling step, so the text must leave here
// already four characters wide, which is the 4 passed on.
QString percentual(const RecordContext& ctx)
{
    return PercentualReceitaBruta(ctx[Num::Valor], ctx.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat(), 4);
}

// Modality 25 gives 07 and anything else 08. segmentoN sends only 25 and 27 to the layout that
// uses this hook, so 08 stands for 27 there; another modality added to that layout would also come
// out as 08.
QString codigoIpvaDpvat(const RecordContext& ctx)
{
    return ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString() == QLatin1String("25")
               ? QStringLiteral("07")
               : QStringLiteral("08");
}

// The contributor of every N layout but GPS, positions 020-038.
#define ITAU_CONTRIBUINTE(receita)                                                                       \
    {.name = "Código da receita", .first = 20, .last = 23, .source = receita, .steps = {first(4), blanks}}, \
        {.name = "Tipo de inscrição", .first = 24, .last = 24, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(1), zeros}}, \
        {.name = "Inscrição do contribuinte", .first = 25, .last = 38, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}}

// Every N body ends with this field. It stops at 195 because kSegmentoNFim takes over at 196, so a
// body that changes length has to be adjusted before position 166.
#define ITAU_NOME_CONTRIBUINTE                                                                           \
    {.name = "Nome do contribuinte", .first = 166, .last = 195, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks}}

// Segment O has no variants, so a single list covers 015-240 without gaps. The bar code field has
// 48 positions: a 48-character code fills it and a 44-character one leaves four blanks. The same
// amount goes into both the currency quantity and the amount payable, while the amount paid is
// sent as zeros. The due date is read from the item, but the payment date comes from
// Ds::Pagamento.
constexpr auto kSegmentoOFields = join(segmentoInicio(banco("341"), "O"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 17, .source = lit("000")},
    {.name = "Código de barras", .first = 18, .last = 65, .source = col("LINHA_DIGITAVEL_BOLETO"), .steps = {first(48), blanks}},
    {.name = "Nome", .first = 66, .last = 95, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks}},
    {.name = "Vencimento", .first = 96, .last = 103, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Moeda", .first = 104, .last = 106, .source = lit("REA")},
    {.name = "Quantidade de moeda", .first = 107, .last = 121, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Valor a pagar", .first = 122, .last = 136, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Data do pagamento", .first = 137, .last = 144, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor pago", .first = 145, .last = 159, .source = none(), .steps = {zeros}},
    {.name = "Brancos", .first = 160, .last = 174, .source = none(), .steps = {blanks}},
    {.name = "Seu número", .first = 175, .last = 194, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Brancos", .first = 195, .last = 215, .source = none(), .steps = {blanks}},
    {.name = "Nosso número", .first = 216, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

// Shared head of the N records. It ends at 017, so each tax body has to start at 018 with its
// two-digit tax code.
constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("341"), "N"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 17, .source = lit("000")},
}));

// Shared tail of the N records, from 196 to 240. Head and tail are fixed, which leaves each body
// exactly 018-195 to cover, 178 positions without gap or overlap.
constexpr FieldSpec kSegmentoNFim[] = {
    {.name = "Seu número", .first = 196, .last = 215, .source = col("SEQUENCIAL_ITEM_PAGAMENTO"), .steps = {trim, blanks}},
    {.name = "Nosso número", .first = 216, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

// GPS can't use ITAU_CONTRIBUINTE: it has no registration type, and the period comes before the
// contributor's number, which moves to 030-043. All additions go under other entities and the
// monetary correction stays zero. EXERCICIO is cut to six characters here, to eight in the DARF
// layouts and to four for IPVA, so the column's content has to suit the tax of the item.
constexpr FieldSpec kGps[] = {
    {.name = "Identificação do tributo", .first = 18, .last = 19, .source = lit("01")},
    {.name = "Código de pagamento", .first = 20, .last = 23, .source = col("CODIGO_PARAMETRO_PAG_INSS"), .steps = {first(4), zeros}},
    {.name = "Competência", .first = 24, .last = 29, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Identificador", .first = 30, .last = 43, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}},
    {.name = "Valor do tributo", .first = 44, .last = 57, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Outras entidades", .first = 58, .last = 71, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Atualização monetária", .first = 72, .last = 85, .source = none(), .steps = {zeros}},
    {.name = "Valor arrecadado", .first = 86, .last = 99, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Data da arrecadação", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Brancos", .first = 108, .last = 115, .source = none(), .steps = {blanks}},
    {.name = "Informações complementares", .first = 116, .last = 165, .source = none(), .steps = {blanks}},
    ITAU_NOME_CONTRIBUINTE,
};

// The additions are not split in this layout: Num::Acrescimos goes whole into interest and
// charges, and the fine is sent as zeros. Filling the fine from its own column as well would need
// the same amount taken out of the interest field.
constexpr FieldSpec kDarf[] = {
    {.name = "Identificação do tributo", .first = 18, .last = 19, .source = lit("02")},
    ITAU_CONTRIBUINTE(col("CODIGO_RECEITA_TRIBUTO")),
    {.name = "Período de apuração", .first = 39, .last = 46, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Número de referência", .first = 47, .last = 63, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), zeros}},
    {.name = "Valor principal", .first = 64, .last = 77, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Multa", .first = 78, .last = 91, .source = none(), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 92, .last = 105, .source = numberCents(Num::Acrescimos), .steps = {zeros}},
    {.name = "Valor total", .first = 106, .last = 119, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Vencimento", .first = 120, .last = 127, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 128, .last = 135, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Brancos", .first = 136, .last = 165, .source = none(), .steps = {blanks}},
    ITAU_NOME_CONTRIBUINTE,
};

// This body differs from kDarf in the tax code, in 047-063 and in where the charges come from. The
// 17 positions of the reference number are divided into revenue (9), percentage (4) and blanks
// (4), so everything from 064 on keeps its place. Nine positions hold a revenue of up to
// 9.999.999,99 in cents. Fine and interest are read separately from the item's columns instead of
// from Num::Acrescimos.
constexpr FieldSpec kDarfSimples[] = {
    {.name = "Identificação do tributo", .first = 18, .last = 19, .source = lit("03")},
    ITAU_CONTRIBUINTE(col("CODIGO_RECEITA_TRIBUTO")),
    {.name = "Período de apuração", .first = 39, .last = 46, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Receita bruta", .first = 47, .last = 55, .source = cents("VALOR_RECEITA_BRUTA_ACUMULADA"), .steps = {zeros}},
    {.name = "Percentual", .first = 56, .last = 59, .source = hook(&percentual)},
    {.name = "Brancos", .first = 60, .last = 63, .source = none(), .steps = {blanks}},
    {.name = "Valor principal", .first = 64, .last = 77, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Multa", .first = 78, .last = 91, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Juros e encargos", .first = 92, .last = 105, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Valor total", .first = 106, .last = 119, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Vencimento", .first = 120, .last = 127, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 128, .last = 135, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Brancos", .first = 136, .last = 165, .source = none(), .steps = {blanks}},
    ITAU_NOME_CONTRIBUINTE,
};

constexpr FieldSpec kGare[] = {
    {.name = "Identificação do tributo", .first = 18, .last = 19, .source = lit("05")},
    ITAU_CONTRIBUINTE(col("CODIGO_RECEITA_TRIBUTO")),
    {.name = "Inscrição estadual", .first = 39, .last = 50, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, first(12), zeros}},
    {.name = "Dívida ativa", .first = 51, .last = 63, .source = col("CODIGO_DIVIDA_ATIVA"), .steps = {digits, first(13), zeros}},
    {.name = "Período de referência", .first = 64, .last = 69, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Parcela ou notificação", .first = 70, .last = 82, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {digits, first(13), zeros}},
    {.name = "Valor da receita", .first = 83, .last = 96, .source = cents("VALOR_BRUTO"), .steps = {zeros}},
    {.name = "Juros", .first = 97, .last = 110, .source = cents("VALOR_MORA"), .steps = {zeros}},
    {.name = "Multa", .first = 111, .last = 124, .source = cents("MULTA"), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 125, .last = 138, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Vencimento", .first = 139, .last = 146, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 147, .last = 154, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Brancos", .first = 155, .last = 165, .source = none(), .steps = {blanks}},
    ITAU_NOME_CONTRIBUINTE,
};

// One layout serves both taxes, so the tax code comes from a hook instead of a literal. There is
// no revenue code: none() passed to the macro leaves 020-023 blank. The payment option takes just
// the first character of NUMERO_PARCELA_NOTIFICACAO, a column that kGare reads as up to 13 digits.
constexpr FieldSpec kIpvaDpvat[] = {
    {.name = "Identificação do tributo", .first = 18, .last = 19, .source = hook(&codigoIpvaDpvat)},
    ITAU_CONTRIBUINTE(none()),
    {.name = "Ano base", .first = 39, .last = 42, .source = col("EXERCICIO"), .steps = {first(4), zeros}},
    {.name = "Renavam", .first = 43, .last = 51, .source = col("RENAVAM"), .steps = {digits, first(9), zeros}},
    {.name = "Estado", .first = 52, .last = 53, .source = col("UNIDADE_FEDERATIVA"), .steps = {first(2), upper, blanks}},
    {.name = "Município", .first = 54, .last = 58, .source = col("CODIGO_MUNICIPIO"), .steps = {digits, first(5), zeros}},
    {.name = "Placa", .first = 59, .last = 65, .source = col("PLACA"), .steps = {digits, first(7), zeros}},
    {.name = "Opção de pagamento", .first = 66, .last = 66, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {first(1), blanks}},
    {.name = "Valor do tributo", .first = 67, .last = 80, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Desconto", .first = 81, .last = 94, .source = numberCents(Num::Deducoes), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 95, .last = 108, .source = numberCents(Num::Valor), .steps = {zeros}},
    {.name = "Vencimento", .first = 109, .last = 116, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 117, .last = 124, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Brancos", .first = 125, .last = 165, .source = none(), .steps = {blanks}},
    ITAU_NOME_CONTRIBUINTE,
};

// The address fragment follows the blanks directly and kSegmentoBTributoFim resumes at 128, so the
// fragment has to occupy 033-127. Replacing it with one of another length would break the record.
constexpr auto kSegmentoBTributoInicio = join(segmentoInicio(banco("341"), "B"), fields({
    {.name = "Brancos", .first = 15, .last = 32, .source = none(), .steps = {blanks}},
}), kSegmentoBEnderecoCep8);

// Declared ahead because the table below takes their addresses, while their bodies come after it.
QString fone(const RecordContext& ctx);
QString acrescimosGare(const RecordContext& ctx);
QString honorarios(const RecordContext& ctx);

// The three hooks return empty text for every tax but GARE, and the blanks step then turns that
// into a wholly blank field. A zeros step here would send zero amounts for taxes that should leave
// these positions empty.
constexpr FieldSpec kSegmentoBTributoFim[] = {
    {.name = "Telefone", .first = 128, .last = 138, .source = hook(&fone), .steps = {blanks}},
    {.name = "Acréscimos", .first = 139, .last = 152, .source = hook(&acrescimosGare), .steps = {blanks}},
    {.name = "Honorários", .first = 153, .last = 166, .source = hook(&honorarios), .steps = {blanks}},
    {.name = "Brancos", .first = 167, .last = 240, .source = none(), .steps = {blanks}},
};

// 22 is the modality that segmentoN maps to the GARE layout, and the two must stay in step. It is
// read from the batch, so the answer is the same for all items of one batch.
bool gare(const RecordContext& ctx)
{
    return ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString() == QLatin1String("22");
}

// Digits are taken before the cut to the field's 11 positions: "(00) 0000-0000" yields all ten
// digits and one blank, while cutting first would stop at "(00) 0000-0" and lose three of them.
QString fone(const RecordContext& ctx)
{
    return gare(ctx) ? SomenteDigitos(ctx.item(QStringLiteral("FONE_FORNECEDOR")).AsString()).left(11) : QString();
}

// The width of 14 matches positions 139-152 and has to be requested here, since the field's own
// step fills with blanks for the sake of the other taxes.
QString acrescimosGare(const RecordContext& ctx)
{
    return gare(ctx) ? CentavosFormatados(ctx[Num::Acrescimos], 14) : QString();
}

// Unlike the additions, the fees are no number of the run and are read from the item's own column.
// The width of 14 is that of positions 153-166.
QString honorarios(const RecordContext& ctx)
{
    return gare(ctx) ? CentavosFormatados(ctx.item(QStringLiteral("VALOR_HONORARIO")).AsFloat(), 14) : QString();
}

#undef ITAU_CONTRIBUINTE
#undef ITAU_NOME_CONTRIBUINTE

} // namespace

// The specs can be used from other files because the header declares them extern; a const at
// namespace scope would otherwise be private to this file.
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
// The number in an N spec's name is the batch modality, not the tax code in the record: N17 writes
// 01 and N22 writes 05. The parts are listed in position order: head, tax body, tail.
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kGps, kSegmentoNFim}};
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kDarf, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kDarfSimples, kSegmentoNFim}};
const RecordSpec kSegmentoN22{.name = "Segmento N (GARE-SP)", .length = 240, .parts = {kSegmentoNInicio, kGare, kSegmentoNFim}};
const RecordSpec kSegmentoNIpvaDpvat{.name = "Segmento N (IPVA/DPVAT)", .length = 240, .parts = {kSegmentoNInicio, kIpvaDpvat, kSegmentoNFim}};
const RecordSpec kSegmentoBTributo{.name = "Segmento B (tributo)", .length = 240, .parts = {kSegmentoBTributoInicio, kSegmentoBTributoFim}};

// The array is static because the span only points at it and must outlive the call. Its size is
// written out: an eighth entry without raising the 7 doesn't compile, but raising it without
// adding an entry leaves a null pointer at the end.
std::span<const RecordSpec* const> recordsTributos()
{
    static const std::array<const RecordSpec*, 7> all = {&kSegmentoO,  &kSegmentoN17, &kSegmentoN16, &kSegmentoN18,
                                                         &kSegmentoN22, &kSegmentoNIpvaDpvat, &kSegmentoBTributo};
    return all;
}

// The modality is looked up by exact text, so "22" gives kSegmentoN22 and "N5", while "022" finds
// nothing. The tag is written only on a match; on a null result it keeps whatever the caller had
// in it.
const RecordSpec* segmentoN(const QString& modalidade, QString* tag)
{
    struct Row
    {
        const char* modalidade;
        const RecordSpec* spec;
        const char* tag;
    };
    // 25 and 27 share spec and tag, and codigoIpvaDpvat tells them apart when the record is
    // written. The tag is no copy of the modality: 17 becomes N1 and 16 becomes N2, and the batch
    // trailers are divided by these tags.
    static const Row kRows[] = {
        {"17", &kSegmentoN17, "N1"},          {"16", &kSegmentoN16, "N2"},          {"18", &kSegmentoN18, "N3"},
        {"22", &kSegmentoN22, "N5"},          {"25", &kSegmentoNIpvaDpvat, "N_IPVA_DPVAT"},
        {"27", &kSegmentoNIpvaDpvat, "N_IPVA_DPVAT"},
    };
    for (const Row& r : kRows) {
        if (modalidade == QLatin1String(r.modalidade)) {
            // Callers that need only the layout leave the tag out, so the pointer may be null.
            if (tag)
                *tag = QString::fromLatin1(r.tag);
            return r.spec;
        }
    }
    return nullptr;
}

} // namespace ItauCnab240
