#include "payments/EstornoPagamento.h"

// Placeholder until the reversal dialog arrives: shows nothing, changes nothing.
void AbreEstornoPagamento(TF_Pagamento_Titulo_Novo*) {}
