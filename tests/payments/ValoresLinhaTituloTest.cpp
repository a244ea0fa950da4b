// The amounts of a new title line: one row per rule of the distribution, and each option.
#include "payments/ValoresLinhaTitulo.h"

#include <gtest/gtest.h>

using namespace ValoresLinhaTitulo;

namespace {

// The day base() uses as reference, so the dates in the table read as offsets from it: a discount
// dated kBase still counts, one dated kBase.addDays(-1) has lapsed, and a due date of
// kBase.addDays(5) earns five days of daily discount.
const QDate kBase(2026, 3, 10);

// One row of the table. Rows name only the fields they need, in declaration order as C++ requires,
// and the others take their defaults, so a row's result must not depend on an amount it does not
// name.
struct Caso
{
    // Becomes the last part of the test name, so it must be unique and hold only ASCII letters,
    // digits and underscores, as GoogleTest demands.
    const char* nome;
    Titulo titulo;
    // The first slot feeds acrescimo[0] and desconto[0], the second feeds the entries at 1. They
    // are filled independently: on a late title with multa 7 and mora 3, a slot taking both gets
    // 10 and another taking multa gets 7 as well, so a component flagged twice is counted twice.
    std::array<Slot, 2> distribuicao;
    Opcoes opcoes;
    Valores esperado;
};

// The two rates convert different amounts. taxa applies to the open value and the components: 100
// open and 10 of expenses at 5 give 500 and 50. taxaValor applies to valor, used as the gross when
// nothing is open: 1000 at 5 gives 5000 even though taxa is 4.
Opcoes base(double taxa = 1, double taxaValor = 1)
{
    return {.taxa = taxa, .taxaValor = taxaValor, .referencia = kBase};
}

// The net is worked out here from the expected parts, so each row also checks that it agrees with
// the rounded amounts: 396.35 plus 5.69 must give 402.04.
Valores linha(double bruto, double a1, double a2, double d1, double d2)
{
    return {.bruto = bruto, .bruto2 = bruto, .acrescimo = {a1, a2}, .desconto = {d1, d2},
            .liquido = bruto + a1 + a2 - d1 - d2};
}

class ValoresLinhaTituloTest : public ::testing::TestWithParam<Caso>
{};

TEST_P(ValoresLinhaTituloTest, DistribuiComponentes)
{
    const Caso& c = GetParam();
    const Valores v = Calcula(c.titulo, c.distribuicao, c.opcoes);
    // EXPECT rather than ASSERT, so one run shows all the amounts that differ. The comparison
    // allows only a few units in the last place, so an unrounded 12.3375 would fail against 12.34.
    EXPECT_DOUBLE_EQ(v.bruto, c.esperado.bruto);
    EXPECT_DOUBLE_EQ(v.bruto2, c.esperado.bruto2);
    EXPECT_DOUBLE_EQ(v.acrescimo[0], c.esperado.acrescimo[0]);
    EXPECT_DOUBLE_EQ(v.acrescimo[1], c.esperado.acrescimo[1]);
    EXPECT_DOUBLE_EQ(v.desconto[0], c.esperado.desconto[0]);
    EXPECT_DOUBLE_EQ(v.desconto[1], c.esperado.desconto[1]);
    EXPECT_DOUBLE_EQ(v.liquido, c.esperado.liquido);
}

const Slot kNenhum{};
// With these flags all set, a discount of 0 in the rows that use this slot comes from the
// discount's date, not from a flag left off.
const Slot kTudo{.multa = true, .mora = true, .outros = true, .descontoAte = true, .descontoDiario = true,
                 .abatimento = true};

// Some rows worked out: 2.5 percent of 493.5 is 12.3375, rounded to 12.34; 77.4115 at 5.12 is
// 396.34688, rounded to 396.35; 2 a day for 5 days at a rate of 3 is 30. With jurosComDespesas, (3
// + 4) * 2 = 14 goes to the slot with outros and the one with mora gets 0. Multa and mora stay 0
// while diasAtraso is 0, but juros enters the mora slot even then.
INSTANTIATE_TEST_SUITE_P(
    Vetores, ValoresLinhaTituloTest,
    ::testing::Values(
        Caso{"aberto800de1000", {.valor = 1000, .valorAberto = 800}, {kNenhum, kNenhum}, base(), linha(800, 0, 0, 0, 0)},
        Caso{"abertoZeroUsaValorConvertido", {.valor = 1000, .valorAberto = 0}, {kNenhum, kNenhum}, base(4, 5),
             linha(5000, 0, 0, 0, 0)},
        Caso{"abertoConvertidoPelaTaxa", {.valor = 1000, .valorAberto = 100, .despesas = 10}, {Slot{.outros = true}, kNenhum},
             base(5, 7), linha(500, 50, 0, 0, 0)},
        Caso{"despesasETaxaBoletoEmOutros", {.valorAberto = 100, .despesas = 3, .taxaBoleto = 2},
             {Slot{.outros = true}, Slot{.outros = true}}, base(), linha(100, 5, 5, 0, 0)},
        Caso{"semAtrasoSemMultaNemMora", {.valorAberto = 100, .multa = 7, .mora = 3, .diasAtraso = 0},
             {Slot{.multa = true, .mora = true}, kNenhum}, base(), linha(100, 0, 0, 0, 0)},
        Caso{"multaNosDoisSlots", {.valorAberto = 100, .multa = 7, .mora = 3, .diasAtraso = 2},
             {Slot{.multa = true, .mora = true}, Slot{.multa = true}}, base(), linha(100, 10, 7, 0, 0)},
        Caso{"jurosSemAtrasoEmMora", {.valorAberto = 100, .juros = 4, .diasAtraso = 0}, {kNenhum, Slot{.mora = true}},
             base(), linha(100, 0, 4, 0, 0)},
        Caso{"percentualDezDe500", {.valorAberto = 500, .desconto = 10, .tipoDesconto = QStringLiteral("P"),
                                    .dataDesconto = kBase},
             {Slot{.descontoAte = true}, kNenhum}, base(), linha(500, 0, 0, 50, 0)},
        // The open value is already net of the abatement: it is not taken off again (it was, and a
        // title with an abatement was settled for less than it owed).
        Caso{"abertoJaSemAbatimento", {.valorAberto = 500, .abatimento = 20, .desconto = 10,
                                       .tipoDesconto = QStringLiteral("P"), .dataDesconto = kBase},
             {Slot{.descontoAte = true, .abatimento = true}, Slot{.abatimento = true}}, base(), linha(500, 0, 0, 50, 0)},
        Caso{"abatimentoDoValorQuandoNadaAberto", {.valor = 1000, .valorAberto = 0, .abatimento = 100},
             {Slot{.abatimento = true}, kNenhum}, base(), linha(1000, 0, 0, 100, 0)},
        Caso{"fixo30SubstituiNoSlot", {.valorAberto = 500, .abatimento = 20, .desconto = 30,
                                       .tipoDesconto = QStringLiteral("V"), .dataDesconto = kBase},
             {Slot{.descontoAte = true, .abatimento = true}, Slot{.abatimento = true}}, base(), linha(500, 0, 0, 30, 0)},
        // Percentages and conversions come out in whole cents, each component once.
        Caso{"centavosDoPercentual", {.valorAberto = 493.5, .desconto = 2.5, .tipoDesconto = QStringLiteral("P"),
                                      .dataDesconto = kBase},
             {Slot{.descontoAte = true}, kNenhum}, base(), linha(493.5, 0, 0, 12.34, 0)},
        Caso{"centavosDaConversao", {.valorAberto = 77.4115, .multa = 1.111, .diasAtraso = 1},
             {Slot{.multa = true}, kNenhum}, base(5.12), linha(396.35, 5.69, 0, 0, 0)},
        Caso{"nenhumDescontoNoDiaSeguinte", {.valorAberto = 500, .desconto = 10, .tipoDesconto = QStringLiteral("P"),
                                             .dataDesconto = kBase.addDays(-1)},
             {kTudo, kNenhum}, base(), linha(500, 0, 0, 0, 0)},
        Caso{"semDataDescontoNuncaConcede", {.valorAberto = 500, .desconto = 10, .tipoDesconto = QStringLiteral("P")},
             {kTudo, kNenhum}, base(), linha(500, 0, 0, 0, 0)},
        Caso{"diario2vezes5dias", {.valorAberto = 500, .descontoDiario = 2, .vencimentoOriginal = kBase.addDays(5)},
             {Slot{.descontoDiario = true}, kNenhum}, base(), linha(500, 0, 0, 10, 0)},
        Caso{"diarioNoProprioVencimento", {.valorAberto = 500, .descontoDiario = 2, .vencimentoOriginal = kBase},
             {Slot{.descontoDiario = true}, kNenhum}, base(), linha(500, 0, 0, 0, 0)},
        Caso{"diarioConvertido", {.valorAberto = 500, .descontoDiario = 2, .vencimentoOriginal = kBase.addDays(5)},
             {kNenhum, Slot{.descontoDiario = true}}, base(3), linha(1500, 0, 0, 0, 30)},
        // Decided: a fixed discount is converted like every other component.
        Caso{"fixoConvertido", {.valorAberto = 100, .desconto = 30, .tipoDesconto = QStringLiteral("V"),
                                .dataDesconto = kBase},
             {Slot{.descontoAte = true}, kNenhum}, base(2), linha(200, 0, 0, 60, 0)},
        Caso{"opcaoFixoSoma", {.valorAberto = 500, .abatimento = 20, .desconto = 30, .tipoDesconto = QStringLiteral("V"),
                               .dataDesconto = kBase},
             {Slot{.descontoAte = true, .abatimento = true}, kNenhum},
             Opcoes{.referencia = kBase, .descontoFixo = DescontoFixo::Soma}, linha(500, 0, 0, 30, 0)},
        // The write-off dialog's recomputes: interest joins the expenses in "outros", never the late
        // charge's slot, and the boleto fee is not charged again.
        Caso{"opcaoJurosComDespesas", {.valorAberto = 100, .despesas = 3, .juros = 4, .taxaBoleto = 2},
             {Slot{.outros = true}, Slot{.mora = true}},
             Opcoes{.taxa = 2, .referencia = kBase, .jurosComDespesas = true}, linha(200, 14, 0, 0, 0)},
        Caso{"opcaoReferenciaDecideODesconto", {.valorAberto = 500, .desconto = 10, .tipoDesconto = QStringLiteral("P"),
                                                .dataDesconto = kBase},
             {Slot{.descontoAte = true}, kNenhum}, Opcoes{.referencia = kBase.addDays(1)}, linha(500, 0, 0, 0, 0)}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace
