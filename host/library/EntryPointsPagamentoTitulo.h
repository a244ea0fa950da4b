// The payment window's entry point.
#pragma once

#include "host/library/EntryPoints.h"

/// Creates the payment window as F_Pagamento_Titulo_Novo and shows it through MostraFormulario: modally
/// when the low byte of modal is not 0. The first argument is not used.
KORVA_EXPORT void ex_pagamento_titulo(void* aplicacao, int modal);
