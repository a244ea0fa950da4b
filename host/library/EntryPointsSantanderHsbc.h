// The Santander and HSBC CNAB 240 payment remittances, under the names the host looks them up by.
#pragma once

#include "host/library/EntryPoints.h"

/// janela is the address of the host's variable holding the send-to-bank window, read at every use;
/// senha is the password window itself.
KORVA_EXPORT void ex_gera_pagamento_eletronico_santander(TF_Enviar_Pagamento_Banco** janela,
                                                         TF_Enviar_Pagamento_Banco_Senha* senha);
KORVA_EXPORT void ex_gera_pagamento_eletronico_hsbc(TF_Enviar_Pagamento_Banco** janela,
                                                    TF_Enviar_Pagamento_Banco_Senha* senha);
