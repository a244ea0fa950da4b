// The Citibank payment remittance: one PAY record per item and a TRL record, without header or batches.
#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct RemittanceGenerator;

/// Runs the remittance of the payment the send-to-bank window stands on (see RemittanceRun).
void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha);

/// The generator's policy: program number, checks and records.
const RemittanceGenerator& geradorCitiBank();
