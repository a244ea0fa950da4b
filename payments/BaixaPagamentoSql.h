// The statements of a write-off: starting it from the payment window and the write-off dialog, in the
// Oracle dialect.
#pragma once

#include <QString>

namespace BaixaPagamentoSql {

/// A pending approval of a write-off by cancellation for :sequencial_titulo_pagar.
QString PendenteAprovacao();
/// A row while the title has an item of an electronic payment ('E') awaiting the bank's return.
QString RemessaAguardandoRetorno();
/// The write-off type's default account (:baixa) for :empresa; the company's own row comes first.
QString ContaDefault();
/// The local company's distribution accounts (as account numbers) and flags.
QString ParametrosBaixa();
/// Creation of the provisional transaction, committed by the block.
QString GeraTransacao();
/// Open advances per supplier related by CNPJ to the suppliers of IN-clause key 9.
QString SaldoFornecedorAdiantamento();
/// Whether the title :SEQUENCIAL is paid.
QString TituloBaixado();

/// Account and history rules of the type :codigo_tipo_baixa for :empresa; the company's row first.
QString RegrasContaDefault();
/// The species type of the history :codigo (the history's check).
QString ValidaHistorico();
/// Description, species and species rule of the history :codigo; adiantamento: 'M' species or none.
QString DadosHistorico(bool adiantamento);
QString TipoEspecie();
QString DadosEspecie(bool adiantamento);
QString PesquisaEspecie(bool adiantamento);
QString PesquisaHistorico(bool adiantamento);
/// The company's split-liquidation parameters.
QString LiquidacaoFracionada();
/// The accounts of the account search and the account exit, with the company restriction when asked.
QString PesquisaConta(bool soNacional, bool restringeEmpresa);
QString LocalizaConta(bool comSequencial, bool restringeEmpresa);
QString NumeroConta();
/// What the title :SEQUENCIAL_TITULO_PAGAR has been paid and its open value on :DATA_BASE.
QString PesquisaTitulo();
/// The receivable titles of IN-clause key 7 to offset.
QString TotalCompensar();
QString ExcluiComprovanteRetencao();
/// The cancel blocks of :id_transacao_pagamento.
QString CancelaTransacao(bool cheques, bool adiantamentos);
QString CancelaAoRecusar(bool cheques, bool adiantamentos);
QString LiquidacaoTitulos();
/// The posting with the session's own cheques; retencao: the three-argument form.
QString LiquidacaoTitulosCheques(bool retencao);
QString AtualizaEmpresaLocal();

/// The session's own cheques of the write-off in progress, in key order, and their writes.
QString Cheques();
QString ChequesInsert();
QString ChequesModify();
QString InsereCheque();
QString ExcluiCheques();
QString TotalCheques();
/// The split of :TOTAL_LIQUIDACAO into cheques of :VALOR, in whole cents: QTDE cheques, the last
/// (VALOR_ULTIMA_PARCELA) holding what is left.
QString Rateio();
/// The cheque movements of :id_transacao_pagamento, each once, by document.
QString MovimentosCheque();

} // namespace BaixaPagamentoSql
