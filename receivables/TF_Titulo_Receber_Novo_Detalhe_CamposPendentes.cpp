// Field rules of the detail window that the show calls and that are written with the field rules
// themselves; empty until then.
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool) {}
void TF_Titulo_Receber_Novo_Detalhe::BloqueiaComponentes() {}
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit() {}
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit() {}
