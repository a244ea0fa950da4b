#include "credit-identification/VisualizadorAdiantamento.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"

#include <memory>

void RegistraVisualizadorAdiantamento()
{
    RegistraExibeCreditoAdiantamento([](QWidget* dono, double credito, double conta, const QDate& data) {
        // Released on every way out, which frees the identification window with it.
        const auto registro = std::make_unique<TF_Identificacao_Credito>(dono);
        registro->MostraCredito(credito, conta, data);
    });
}
