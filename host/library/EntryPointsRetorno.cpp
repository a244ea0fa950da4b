/*
 * Exports ten readers of bank return files, each forwarding the address of the host's window
 * variable to one processing routine. The bank and layout are settled by the function the host
 * calls, and the functions share no state, so they need no particular order.
 */
#include "host/library/EntryPointsRetorno.h"

#include "returns/ProcessarRetorno.h"

// No entry point catches: an exception of the reader reaches the host.

KORVA_EXPORT void ex_processar_retorno_bradesco(TF_Processar_Retorno** janela) { ProcessarRetornoBradesco(janela); }
// Bradesco has two readers. Nothing here inspects the file, so the caller must pick the one that
// matches its layout.
KORVA_EXPORT void ex_processar_retorno_bradescocnab240(TF_Processar_Retorno** janela) { ProcessarRetornoBradescoCNAB240(janela); }
KORVA_EXPORT void ex_processar_retorno_cnab240(TF_Processar_Retorno** janela) { ProcessarRetornoCNAB240(janela); }
KORVA_EXPORT void ex_processar_retorno_brasil(TF_Processar_Retorno** janela) { ProcessarRetornoBrasil(janela); }
KORVA_EXPORT void ex_processar_retorno_hsbc(TF_Processar_Retorno** janela) { ProcessarRetornoHSBC(janela); }
KORVA_EXPORT void ex_processar_retorno_itau(TF_Processar_Retorno** janela) { ProcessarRetornoItau(janela); }
KORVA_EXPORT void ex_processar_retorno_real(TF_Processar_Retorno** janela) { ProcessarRetornoREAL(janela); }
KORVA_EXPORT void ex_processar_retorno_unibanco(TF_Processar_Retorno** janela) { ProcessarRetornoUnibanco(janela); }
KORVA_EXPORT void ex_processar_retorno_santander(TF_Processar_Retorno** janela) { ProcessarRetornoSantander(janela); }
KORVA_EXPORT void ex_processar_retorno_safra(TF_Processar_Retorno** janela) { ProcessarRetornoSafra(janela); }
