/*
 * Creates the payment window and publishes it in its global before showing it, so code running
 * meanwhile finds it.
 */
#include "host/library/EntryPointsPagamentoTitulo.h"

#include "host/library/MostraFormulario.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"

KORVA_EXPORT void ex_pagamento_titulo(void*, int modal)
{
    auto* janela = new TF_Pagamento_Titulo_Novo();
    F_Pagamento_Titulo_Novo = janela;
    MostraFormulario(janela, (modal & 0xFF) != 0);
}
