// The reversal of a paid title, opened by "Estorna&r" of the paid-titles tab.
#pragma once

class TF_Pagamento_Titulo_Novo;

/// Reverses the payment of the details' current title of janela's paid tab, asking date, history and
/// species, then refreshes the window's lists.
void AbreEstornoPagamento(TF_Pagamento_Titulo_Novo* janela);
