// Outside the host contract: how korva-host stands in for the receivable-title register and detail
// windows that open the boleto windows. A real host never calls it.
#pragma once

#include "host/library/EntryPoints.h"

class JanelasTituloReceber;

/// Installs the windows the boleto windows read and write (null removes them); not owned.
KORVA_EXPORT void korva_define_janelas_titulo_receber(JanelasTituloReceber* janelas);
