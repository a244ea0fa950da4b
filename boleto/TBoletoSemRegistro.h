// The printed boleto for unregistered collection ("CNR"): the generic sections with the
// beneficiary and payer called "Cedente" and "Sacado", an installment box and the
// beneficiary's address on the payer's receipt.
#pragma once

#include "boleto/BoletoLayout.h"

class TBoletoSemRegistro : public BoletoLayout
{
public:
    TBoletoSemRegistro();
};
