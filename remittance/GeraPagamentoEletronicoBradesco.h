// The Bradesco PAGFOR payment remittance: 500-position records, a header, one detail per item and a
// trailer, without batches.
#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct RemittanceGenerator;

/// Runs the remittance of the payment the send-to-bank window stands on (see RemittanceRun).
void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha);

/// The generator's policy: program number, checks and records.
const RemittanceGenerator& geradorBradescoPagfor();
