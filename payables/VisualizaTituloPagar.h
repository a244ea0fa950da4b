// How the windows of other subsystems show one payable title: through a register that is never
// shown, in its detail window made read-only.
#pragma once

#include <QVariant>

/// Creates a register as F_Titulo_Pagar, opens its title dataset on the one title (whatever its
/// state), shows the detail window modally with every control read-only and only "Sair" left, and
/// releases the register afterwards, giving F_Titulo_Pagar back to a register that was open before.
/// The title is left as it was.
void VisualizaTituloPagar(const QVariant& empresa, const QVariant& chave);
