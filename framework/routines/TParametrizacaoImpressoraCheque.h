// The cheque printer chosen for a workstation.
#pragma once

#include <QString>

struct TParametrizacaoImpressoraCheque
{
    QString MarcaImpressora;
    QString PortaImpressao;
};
