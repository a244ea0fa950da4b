/*
 * Opens the liquidation window or its cancellation window on request. Each new window is stored in
 * its global before it is shown, so that code running during the show can reach it there.
 */
#include "host/library/EntryPointsLiquidacao.h"

#include "credit-identification/VisualizadorAdiantamento.h"
#include "host/library/MostraFormulario.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"

KORVA_EXPORT void Ex_F_Liquidacao_Titulo(void*, int modal)
{
    // The editor's advance credits open in the credit identification windows.
    RegistraVisualizadorAdiantamento();
    auto* janela = new TF_Liquidacao_Titulo();
    F_Liquidacao_Titulo = janela;
    // Bits above the low byte are dropped: 0x100 is not modal.
    MostraFormulario(janela, (modal & 0xFF) != 0);
}

KORVA_EXPORT void Ex_F_Cancelamento_Liquidacao_Titulo(void*, int modal)
{
    auto* janela = new TF_Cancelamento_Liquidacao_Titulo();
    F_Cancelamento_Liquidacao_Titulo = janela;
    MostraFormulario(janela, (modal & 0xFF) != 0);
}
