// The printed boleto for every bank without a layout of its own: delivery receipt, payer's
// receipt, registration section and compensation section on one A4 page.
#pragma once

#include "boleto/BoletoLayout.h"

#include <array>
#include <span>

class TBoleto : public BoletoLayout
{
public:
    TBoleto();

    /// The logo pictures of a bank, per section (delivery, receipt, registration,
    /// compensation); an empty name is a section without the bank's logo.
    struct LogoBanco
    {
        const char16_t* banco;
        std::array<const char16_t*, 4> nomes;
    };
    static std::span<const LogoBanco> logosBancos();
};
