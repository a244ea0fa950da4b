/*
 * Exports two bank remittances under plain function names, each a single call into that bank's
 * generator. The arguments pass through unchanged and unchecked, and nothing is kept between
 * calls, so either can be called first.
 */
#include "host/library/EntryPointsBrasilReal.h"

#include "remittance/GeraPagamentoEletronicoBrasil.h"
#include "remittance/GeraPagamentoEletronicoReal.h"

// No entry point catches: an exception reaches the host's caller.

KORVA_EXPORT void ex_gera_pagamento_eletronico_brasil(TF_Enviar_Pagamento_Banco** janela,
                                                      TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoBrasil(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_real(TF_Enviar_Pagamento_Banco** janela,
                                                    TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoReal(janela, senha);
}
