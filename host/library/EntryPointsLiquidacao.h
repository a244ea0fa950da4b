// The liquidation window's entry point.
#pragma once

#include "host/library/EntryPoints.h"

/// Creates the liquidation window as F_Liquidacao_Titulo and shows it through MostraFormulario: modally
/// when the low byte of modal is not 0. The first argument is not used.
KORVA_EXPORT void Ex_F_Liquidacao_Titulo(void* aplicacao, int modal);
