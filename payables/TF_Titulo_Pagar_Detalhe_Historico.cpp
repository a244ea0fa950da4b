// The tabs of the payable-title detail window that look back at the title: its payment history with
// the summary by currency and its print, the compensation of an advance title, the conversion the
// title took part in and the advance titles that paid it.
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/Cotacao.h"
#include "platform/core/Centavos.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/RelatorioHistoricoPagamento.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// The payment history: payments (with the filter point of TotalPagoSemModalidade), invoice payments,
// invoice payments awaiting approval, reversed payments and their reversals.
constexpr auto kSqlBaixa = R"(SELECT /*PRG #4044*/ X.*,
       NVL(X.DOCUMENTO_DEVOLUCAO, X.DOCUMENTO_BAIXA) DOCUMENTO,
       (SELECT CASE WHEN T.CODIGO_INDICE <> K.MOEDA_NACIONAL
                    THEN (T.VALOR - ROUND(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE,
                                                                                     T.CODIGO_INDICE), 2))
                         * KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
                    ELSE KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) END
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA.CONFIG_KORVA K
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial) VALOR_ABERTO,
       SUM(DECODE(X.SITUACAO, 'Aprovado', X.VALOR_LIQUIDO, 0)) OVER () VALOR_LIQUIDADO
  FROM (SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.USUARIO,
               PAGAMENTO_TITULO.DATA_CRIACAO, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,
               NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(AG.CODIGO_AGENCIA, 0) CODIGO_AGENCIA,
               NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,
               '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0') DOCUMENTO_BAIXA,
               CAST(NULL AS VARCHAR2(40)) DOCUMENTO_DEVOLUCAO,
               NVL(PAGAMENTO_TITULO.ACRESCIMO1, 0) + NVL(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,
               NVL(PAGAMENTO_TITULO.DESCONTO1, 0) + NVL(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,
               PAGAMENTO_TITULO.VALOR_LIQUIDO, PAGAMENTO_TITULO.VALOR_BRUTO,
               DECODE(MB.SITUACAO, 'C', '*', NULL) CONCILIADO, I.CIFRA, PAGAMENTO_TITULO.VALOR_COTACAO,
               PAGAMENTO_TITULO.OBSERVACAO, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR,
               PAGAMENTO_TITULO.MOEDA_PAGAMENTO MOEDA_LINHA
          FROM KORVA_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO MB,
               KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG, KORVA_FIN.INDICE I
         WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = MB.SEQUENCIAL_CONTA_CORRENTE
           AND AG.CODIGO_BANCO(+) = CC.CODIGO_BANCO
           AND AG.CODIGO_AGENCIA(+) = CC.CODIGO_AGENCIA
           AND I.CODIGO_INDICE(+) = PAGAMENTO_TITULO.MOEDA_PAGAMENTO /*FILTRO*/
        UNION ALL
        SELECT 0, 'Aprovado', PF.DATA, PF.USUARIO, PF.DATA_CRIACAO, PF.CODIGO_TIPO_BAIXA, 0, NULL, '0',
               '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,
               (SELECT MAX('(DEV-NF: ' || ND.NUMERO_NOTA || ')')
                  FROM KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NDA, KORVA_MAT.NOTA_DEVOLUCAO ND
                 WHERE NDA.ID_PAGAMENTO_FATURA = PF.ID_PAGAMENTO_FATURA
                   AND ND.ID_NOTA_DEVOLUCAO = NDA.ID_NOTA_DEVOLUCAO),
               NVL(PF.ACRESCIMO1, 0) + NVL(PF.ACRESCIMO2, 0), NVL(PF.DESCONTO1, 0) + NVL(PF.DESCONTO2, 0),
               PF.VALOR_LIQUIDO, PF.VALOR_BRUTO, NULL,
               (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
                 WHERE I.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA1, K.MOEDA_ESTRANGEIRA1,
                                                K.MOEDA_NACIONAL)),
               0, PF.OBSERVACAO, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_INDICE
          FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E
         WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR
           AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
        UNION ALL
        SELECT 0, 'Aguardando Aprovação', WF.DATA, WF.USUARIO_CRIACAO, WF.DATA_CRIACAO, WF.CODIGO_TIPO_BAIXA, 0, NULL,
               '0', '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, NULL,
               NVL(WF.ACRESCIMO1, 0) + NVL(WF.ACRESCIMO2, 0), NVL(WF.DESCONTO1, 0) + NVL(WF.DESCONTO2, 0),
               WF.VALOR_LIQUIDO, WF.VALOR_BRUTO, NULL,
               (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
                 WHERE I.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA1, K.MOEDA_ESTRANGEIRA1,
                                                K.MOEDA_NACIONAL)),
               0, WF.OBSERVACAO, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_INDICE
          FROM KORVA_GER.PAGAMENTO_FATURA_WF WF, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E
         WHERE WF.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND WF.SITUACAO = 'P'
           AND T.SEQUENCIAL_TITULO_PAGAR = WF.SEQUENCIAL_TITULO_PAGAR
           AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
        UNION ALL
        SELECT 0, 'Aprovado', MB.DATA, MB.USUARIO, MB.DATA_CRIACAO, EPT.CODIGO_TIPO_BAIXA,
               NVL(AG.CODIGO_BANCO, 0), NVL(AG.CODIGO_AGENCIA, 0), NVL(CC.NUMERO_CONTA, '0'),
               '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0'), NULL,
               NVL(EPT.ACRESCIMO1, 0) + NVL(EPT.ACRESCIMO2, 0), NVL(EPT.DESCONTO1, 0) + NVL(EPT.DESCONTO2, 0),
               EPT.VALOR_LIQUIDO, EPT.VALOR_BRUTO, NULL, I.CIFRA, EPT.VALOR_COTACAO, NULL,
               T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR, EPT.MOEDA_PAGAMENTO
          FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.TITULO_PAGAR T,
               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG, KORVA_FIN.INDICE I
         WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = EP.ID_MOVIMENTO_ESTORNADO
           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = MB.SEQUENCIAL_CONTA_CORRENTE
           AND AG.CODIGO_BANCO(+) = CC.CODIGO_BANCO
           AND AG.CODIGO_AGENCIA(+) = CC.CODIGO_AGENCIA
           AND I.CODIGO_INDICE(+) = EPT.MOEDA_PAGAMENTO
        UNION ALL
        SELECT 1, 'Aprovado', EP.DATA, EP.USUARIO_CRIACAO, EP.DATA_CRIACAO, EPT.CODIGO_TIPO_BAIXA,
               NVL(AG.CODIGO_BANCO, 0), NVL(AG.CODIGO_AGENCIA, 0), NVL(CC.NUMERO_CONTA, '0'),
               '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0'), NULL,
               NVL(EPT.ACRESCIMO1, 0) + NVL(EPT.ACRESCIMO2, 0), NVL(EPT.DESCONTO1, 0) + NVL(EPT.DESCONTO2, 0),
               EPT.VALOR_LIQUIDO, EPT.VALOR_BRUTO, NULL, I.CIFRA, EPT.VALOR_COTACAO, NULL,
               T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR, EPT.MOEDA_PAGAMENTO
          FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.TITULO_PAGAR T,
               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG, KORVA_FIN.INDICE I
         WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = EP.ID_MOVIMENTO_GERADO
           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = MB.SEQUENCIAL_CONTA_CORRENTE
           AND AG.CODIGO_BANCO(+) = CC.CODIGO_BANCO
           AND AG.CODIGO_AGENCIA(+) = CC.CODIGO_AGENCIA
           AND I.CODIGO_INDICE(+) = EPT.MOEDA_PAGAMENTO) X
 ORDER BY X.DATA, X.DATA_CRIACAO)";

// The payment currencies other than the national one, first and second by bank movement.
constexpr auto kSqlConfigKorva = R"(SELECT /*PRG #4044*/ K.CONTA_MOEDA_INTERNACIONAL,
       (SELECT P.MOEDA_PAGAMENTO FROM (SELECT PT.MOEDA_PAGAMENTO,
                                              ROW_NUMBER() OVER (ORDER BY PT.SEQUENCIAL_MOVIMENTO_BANCARIO) ORDEM
                                         FROM KORVA_FIN.PAGAMENTO_TITULO PT
                                        WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
                                          AND PT.MOEDA_PAGAMENTO <> (SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA)) P
         WHERE P.ORDEM = 1) MOEDA_INTERNACIONAL1,
       (SELECT P.MOEDA_PAGAMENTO FROM (SELECT PT.MOEDA_PAGAMENTO,
                                              ROW_NUMBER() OVER (ORDER BY PT.SEQUENCIAL_MOVIMENTO_BANCARIO) ORDEM
                                         FROM KORVA_FIN.PAGAMENTO_TITULO PT
                                        WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
                                          AND PT.MOEDA_PAGAMENTO <> (SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA)) P
         WHERE P.ORDEM = 2) MOEDA_INTERNACIONAL2
  FROM KORVA.CONFIG_KORVA K)";

// Net amounts settled by currency: payments by their own currency, invoice payments by the title's.
constexpr auto kSqlResumo = R"(SELECT /*PRG #4044*/
       NVL(SUM(DECODE(R.MOEDA, K.MOEDA_NACIONAL, R.VALOR_LIQUIDO)), 0) VALOR_LIQUIDADO_N,
       CASE WHEN NVL(MAX(K.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(DECODE(R.MOEDA, K.MOEDA_ESTRANGEIRA1, R.VALOR_LIQUIDO)), 0) <> 0
            THEN NVL(SUM(DECODE(R.MOEDA, K.MOEDA_ESTRANGEIRA1, R.VALOR_LIQUIDO)), 0)
            ELSE NVL(SUM(DECODE(R.MOEDA, :moeda_internacional1, R.VALOR_LIQUIDO)), 0) END VALOR_LIQUIDADO1_E,
       CASE WHEN NVL(MAX(K.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(DECODE(R.MOEDA, K.MOEDA_ESTRANGEIRA2, R.VALOR_LIQUIDO)), 0) <> 0
            THEN NVL(SUM(DECODE(R.MOEDA, K.MOEDA_ESTRANGEIRA2, R.VALOR_LIQUIDO)), 0)
            ELSE NVL(SUM(DECODE(R.MOEDA, :moeda_internacional2, R.VALOR_LIQUIDO)), 0) END VALOR_LIQUIDADO2_E
  FROM KORVA.CONFIG_KORVA K,
       (SELECT PT.MOEDA_PAGAMENTO MOEDA, PT.VALOR_LIQUIDO
          FROM KORVA_FIN.PAGAMENTO_TITULO PT
         WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial
        UNION ALL
        SELECT DECODE(T.CODIGO_INDICE, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA1, C.MOEDA_NACIONAL), PF.VALOR_LIQUIDO
          FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR T, KORVA.CONFIG_KORVA C
         WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR) R)";

// The currency symbols of the summary's captions, read around the currencies of Q_ConfigKorva.
QString sqlCifras()
{
    // Wraps kSqlConfigKorva as the inline view Q, so the symbols are looked up for exactly the two
    // currencies Q_ConfigKorva returns. The caller must bind :sequencial_titulo_pagar, which comes
    // in with the embedded text. The join has no condition and gives one row as long as
    // CONFIG_KORVA holds one, which the scalar subqueries in the view also need. A title with no
    // second foreign payment gets a NULL symbol, which AjustaResumoMoedas reads as empty text.
    return QStringLiteral("SELECT /*PRG #4044*/ "
                          "(SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = K.MOEDA_NACIONAL) CIFRA_NACIONAL, "
                          "(SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = K.MOEDA_ESTRANGEIRA1) "
                          "CIFRA_ESTRANGEIRA1, "
                          "NVL(K.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, "
                          "(SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = Q.MOEDA_INTERNACIONAL1) "
                          "CIFRA_INTERNACIONAL1, "
                          "(SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = Q.MOEDA_INTERNACIONAL2) "
                          "CIFRA_INTERNACIONAL2 "
                          "FROM KORVA.CONFIG_KORVA K, (")
           + QLatin1String(kSqlConfigKorva) + QStringLiteral(") Q");
}

// The compensation of an advance title by source; the common conditions of an advance that counts.
constexpr auto kAdiantamentoConta = R"(T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, ' ') <> 'R'
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF, KORVA_VEN.ADIANTAMENTO_VIAGEM AV
                            WHERE AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR
                              AND AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR))";
// A fragment, not a query: it refers to the alias T, so it fits only where TITULO_PAGAR T is in
// the enclosing FROM. The same holds for kAdiantamentoConta.
constexpr auto kComEmpenho = R"(EXISTS (SELECT 1 FROM KORVA_FIN.CUSTO_TITULO_PAGAR CT, KORVA_GER.EMPENHO EM
                        WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO))";

// Builds the totals of one advance from a UNION ALL whose branches each give the advance's value,
// an amount compensated and an amount refunded. The outer query adds them up and subtracts both
// sums from the value: an advance of 1000.00 with note instalments paying 300.00 and 200.00 gives
// T_COMPENSADO 500.00 and SALDO 500.00. The grouping is by the value itself, so a single row comes
// out only while the branches agree on it.
QString sqlTotal()
{
    // The two conditions are shared text so that the branches cannot drift apart. Each branch that
    // uses them must keep the alias T for the title.
    const QString conta = QLatin1String(kAdiantamentoConta);
    const QString empenho = QLatin1String(kComEmpenho);
    // Refunds count as the receivable's value less what is still open: 400.00 with 150.00 open
    // gives 250.00. An occurrence matching OCORRENCIA_ADIANTAMENTO counts whatever the note
    // instalments left over as compensated. The entry-note branch is capped by LEAST, so a note of
    // 1200.00 uses up only 1000.00 of a 1000.00 advance, and its NOT EXISTS keeps it from adding
    // to the instalments. The last branch adds zeros, so an advance nobody has used still returns
    // a row with its full balance.
    return QStringLiteral(R"(SELECT /*PRG #4044*/ S.VALOR_ADIANTAMENTO, SUM(S.COMPENSADO) T_COMPENSADO,
       SUM(S.RESARCIDO) T_RESARCIDO, S.VALOR_ADIANTAMENTO - (SUM(S.COMPENSADO) + SUM(S.RESARCIDO)) SALDO
  FROM (SELECT AF.VALOR_ADIANTAMENTO, 0 COMPENSADO,
               TR.VALOR - NVL(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)), 0)
               RESARCIDO
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF, KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR,
               KORVA_FIN.TITULO_RECEBER TR
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1 AND %2
           AND AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR
           AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR
           AND TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER
        UNION ALL
        SELECT T.VALOR, NVL(VN.VALOR_PAGO, 0), 0
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.VENCIMENTOS_NOTA VN
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1 AND %2
           AND VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
        UNION ALL
        SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN
                                        WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0
          FROM KORVA_FIN.TITULO_PAGAR T
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1
           AND EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_OCORRENCIA HO, KORVA_FIN.PARAMETROS PA
                        WHERE HO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                          AND HO.ID_OCORRENCIA_PAGAR = PA.OCORRENCIA_ADIANTAMENTO)
        UNION ALL
        SELECT T.VALOR, LEAST(NVL(NE.VALOR_TOTAL, 0), T.VALOR), 0
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.NOTA_ENTRADA NE
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1 AND %2
           AND NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
           AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN
                            WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
        UNION ALL
        SELECT T.VALOR, NVL(PA.VALOR_PAGO, 0), 0
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
           AND PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR
        UNION ALL
        SELECT T.VALOR, 0, 0
          FROM KORVA_FIN.TITULO_PAGAR T
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND %1 AND %2
           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR
                            WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)) S
 GROUP BY S.VALOR_ADIANTAMENTO)")
        .arg(conta, empenho);
}

// Reads PAGAMENTO_TIT_COM_ADIANTAMENTO from the advance's side: :CHAVE is the advance and the rows
// are the titles it paid. The outer join keeps a title whose supplier row is not found, with an
// empty name.
constexpr auto kSqlTipoBaixa = R"(SELECT /*PRG #4044*/ PA.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL,
       T.DATA_BAIXA, PA.VALOR_PAGO
  FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F
 WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE
   AND T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
 ORDER BY PA.SEQUENCIAL_TITULO_PAGAR)";

// The same link table read the other way: the parameter is the paid title and the rows are its
// advances. TOTAL_PAGO is a window sum, so each row carries the whole total and a text control can
// show it whichever row is current. Advances paying 100.00 and 250.00 give two rows, both with
// 350.00.
constexpr auto kSqlTitulosAdiantamento = R"(SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR, T.DATA_BAIXA,
       F.RAZAO_SOCIAL, PA.VALOR_PAGO, SUM(PA.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F
 WHERE PA.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
   AND T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_ADIANTAMENTO
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR)";

// The origin titles with the item's value; the destinations once each with their own value.
constexpr auto kSqlConversaoOrigem = R"(SELECT T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO,
       T.DATA_VENCIMENTO, I.VALOR, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO,
       C.DATA, E.CODIGO_ESPECIE
  FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C, KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T,
       KORVA_MAT.FORNECEDOR F, KORVA_FIN.ESPECIE_TITULO E
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
   AND I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM
   AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR)";
// Several items can point at one destination, so DISTINCT needs every selected column to be equal
// among them. That is why the value comes from T and not from the item: origins of 300.00 and
// 700.00 converted into one title of 1000.00 give one row, while selecting I.VALOR would give two.
constexpr auto kSqlConversaoDestino = R"(SELECT DISTINCT T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO,
       T.DATA_VENCIMENTO, T.VALOR, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO,
       C.DATA, E.CODIGO_ESPECIE
  FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C, KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T,
       KORVA_MAT.FORNECEDOR F, KORVA_FIN.ESPECIE_TITULO E
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
   AND I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_DESTINO
   AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR)";
// The title may be on either side of a conversion. The aggregate has no GROUP BY, so it returns
// one row even when nothing matches, and NVL turns that case into 0. A title created by conversion
// 12 and later converted again by 40 yields 12, the lowest number.
constexpr auto kSqlPrimeiraConversao = R"(SELECT NVL(MIN(SEQUENCIAL_CONVERSAO), 0) FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR
 WHERE SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR SEQUENCIAL_TITULO_DESTINO = :CHAVE)";

const QString kValor = QStringLiteral("##,###,##0.00");
const QString kDia = QStringLiteral("dd/mm/yyyy");

// The summary lines: caption at the left, value at the right, one line every kLinha pixels.
constexpr int kLinha = 20;
constexpr int kTopo = 22;

// Makes a read-only grid that selects whole rows, with a DataSource of its own created under dono.
// The grid itself has no parent until the caller adds it to a layout, so a caller must always
// place it.
DBGrid* grade(QObject* dono, Query* q, std::initializer_list<GridColumnSpec> colunas)
{
    auto* g = new DBGrid;
    g->addColumns(colunas);
    g->setDataSource(new DataSource(q, dono));
    g->setReadOnly(true);
    g->setRowSelect(true);
    return g;
}

// Positions are absolute, not from a layout, so a caption and a value given the same linha line
// up. The height is kLinha - 2, which leaves two pixels between lines. The panel is the label's
// parent and owns it.
QLabel* rotuloEm(QWidget* painel, const QString& texto, int linha, int esquerda = 8, int largura = 150)
{
    auto* l = new QLabel(texto, painel);
    l->setGeometry(esquerda, kTopo + linha * kLinha, largura, kLinha - 2);
    return l;
}

// Counterpart of rotuloEm with the same vertical arithmetic. The source and field set here are
// only the initial ones: AbreHistoricoPagamento later points DBText11 elsewhere.
DBText* valorEm(QWidget* painel, DataSource* ds, const char* campo, int linha, int esquerda, int largura)
{
    auto* t = new DBText(painel);
    t->setDataSource(ds);
    t->setDataField(QString::fromLatin1(campo));
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFrameShape(QFrame::StyledPanel);
    t->setGeometry(esquerda, kTopo + linha * kLinha, largura, kLinha - 2);
    return t;
}

// Closes first so that the new values take effect on a fresh run rather than on rows already read.
// The SQL must have been set beforehand, and the caller has to list the parameters the text uses,
// since others are not touched here. A name that occurs several times in the SQL is listed once.
void reabre(Query& q, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    q.Close();
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).setValue(valor);
    q.Open();
}

// The display formats are set once the dataset has opened: the controls read the row again to show them.
void releControles(DBText* controle)
{
    // The switch acts on the DataSource, so one control is enough to refresh all those that share
    // it. A control with no source is left alone, but the pointer passed in must not be null.
    if (DataSource* ds = controle->DataSource()) {
        ds->setEnabled(false);
        ds->setEnabled(true);
    }
}

} // namespace

using namespace ControlesTituloPagar;

// Creates the history's queries, grid, summary panels and print button without opening anything;
// AbreHistoricoTitulo loads them for a title. TabSheet3, with its layout, and PageControl1 must
// already exist. The summary mixes two sources: ds gives the title's own amounts, Q_Resumo the
// settled ones.
void TF_Titulo_Pagar_Detalhe::criaHistoricoPagamento(DataSource* ds)
{
    // Converted from UTF-8 because the text holds an accented literal, 'Aguardando Aprovação',
    // which a Latin-1 conversion would garble. The other SQL constants are plain ASCII, so
    // QLatin1String serves for them.
    Q_Baixa = consulta("Q_Baixa", QString::fromUtf8(kSqlBaixa));
    // Runs at each opening, because AbreHistoricoPagamento and TotalPagoSemModalidade both replace
    // the SQL and reopen the query. The columns named here must therefore remain in the SELECT,
    // with or without the filter.
    Q_Baixa->AfterOpen = [](DataSet& q) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                              "VALOR_COTACAO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kValor;
        // Must stay after the loop, which is what gives VALOR_ABERTO the format copied here.
        q.FieldByName(QStringLiteral("VALOR_LIQUIDADO")).DisplayFormat =
            q.FieldByName(QStringLiteral("VALOR_ABERTO")).DisplayFormat;
    };
    // Its two currencies become parameters of Q_Resumo, so this one has to be opened first.
    Q_ConfigKorva = consulta("Q_ConfigKorva", QLatin1String(kSqlConfigKorva));
    // The foreign columns choose their currency inside the SQL. With CONTA_MOEDA_INTERNACIONAL at
    // 0 or null and something settled in the configured MOEDA_ESTRANGEIRA1, the first column sums
    // that currency; otherwise it sums the currency bound to :moeda_internacional1. The second
    // column does the same with MOEDA_ESTRANGEIRA2 and :moeda_internacional2.
    Q_Resumo = consulta("Q_Resumo", QLatin1String(kSqlResumo));
    Q_Resumo->AfterOpen = [](DataSet& q) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral(",0.00");
    };
    const auto coluna = [](const char* campo, const char* legenda, int largura, QString formato = {}) {
        return GridColumnSpec{.field = QLatin1String(campo), .caption = s(legenda), .width = largura,
                              .displayFormat = std::move(formato)};
    };
    // ESTORNO and MOEDA_LINHA are selected by the SQL but have no column here; the colouring and
    // TotalPagoSemModalidade read them, so they must not be dropped from the query as unused.
    DBGrid1 = grade(this, Q_Baixa,
                    {coluna("CONCILIADO", "Conc.", 40), coluna("DATA", "Data", 80, kDia),
                     coluna("CODIGO_TIPO_BAIXA", "Tipo", 40), coluna("CIFRA", "Moeda", 50),
                     coluna("VALOR_BRUTO", "Bruto", 95, kValor), coluna("ACRESCIMOS", "Acréscimos", 85, kValor),
                     coluna("DESCONTOS", "Descontos", 85, kValor), coluna("VALOR_LIQUIDO", "Líquido", 95, kValor),
                     coluna("VALOR_COTACAO", "Cotação", 70, kValor), coluna("CODIGO_BANCO", "Banco", 50),
                     coluna("CODIGO_AGENCIA", "Agência", 60), coluna("NUMERO_CONTA", "Conta", 80),
                     coluna("SITUACAO", "Situação", 140), coluna("DOCUMENTO", "Documento", 130),
                     coluna("OBSERVACAO", "Observações", 200), coluna("USUARIO", "Usuário", 80),
                     coluna("DATA_CRIACAO", "Data Criação", 130, QStringLiteral("dd/mm/yyyy hh:nn:ss"))});
    // Reversals in red, the rest in black; the chosen row of the focused grid in white.
    DBGrid1->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        // The selection test comes first, so a selected reversal is white as well. ESTORNO is 1
        // only in the last branch of kSqlBaixa. A payment that was undone takes two lines, the
        // original with 0 in black and its reversal with 1 in red.
        if (cell.selected && cell.focused)
            style.foreground = Qt::white;
        else
            style.foreground = cell.value(QStringLiteral("ESTORNO")).toInt() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    b_imprimir = new SpeedButton(s("Im&prime"));
    b_imprimir->setHint(s("Imprime Histórico Pagamento"));
    b_imprimir->setMinimumWidth(80);
    // Stays disabled until AbreHistoricoPagamento finds rows to print.
    b_imprimir->setEnabled(false);
    PopupMenu5 = new QMenu(this);
    // The button has to be created before this call, which receives it along with the grid and the
    // menu.
    MenuItem6 = itemMenu(DBGrid1, PopupMenu5, "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), b_imprimir);

    // One source serves the three settled amounts, so AbreHistoricoTitulo can refresh them all
    // through DBTextLiquidadoNacional alone.
    auto* resumo = new DataSource(Q_Resumo, this);
    Panel3 = new QWidget;
    // Room for six lines, 0 to 5: 22 + 120 + 6 = 148 pixels. arrumaLinhasResumo lowers it when
    // foreign lines are hidden.
    Panel3->setFixedHeight(kTopo + 6 * kLinha + 6);

    pLegenda = new Panel(Panel3);
    pLegenda->setFrameShape(QFrame::StyledPanel);
    pLegenda->setGeometry(0, 0, 180, Panel3->height());
    rotuloEm(pLegenda, s("Legenda"), -1, 8, 160);
    // Draws a colour sample and its caption on one line of the legend. The 3-pixel offset centres
    // the 12-pixel sample in the line's 18.
    const auto legenda = [this](const QString& texto, const QColor& cor, int linha) {
        auto* amostra = new QFrame(pLegenda);
        amostra->setGeometry(8, kTopo + linha * kLinha + 3, 14, 12);
        // Without this the frame would not paint its own background and the palette colour set
        // below would not show.
        amostra->setAutoFillBackground(true);
        QPalette p = amostra->palette();
        p.setColor(QPalette::Window, cor);
        amostra->setPalette(p);
        rotuloEm(pLegenda, texto, linha, 28, 140);
    };
    // These two colours have to match the ones OnCustomDrawCell gives to the grid's rows; nothing
    // ties them together but this.
    legenda(s("Liquidação"), Qt::black, 0);
    legenda(s("Estorno"), Qt::red, 1);

    pMoedaNacional = new Panel(Panel3);
    pMoedaNacional->setFrameShape(QFrame::StyledPanel);
    lbMoedaNacional = rotuloEm(pMoedaNacional, s("Moeda Nacional"), -1, 8, 380);
    rotuloEm(pMoedaNacional, s("Original"), 0);
    valorEm(pMoedaNacional, ds, "VALOR_TITULO", 0, 170, 120);
    rotuloEm(pMoedaNacional, s("Atualizado"), 1);
    valorEm(pMoedaNacional, ds, "VALOR_ATUALIZADO", 1, 170, 120);
    LbNacional = rotuloEm(pMoedaNacional, s("Liquidado"), 2);
    DBTextLiquidadoNacional = valorEm(pMoedaNacional, resumo, "VALOR_LIQUIDADO_N", 2, 170, 120);
    // The foreign lines start at 3 and 4 but do not keep those places: AjustaResumoMoedas decides
    // which are shown and arrumaLinhasResumo then closes the gaps.
    LbEstrangeira1 = rotuloEm(pMoedaNacional, s("Liquidado"), 3);
    DBTextLiquidadoEstrangeira1 = valorEm(pMoedaNacional, resumo, "VALOR_LIQUIDADO1_E", 3, 170, 120);
    LbEstrangeira2 = rotuloEm(pMoedaNacional, s("Liquidado"), 4);
    DBTextLiquidadoEstrangeira2 = valorEm(pMoedaNacional, resumo, "VALOR_LIQUIDADO2_E", 4, 170, 120);
    LbEmAberto = rotuloEm(pMoedaNacional, s("Em Aberto"), 5);
    // Bound to the title's updated amount until a history is loaded. AbreHistoricoPagamento
    // chooses between this field and the history's VALOR_ABERTO.
    DBText11 = valorEm(pMoedaNacional, ds, "VALOR_ATUALIZADO", 5, 170, 120);

    pCotacao = new Panel(Panel3);
    pCotacao->setFrameShape(QFrame::StyledPanel);
    rotuloEm(pCotacao, s("Cotação"), -1, 6, 66);
    valorEm(pCotacao, ds, "VALOR_CAMBIO", 0, 4, 66);
    valorEm(pCotacao, ds, "COTACAO_HOJE", 1, 4, 66);

    pMoedaEstrangeira = new Panel(Panel3);
    pMoedaEstrangeira->setFrameShape(QFrame::StyledPanel);
    lbMoedaEstrangeira = rotuloEm(pMoedaEstrangeira, QString(), -1, 8, 200);
    valorEm(pMoedaEstrangeira, ds, "VALOR_TOTAL", 0, 8, 120);
    valorEm(pMoedaEstrangeira, ds, "VALOR_ATUALIZADO_DOLAR", 1, 8, 120);
    valorEm(pMoedaEstrangeira, ds, "VALOR_LIQUIDO_DOLAR", 2, 8, 120);
    // Has to come after the four panels are created, since the method uses them all whatever its
    // argument.
    MostraPaineisMoeda(false);

    auto* rodape = new QWidget;
    auto* rl = new QHBoxLayout(rodape);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(Panel3, 1);
    rl->addWidget(b_imprimir, 0, Qt::AlignBottom);
    TabSheet3->layout()->addWidget(DBGrid1);
    TabSheet3->layout()->addWidget(rodape);
    connect(b_imprimir, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_imprimirClick));
    // The signal comes for each page, so the sheet is checked before TabSheet3Show runs. A title
    // loaded with this sheet already in front raises no page change; AjustaResumoMoedas chooses
    // the panels at load time for that case.
    connect(PageControl1, &PageControl::currentChanged, this, [this](int) {
        if (PageControl1->ActivePage() == TabSheet3)
            guarded(this, &TF_Titulo_Pagar_Detalhe::TabSheet3Show)();
    });
}

// Builds the advance's totals and the list of titles it paid, around the entry-note group.
// gbNotaEntrada and the layout of TabSheet6 must exist beforehand, because the group is placed
// here between the two new parts.
void TF_Titulo_Pagar_Detalhe::criaCompensacao()
{
    Q_Total = consulta("Q_Total", sqlTotal());
    Q_Total->AfterOpen = [](DataSet& q) {
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kValor;
    };
    Q_TipoBaixa = consulta("Q_TipoBaixa", QLatin1String(kSqlTipoBaixa));
    auto* total = new DataSource(Q_Total, this);
    p_Total = new Panel;
    {
        auto* l = new QHBoxLayout(p_Total);
        l->setContentsMargins(8, 4, 8, 4);
        // The first entry names std::pair so that the type of the list can be deduced; the entries
        // in bare braces are then converted to it. A reordering must keep a spelled-out pair
        // somewhere in the list.
        for (auto [legenda, campo] : {std::pair{"Valor Título", "VALOR_ADIANTAMENTO"}, {"Compensado", "T_COMPENSADO"},
                                      {"Ressarcido", "T_RESARCIDO"}, {"Saldo", "SALDO"}}) {
            DBText* t = novoDBText(total, campo, 110);
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->addWidget(rotulo(legenda));
            l->addWidget(t);
            l->addSpacing(12);
        }
        l->addStretch(1);
    }
    // The total of VALOR_PAGO is the grid's own footer sum over the listed rows, unlike the
    // advances tab, where the SQL supplies the total. The footer has to be switched on separately,
    // just below.
    DBGridTipoBaixa = grade(this, Q_TipoBaixa,
                            {{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = s("Chave"), .width = 70},
                             {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número"), .width = 130},
                             {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = s("Fornecedor"), .width = 300},
                             {.field = QStringLiteral("DATA_BAIXA"), .caption = s("Data Baixa"), .width = 90,
                              .displayFormat = kDia},
                             {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110,
                              .displayFormat = s(",0.00"), .footer = GridSummary::Sum,
                              .footerFormat = s(",0.00;,0.00;,0.00")}});
    DBGridTipoBaixa->setShowFooter(true);
    gbTipoBaixa = new QGroupBox(s("Títulos Compensados"));
    gbTipoBaixa->setLayout(new QVBoxLayout);
    gbTipoBaixa->layout()->addWidget(DBGridTipoBaixa);
    TabSheet6->layout()->addWidget(p_Total);
    TabSheet6->layout()->addWidget(gbNotaEntrada);
    TabSheet6->layout()->addWidget(gbTipoBaixa);
    // Both parts concern advances only, so they stay hidden until AbreCompensacao has read the
    // title's origin.
    p_Total->setVisible(false);
    gbTipoBaixa->setVisible(false);
}

void TF_Titulo_Pagar_Detalhe::criaConversao()
{
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", QLatin1String(kSqlConversaoOrigem));
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", QLatin1String(kSqlConversaoDestino));
    // Gives both queries a value from the start. Zero is also what kSqlPrimeiraConversao returns
    // for a title without a conversion, so the two cases are treated alike.
    for (Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).setAsString(QStringLiteral("0"));
    // The lambda has the same name as the helper and hides it, hence the :: in the call inside. It
    // passes no columns to the helper and then adds the set that both conversion grids share.
    const auto grade = [this](Query* q) {
        DBGrid* g = ::grade(this, q, {});
        g->addColumns({
            {.field = QStringLiteral("CODIGO_EMPRESA_LOCAL"), .caption = s("Local"), .width = 45},
            {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = s("Empresa"), .width = 60},
            {.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = s("Chave"), .width = 70},
            {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = s("Esp"), .width = 45},
            {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 130},
            {.field = QStringLiteral("DATA_EMISSAO"), .caption = s("Emissão"), .width = 85, .displayFormat = kDia},
            {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = s("Vencimento"), .width = 85, .displayFormat = kDia},
            {.field = QStringLiteral("VALOR"), .caption = s("Valor"), .width = 110, .displayFormat = s(",0.00;-,0.00")}});
        return g;
    };
    DBGridConversaoOrigem = grade(Q_ConversaoOrigem);
    DBGridConversaoDestino = grade(Q_ConversaoDestino);
    // The title itself in navy bold in both lists.
    for (DBGrid* g : {DBGridConversaoOrigem, DBGridConversaoDestino})
        g->OnCustomDrawCell = [this](const GridCell& cell, GridCellStyle& style) {
            // Read at each draw rather than captured once, so the mark follows the title that is
            // open now. A grid can be painted while MainTable is missing or closed; the invalid
            // value then marks no row.
            const QVariant chave =
                MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                                                 : QVariant();
            // The validity test matters because an invalid QVariant converts to 0, which would
            // match a row whose key is empty or zero.
            const bool proprio = chave.isValid()
                                 && cell.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toLongLong() == chave.toLongLong();
            if (cell.selected && cell.focused)
                style.foreground = Qt::white;
            else
                style.foreground = proprio ? QColor(Qt::darkBlue) : QColor(Qt::black);
            // Set apart from the colour, so the title can still be told by its bold type when its
            // row is selected and drawn in white.
            style.bold = proprio;
        };
    // A second source over the grid's own query: the panel above shows the current destination
    // row. The number and date are the same for all rows, as the query reads a single conversion,
    // but VALOR is that one title's value and not the sum of the destinations.
    auto* destino = new DataSource(Q_ConversaoDestino, this);
    pnlConversao = new QWidget;
    {
        auto* l = new QHBoxLayout(pnlConversao);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo("Conversão"));
        l->addWidget(novoDBText(destino, "SEQUENCIAL_CONVERSAO", 80));
        l->addSpacing(12);
        l->addWidget(rotulo("Data"));
        l->addWidget(novoDBText(destino, "DATA", 90));
        l->addSpacing(12);
        l->addWidget(rotulo("Valor"));
        l->addWidget(novoDBText(destino, "VALOR", 110));
        l->addStretch(1);
    }
    auto* origem = new QGroupBox(s("Origem"));
    origem->setLayout(new QVBoxLayout);
    origem->layout()->addWidget(DBGridConversaoOrigem);
    auto* destinos = new QGroupBox(s("Destino"));
    destinos->setLayout(new QVBoxLayout);
    destinos->layout()->addWidget(DBGridConversaoDestino);
    tbs_Conversao->layout()->addWidget(pnlConversao);
    tbs_Conversao->layout()->addWidget(origem);
    tbs_Conversao->layout()->addWidget(destinos);
}

// Lists the advances that paid this title, the reverse of the list in criaCompensacao, with the
// total below it. Nothing is opened here; AbreTitulosAdiantamento loads the list and decides
// whether the tab appears.
void TF_Titulo_Pagar_Detalhe::criaTitulosAdiantamento()
{
    Q_TitulosAdiantamento = consulta("Q_TitulosAdiantamento", QLatin1String(kSqlTitulosAdiantamento));
    // The columns for VALOR and VALOR_PAGO state no format of their own, so it is set on the
    // fields here. It comes after the opening, which is why AbreTitulosAdiantamento refreshes
    // DBTextTotalPago afterwards.
    Q_TitulosAdiantamento->AfterOpen = [](DataSet& q) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral(",0.00;-,0.00");
    };
    DBGridTitulosAdiantamento = grade(
        this, Q_TitulosAdiantamento,
        {{.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = s("Chave"), .width = 70},
         {.field = QStringLiteral("NUMERO_TITULO"), .caption = s("Número Título"), .width = 130},
         {.field = QStringLiteral("VALOR"), .caption = s("Valor Título"), .width = 110},
         {.field = QStringLiteral("DATA_BAIXA"), .caption = s("Data Baixa"), .width = 90, .displayFormat = kDia},
         {.field = QStringLiteral("RAZAO_SOCIAL"), .caption = s("Fornecedor"), .width = 300},
         {.field = QStringLiteral("VALOR_PAGO"), .caption = s("Valor Pago"), .width = 110}});
    DBTextTotalPago = novoDBText(new DataSource(Q_TitulosAdiantamento, this), "TOTAL_PAGO", 110);
    DBTextTotalPago->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tabTitulosAdiantamento->layout()->addWidget(DBGridTitulosAdiantamento);
    tabTitulosAdiantamento->layout()->addWidget(linha({rotulo("Total Pago"), DBTextTotalPago}));
}

// --- show time ---------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreHistoricoTitulo()
{
    // Loads all the tabs for the title on which MainTable stands. The table must already be open
    // on it, as neither this method nor those it calls for loading check that.
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    AbreCompensacao();
    // Has to be set before AbreHistoricoPagamento, which runs whatever text is stored here. The
    // text is the complete history, with the filter marker still an ordinary SQL comment.
    sql_baixa = QString::fromUtf8(kSqlBaixa);
    AjustaResumoMoedas();
    AbreHistoricoPagamento();
    // Must be reopened before Q_Resumo, whose foreign currencies are read from its row in the next
    // call.
    reabre(*Q_ConfigKorva, {{"sequencial_titulo_pagar", chave}});
    // For a title paid only in national currency both values are null, and the foreign amounts
    // come out as 0 through the NVL in the SQL.
    reabre(*Q_Resumo, {{"sequencial", chave},
                       {"moeda_internacional1", Q_ConfigKorva->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).Value()},
                       {"moeda_internacional2", Q_ConfigKorva->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).Value()}});
    releControles(DBTextLiquidadoNacional);
    // Opened whatever the title's origin; for one that is not an advance, AbreCompensacao has
    // already hidden the group that shows it.
    reabre(*Q_TipoBaixa, {{"CHAVE", chave}});
    AbreConversao();
    AbreTitulosAdiantamento();
}

void TF_Titulo_Pagar_Detalhe::AbreCompensacao()
{
    // Origin 'A' marks an advance, the same test kAdiantamentoConta makes in the SQL. It decides
    // the sheet's caption and which of its parts are seen.
    const bool adiantamento = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
    if (adiantamento) {
        // Reopened only for an advance. For other titles Q_Total keeps the rows of an earlier one,
        // which is harmless only because p_Total is hidden below.
        reabre(*Q_Total, {{"CHAVE", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
        // findChild returns just one of the four controls, which is enough because they share a
        // DataSource.
        releControles(p_Total->findChild<DBText*>());
        // A fixed height leaves the rest of the sheet to the list of compensated titles.
        gbNotaEntrada->setFixedHeight(132);
    } else {
        // setFixedHeight sets both the minimum and the maximum, so both must be released for the
        // note group to fill the sheet again. Otherwise an ordinary title opened after an advance
        // would keep the 132 pixels.
        gbNotaEntrada->setMinimumHeight(0);
        gbNotaEntrada->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    TabSheet6->setCaption(adiantamento ? s("Compensação") : s("Nota Entrada"));
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento()
{
    Q_Baixa->Close();
    // The text is set again each time because TotalPagoSemModalidade leaves its filtered version
    // in the same query. Running this method is what brings the complete list back to the grid.
    Q_Baixa->SQL.setText(sql_baixa);
    Q_Baixa->ParamByName(QStringLiteral("sequencial"))
        .setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    // Used only by the VALOR_ABERTO subquery: the date affects the open amount, not which rows are
    // listed.
    Q_Baixa->ParamByName(QStringLiteral("HOJE")).setAsDate(DataHoraServidor().date());
    Q_Baixa->Open();
    // Payments awaiting approval are rows too, so a history made up only of them can be printed
    // and takes the second branch below.
    b_imprimir->setEnabled(!Q_Baixa->IsEmpty());
    // "Em Aberto": the history's open amount, or the title's updated amount when nothing was paid.
    if (Q_Baixa->IsEmpty()) {
        // VALOR_ABERTO is a column of the history, so with no rows there is nowhere to read it
        // from. registro() can be null, and the control is then left without a source.
        DBText11->setDataSource(registro() ? registro()->DS_TituloPagar : nullptr);
        DBText11->setDataField(QStringLiteral("VALOR_ATUALIZADO"));
    } else {
        // The amount is the same on all rows, so it does not matter which one is current. For a
        // title in another currency the SQL multiplies the balance by the day's index: 1000.00
        // with 400.00 settled at 5.20 shows 600.00 * 5.20 = 3120.00. A national title takes the
        // open amount as the package returns it.
        DBText11->setDataSource(DBGrid1->DataSource());
        DBText11->setDataField(QStringLiteral("VALOR_ABERTO"));
    }
}

double TF_Titulo_Pagar_Detalhe::TotalPagoSemModalidade()
{
    // sql_baixa is still empty if this is called before AbreHistoricoTitulo. The change is made on
    // a local copy, so the stored text stays unfiltered for AbreHistoricoPagamento.
    QString sql = sql_baixa.isEmpty() ? QString::fromUtf8(kSqlBaixa) : sql_baixa;
    // Turns the marker comment into a real condition. It stands only in the first branch of
    // kSqlBaixa, so invoice payments, those awaiting approval and reversals are not filtered. The
    // replacement matches the exact text, so the marker must keep its spelling and the table its
    // PAGAMENTO_TITULO alias.
    sql.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    // Uses the query behind the grid, not a private one. The filtered rows stay in it after the
    // return, until AbreHistoricoPagamento loads the full list again.
    Q_Baixa->Close();
    Q_Baixa->SQL.setText(sql);
    Q_Baixa->ParamByName(QStringLiteral("sequencial"))
        .setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    Q_Baixa->ParamByName(QStringLiteral("HOJE")).setAsDate(DataHoraServidor().date());
    Q_Baixa->Open();
    // Leaves before the controls are disabled, so there is nothing to restore.
    if (Q_Baixa->IsEmpty())
        return 0;
    // Each row is in the currency it was paid in and counts in the title's at its day's quotation, as
    // the server settles it; a day without one refuses (SemCotacao) rather than count it at par.
    const Field& indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"));
    // A title with no currency recorded is taken as being in the national one.
    const qint64 moedaTitulo = indice.IsNull() ? MoedaNacional() : indice.AsInteger();
    const int atual = Q_Baixa->RecNo();
    double total = 0;
    Q_Baixa->DisableControls();
    // Restores the row and the controls however the loop ends, including when a missing quotation
    // throws. The row goes back first, while the controls are still disabled, so the grid does not
    // show the jump.
    const auto restaura = qScopeGuard([this, atual] {
        Q_Baixa->setRecNo(atual);
        Q_Baixa->EnableControls();
    });
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next()) {
        const Field& moeda = Q_Baixa->FieldByName(QStringLiteral("MOEDA_LINHA"));
        // The currency of a payment can be null; the row then counts in the title's currency with
        // a factor of 1 and needs no quotation.
        const qint64 moedaLinha = moeda.IsNull() ? moedaTitulo : moeda.AsInteger();
        // The factor converts from the row's currency to the title's, in that order, on the date
        // of the row itself and not today's. A row of 520.00 with a factor of 0.2 adds 104.00.
        const double fator = moedaLinha == moedaTitulo
                                 ? 1.0
                                 : FatorCotacao(moedaLinha, moedaTitulo,
                                                Q_Baixa->FieldByName(QStringLiteral("DATA")).AsDateTime().date());
        const double bruto = Q_Baixa->FieldByName(QStringLiteral("VALOR_BRUTO")).AsFloat() * fator;
        // Reversals carry positive amounts in the SQL, so the sign is given here. In the title's
        // own currency, a payment of 100.00 that was undone adds 100.00 in its first row and takes
        // it away in its second.
        total += Q_Baixa->FieldByName(QStringLiteral("ESTORNO")).AsInteger() == 0 ? bruto : -bruto;
    }
    // Applied once to the sum and not to each converted row, so the rows do not each add a
    // rounding difference.
    return Centavos(total);
}

void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool mostraEstrangeira)
{
    // The panels take their height from Panel3, so a change of that height only reaches them when
    // this method runs again. arrumaLinhasResumo relies on that.
    const int altura = Panel3->height();
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(mostraEstrangeira);
    pMoedaEstrangeira->setVisible(mostraEstrangeira);
    pLegenda->setGeometry(0, 0, 180, altura);
    if (mostraEstrangeira) {
        // The panels sit side by side: legend 0 to 180, national 185 to 594, quotation 602 to 676,
        // foreign 680 to 900. With no foreign part the national panel widens to end at 793. A
        // change to one width means moving those at its right.
        pCotacao->setGeometry(602, 0, 74, altura);
        pMoedaEstrangeira->setGeometry(680, 0, 220, altura);
        pMoedaNacional->setGeometry(185, 0, 409, altura);
        for (QWidget* w : {static_cast<QWidget*>(pCotacao), static_cast<QWidget*>(pMoedaEstrangeira),
                           static_cast<QWidget*>(pMoedaNacional)})
            w->raise();
    } else {
        pMoedaNacional->setGeometry(185, 0, 608, altura);
    }
}

void TF_Titulo_Pagar_Detalhe::AjustaResumoMoedas()
{
    // Chooses the currency panels and the "Liquidado" lines from the title's currency and its
    // payments. The result is kept in the visibility of the controls themselves, which
    // arrumaLinhasResumo and b_imprimirClick read later.
    const Query& t = *MainTable;
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Query cifras(&DataBase());
    cifras.SQL.setText(sqlCifras());
    cifras.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(chave);
    cifras.Open();
    // All four are hidden first because the choice below only shows lines; without this, those of
    // the title seen before would remain.
    LbEstrangeira1->setVisible(false);
    DBTextLiquidadoEstrangeira1->setVisible(false);
    LbEstrangeira2->setVisible(false);
    DBTextLiquidadoEstrangeira2->setVisible(false);
    if (!cifras.IsEmpty()) {
        const auto cifra = [&cifras](const char* c) { return cifras.FieldByName(QLatin1String(c)).AsString(); };
        const auto entre = [](const QString& c) { return QStringLiteral(" (") + c + QStringLiteral(") "); };
        lbMoedaNacional->setText(lbMoedaNacional->text() + entre(cifra("CIFRA_NACIONAL")));
        if (!cifra("CIFRA_NACIONAL").isEmpty())
            lbValorAtualizado->setText(s("Valor Atualizado (") + cifra("CIFRA_NACIONAL") + u')');
        lbMoedaEstrangeira->setText(t.FieldByName(QStringLiteral("CIFRA")).AsString());
        const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
        // Compared as text, so the result does not depend on the two values having the same
        // variant type.
        const bool estrangeira = indice.toString() != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString();
        MostraPaineisMoeda(estrangeira);
        if (estrangeira)
            lbMoedaEstrangeira->setText(CifraMoeda(indice));
        const int conta = cifras.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger();
        const QString internacional1 = cifra("CIFRA_INTERNACIONAL1");
        const QString internacional2 = cifra("CIFRA_INTERNACIONAL2");
        // An empty symbol stands for a missing currency here: the lookups return null when the
        // title has no payment outside the national currency.
        const bool semInternacional = internacional1.isEmpty() && internacional2.isEmpty();
        const auto mostra = [&](QLabel* l, DBText* v, const QString& c) {
            l->setText(l->text() + entre(c));
            l->setVisible(true);
            v->setVisible(true);
        };
        // Three cases. No foreign symbol at all leaves the national line alone. No foreign
        // payment, but a configured first currency, shows one line for it, even at zero. Otherwise
        // there is a foreign payment, or CONTA_MOEDA_INTERNACIONAL is 1, and a line appears for
        // each symbol found.
        if (cifra("CIFRA_ESTRANGEIRA1").isEmpty() && conta == 0 && semInternacional) {
            // One "Liquidado" line.
        } else if (conta != 1 && semInternacional) {
            mostra(LbEstrangeira1, DBTextLiquidadoEstrangeira1, cifra("CIFRA_ESTRANGEIRA1"));
        } else {
            lbMoedaEstrangeira->setText(lbMoedaEstrangeira->text() + entre(internacional1));
            if (!internacional1.isEmpty())
                mostra(LbEstrangeira1, DBTextLiquidadoEstrangeira1, internacional1);
            if (!internacional2.isEmpty())
                mostra(LbEstrangeira2, DBTextLiquidadoEstrangeira2, internacional2);
        }
    }
    // Comes last and outside the condition, because the lines must be placed after their
    // visibility is settled, also when no symbols row was returned.
    arrumaLinhasResumo();
}

void TF_Titulo_Pagar_Detalhe::arrumaLinhasResumo()
{
    int linha = 3;
    // isHidden tells whether the line itself was hidden. isVisible would be false for both while
    // another tab is in front, and the lines would then be laid out as if neither existed.
    for (QWidget* w : {static_cast<QWidget*>(LbEstrangeira1), static_cast<QWidget*>(LbEstrangeira2)})
        if (!w->isHidden())
            ++linha;
    // Hidden lines close up: the second foreign line follows the first one shown.
    const int segunda = LbEstrangeira1->isHidden() ? 3 : 4;
    LbEstrangeira2->move(LbEstrangeira2->x(), kTopo + segunda * kLinha);
    DBTextLiquidadoEstrangeira2->move(DBTextLiquidadoEstrangeira2->x(), kTopo + segunda * kLinha);
    LbEmAberto->move(LbEmAberto->x(), kTopo + linha * kLinha);
    DBText11->move(DBText11->x(), kTopo + linha * kLinha);
    Panel3->setFixedHeight(kTopo + (linha + 1) * kLinha + 6);
    // Gives the panels the new height without changing which are shown. isVisibleTo answers as if
    // Panel3 were on screen, so the choice survives when the sheet is not the current one.
    MostraPaineisMoeda(pCotacao->isVisibleTo(Panel3));
}

void TF_Titulo_Pagar_Detalhe::TabSheet3Show()
{
    // Changing pages can bring the sheet to the front before a title is loaded, and there is no
    // currency to read then.
    if (!MainTable || !MainTable->Active())
        return;
    Query& t = *MainTable;
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    const bool estrangeira = indice.toString() != ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString();
    MostraPaineisMoeda(estrangeira);
    lbMoedaEstrangeira->setText(estrangeira ? CifraMoeda(indice) : t.FieldByName(QStringLiteral("CIFRA")).AsString());
    // A title with nothing left open has today's quotation cleared. The history must have a row,
    // since VALOR_ABERTO is read from it. The state test confines the write to a record already
    // being edited, so merely looking at the tab starts no edit.
    if (Q_Baixa->Active() && !Q_Baixa->IsEmpty() && Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat() == 0
        && (t.State() == dsEdit || t.State() == dsInsert))
        t.FieldByName(QStringLiteral("COTACAO_HOJE")).setAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::AbreConversao()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    // Finds the conversion first and then loads both sides of it, so the origins and destinations
    // shown always belong to the same number.
    Query primeira(&DataBase());
    primeira.SQL.setText(QLatin1String(kSqlPrimeiraConversao));
    primeira.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    primeira.Open();
    const QString conversao = primeira.Fields(0).AsString();
    for (Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        // Zero is the value for a title that was never converted, and an empty result is treated
        // in the same way.
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).setAsString(conversao.isEmpty() ? QStringLiteral("0") : conversao);
        q->Open();
    }
    // The tab depends on the destinations alone; origins without a destination row do not make it
    // appear.
    tbs_Conversao->setTabVisible(!Q_ConversaoDestino->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::AbreTitulosAdiantamento()
{
    reabre(*Q_TitulosAdiantamento,
           {{"sequencial_titulo_pagar", MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
    // Needed because the field formats are set in AfterOpen, by which time the text control may
    // already hold the unformatted total.
    releControles(DBTextTotalPago);
    // The opposite of the compensation sheet: most titles were not paid by an advance, so the
    // whole tab goes rather than showing an empty list.
    tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento->IsEmpty());
}

// --- print -------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_imprimirClick()
{
    // Checked again although the button is disabled for an empty history: TotalPagoSemModalidade
    // can reopen Q_Baixa with fewer rows or none and does not touch the button.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg(s("Não há Dados para Imprimir! "), DialogKind::Information, {DialogButton::Ok});
        return;
    }
    // Receives the very query the grid shows, not a separate one, so what is printed is the set of
    // rows loaded at this moment.
    RelatorioHistoricoPagamento relatorio(*Q_Baixa, *MainTable, *Q_Resumo);
    // The print follows the summary on screen: the lines AjustaResumoMoedas left hidden decide
    // which currencies go on paper. Both the caption and the value must be hidden for a currency
    // to be left out.
    if (LbEstrangeira1->isHidden() && DBTextLiquidadoEstrangeira1->isHidden())
        relatorio.SomenteNacional(LbNacional->text());
    else if (LbNacional->isHidden() && DBTextLiquidadoNacional->isHidden())
        relatorio.SomenteEstrangeira(LbEstrangeira1->text());
    // Keeps the grid from following the report as it goes through the shared rows.
    Q_Baixa->DisableControls();
    try {
        TF_Preview preview(this);
        preview.Execute(relatorio);
    } catch (...) {
        // The controls have to be enabled on the failing path too, or the grid would stay frozen
        // after the error. The exception then goes on to the guarded wrapper of the click.
        Q_Baixa->EnableControls();
        throw;
    }
    Q_Baixa->EnableControls();
}
