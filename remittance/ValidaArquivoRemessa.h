// Step R8 of every remittance run: the written file read back against the paying bank's layout.
#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

/// Checks runState().ArquivoRemessa; each failure shows its message (information, OK) and sets
/// ErroRemessa to 1. A file that cannot be read, or a checked position that holds no whole
/// number, raises KorvaError.
void ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha);
