// The batch cheque printing window's entry point.
#pragma once

#include "host/library/EntryPoints.h"

/// Creates the batch cheque window as F_Impressao_Cheque_Pemarol and shows it through
/// MostraFormulario: modally when the low byte of modal is not 0. The first argument is not used.
KORVA_EXPORT void ex_impressao_cheque_pemarol(void* aplicacao, int modal);
