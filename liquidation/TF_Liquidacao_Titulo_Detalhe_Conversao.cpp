// The liquidation editor's titles panel: the new titles a conversion or promissory payment type plans.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

void TF_Liquidacao_Titulo_Detalhe::CriaPainelConversao()
{
}
