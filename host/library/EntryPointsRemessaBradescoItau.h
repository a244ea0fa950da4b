// Exported remittance entry points of the Bradesco CNAB 240 and Itau CNAB 240 payment files.
#pragma once

#include "host/library/EntryPoints.h"

/// Bradesco's CNAB 240 payment remittance of the payment the send-to-bank window stands on. janela is
/// the address of the host's variable holding that window, read at every use; senha is the password
/// window itself.
KORVA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(TF_Enviar_Pagamento_Banco** janela,
                                                               TF_Enviar_Pagamento_Banco_Senha* senha);
/// Itau's CNAB 240 payment remittance; arguments as above.
KORVA_EXPORT void ex_gera_pagamento_eletronico_itau(TF_Enviar_Pagamento_Banco** janela,
                                                    TF_Enviar_Pagamento_Banco_Senha* senha);
