// The generic FEBRABAN CNAB 240 payment remittance of any bank, driven by the bank registry.
#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct RemittanceGenerator;

/// Runs the remittance of the payment the send-to-bank window stands on (see RemittanceRun).
void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha);

/// The generator's policy: program number, checks and records.
const RemittanceGenerator& geradorCNAB240();
