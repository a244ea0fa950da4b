// The spread of a title's charges over the receipt's slots when a credit settles it.
#include "credit-identification/DistribuicaoBaixaTitulo.h"

#include <gtest/gtest.h>

namespace {

ValoresTituloBaixa titulo(double aberto, double atualizado, int diasAtraso)
{
    ValoresTituloBaixa t;
    t.valorAberto = aberto;
    t.valorAtualizado = atualizado;
    t.diasAtraso = diasAtraso;
    return t;
}

TEST(DistribuicaoBaixaTitulo, ChargesGoToTheirSlotsAndTheRestMeetsTheUpdatedValue)
{
    const QDate credito(2026, 12, 10);
    // 10 days late, fine 2.00 and interest 1.50; fine in slot 1, interest in slot 2.
    auto atrasado = [](double atualizado) {
        ValoresTituloBaixa t = titulo(100, atualizado, 10);
        t.valorMulta = 2;
        t.valorMora = 1.5;
        return t;
    };
    SlotsBaixa multaMora;
    multaMora.multa1 = multaMora.mora2 = true;
    // Not late, 5 % discount up to a date, in discount slot 2.
    auto comDesconto = [&](QDate ate) {
        ValoresTituloBaixa t = titulo(200, 190, 0);
        t.desconto = 5;
        t.dataDesconto = ate;
        return t;
    };
    SlotsBaixa descontoAte2;
    descontoAte2.descontoAte2 = true;
    // A title of 100.00 with a rebate of 3.00: its open and updated values are 97.00 already.
    ValoresTituloBaixa abatido = titulo(97, 97, 0);
    abatido.abatimento = 3;
    SlotsBaixa abatimentos;
    abatimentos.abatimento1 = abatimentos.abatimento2 = true;
    ValoresTituloBaixa emDia = atrasado(100);
    emDia.diasAtraso = 0;

    struct Caso
    {
        const char* nome;
        ValoresTituloBaixa titulo;
        SlotsBaixa flags;
        DistribuicaoBaixa esperado;
    };
    const Caso casos[] = {
        {"fine and interest exactly", atrasado(103.5), multaMora, {100, 103.5, 2, 1.5, 0, 0}},
        {"updated above: the rest joins addition 1", atrasado(104), multaMora, {100, 104, 2.5, 1.5, 0, 0}},
        {"updated below: the rest is discount 1", atrasado(103), multaMora, {100, 103, 2, 1.5, 0.5, 0}},
        {"discount up to a date on or after the credit", comDesconto(credito.addDays(3)), descontoAte2,
         {200, 190, 0, 0, 0, 10}},
        {"discount date before the credit: no discount, the rest is discount 1", comDesconto(credito.addDays(-1)),
         descontoAte2, {200, 190, 0, 0, 10, 0}},
        // The rebate slots take nothing again: the rebate was deducted twice and came back as an
        // addition of 3.00 to meet the updated value.
        {"rebate already out of the open value", abatido, abatimentos, {97, 97, 0, 0, 0, 0}},
        {"a title not late takes no fine", emDia, multaMora, {100, 100, 0, 0, 0, 0}},
        {"a floating rest below a cent is no addition", titulo(0.1 + 0.2, 0.3, 0), SlotsBaixa(),
         {0.1 + 0.2, 0.3, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const DistribuicaoBaixa r = DistribuiBaixaTitulo(c.titulo, c.flags, credito);
        EXPECT_DOUBLE_EQ(r.valorBruto, c.esperado.valorBruto);
        EXPECT_DOUBLE_EQ(r.valorLiquido, c.esperado.valorLiquido);
        EXPECT_DOUBLE_EQ(r.acrescimo1, c.esperado.acrescimo1);
        EXPECT_DOUBLE_EQ(r.acrescimo2, c.esperado.acrescimo2);
        EXPECT_DOUBLE_EQ(r.desconto1, c.esperado.desconto1);
        EXPECT_DOUBLE_EQ(r.desconto2, c.esperado.desconto2);
    }
}

} // namespace
