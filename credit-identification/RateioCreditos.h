// How the additions and discounts of one title or cheque settled by several credits spread over
// the receipts (or cheque movements) written for each credit: an even share per credit in cents,
// the last credit taking what the rounding left, and additions a credit cannot carry moved on.
#pragma once

#include <optional>
#include <vector>

/// The four ajustes of the settlement (addition 1, addition 2, discount 1, discount 2).
struct SlotsRateio
{
    double acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
};

/// What one credit's receipt carries.
struct ParcelaCredito
{
    double bruto = 0;
    double liquido = 0;
    SlotsRateio ajustes;
};

/// The receipts of credits whose allocated (net) amounts are liquidos, in the order they are written.
/// Every amount is in cents, a half cent rounded away from zero; the receipts' ajustes add up to the
/// totals exactly and each gross is its net less its additions plus its discounts.
/// A credit whose additions exceed its net plus its discounts takes additions up to its net (split
/// in halves when it has both additions), so that its gross is its discounts; the excess is spread
/// over the credits after it, and what the last credit cannot take goes back to earlier credits with
/// room. Nothing when the credits together cannot carry the additions.
std::optional<std::vector<ParcelaCredito>> RateiaCreditos(const SlotsRateio& totais, const std::vector<double>& liquidos);

/// A value rounded to the cent, a half cent away from zero.
long long Centavos(double valor);
