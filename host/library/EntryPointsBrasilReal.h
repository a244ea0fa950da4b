// Entry points of the Banco do Brasil and Real CNAB 240 payment remittances.
#pragma once

#include "host/library/EntryPoints.h"

/// The Banco do Brasil CNAB 240 remittance of the payment the send-to-bank window stands on; janela
/// is the address of the host's variable holding that window, senha the password window.
KORVA_EXPORT void ex_gera_pagamento_eletronico_brasil(TF_Enviar_Pagamento_Banco** janela,
                                                      TF_Enviar_Pagamento_Banco_Senha* senha);
/// The Real (bank 356) CNAB 240 remittance, with the same arguments.
KORVA_EXPORT void ex_gera_pagamento_eletronico_real(TF_Enviar_Pagamento_Banco** janela,
                                                    TF_Enviar_Pagamento_Banco_Senha* senha);
