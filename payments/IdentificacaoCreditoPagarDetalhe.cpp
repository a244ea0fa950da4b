/*
 * Lends the register's own query and data source to the detail window, locking it before ShowModal
 * because that call blocks until closing.
 */
#include "payments/IdentificacaoCreditoPagarDetalhe.h"

#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"

void MostraDetalheCreditoPagar(QWidget* parent, TF_IdentificacaoCreditoPagar* registro, bool somenteLeitura)
{
    TF_IdentificacaoCreditoPagarDetalhe detalhe(*registro->Q_Credito, registro->DS_Credito, parent);
    if (somenteLeitura)
        PreparaSomenteLeitura(detalhe);
    detalhe.ShowModal();
}
