// The liquidation editor's offset panel: the customer's payable titles offset against the receivables.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

void TF_Liquidacao_Titulo_Detalhe::CriaPainelTitulosPagar()
{
}
