// The printed boleto of bank 104: its own captions, no CIP box, the typable line always on the
// payer's receipt and the bank's customer-service notice.
#pragma once

#include "boleto/BoletoLayout.h"

class TBoleto104 : public BoletoLayout
{
public:
    TBoleto104();
};
