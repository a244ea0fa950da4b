// The routine tables of the database side, one per package (or per schema for stand-alone routines).
#pragma once

#include "dbserver/Routine.h"
#include "dbserver/TableFunction.h"

extern const RoutineTable kSysRoutines;   // SYS: SET_ROLE
extern const RoutineTable kKorvaRoutines; // KORVA: stand-alone routines (SET_NLS_PARAMETERS, PERMISSAO_EMPRESA, FORMATA_*)
extern const RoutineTable kKorvaTextoRoutines;        // KORVA: SO_NUMERO
extern const RoutineTable kPkgKorva;      // KORVA.PKG_KORVA: current company, user rights
extern const RoutineTable kPkgErro;                   // KORVA.PKG_ERRO: the text the error window shows
extern const RoutineTable kPkgInconsistenciaContabil; // KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL
extern const RoutineTable kPkgContaContabil;          // KORVA_FIS.PKG_CONTA_CONTABIL: chart of accounts
extern const RoutineTable kPkgFinanceiro;             // KORVA_FIN.PKG_FINANCEIRO: extended due dates
extern const RoutineTable kKorvaFinRoutines;          // KORVA_FIN: VALOR_INDICE, DESCRICAO_TITULO, ...
extern const RoutineTable kPkgTituloPagar;            // KORVA_FIN.PKG_TITULO_PAGAR: amounts of a payable title
extern const RoutineTable kPkgTituloReceber;          // KORVA_FIN.PKG_TITULO_RECEBER
extern const RoutineTable kExclusaoTitulo;            // KORVA_FIN.PKG_TITULO_PAGAR/RECEBER: whether a title may be deleted
extern const RoutineTable kPkgTituloReceberComplementar; // KORVA_FIN.PKG_TITULO_RECEBER: complementary titles
extern const RoutineTable kPkgConversaoRecebimento; // KORVA_FIN.PKG_TITULO_RECEBER: receipt conversions
extern const RoutineTable kPkgSerasaPefinItem;        // KORVA_FIN.PKG_SERASA_PEFIN_ITEM: boleto of a credit-bureau item
extern const RoutineTable kRotinasBoleto;             // KORVA_FIN: PARCELA, PKG_REMESSA.FORMATA_CODIGO_CEDENTE
extern const RoutineTable kPkgPagamento;             // KORVA_FIN: CONVERSAO_MOEDAS, PKG_TIPO_BAIXA, advance amounts
extern const RoutineTable kPkgTitulosPagos;           // KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA: cancelling a paid title
extern const RoutineTable kPkgComprovanteRetencao;    // KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA: the receipt; KORVA.EXTENSO_ESPANHOL
extern const RoutineTable kPkgTransacaoLiquidacao;    // KORVA_FIN: offsetting receivables in a write-off and its undo
extern const RoutineTable kPkgLiquidacaoTitulo;       // KORVA_FIN: the liquidation editor's provisional transaction
extern const RoutineTable kPkgLiquidacaoBaixa;        // KORVA_FIN: the posting of a liquidation of receivable titles
extern const RoutineTable kPkgFechamento;             // KORVA_FIS.PKG_FECHAMENTO: closed accounting months
extern const RoutineTable kPkgTransacaoTipoBaixa;     // KORVA_FIN: the payment-type rows of a provisional liquidation
extern const RoutineTable kPkgAdiantamentoPagamento;   // KORVA_FIN: write-offs against supplier advances
extern const RoutineTable kPkgTransacaoLiquidacaoChq;  // KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ
extern const RoutineTable kPkgTransacaoPagamento;     // KORVA_FIN.PKG_TRANSACAO_PAGAMENTO: write-off posting and cancel
extern const RoutineTable kPkgEstornoPagamento;       // KORVA_FIN.PKG_TITULO_PAGAR: reversal of a payment and its undo
extern const RoutineTable kPkgOcorrenciaPagar;        // KORVA_FIN.PKG_OCORRENCIA_PAGAR: occurrence rights
extern const RoutineTable kCopiaTipoCodBar;           // KORVA_FIN: COPIA_TIPO_CODBAR (bar-code type to another bank)
extern const RoutineTable kKorvaMatRoutines;          // KORVA_MAT: SITUACAO_FORNECEDOR
extern const RoutineTable kPkgOrdemCompraEntregue;    // KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE
extern const RoutineTable kPkgNotaEntradaCusto;       // KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO: cost lines of a note's title
extern const RoutineTable kPkgTabelaRateioItem;       // KORVA_GER.PKG_TABELA_RATEIO_ITEM: distribution tables
extern const RoutineTable kPkgDevolucaoPedido;          // KORVA_VEN.PKG_DEVOLUCAO_PEDIDO (goods-return record), KORVA_FIN.DESCRICAO_TITULO_RECEBER
extern const RoutineTable kPkgInstrucaoCobranca;        // KORVA_FIN.PKG_INSTRUCAO_COBRANCA, POSSUI_RETIRADA_BANCO
extern const RoutineTable kPkgCaixaFinanceira;         // KORVA_FIN.PKG_CAIXA_FINANCEIRA: cash register balance, state, transfers
extern const RoutineTable kPkgCreditoIdentificado;     // KORVA_FIN.PKG_CREDITO_IDENTIFICADO: undoing a title identification
extern const RoutineTable kPkgInstrucaoTitulo;         // KORVA_FIN.PKG_INSTRUCAO_TITULO: automatic withdrawal instruction
extern const RoutineTable kPkgCreditoIndefinido;        // KORVA_FIN.PKG_CREDITO_INDEFINIDO: the bank movement of a manual credit
extern const RoutineTable kPkgChequePre;               // KORVA_FIN.PKG_CHEQUE_PRE: amounts and settlement of a received cheque
extern const RoutineTable kPkgTransacaoTituloReceber;  // KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER: titles of a liquidation as text
extern const RoutineTable kPkgTabelaPreco;              // KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA, KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES
extern const TableFunction kPplTabelaPreco;            // KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO (rows)
extern const RoutineTable kPkgRpl;                     // KORVA.PKG_RPL: per-session replication mode of each database
extern const RoutineTable kKorvaVenRoutines;           // KORVA_VEN: NOTAS_PEDIDO
extern const RoutineTable kPkgItemPedidoLote;          // KORVA_VEN.PKG_ITEM_PEDIDO_LOTE: shipped boxes of order items
