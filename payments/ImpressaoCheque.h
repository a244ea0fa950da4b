// Printing one of the payer's own cheques (a cheque movement of its account) on the cheque printer
// of this workstation, as the payment window's write-off and cheque exchange ask for it.
#pragma once

class TF_Pagamento_Titulo_Novo;

/// Prints the cheque of that bank movement on janela's printer (vParametrizacaoImpressoraCheque):
/// "TSP" (escape sequences written to the port), "BEMATECH" or "SCHALTER"; another kind, an empty one
/// or a movement not found prints nothing and says nothing. The printers' errors are shown and do not
/// raise; a "TSP" port that cannot be written raises KorvaError.
void Impressao_Cheque(TF_Pagamento_Titulo_Novo& janela, double seqMovimentoBancario);
