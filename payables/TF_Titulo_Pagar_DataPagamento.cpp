/*
 * Asks for a payment date and prepares receipts for payable titles in six layouts. The titles are
 * those of key list 0 in KORVA.CLAUSULA_IN, which must be filled before the receipt and payment
 * queries open. AbreRecibo opens the dataset that suits the layout; then, receipt by receipt, a
 * BeforePrint handler reads the current row, reopens the payment query it needs and writes
 * amounts, wording and payment lines into every copy. The date in the dialog and
 * v_lista_valor_liquidado are shared by these queries and read at the moment of opening, so both
 * must be set before that.
 */
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/routines/Empresa.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

/// A date written "16 de dezembro de 2026" in the database.
QString dataPorExtenso(const QString& data)
{
    // The argument is spliced in as SQL text at all three %1 places, so it has to be a column or
    // expression, not a date value. FMDD drops the leading zero, and December is the DECODE
    // default: for 5 March 2026 the pieces are '5', 'março' and '2026', giving "5 de março de
    // 2026".
    return QStringLiteral(
               "TO_CHAR(%1, 'FMDD') || ' de ' || DECODE(TO_CHAR(%1, 'MM'), '01', 'janeiro', '02', 'fevereiro', "
               "'03', 'março', '04', 'abril', '05', 'maio', '06', 'junho', '07', 'julho', '08', 'agosto', "
               "'09', 'setembro', '10', 'outubro', '11', 'novembro', 'dezembro') || ' de ' || TO_CHAR(%1, 'YYYY')")
        .arg(data);
}

// The aliases do not follow the column names: FILIAL carries street and number, ENDERECO carries
// city and postcode, and FAX falls back to the telephone when there is no fax. A TIPO_PESSOA other
// than 'J' gets its CGC formatted as a CPF. Whatever reads this row depends on these aliases.
constexpr auto kSqlEmpresaReport = R"(SELECT /*PRG #4043*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,
       E.ENDERECO || ', ' || E.NUMERO FILIAL, E.CIDADE || '-' || E.CEP ENDERECO, E.CIDADE,
       E.CIDADE || ' - ' || E.UF CIDADE_UF, NVL(E.FAX, E.TELEFONE) FAX, E.CGC,
       DECODE(E.TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(E.CGC), KORVA.FORMATA_CPF(E.CGC)) CGC_FORMATADO,
       E.INSCRICAO_ESTADUAL,
       KORVA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The same company row without the formatted registration numbers: CGC and INSCRICAO_ESTADUAL come
// out as stored. Its other aliases match those of kSqlEmpresaReport, so a change to one of them
// belongs in both texts.
constexpr auto kSqlFirma = R"(SELECT /*PRG #4043*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,
       E.ENDERECO || ', ' || E.NUMERO FILIAL, E.CIDADE || '-' || E.CEP ENDERECO, E.CIDADE,
       E.CIDADE || ' - ' || E.UF CIDADE_UF, NVL(E.FAX, E.TELEFONE) FAX, E.CGC, E.INSCRICAO_ESTADUAL
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// One row per payee and settlement state (per title with list flag "S"). With the layouts of the
// payment date only the titles paid on that date count.
constexpr auto kSqlRecibo = R"(SELECT /*PRG #4043*/ R.ATUAL_EMISSAO, R.CODIGO_EMPRESA, R.RAZAO_SOCIAL_EMPRESA,
       R.CIDADE_EMPRESA, R.TIPO_PESSOA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL, R.ENDERECO, R.UF, R.CIDADE,
       R.TELEFONE, R.CODIGO_BANCO, R.AGENCIA, R.CONTA, R.BAIXA_LIQUIDADA, R.CHAVE,
       SUM(R.VALOR_LIQUIDO) VALOR_LIQUIDO,
       DECODE(R.TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(R.CGC_FAVORECIDO), KORVA.FORMATA_CPF(R.CGC_FAVORECIDO)) CGC,
       SUM(R.MULTA + R.MORA_DIARIA + R.VALOR_JUROS) ACRESCIMOS,
       SUM(R.DESCONTO + R.ABATIMENTO + R.DESCONTO_DIARIO) DESCONTOS,
       KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(R.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,
       TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(R.CODIGO_FORNECEDOR, :data)) EMISSAO,
       TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(R.CODIGO_FORNECEDOR, :data)) VENCIMENTO,
       TRIM(KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(R.CODIGO_FORNECEDOR, :data)) OBSERVACAO,
       SUM(R.VALOR) VALOR_TOTAL,
       DECODE(:lista_valor_liquidado, 'S', SUM(R.VALOR_LIQUIDO),
              SUM(SUM(R.VALOR)) OVER (PARTITION BY R.CODIGO_FORNECEDOR)) VALOR_TITULO
  FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, NVL(T.VALOR, 0) VALOR,
               DECODE(:lista_valor_liquidado, 'S', T.SEQUENCIAL_TITULO_PAGAR, 0) CHAVE,
               %1 ATUAL_EMISSAO,
               T.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END CODIGO_FORNECEDOR,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.ENDERECO || ', ' || C.NUMERO
                    ELSE F.ENDERECO || ', ' || F.NUMERO END ENDERECO,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.UF ELSE F.UF END UF,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.CIDADE ELSE F.CIDADE END CIDADE,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.CGC ELSE F.CGC END CGC_FAVORECIDO,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN C.TELEFONE ELSE F.TELEFONE END TELEFONE,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN NULL ELSE F.CODIGO_BANCO END CODIGO_BANCO,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN NULL
                    ELSE NVL2(F.CODIGO_AGENCIA, F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA, NULL) END AGENCIA,
               CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN NULL
                    ELSE NVL2(F.CONTA_CORRENTE_FORNECEDOR, F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE, NULL) END CONTA,
               CASE WHEN TRUNC(SYSDATE) > T.DATA_VENCIMENTO_ORIGINAL THEN NVL(T.MULTA, 0) ELSE 0 END MULTA,
               CASE WHEN TRUNC(SYSDATE) > T.DATA_VENCIMENTO_ORIGINAL
                    THEN (TRUNC(SYSDATE) - T.DATA_VENCIMENTO_ORIGINAL) * NVL(T.MORA_DIARIA, 0) ELSE 0 END MORA_DIARIA,
               NVL(T.VALOR_JUROS, 0) VALOR_JUROS,
               CASE WHEN T.VALOR = KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) THEN 0
                    ELSE (NVL(TRUNC(T.DATA_BAIXA), TRUNC(SYSDATE)) - T.DATA_VENCIMENTO) * NVL(T.DESCONTO, 0) END DESCONTO,
               NVL(T.ABATIMENTO, 0) ABATIMENTO,
               CASE WHEN TRUNC(SYSDATE) < T.DATA_VENCIMENTO_ORIGINAL
                    THEN (T.DATA_VENCIMENTO_ORIGINAL - TRUNC(SYSDATE)) * NVL(T.DESCONTO_DIARIO, 0) ELSE 0 END DESCONTO_DIARIO,
               DECODE(:lista_valor_liquidado, 'N', KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR),
                      (SELECT SUM(TT.VALOR_LIQUIDO) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR TT
                        WHERE TT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND TT.ID_TRANSACAO_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99)))
                 VALOR_LIQUIDO,
               CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA
          FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIS.EMPRESA E, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C,
               KORVA.CONFIG_KORVA K
         WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND KORVA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1
           AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
           AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
           AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE
           AND (NVL(K.IMPRIME_RECIBO_PAGAR, ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')
                OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P
                            WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                              AND TRUNC(P.DATA) = :data))) R
 GROUP BY R.ATUAL_EMISSAO, R.CODIGO_EMPRESA, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.TIPO_PESSOA,
          R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL, R.ENDERECO, R.UF, R.CIDADE, R.CGC_FAVORECIDO, R.TELEFONE,
          R.CODIGO_BANCO, R.AGENCIA, R.CONTA, R.BAIXA_LIQUIDADA, R.CHAVE
 ORDER BY R.RAZAO_SOCIAL, R.CODIGO_FORNECEDOR, R.BAIXA_LIQUIDADA, R.CHAVE)";

// The payments of one payee's listed titles on the date: bank payments and invoice payments; of its
// settled or of its open titles when baixa_liquidada says which.
constexpr auto kSqlHistoricoPagamento = R"(SELECT /*PRG #4044*/ H.*,
       SUM(H.VALOR_LIQUIDO) OVER () total_valor_liquido
  FROM (SELECT PT.DATA Data_Pagamento, T.DATA_BAIXA Data_Baixa, PT.VALOR_LIQUIDO,
               (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO X, KORVA_FIN.TIPO_BAIXA TB
                 WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                   AND TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D'))
               + (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_FATURA X, KORVA_FIN.TIPO_BAIXA TB
                   WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                     AND TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')) qtd_baixas,
               TB.DESCRICAO
               || DECODE(PT.CODIGO_TIPO_BAIXA, 29, ' do Banco ' || BC.CODIGO_BANCO || ' - ' || BC.NOME,
                         ' Nº ' || NVL(MB.DOCUMENTO, MB.NUMERO_DOCUMENTO) || ' do Banco ' || BC.CODIGO_BANCO
                         || ' - ' || BC.NOME)
               || CASE WHEN (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO Y
                              WHERE Y.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR
                                AND TRUNC(Y.DATA) = TRUNC(PT.DATA)) > 1
                       THEN ' no valor de ' || I.CIFRA || ' ' || TO_CHAR(PT.VALOR_LIQUIDO, 'FM99G999G990D00') END
                 DESCRICAO,
               T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO, PT.OBSERVACAO
          FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TIPO_BAIXA TB,
               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.BANCO BC, KORVA_FIN.INDICE I
         WHERE PT.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR
           AND CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END = :CODIGO_FORNECEDOR
           AND TRUNC(PT.DATA) = :Data
           AND TB.CODIGO_TIPO_BAIXA = PT.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = PT.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = MB.SEQUENCIAL_CONTA_CORRENTE
           AND BC.CODIGO_BANCO(+) = CC.CODIGO_BANCO
           AND I.CODIGO_INDICE(+) = PT.MOEDA_PAGAMENTO
        UNION ALL
        SELECT PF.DATA, T.DATA_BAIXA, PF.VALOR_LIQUIDO,
               (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO X, KORVA_FIN.TIPO_BAIXA TB
                 WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                   AND TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D'))
               + (SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_FATURA X, KORVA_FIN.TIPO_BAIXA TB
                   WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                     AND TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')),
               TB.DESCRICAO || ' no valor de '
               || (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
                    WHERE I.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA1, K.MOEDA_ESTRANGEIRA1,
                                                   K.MOEDA_NACIONAL))
               || ' ' || TO_CHAR(PF.VALOR_LIQUIDO, 'FM99G999G990D00'),
               T.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || T.NUMERO_TITULO || ': ', PF.OBSERVACAO
          FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TIPO_BAIXA TB
         WHERE PF.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR
           AND CASE WHEN NVL(T.CODIGO_CLIENTE, 0) > 0 THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END = :CODIGO_FORNECEDOR
           AND TRUNC(PF.DATA) = :Data
           AND TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')) H
 WHERE (:baixa_liquidada IS NULL OR CASE WHEN H.Data_Baixa IS NULL THEN 0 ELSE 1 END = :baixa_liquidada)
 ORDER BY H.Data_Pagamento, H.SEQUENCIAL_TITULO_PAGAR)";

// A receipt per title: the net amount its payments and invoice payments paid, with the additions and
// discounts they carried.
constexpr auto kSqlReciboLayoutA = R"(SELECT /*PRG #4043*/ V.SEQUENCIAL_TITULO_PAGAR, V.NUMERO_TITULO, V.VALOR,
       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(V.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,
       UPPER(E.CIDADE) || ', ' || %1 data_vencimento_desc,
       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) Recebemos_de,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0 THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0
            THEN DECODE(C.TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(C.CGC), KORVA.FORMATA_CPF(C.CGC))
            ELSE DECODE(F.TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(F.CGC), KORVA.FORMATA_CPF(F.CGC)) END CGC,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0 THEN C.TELEFONE ELSE F.TELEFONE END TELEFONE,
       (SELECT NVL(SUM(NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0)), 0) FROM KORVA_FIN.PAGAMENTO_TITULO P
         WHERE P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)
       + (SELECT NVL(SUM(NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0)), 0) FROM KORVA_FIN.PAGAMENTO_FATURA P
           WHERE P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR) ACRESCIMOS,
       (SELECT NVL(SUM(NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0)), 0) FROM KORVA_FIN.PAGAMENTO_TITULO P
         WHERE P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)
       + (SELECT NVL(SUM(NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0)), 0) FROM KORVA_FIN.PAGAMENTO_FATURA P
           WHERE P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR) DESCONTOS,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0 THEN NULL ELSE F.CODIGO_BANCO END CODIGO_BANCO,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0 THEN NULL
            ELSE NVL2(F.CODIGO_AGENCIA, F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA, NULL) END AGENCIA,
       CASE WHEN NVL(V.CODIGO_CLIENTE, 0) > 0 THEN NULL
            ELSE NVL2(F.CONTA_CORRENTE_FORNECEDOR, F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE, NULL) END CONTA
  FROM KORVA_FIN.V_TITULO_PAGAR V, KORVA_FIS.EMPRESA E, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C
 WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
   AND E.CODIGO_EMPRESA = V.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = V.CODIGO_FORNECEDOR
   AND C.CODIGO_CLIENTE(+) = V.CODIGO_CLIENTE
 ORDER BY V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_PAGAR)";

// The payments of the payee's listed titles, from four sources: bank payments, invoice payments,
// reversed bank payments (the reversed movement, and the generated one taking the amount back) and
// amount occurrences. With list flag "S" only the payment transactions of key list 12 count, and no
// occurrence. Each line names its title and the title's settlement date, so that a receipt keeps the
// lines of its own titles. Q_FormaPagamento prints them, Q_Pagamento sums them. They run once per
// receipt: the payee is two plain comparisons and the key list is kept out of the index choice ("+"),
// so that the payee's few titles are found by supplier or client instead of walking every listed title.
constexpr auto kSqlFontesPagamento = R"(SELECT TB.DESCRICAO, '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, MB.ESPECIE) || ') '
               || NVL(MB.DOCUMENTO, MB.NUMERO_DOCUMENTO) DOCUMENTO, PT.DATA, PT.VALOR_LIQUIDO VALOR,
               T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA
          FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO MB,
               KORVA_FIN.TIPO_BAIXA TB
         WHERE +PT.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND T.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR
           AND (T.CODIGO_CLIENTE = :codigo_fornecedor OR (NVL(T.CODIGO_CLIENTE, 0) = 0 AND T.CODIGO_FORNECEDOR = :codigo_fornecedor))
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = PT.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND TB.CODIGO_TIPO_BAIXA(+) = PT.CODIGO_TIPO_BAIXA
           AND (NVL(:lista_valor_liquidado, 'N') <> 'S'
                OR PT.SEQUENCIAL_MOVIMENTO_BANCARIO IN
                   (SELECT TE.SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA TE
                     WHERE TE.ID_TRANSACAO_PAGAMENTO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)))
        UNION ALL
        SELECT TB.DESCRICAO, '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, PF.DATA, PF.VALOR_LIQUIDO,
               T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA
          FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO ES,
               KORVA_FIN.TIPO_BAIXA TB
         WHERE +PF.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR
           AND (T.CODIGO_CLIENTE = :codigo_fornecedor OR (NVL(T.CODIGO_CLIENTE, 0) = 0 AND T.CODIGO_FORNECEDOR = :codigo_fornecedor))
           AND ES.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
           AND TB.CODIGO_TIPO_BAIXA(+) = PF.CODIGO_TIPO_BAIXA
           AND (NVL(:lista_valor_liquidado, 'N') <> 'S'
                OR PF.ID_PAGAMENTO_FATURA IN
                   (SELECT TE.ID_PAGAMENTO_FATURA FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA TE
                     WHERE TE.ID_TRANSACAO_PAGAMENTO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)))
        UNION ALL
        SELECT TB.DESCRICAO, '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, MB.ESPECIE) || ') '
               || NVL(MB.DOCUMENTO, MB.NUMERO_DOCUMENTO), MB.DATA, EPT.VALOR_LIQUIDO,
               T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA
          FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.TITULO_PAGAR T,
               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.TIPO_BAIXA TB
         WHERE +EPT.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND (T.CODIGO_CLIENTE = :codigo_fornecedor OR (NVL(T.CODIGO_CLIENTE, 0) = 0 AND T.CODIGO_FORNECEDOR = :codigo_fornecedor))
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO
           AND TB.CODIGO_TIPO_BAIXA(+) = EPT.CODIGO_TIPO_BAIXA
           AND (NVL(:lista_valor_liquidado, 'N') <> 'S'
                OR EP.ID_MOVIMENTO_ESTORNADO IN
                   (SELECT TE.SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA TE
                     WHERE TE.ID_TRANSACAO_PAGAMENTO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)))
        UNION ALL
        SELECT TB.DESCRICAO, '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, MB.ESPECIE) || ') '
               || NVL(MB.DOCUMENTO, MB.NUMERO_DOCUMENTO), EP.DATA, -EPT.VALOR_LIQUIDO,
               T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA
          FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.TITULO_PAGAR T,
               KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.TIPO_BAIXA TB
         WHERE +EPT.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND (T.CODIGO_CLIENTE = :codigo_fornecedor OR (NVL(T.CODIGO_CLIENTE, 0) = 0 AND T.CODIGO_FORNECEDOR = :codigo_fornecedor))
           AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO
           AND TB.CODIGO_TIPO_BAIXA(+) = EPT.CODIGO_TIPO_BAIXA
           AND (NVL(:lista_valor_liquidado, 'N') <> 'S'
                OR EP.ID_MOVIMENTO_GERADO IN
                   (SELECT TE.SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA TE
                     WHERE TE.ID_TRANSACAO_PAGAMENTO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)))
        UNION ALL
        SELECT OP.DESCRICAO, '(OCOR.)', HO.DATA, KORVA_FIN.VALOR_DIGITADO(HO.COMPLEMENTO),
               T.SEQUENCIAL_TITULO_PAGAR, T.DATA_BAIXA
          FROM KORVA_FIN.HISTORICO_OCORRENCIA HO, KORVA_FIN.OCORRENCIA_PAGAR OP, KORVA_FIN.TITULO_PAGAR T
         WHERE +HO.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
           AND T.SEQUENCIAL_TITULO_PAGAR = HO.SEQUENCIAL_TITULO_PAGAR
           AND (T.CODIGO_CLIENTE = :codigo_fornecedor OR (NVL(T.CODIGO_CLIENTE, 0) = 0 AND T.CODIGO_FORNECEDOR = :codigo_fornecedor))
           AND OP.ID_OCORRENCIA_PAGAR = HO.ID_OCORRENCIA_PAGAR
           AND OP.COMPLEMENTO = 1 AND OP.TIPO_COMPLEMENTO = 'N' AND OP.ATUALIZA_TITULO = 1
           AND OP.CAMPO_MODIFICACAO = 'A'
           AND NVL(:lista_valor_liquidado, 'N') <> 'S')";

// %1 takes the whole of kSqlFontesPagamento. The NVL inside RPAD matters, because Oracle pads a
// null to null and the column would lose its width; RPAD also cuts descriptions longer than 30 and
// documents longer than 35 characters. A null or zero chave lets every title through, since 0 is
// in (0, title); a chave of 4512 keeps only the lines of title 4512.
constexpr auto kSqlFormaPagamento = R"(SELECT 'Tipo: ' || RPAD(NVL(X.DESCRICAO, ' '), 30) TIPO,
       'Documento: ' || RPAD(NVL(X.DOCUMENTO, ' '), 35) DOCUMENTO,
       'Data: ' || TO_CHAR(X.DATA, 'dd/mm/rrrr') DATA,
       'Valor : ' || TO_CHAR(X.VALOR, 'FM99G999G990D00') VALOR
  FROM (%1) X
 WHERE (:baixa_liquidada IS NULL OR CASE WHEN X.DATA_BAIXA IS NULL THEN 0 ELSE 1 END = :baixa_liquidada)
   AND NVL(:chave, 0) IN (0, X.SEQUENCIAL_TITULO_PAGAR)
 ORDER BY X.DATA)";

// A receipt's row (settlement state, and the title with list flag "S") restricts both to its titles;
// null parameters take every title of the payee.
constexpr auto kSqlPagamento = R"(SELECT NVL(SUM(X.VALOR), 0) valor_pago
  FROM (%1) X
 WHERE (:baixa_liquidada IS NULL OR CASE WHEN X.DATA_BAIXA IS NULL THEN 0 ELSE 1 END = :baixa_liquidada)
   AND NVL(:chave, 0) IN (0, X.SEQUENCIAL_TITULO_PAGAR))";

// Closing with full discharge: the payee declares that nothing more is owed. It may only be
// printed when the titles on the receipt are settled; ValoresDoRecibo and HistoricoPagamento each
// decide that by their own test.
const QString kFechamentoQuitacao = QStringLiteral(
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ");
// Closing for titles that still have something open, or for a receipt without payments: it
// acknowledges the amount and waives nothing.
const QString kFechamentoSimples = QStringLiteral("Por ser verdade, firmo o presente recibo. ");

// Amount in Brazilian notation with two decimals, without currency sign: 1234.5 becomes
// "1.234,50".
QString dinheiro(double valor)
{
    // The locale is named here instead of taken from the system, so that a receipt reads the same
    // on a machine set to another language.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace

// A QPointer does not own the form and turns null when the form is destroyed, so test it before
// use.
QPointer<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

// Settings common to the receipt layouts.
LayoutRecibo::LayoutRecibo()
{
    // A receipt has its own heading: the base's page header and footer stay out.
    QRBand2->Enabled = false;
    QRBand4->Enabled = false;
    PrintIfEmpty = false;
}

// Puts the logo into every image of the layout, once per layout object and at the first print
// rather than at construction, so FonteLogotipo has to be assigned before that print. PrintReport
// is left as it came: a logo never decides whether the receipt prints.
void LayoutRecibo::F_Relatorio_DefaultBeforePrint(bool& /*PrintReport*/)
{
    // Later prints of the same layout keep the picture already set.
    if (m_logotipoCarregado)
        return;
    // Set before the attempt, not after it: a source that is absent, returns nothing or throws is
    // not asked again at every print.
    m_logotipoCarregado = true;
    // The whole attempt is inside the try, including the call to the source, so that an exception
    // from it cannot stop the receipt.
    try {
        if (!FonteLogotipo)
            return;
        // Both tests are needed: the source may give no value at all, or a value holding a null
        // QImage, and neither should replace the pictures.
        if (const std::optional<QImage> logo = FonteLogotipo(); logo && !logo->isNull())
            for (ReportImage* imagem : Logotipos)
                imagem->Picture = *logo;
    } catch (...) {
        // A logo that cannot be had leaves the images empty, without a word.
    }
}

// The list flag starts as "N", which makes the queries take net amounts from the title itself and
// ignore key lists 99 and 12. A caller that wants the selected payment transactions instead sets
// it to "S" and fills those lists before opening anything.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent)
    : TFilter(parent), Extenso1(ExtensoMoeda::Real())
{
    // The controls come first because the BeforeOpen handlers installed by CreateDatasets read
    // data_pagamento; they run when a query opens, and by then the date editor must exist.
    CreateControls();
    CreateDatasets();
    CreateLayouts();
    // FormCreate.
    v_lista_valor_liquidado = QStringLiteral("N");
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

// Builds the one-line body of the dialog: label, date editor and a stretch that keeps both at the
// left.
void TF_Titulo_Pagar_DataPagamento::CreateControls()
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setCaption(QStringLiteral("Informe a data"));
    // Created without a parent on purpose of the layouts below: a Qt layout gives the widgets
    // added to it to the widget it is installed on, so the label and editor go to corpo and corpo
    // goes to the form, which then deletes them.
    auto* corpo = new QWidget;
    auto* linha = new QHBoxLayout(corpo);
    linha->setContentsMargins(14, 14, 14, 14);
    Label1 = new QLabel(QStringLiteral("Data Pagamento"));
    data_pagamento = new DateEdit;
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    data_pagamento->setFixedWidth(110);
    Label1->setBuddy(data_pagamento);
    linha->addWidget(Label1);
    linha->addWidget(data_pagamento);
    linha->addStretch(1);
    ClientLayout()->addWidget(corpo, 1);
    resize(280, 110);
}

// Creates the queries and fills their SQL templates; nothing is opened here. Q_Recibo and
// Q_FormaPagamento get their parameters from BeforeOpen handlers, Q_Recibo_layoutA has none, and
// the others are bound by the method that opens them.
void TF_Titulo_Pagar_DataPagamento::CreateDatasets()
{
    // m_queries owns each query and the returned raw pointer only refers to it, so the Q_ members
    // must not be deleted. The pointers stay good while the vector grows, because only the
    // unique_ptr objects move, not the queries on the heap.
    const auto cria = [this](const QString& nome, const QString& sql) {
        auto q = std::make_unique<Query>(&DataBase());
        q->Name = nome;
        q->SQL.setText(sql);
        Query* bruto = q.get();
        m_queries.push_back(std::move(q));
        return bruto;
    };
    // One text of payment sources serves both Q_FormaPagamento and Q_Pagamento. This keeps the
    // printed lines and the declared sum on the same payments; a source or condition changed for
    // only one of them would make a receipt's lines disagree with its total.
    const QString fontes = QString::fromUtf8(kSqlFontesPagamento);
    Q_Empresa_Report = cria(QStringLiteral("Q_Empresa_Report"), QString::fromUtf8(kSqlEmpresaReport));
    Q_Firma = cria(QStringLiteral("Q_Firma"), QString::fromUtf8(kSqlFirma));
    // The heading is dated with :data, or today when it is null. With flag "N" CHAVE is 0 and a
    // payee's titles in one company fold into a row per settlement state: settled titles of 100
    // and 50 and an open one of 30 give two rows, with VALOR_TOTAL 150 and 30 and VALOR_TITULO 180
    // on both. With "S" CHAVE is the title, so each title keeps its own row.
    Q_Recibo = cria(QStringLiteral("Q_Recibo"),
                    QString::fromUtf8(kSqlRecibo).arg(dataPorExtenso(QStringLiteral("NVL(:data, TRUNC(SYSDATE))"))));
    // A bank payment line states its amount only when its title has more than one bank payment on
    // that day; an invoice payment line states it every time.
    Q_HistoricoPagamento = cria(QStringLiteral("Q_HistoricoPagamento"), QString::fromUtf8(kSqlHistoricoPagamento));
    // Here the date in words is the title's own due date, so the date typed in the dialog has no
    // effect on this dataset.
    Q_Recibo_layoutA = cria(QStringLiteral("Q_Recibo_layoutA"),
                            QString::fromUtf8(kSqlReciboLayoutA).arg(dataPorExtenso(QStringLiteral("V.DATA_VENCIMENTO"))));
    Q_FormaPagamento = cria(QStringLiteral("Q_FormaPagamento"), QString::fromUtf8(kSqlFormaPagamento).arg(fontes));
    Q_Pagamento = cria(QStringLiteral("Q_Pagamento"), QString::fromUtf8(kSqlPagamento).arg(fontes));
    // The hooks rebind at every opening, whoever opens the query. They capture this, so the
    // queries must not be opened once the form is gone; the form owns them, which ties the two
    // lifetimes together.
    Q_Recibo->BeforeOpen = [this](DataSet&) { Q_ReciboBeforeOpen(); };
    Q_FormaPagamento->BeforeOpen = [this](DataSet&) { Q_FormaPagamentoBeforeOpen(); };
}

// The typed date, or an invalid QDate when there is none or it falls outside the accepted range.
// Callers test isValid() and then refuse the dialog or bind a null parameter.
QDate TF_Titulo_Pagar_DataPagamento::DataPagamentoValida() const
{
    const QDate data = data_pagamento->Date();
    const QDate hoje = localClock().now().date();
    // Both ends are accepted: from 1 January 1970 up to 3650 days after today. With today at 16
    // December 2026 the last accepted date is 13 December 2036, because 3650 days are ten years
    // less the leap days.
    if (!data.isValid() || data < QDate(1970, 1, 1) || data > hoje.addDays(3650))
        return {};
    return data;
}

// Accepts the dialog only with a usable date.
void TF_Titulo_Pagar_DataPagamento::B_OKClick()
{
    // A date outside the range would reach the receipt as no date at all: C and D would print
    // nothing and the others would date the receipt today.
    if (!DataPagamentoValida().isValid()) {
        MessageDlg(QStringLiteral("Informe uma data válida !"), DialogKind::Error, {DialogButton::Ok});
        data_pagamento->setFocus();
        // Abort() has to leave the handler at this point; if control went on, the next statement
        // would accept the dialog with the refused date. The focus is therefore moved before it.
        Abort();
    }
    setModalResult(QDialog::Accepted);
}

// Runs just before each opening of Q_Recibo and binds its two parameters from the dialog and the
// list flag.
void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen()
{
    Param& data = Q_Recibo->ParamByName(QStringLiteral("data"));
    // The date is checked again here because the query can be opened without passing through
    // B_OKClick. The Clear() is as necessary as the assignment: without it a date bound for an
    // earlier opening would stay in the parameter.
    if (const QDate d = DataPagamentoValida(); d.isValid())
        data.setAsDate(d);
    else
        data.Clear();
    // The flag decides the grouping as well as the amounts, so a change of v_lista_valor_liquidado
    // shows only after Q_Recibo is opened again.
    Q_Recibo->ParamByName(QStringLiteral("lista_valor_liquidado")).setAsString(v_lista_valor_liquidado);
}

// Copies the keys of the receipt being printed into the payment query. Q_Recibo must be open and
// standing on that receipt's row; every value but the list flag comes from there.
void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen()
{
    // Despite its name this field holds the client's code when the title belongs to a client, and
    // the payment query compares it with both kinds of payee.
    Q_FormaPagamento->ParamByName(QStringLiteral("codigo_fornecedor"))
        .setValue(Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    Q_FormaPagamento->ParamByName(QStringLiteral("lista_valor_liquidado")).setAsString(v_lista_valor_liquidado);
    // The lines of the receipt's own titles: a payee's settled and open titles are two receipts.
    Q_FormaPagamento->ParamByName(QStringLiteral("baixa_liquidada"))
        .setValue(Q_Recibo->FieldByName(QStringLiteral("BAIXA_LIQUIDADA")).Value());
    // CHAVE is 0 with list flag "N", which takes all the payee's titles of this settlement state,
    // and the title's key with "S", which takes that title alone.
    Q_FormaPagamento->ParamByName(QStringLiteral("chave")).setValue(Q_Recibo->FieldByName(QStringLiteral("CHAVE")).Value());
}

// Loads the company of the report heading and the company of the firm. They are two queries over
// the same table because the two codes may differ. Each is closed before its parameter changes, so
// that Open reads the row of the new code and not the one already fetched.
void TF_Titulo_Pagar_DataPagamento::AbreEmpresas(const QVariant& empresaReport, const QVariant& empresaFirma)
{
    Q_Empresa_Report->Close();
    Q_Empresa_Report->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaReport);
    Q_Empresa_Report->Open();
    Q_Firma->Close();
    Q_Firma->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaFirma);
    Q_Firma->Open();
}

// Runs the sum of payments for one payee and returns it. A null baixaLiquidada takes settled and
// open titles together, and a null or zero chave takes every title. With list flag "N" a reversal
// of 300 counts as +300 for the reversed movement and -300 for the generated one, so the pair adds
// nothing.
double TF_Titulo_Pagar_DataPagamento::ReabrePagamento(const QVariant& codigoFornecedor, const QVariant& baixaLiquidada,
                                                      const QVariant& chave)
{
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    Q_Pagamento->ParamByName(QStringLiteral("lista_valor_liquidado")).setAsString(v_lista_valor_liquidado);
    Q_Pagamento->ParamByName(QStringLiteral("baixa_liquidada")).setValue(baixaLiquidada);
    Q_Pagamento->ParamByName(QStringLiteral("chave")).setValue(chave);
    Q_Pagamento->Open();
    // No test for an empty result is needed: an aggregate without GROUP BY gives exactly one row,
    // and NVL turns the sum of no payments into 0.
    return Q_Pagamento->FieldByName(QStringLiteral("valor_pago")).AsFloat();
}

// Maps the configured layout name to its report. The comparison is exact, including case.
LayoutRecibo& TF_Titulo_Pagar_DataPagamento::Layout(const QString& valor)
{
    if (valor == QLatin1String("LAYOUT_B"))
        return *ppReport1;
    if (valor == QLatin1String("LAYOUT_C"))
        return *ppReport2;
    if (valor == QLatin1String("LAYOUT_D"))
        return *ppReport3;
    if (valor == QLatin1String("LAYOUT_E"))
        return *ppReport5;
    if (valor == QLatin1String("LAYOUT_F"))
        return *ppRLayout_F;
    // LAYOUT_A has no test of its own: it arrives here together with any name not listed above, so
    // a new layout needs its line before this one.
    return *ppReport4;
}

// Reopens the dataset behind the chosen layout; call it again after the date, the list flag or the
// key list changes.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo(const QString& valor)
{
    // Compared by report and not by name, so that an unrecognised name, which Layout turns into
    // ppReport4, also gets that report's dataset. Q_Recibo reads the layout setting from
    // KORVA.CONFIG_KORVA by itself to decide whether only titles paid on the date count; the name
    // passed here does not influence that condition.
    Query& q = &Layout(valor) == ppReport4 ? *Q_Recibo_layoutA : *Q_Recibo;
    // Closing first makes Open a real new opening, with the BeforeOpen handler of Q_Recibo binding
    // the current date and flag.
    q.Close();
    q.Open();
}

// Fills amount, words and closing for the layouts that print a receipt per row of Q_Recibo from
// the payment sum, B, E and F. It works on the current row and leaves the sum in v_valor_titulo.
void TF_Titulo_Pagar_DataPagamento::ValoresDoRecibo(LayoutRecibo& layout)
{
    // The receipt declares what its own titles were paid, never their face values: a payee's settled
    // and open titles are two receipts, and only the settled ones are discharged in full.
    const Query& r = *Q_Recibo;
    // These are the same row values that Q_FormaPagamentoBeforeOpen binds, which is why the sum
    // equals the lines layout F lists under it.
    v_valor_titulo = ReabrePagamento(r.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value(),
                                     r.FieldByName(QStringLiteral("BAIXA_LIQUIDADA")).Value(),
                                     r.FieldByName(QStringLiteral("CHAVE")).Value());
    // One test is enough for the whole receipt: BAIXA_LIQUIDADA is part of the grouping, so a row
    // never mixes settled (1) and open (0) titles.
    const QString fechamento = r.FieldByName(QStringLiteral("BAIXA_LIQUIDADA")).AsString() != QLatin1String("0")
                                   ? kFechamentoQuitacao
                                   : kFechamentoSimples;
    // Every copy of the receipt gets the same text; for a sum of 1234.5 both amount labels show
    // "1.234,50" and the words for that amount stand in parentheses.
    for (ViaRecibo& via : layout.Vias) {
        via.extenso->Caption = QLatin1Char('(') + Extenso1.GetExtenso(v_valor_titulo) + QLatin1Char(')');
        via.valor->Caption = dinheiro(v_valor_titulo);
        via.valorRecebido->Caption = dinheiro(v_valor_titulo);
        via.fechamento->Caption = fechamento;
    }
}

// Layout B: sets the row's values before the band is printed, since the captions would otherwise
// still show the receipt before it.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint()
{
    ValoresDoRecibo(*ppReport1);
}

// Layout E does the same on its own report object.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint()
{
    ValoresDoRecibo(*ppReport5);
}

// Layout F adds the list of payments to the common values. It queries the database twice per
// receipt, once for the sum and once for the lines.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint()
{
    ValoresDoRecibo(*ppRLayout_F);
    // Q_FormaPagamento does not follow Q_Recibo by itself: closing and opening it here is what
    // makes its BeforeOpen handler bind the row now being printed.
    Q_FormaPagamento->Close();
    Q_FormaPagamento->Open();
    QStringList linhas;
    // Joins the four texts of each payment into one line. Type and document arrive padded by the
    // SQL, so in a fixed-pitch font the columns line up: "Tipo: " plus 30 characters and two
    // blanks put "Documento: " at character 39 of every line. Without payments the list stays
    // empty.
    for (Q_FormaPagamento->First(); !Q_FormaPagamento->Eof(); Q_FormaPagamento->Next())
        linhas << QStringList{Q_FormaPagamento->FieldByName(QStringLiteral("TIPO")).AsString(),
                              Q_FormaPagamento->FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                              Q_FormaPagamento->FieldByName(QStringLiteral("DATA")).AsString(),
                              Q_FormaPagamento->FieldByName(QStringLiteral("VALOR")).AsString()}
                      .join(QStringLiteral("  "));
    // Assigned even when the list is empty, so that the payments of the previous receipt do not
    // remain in the memo.
    for (ViaRecibo& via : ppRLayout_F->Vias)
        via.formas->Lines = linhas;
}

// Layout A works from Q_Recibo_layoutA, which has a row per title, and needs no payment query: the
// amount paid is already in the row. Only the words are set here, and v_valor_titulo is not
// touched.
void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand4BeforePrint()
{
    // In words, the net amount received beside "LÍQUIDO", not the title's face value.
    const double valor = Q_Recibo_layoutA->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat();
    for (ViaRecibo& via : ppReport4->Vias)
        via.extenso->Caption = QLatin1Char('(') + Extenso1.GetExtenso(valor) + QLatin1Char(')');
}

// Layout C: room for four payment lines, remarks shown, and only the payments of titles in the
// row's settlement state.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint()
{
    HistoricoPagamento(*ppReport2, 4, true, true);
}

// Layout D: every payment line, no remarks, settled and open titles together. It hangs on the
// group header because the receipt belongs to the payee and not to a single row.
void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand2BeforePrint()
{
    HistoricoPagamento(*ppReport3, -1, false, false);
}

// Fills a receipt from the payments made on the dialog's date to the payee of the current Q_Recibo
// row. A negative maximoLinhas means no limit on payment lines; observacoes asks for the remarks;
// soDaLinha restricts the payments to the settlement state of the row. The texts are gathered
// first and then written to every copy, so the query is walked only once.
void TF_Titulo_Pagar_DataPagamento::HistoricoPagamento(LayoutRecibo& layout, int maximoLinhas, bool observacoes,
                                                       bool soDaLinha)
{
    // Emptied before the query runs, so that a failure while opening it cannot leave another
    // payee's payments in the memos.
    for (ViaRecibo& via : layout.Vias) {
        via.formas->Lines.clear();
        // A layout without remarks leaves these pointers null. observacoes stands for the three of
        // them: where it is set, titulosObservacoes and tituloObservacoes must be set too.
        if (via.observacoes) {
            via.observacoes->Lines.clear();
            via.titulosObservacoes->Lines.clear();
        }
    }
    // Reset because the member keeps the amount of the receipt before; with no payment on the date
    // this one declares 0,00.
    v_valor_titulo = 0;

    Query& h = *Q_HistoricoPagamento;
    h.Close();
    h.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    // A null date equals nothing in SQL, so without a valid date the query returns no rows and the
    // receipt takes the empty path below.
    if (const QDate d = DataPagamentoValida(); d.isValid())
        h.ParamByName(QStringLiteral("Data")).setAsDate(d);
    else
        h.ParamByName(QStringLiteral("Data")).Clear();
    // Layout C prints a receipt per row of Q_Recibo (the payee's open titles and its settled ones):
    // each declares its own titles' payments. Layout D's one receipt per payee takes them all.
    h.ParamByName(QStringLiteral("baixa_liquidada"))
        .setValue(soDaLinha ? Q_Recibo->FieldByName(QStringLiteral("BAIXA_LIQUIDADA")).Value() : QVariant());
    h.Open();

    QString referente;
    QStringList linhas, titulos, remarks;
    // Full discharge only when every title paid on the date was settled by that payment.
    bool quitado = !h.IsEmpty();
    // With no rows the wording stays empty, the amount stays zero and the simple closing is used.
    if (!h.IsEmpty()) {
        h.First();
        // The wording follows the first row alone, that is the earliest payment and, among equals,
        // the lowest title key; only the closing clause looks at all rows. Times are dropped, so a
        // payment and a settlement at different hours of one day still match.
        const QDate baixa = h.FieldByName(QStringLiteral("Data_Baixa")).AsDateTime().date();
        const QDate pagamento = h.FieldByName(QStringLiteral("Data_Pagamento")).AsDateTime().date();
        // Counts the title's payments of the accepted settlement types on any date, this one
        // included, so it is at least 1.
        const int baixas = h.FieldByName(QStringLiteral("qtd_baixas")).AsInteger();
        // Examples for a payment on 10 March: settled on 15 March reads "parcial"; settled on 10
        // March with a count of 1 reads "total"; settled on 10 March with a count of 3 reads
        // "final", as earlier payments covered the rest.
        if (baixa != pagamento)
            referente = QStringLiteral("referente ao pagamento parcial do(s):");
        else if (baixas == 1)
            referente = QStringLiteral("referente ao pagamento total do(s):");
        else if (baixas > 1)
            referente = QStringLiteral("referente ao pagamento final do(s):");
        // The query repeats the total of all its rows on each row, so the first one is enough. It
        // is not limited by maximoLinhas: six payments of 100 in layout C print four lines and the
        // amount 600,00.
        v_valor_titulo = h.FieldByName(QStringLiteral("total_valor_liquido")).AsFloat();

        QVariant tituloAnterior;
        // The loop goes on to the last row even when the line and remark limits are reached,
        // because any later row can still withdraw the full discharge.
        for (; !h.Eof(); h.Next()) {
            const Field& baixaDaLinha = h.FieldByName(QStringLiteral("Data_Baixa"));
            // The null test comes first: an open title has no settlement date to compare.
            if (baixaDaLinha.IsNull()
                || baixaDaLinha.AsDateTime().date() != h.FieldByName(QStringLiteral("Data_Pagamento")).AsDateTime().date())
                quitado = false;
            if (maximoLinhas < 0 || linhas.size() < maximoLinhas)
                linhas << h.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            // Trimmed so that a remark made only of blanks counts as none and takes no place among
            // the four.
            const QString obs = h.FieldByName(QStringLiteral("OBSERVACAO")).AsString().trimmed();
            if (observacoes && !obs.isEmpty() && remarks.size() < 4) {
                const QVariant titulo = h.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
                // titulos and remarks grow together, so that entry n of one belongs to entry n of
                // the other. A repeated title gets a blank entry to hold its place: remarks on
                // titles 10, 10 and 11 give the label of 10, a blank and the label of 11.
                titulos << (titulo != tituloAnterior ? h.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                                                     : QStringLiteral(" "));
                remarks << obs;
                // Moved only when a remark is kept, so a title whose first payments have no remark
                // still gets its label at the first remark printed. The variant starts out
                // invalid, which makes the first remark always carry one.
                tituloAnterior = titulo;
            }
        }
        // The loop ends past the last row; this puts the query back on the first one for whatever
        // reads its fields afterwards.
        h.First();
    }
    for (ViaRecibo& via : layout.Vias) {
        via.referente->Caption = referente;
        via.valor->Caption = dinheiro(v_valor_titulo);
        via.valorRecebido->Caption = dinheiro(v_valor_titulo);
        via.extenso->Caption = QLatin1Char('(') + Extenso1.GetExtenso(v_valor_titulo) + QLatin1Char(')');
        via.fechamento->Caption = quitado ? kFechamentoQuitacao : kFechamentoSimples;
        via.formas->Lines = linhas;
        // Enabled is written in both directions: the same objects serve every receipt, and one
        // switched off for a payee without lines must come back for the next.
        via.formas->Enabled = !linhas.isEmpty();
        via.tituloFormas->Enabled = !linhas.isEmpty();
        if (via.observacoes) {
            via.observacoes->Lines = remarks;
            via.titulosObservacoes->Lines = titulos;
            via.tituloObservacoes->Enabled = !remarks.isEmpty();
        }
    }
}
