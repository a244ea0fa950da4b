// Entry points of the payment remittances in the banks' own layouts (500, 400, 320, 600/100 positions).
#pragma once

#include "host/library/EntryPoints.h"

/// Each writes the remittance of the payment the send-to-bank window stands on. janela is the address
/// of the host's variable holding that window, read at every use; senha is the password window itself.
KORVA_EXPORT void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha);
KORVA_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco** janela,
                                                     TF_Enviar_Pagamento_Banco_Senha* senha);
KORVA_EXPORT void ex_gera_pagamento_eletronico_unibanco(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha);
KORVA_EXPORT void ex_gera_pagamento_eletronico_citibank(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha);
