// The printed boleto of bank 021: the generic sections with the bank's logo only and its
// ASBACE key under the instructions.
#pragma once

#include "boleto/BoletoLayout.h"

class TBoleto021 : public BoletoLayout
{
public:
    TBoleto021();
};
