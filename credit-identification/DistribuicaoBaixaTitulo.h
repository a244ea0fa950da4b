// How the charges of a title settled by a credit spread over the two addition and two discount
// slots of its receipt: fine and interest by the finance parameters' flags (only when the title is
// late), the discount up to its date and the rebate, and the rest towards the title's updated value.
#pragma once

#include <QDate>

/// The title's amounts at the base date of the settlement.
struct ValoresTituloBaixa
{
    double valorAberto = 0;
    double valorAtualizado = 0;
    double valorMulta = 0;
    double valorMora = 0;
    /// Discount percentage and its last day (null: no discount date).
    double desconto = 0;
    QDate dataDesconto;
    double abatimento = 0;
    int diasAtraso = 0;
};

/// The finance parameters' slot flags (rec_acrescimo1_multa, ...), each true when 1.
struct SlotsBaixa
{
    bool multa1 = false, mora1 = false, multa2 = false, mora2 = false;
    bool descontoAte1 = false, abatimento1 = false, descontoAte2 = false, abatimento2 = false;
};

struct DistribuicaoBaixa
{
    double valorBruto = 0;
    double valorLiquido = 0;
    double acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
};

/// The receipt values of a title settled with a credit entered on dataCredito: gross = open value,
/// net = updated value, and whatever the slots' rules do not explain of the difference between the
/// computed net and the updated value goes to addition 1 or discount 1. Every amount is in cents.
DistribuicaoBaixa DistribuiBaixaTitulo(const ValoresTituloBaixa& titulo, const SlotsBaixa& slots, const QDate& dataCredito);
