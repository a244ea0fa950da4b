// The Unibanco 320-position payment remittance: a header, one detail per item whose layout depends
// on the item's modality, and a trailer, without batches.
#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct RemittanceGenerator;

/// Runs the remittance of the payment the send-to-bank window stands on (see RemittanceRun).
void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha);

/// The generator's policy: program number, checks and records.
const RemittanceGenerator& geradorUnibanco();
