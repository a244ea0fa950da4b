/*
 * Exports the Santander and HSBC remittances, each forwarding its two arguments untouched to the
 * bank's generator. No result is returned, so a caller learns of a failure only by an exception
 * that gets through.
 */
#include "host/library/EntryPointsSantanderHsbc.h"

#include "remittance/GeraPagamentoEletronicoHSBC.h"
#include "remittance/GeraPagamentoEletronicoSantander.h"

// No entry point catches: an exception reaches the host's caller.

KORVA_EXPORT void ex_gera_pagamento_eletronico_santander(TF_Enviar_Pagamento_Banco** janela,
                                                         TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoSantander(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_hsbc(TF_Enviar_Pagamento_Banco** janela,
                                                    TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoHSBC(janela, senha);
}
