// The liquidation editor's cheque panel: the cheques received through a cheque payment type.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

void TF_Liquidacao_Titulo_Detalhe::CriaPainelCheques()
{
}

void TF_Liquidacao_Titulo_Detalhe::NovoChequeSeVazio()
{
}
