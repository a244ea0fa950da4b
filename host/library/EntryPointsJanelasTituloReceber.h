// Outside the host contract: how korva-host opens the receivable-title register that the boleto windows
// of the window registry read. A real host never calls it.
#pragma once

#include "host/library/EntryPoints.h"

/// Opens the register hidden on title titulo (0: the first title charged by a bank), closing one opened
/// before; returns the title's key, 0 when there is no title to open. Raises for a key the database lacks.
KORVA_EXPORT long long korva_abre_registro_titulo_receber(long long titulo);
/// Closes the register opened by korva_abre_registro_titulo_receber, if any.
KORVA_EXPORT void korva_fecha_registro_titulo_receber();
