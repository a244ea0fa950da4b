// The return readers, one per bank layout. Each takes the address of the host's variable that
// holds its return window and fills the window's grid with one row per matched payment item.
#pragma once

class TF_Processar_Retorno;

void ProcessarRetornoBrasil(TF_Processar_Retorno** janela);
void ProcessarRetornoCNAB240(TF_Processar_Retorno** janela);
void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** janela);
void ProcessarRetornoREAL(TF_Processar_Retorno** janela);
void ProcessarRetornoHSBC(TF_Processar_Retorno** janela);
void ProcessarRetornoItau(TF_Processar_Retorno** janela);
void ProcessarRetornoSantander(TF_Processar_Retorno** janela);
void ProcessarRetornoBradesco(TF_Processar_Retorno** janela);
void ProcessarRetornoUnibanco(TF_Processar_Retorno** janela);
void ProcessarRetornoSafra(TF_Processar_Retorno** janela);

/// The reader of a bank by the suffix of its entry point (ex_processar_retorno_<nome>); null when
/// there is none.
using LeitorRetorno = void (*)(TF_Processar_Retorno**);
LeitorRetorno leitorRetorno(const char* nome);
