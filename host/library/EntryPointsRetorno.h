// The return entry points: each runs one bank's return reader on the host's return window. janela
// is the address of the host's variable holding that window.
#pragma once

#include "host/library/EntryPoints.h"

class TF_Processar_Retorno;

KORVA_EXPORT void ex_processar_retorno_bradesco(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_bradescocnab240(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_cnab240(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_brasil(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_hsbc(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_itau(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_real(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_unibanco(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_santander(TF_Processar_Retorno** janela);
KORVA_EXPORT void ex_processar_retorno_safra(TF_Processar_Retorno** janela);
