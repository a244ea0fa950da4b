// The entry points of the liquidation window and of its cancellation window.
#pragma once

#include "host/library/EntryPoints.h"

/// Creates the liquidation window as F_Liquidacao_Titulo and shows it through MostraFormulario: modally
/// when the low byte of modal is not 0. The first argument is not used.
KORVA_EXPORT void Ex_F_Liquidacao_Titulo(void* aplicacao, int modal);
/// Creates the cancellation window as F_Cancelamento_Liquidacao_Titulo and shows it through
/// MostraFormulario, modally when the low byte of modal is not 0. The first argument is not used.
KORVA_EXPORT void Ex_F_Cancelamento_Liquidacao_Titulo(void* aplicacao, int modal);
