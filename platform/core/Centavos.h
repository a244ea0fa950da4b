// Amounts are whole cents, as the clerk, the books and the bank see them: a percentage or a
// conversion is rounded once, where it is computed, and nothing downstream carries fractions.
#pragma once

#include <cmath>

/// The amount rounded half up to cents. The nudge keeps a sum such as 30,299999999999997 at 30,30
/// and an amount stored a hair below a half cent (1,005) rounding up as written.
inline double Centavos(double valor)
{
    return std::round(valor * 100.0 + (valor < 0 ? -1e-6 : 1e-6)) / 100.0;
}
