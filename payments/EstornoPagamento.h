// The reversal of the paid tab's current payment, opened by its button "Estorna&r".
#pragma once

class TF_Pagamento_Titulo_Novo;

void AbreEstornoPagamento(TF_Pagamento_Titulo_Novo* janela);
