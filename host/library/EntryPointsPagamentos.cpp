/*
 * Exports four bank remittances, each a bare call to the generator of its bank. The send-to-bank
 * window travels as the address of a host variable, so a change to that variable during the call
 * can be seen, while the password window is fixed when the call is made. These functions hold no
 * state and test no argument, so a null reaches the generator as it came.
 */
#include "host/library/EntryPointsPagamentos.h"

#include "remittance/GeraPagamentoEletronicoBradesco.h"
#include "remittance/GeraPagamentoEletronicoCitiBank.h"
#include "remittance/GeraPagamentoEletronicoSafra.h"
#include "remittance/GeraPagamentoEletronicoUnibanco.h"

// No entry point catches: an exception reaches the host's caller.

KORVA_EXPORT void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoBradesco(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco** janela,
                                                     TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoSafra(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_unibanco(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoUnibanco(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_citibank(TF_Enviar_Pagamento_Banco** janela,
                                                        TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoCitiBank(janela, senha);
}
