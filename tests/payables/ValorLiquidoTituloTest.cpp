// The amount payable today, as a table of titles and days.
#include "payables/ValorLiquidoTitulo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 2026-12-12 is a Saturday.
const QDate kSabado(2026, 12, 12);
// Monday is the first working day after the weekend, Tuesday the first day on which a weekend due
// date counts as late.
const QDate kSegunda = kSabado.addDays(2);
const QDate kTerca = kSabado.addDays(3);

struct Caso
{
    const char* nome;
    ValoresTitulo titulo;
    QDate hoje;
    double esperado;
};

// Fields not set here keep the defaults of ValoresTitulo; a null vencimento is accepted and used
// below.
ValoresTitulo base(double valor, QDate vencimento)
{
    ValoresTitulo t;
    t.valor = valor;
    t.vencimentoOriginal = vencimento;
    return t;
}

TEST(ValorLiquidoTitulo, TableOfTitlesAndDays)
{
    const QDate dia(2026, 12, 1); // a Tuesday
    // 10% of 200 takes 20, giving 180 on dia itself; one day later the full 200 is due.
    ValoresTitulo descontoPercentual = base(200, dia.addDays(10));
    descontoPercentual.desconto = 10;
    descontoPercentual.tipoDesconto = u"%"_s;
    descontoPercentual.dataDesconto = dia;
    // The same 10 is now an amount: 200 - 10 = 190.
    ValoresTitulo descontoValor = descontoPercentual;
    descontoValor.tipoDesconto = u"$"_s;

    // Monday still costs 1000, but Tuesday counts from the Saturday, not from Monday: 1000 + 20 +
    // 3 * 1.5 = 1024.5.
    ValoresTitulo fimDeSemana = base(1000, kSabado);
    fimDeSemana.multa = 20;
    fimDeSemana.moraDiaria = 1.5;
    ValoresTitulo domingo = fimDeSemana;
    domingo.vencimentoOriginal = kSabado.addDays(1);

    // Due in four days, so the daily discount is worth 2 * 4 = 8. With an abatement the fixed
    // discount displaces it: 500 - 50 - 30 = 420, not 412.
    ValoresTitulo abatimento = base(500, dia.addDays(4));
    abatimento.abatimento = 50;
    abatimento.desconto = 30;
    abatimento.dataDesconto = dia.addDays(2);
    abatimento.descontoDiario = 2;
    ValoresTitulo abatimentoSoDiario = abatimento;
    // With no fixed discount the daily one applies: 500 - 50 - 8 = 442.
    abatimentoSoDiario.desconto = 0;
    ValoresTitulo semAbatimento = abatimento;
    // Without the abatement both discounts count: 500 - 30 - 8 = 462.
    semAbatimento.abatimento = 0;

    ValoresTitulo liquidado = fimDeSemana;
    // Settlement outweighs lateness: unsettled, this title would cost 1024.5 on Tuesday.
    liquidado.baixa = kSabado;

    // The fine, daily interest and daily discount are set to show that they are left out without a
    // due date; only valorJuros adds its 4.
    ValoresTitulo semVencimento = base(300, QDate());
    semVencimento.multa = 9;
    semVencimento.moraDiaria = 1;
    semVencimento.descontoDiario = 1;
    semVencimento.valorJuros = 4;

    ValoresTitulo taxa = base(100, dia.addDays(5));
    taxa.taxaBoleto = 2.5;

    const Caso casos[] = {
        {"percentage discount while its date holds", descontoPercentual, dia, 180},
        {"percentage discount the day after its date", descontoPercentual, dia.addDays(1), 200},
        {"discount as an amount", descontoValor, dia, 190},
        {"due Saturday, seen on Saturday", fimDeSemana, kSabado, 1000},
        {"due Saturday, seen on Monday", fimDeSemana, kSegunda, 1000},
        {"due Saturday, seen on Tuesday: fine and three days", fimDeSemana, kTerca, 1000 + 20 + 3 * 1.5},
        {"due Sunday, seen on Monday", domingo, kSegunda, 1000},
        {"due Sunday, seen on Tuesday: fine and two days", domingo, kTerca, 1000 + 20 + 2 * 1.5},
        {"abatement with both discounts: only the discount", abatimento, dia, 500 - 50 - 30},
        {"abatement with only the daily discount", abatimentoSoDiario, dia, 500 - 50 - 2 * 4},
        {"no abatement: both discounts add up", semAbatimento, dia, 500 - 30 - 2 * 4},
        {"settled title", liquidado, kTerca, 0},
        {"no original due date: only the fixed interest", semVencimento, dia, 304},
        {"boleto fee", taxa, dia, 102.5},
    };
    // EXPECT lets the remaining rows run after a mismatch, and nome tells which one failed.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(CalculaValorLiquidoHoje(c.titulo, c.hoje), c.esperado) << c.nome;
}

} // namespace
