/*
 * Exports the Bradesco and Itau remittances as direct calls to their generators. Both take the
 * window by the address of its variable and the password window by pointer, and neither checks or
 * keeps them.
 */
#include "host/library/EntryPointsRemessaBradescoItau.h"

#include "remittance/GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/GeraPagamentoEletronicoItau.h"

// No entry point catches: an exception reaches the host's caller.

KORVA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(TF_Enviar_Pagamento_Banco** janela,
                                                               TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoBradescoCNAB240(janela, senha);
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_itau(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoItau(janela, senha);
}
