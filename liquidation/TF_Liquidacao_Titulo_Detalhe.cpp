/*
 * Opens one liquidation transaction in an editor window, shows its header, titles and settlement
 * types in data-bound controls, and checks edits before they are posted. CreateDatasets builds the
 * queries and data sources first and CreateControls then binds widgets to them. On showing, mostra
 * runs validarTitulos, which generates a provisional transaction or takes the key it was given,
 * then opens header, titles and settlement types in that order, since each step reads what the
 * previous one loaded. The key v_id_transacao_liquidacao is shared by nearly all the queries, with
 * 0 meaning no transaction. Refusals leave a handler through Abort(), and closing the window drops
 * the provisional transaction.
 */
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/search/CliqueTituloGrid.h"

#include "framework/FormToolBar.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Decodes the literal as UTF-8, which captions with accents such as "Liquidação" need; a Latin-1
// conversion would turn each accented letter into two wrong ones.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// The outer joins keep the header row when it has no account or currency yet, leaving the joined
// columns null. CONFIG_KORVA has no join condition, so the result is a single row only while that
// table holds a single row.
constexpr auto kCabecalho = R"(SELECT /*PRG #6025*/ T.*, C.NUMERO_CONTA, C.NOME_CONTA, C.CODIGO_INDICE INDICE_CONTA,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, I.CIFRA, K.MOEDA_ESTRANGEIRA1
  FROM KORVA_FIN.TRANSACAO_LIQUIDACAO T, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B,
       KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA K
 WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = T.SEQUENCIAL_CONTA_CORRENTE
   AND A.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND A.CODIGO_AGENCIA(+) = C.CODIGO_AGENCIA
   AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO
   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE
   AND T.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao)";
// Writes only the columns of the transaction table. The account number, names and currency texts
// of the select are joined for display; a typed account number reaches the table through
// SEQUENCIAL_CONTA_CORRENTE, which Q_Transacao_LiquidacaoBeforePost resolves. The OLD_ parameter
// locates the row by the key it had when it was read.
constexpr auto kCabecalhoModify = R"(UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_LIQUIDACAO SET
  ID_TRANSACAO_LIQUIDACAO = :ID_TRANSACAO_LIQUIDACAO, USUARIO = :USUARIO, DATA = :DATA,
  SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, DATA_BAIXA = :DATA_BAIXA, CODIGO_INDICE = :CODIGO_INDICE,
  TC_VALOR = :TC_VALOR
 WHERE ID_TRANSACAO_LIQUIDACAO = :OLD_ID_TRANSACAO_LIQUIDACAO)";
constexpr auto kCabecalhoInsert = R"(INSERT INTO /*PRG #6025*/ KORVA_FIN.TRANSACAO_LIQUIDACAO
  (ID_TRANSACAO_LIQUIDACAO, USUARIO, DATA, SEQUENCIAL_CONTA_CORRENTE, DATA_BAIXA, CODIGO_INDICE, TC_VALOR)
VALUES (:ID_TRANSACAO_LIQUIDACAO, :USUARIO, :DATA, :SEQUENCIAL_CONTA_CORRENTE, :DATA_BAIXA, :CODIGO_INDICE, :TC_VALOR))";
constexpr auto kCabecalhoDelete =
    "DELETE /*PRG #6025*/ FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = :OLD_ID_TRANSACAO_LIQUIDACAO";

// A title's open, updated and received values follow the receipt currency when a foreign currency
// is configured.
#define KORVA_CONVERTE                                                                                                  \
    "DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, KORVA_FIN.CONVERSAO_MOEDAS(DECODE(T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA1, "   \
    "T.CODIGO_INDICE, K.MOEDA_ESTRANGEIRA2, T.CODIGO_INDICE, K.MOEDA_NACIONAL), L.CODIGO_INDICE, TRUNC(SYSDATE), 'R'))"
// The conversion factor is 1 when no first foreign currency is configured. Otherwise it pairs the
// transaction's currency with the title's own one if that is either configured foreign currency,
// and with the national one in the other cases. Company parameters and the title's kind are inner
// joins, so a title without those rows drops out of the list, while a missing client falls back to
// the description of its EMPENHO row. The key parameter occurs twice and both places need the same
// value.
constexpr auto kTitulos = "SELECT /*PRG #6025*/ TR.*, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, T.CODIGO_EMPRESA, "
                          "T.CODIGO_INDICE, T.CODIGO_CLIENTE,\n"
                          "       T.CODIGO_EMPENHO, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA, E.CODIGO_ESPECIE, "
                          "I.MASCARA, I.CIFRA,\n"
                          "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,\n"
                          "       CA1.DESCRICAO DESCRICAO_CONTA_CA1, CA2.DESCRICAO DESCRICAO_CONTA_CA2, "
                          "CD1.DESCRICAO DESCRICAO_CONTA_CD1, CD2.DESCRICAO DESCRICAO_CONTA_CD2,\n"
                          "       NVL(TR.ACRESCIMO1, 0) + NVL(TR.ACRESCIMO2, 0) ACRESCIMOS, NVL(TR.DESCONTO1, 0) + "
                          "NVL(TR.DESCONTO2, 0) DESCONTOS,\n"
                          "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE
                          " VALOR_ABERTO,\n"
                          "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE
                          " VALOR_ATUALIZADO,\n"
                          "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(T.SEQUENCIAL_TITULO_RECEBER) * " KORVA_CONVERTE
                          " VALOR_LIQUIDADO,\n"
                          "       CS.CIFRAS_SELECIONADAS,\n"
                          "       NVL(P.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA,\n"
                          "       SUBSTR(NVL(C.RAZAO_SOCIAL, G.DESCRICAO), 1, 40) DESCRICAO_TITULO,\n"
                          "       V.TIPO_BAIXA_COMPEN_DEV_RECEBER\n"
                          "  FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TR, KORVA_FIN.TITULO_RECEBER T, "
                          "KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.INDICE I,\n"
                          "       KORVA_FIN.TRANSACAO_LIQUIDACAO L, KORVA_GER.EMPENHO G, KORVA_FIN.CLIENTE C, "
                          "KORVA_FIN.PARAMETROS P, KORVA_VEN.PARAMETROS V,\n"
                          "       KORVA.CONFIG_KORVA K, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2, "
                          "KORVA_FIS.CONTA_CONTABIL CD1, KORVA_FIS.CONTA_CONTABIL CD2,\n"
                          // Counted once for the transaction (one row, also when no title has a currency),
                          // not once per title row.
                          "       (SELECT COUNT(DISTINCT I2.CIFRA) CIFRAS_SELECIONADAS FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER X, "
                          "KORVA_FIN.TITULO_RECEBER T2, KORVA_FIN.INDICE I2\n"
                          "         WHERE X.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao AND "
                          "T2.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER\n"
                          "           AND I2.CODIGO_INDICE = T2.CODIGO_INDICE) CS\n"
                          " WHERE T.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                          "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          "   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE\n"
                          "   AND L.ID_TRANSACAO_LIQUIDACAO = TR.ID_TRANSACAO_LIQUIDACAO\n"
                          "   AND G.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
                          "   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE\n"
                          "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                          "   AND V.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                          "   AND CA1.CODIGO_CONTA_CONTABIL(+) = TR.CONTA_ACRESCIMO1\n"
                          "   AND CA2.CODIGO_CONTA_CONTABIL(+) = TR.CONTA_ACRESCIMO2\n"
                          "   AND CD1.CODIGO_CONTA_CONTABIL(+) = TR.CONTA_DESCONTO1\n"
                          "   AND CD2.CODIGO_CONTA_CONTABIL(+) = TR.CONTA_DESCONTO2\n"
                          "   AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao\n"
                          " ORDER BY TR.ID_TRANSACAO_TITULO_RECEBER";
#undef KORVA_CONVERTE
// Only keys and amounts are stored. The typed account numbers (CONTA_CA1 and the like) and the
// sums ACRESCIMOS and DESCONTOS exist in the select alone, so the BeforePost handler has to turn
// the numbers into the CONTA_ACRESCIMO and CONTA_DESCONTO keys before this runs.
constexpr auto kTitulosModify = R"(UPDATE /*PRG #6025*/ KORVA_FIN.TRANSACAO_TITULO_RECEBER SET
  ID_TRANSACAO_TITULO_RECEBER = :ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO = :ID_TRANSACAO_LIQUIDACAO,
  SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO,
  ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2, DESCONTO1 = :DESCONTO1, DESCONTO2 = :DESCONTO2,
  CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2, CONTA_DESCONTO1 = :CONTA_DESCONTO1,
  CONTA_DESCONTO2 = :CONTA_DESCONTO2
 WHERE ID_TRANSACAO_TITULO_RECEBER = :OLD_ID_TRANSACAO_TITULO_RECEBER)";
constexpr auto kTitulosInsert = R"(INSERT INTO /*PRG #6025*/ KORVA_FIN.TRANSACAO_TITULO_RECEBER
  (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,
   ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)
VALUES (:ID_TRANSACAO_TITULO_RECEBER, :ID_TRANSACAO_LIQUIDACAO, :SEQUENCIAL_TITULO_RECEBER, :VALOR_BRUTO, :VALOR_LIQUIDO,
   :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,
   :CONTA_DESCONTO2))";
constexpr auto kTitulosDelete = "DELETE /*PRG #6025*/ FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                                "WHERE ID_TRANSACAO_TITULO_RECEBER = :OLD_ID_TRANSACAO_TITULO_RECEBER";

// Both selects hold the kind filter's comment, which the editor replaces once.
constexpr auto kTiposBaixa = R"(SELECT /*PRG #6025*/ T.CODIGO_TIPO_BAIXA, T.DESCRICAO, T.TIPO, NVL(TR.VALOR, 0) VALOR,
       TR.ID_TRANSACAO_TIPO_BAIXA, NVL(TR.VALOR_TROCO_CHEQUE, 0) VALOR_TROCO_CHEQUE, T.RECEBIMENTO_GRAOS, TR.ID_ARMAZEM,
       T.EXIBIR_ALERTA_ADIANTAMENTO, TR.NUMERO_COMPROVANTE_RETENCAO, TR.DATA_PAGAMENTO, TR.NUMERO_FATURA
  FROM KORVA_FIN.TIPO_BAIXA T, KORVA_FIN.TRANSACAO_TIPO_BAIXA TR
 WHERE TR.CODIGO_TIPO_BAIXA(+) = T.CODIGO_TIPO_BAIXA
   AND TR.ID_TRANSACAO_LIQUIDACAO(+) = :id_transacao_liquidacao
   AND :consultando = 0
   AND T.RECEBER = 1
   AND NVL(T.GERAR_ESTORNO_COMISSAO, 0) < 2
   /*FILTRO*/
   AND (KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1
        OR T.CODIGO_TIPO_BAIXA IN (SELECT V.TIPO_BAIXA_COMPEN_DEV_RECEBER FROM KORVA_VEN.PARAMETROS V, KORVA_FIN.TIPO_BAIXA X
                                    WHERE V.CODIGO_EMPRESA = :codigo_empresa
                                      AND X.CODIGO_TIPO_BAIXA = V.TIPO_BAIXA_COMPEN_DEV_RECEBER
                                      AND X.RECEBER = 1 AND X.TIPO = 'CD'))
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA B, KORVA_FIN.TITULO_RECEBER R
                    WHERE B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA AND B.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA
                      AND R.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5))
UNION
SELECT T.CODIGO_TIPO_BAIXA, T.DESCRICAO, T.TIPO, NVL(TR.VALOR, 0) VALOR,
       TR.ID_TRANSACAO_TIPO_BAIXA, NVL(TR.VALOR_TROCO_CHEQUE, 0) VALOR_TROCO_CHEQUE, T.RECEBIMENTO_GRAOS, TR.ID_ARMAZEM,
       T.EXIBIR_ALERTA_ADIANTAMENTO, TR.NUMERO_COMPROVANTE_RETENCAO, TR.DATA_PAGAMENTO, TR.NUMERO_FATURA
  FROM KORVA_FIN.TIPO_BAIXA T, KORVA_FIN.TRANSACAO_TIPO_BAIXA TR
 WHERE TR.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
   AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND :consultando = 1
   AND NVL(TR.VALOR, 0) > 0
   AND T.RECEBER = 1
   AND NVL(T.GERAR_ESTORNO_COMISSAO, 0) < 2
   /*FILTRO*/
   AND (KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1
        OR T.CODIGO_TIPO_BAIXA IN (SELECT V.TIPO_BAIXA_COMPEN_DEV_RECEBER FROM KORVA_VEN.PARAMETROS V, KORVA_FIN.TIPO_BAIXA X
                                    WHERE V.CODIGO_EMPRESA = :codigo_empresa
                                      AND X.CODIGO_TIPO_BAIXA = V.TIPO_BAIXA_COMPEN_DEV_RECEBER
                                      AND X.RECEBER = 1 AND X.TIPO = 'CD'))
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA B, KORVA_FIN.TITULO_RECEBER R
                    WHERE B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA AND B.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA
                      AND R.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5))
 ORDER BY 1)";

// Sums what is stored in the table, so changes still cached in the title dataset are not in the
// result until they are applied. NVL gives 0 for a transaction without titles.
constexpr auto kTotalTitulos = "SELECT /*PRG #6025*/ NVL(SUM(TR.VALOR_LIQUIDO), 0) TOTAL "
                               "FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TR WHERE TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao";

// The current balance is the previous one minus the day's debits plus its credits: 100.00 before,
// 30.00 debit and 50.00 credit give 120.00. The sums are scalar subqueries so that a day without
// movement still returns a row, with zeros. The register balance is computed only when
// UTILIZA_CAIXA_FINANCEIRA is 1 and is 0 otherwise.
constexpr auto kSaldo = R"(SELECT /*PRG #6025*/ KORVA_FIN.Saldo_Anterior(:conta, :data) SALDO_ANTERIOR,
       NVL((SELECT SUM(S.VALOR_DEBITO) FROM KORVA_FIN.Saldo_Conta S WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data), 0) VALOR_DEBITO,
       NVL((SELECT SUM(S.VALOR_CREDITO) FROM KORVA_FIN.Saldo_Conta S WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data), 0) VALOR_CREDITO,
       KORVA_FIN.Saldo_Anterior(:conta, :data)
         - NVL((SELECT SUM(S.VALOR_DEBITO) FROM KORVA_FIN.Saldo_Conta S WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data), 0)
         + NVL((SELECT SUM(S.VALOR_CREDITO) FROM KORVA_FIN.Saldo_Conta S WHERE S.SEQUENCIAL_CONTA_CORRENTE = :conta AND S.DATA = :data), 0) SALDO_ATUAL,
       DECODE(K.UTILIZA_CAIXA_FINANCEIRA, 1, KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(:conta), 0) SALDO_CAIXA
  FROM KORVA.CONFIG_KORVA K)";

// Outer joins on the three currencies keep the configuration row when one of them is not set; its
// symbol is then null.
constexpr auto kMoeda = R"(SELECT /*PRG #6025*/ K.MOEDA_NACIONAL, K.MOEDA_ESTRANGEIRA1, K.MOEDA_ESTRANGEIRA2,
       N.CIFRA CIFRA_NACIONAL, E1.CIFRA CIFRA_ESTRANGEIRA1, E2.CIFRA CIFRA_ESTRANGEIRA2
  FROM KORVA.CONFIG_KORVA K, KORVA_FIN.INDICE N, KORVA_FIN.INDICE E1, KORVA_FIN.INDICE E2
 WHERE N.CODIGO_INDICE(+) = K.MOEDA_NACIONAL
   AND E1.CODIGO_INDICE(+) = K.MOEDA_ESTRANGEIRA1
   AND E2.CODIGO_INDICE(+) = K.MOEDA_ESTRANGEIRA2)";
constexpr auto kConfig = "SELECT /*PRG #6025*/ MOEDA_ESTRANGEIRA1, MOEDA_ESTRANGEIRA2, MOEDA_NACIONAL, "
                         "CONTA_MOEDA_INTERNACIONAL FROM KORVA.CONFIG_KORVA";

// The block commits by itself, so the new transaction is in the database before the user has
// confirmed anything. A rollback cannot remove it afterwards; that takes the cancelling block
// below.
constexpr auto kGera = "BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_liquidacao(:id_transacao_liquidacao, "
                       ":codigo_empresa, :codigo_empresa_local, :data_base); COMMIT; END;";
constexpr auto kCancela = "BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao); "
                          "COMMIT; END;";

// Gives no row when the company has no country. The caller treats that like a country other than
// the one it tests for.
constexpr auto kPais = "SELECT /*PRG #6025*/ p.codigo_pais FROM korva_fis.pais p, korva_fis.empresa e "
                       "WHERE e.codigo_empresa = :codigo_empresa AND p.id_pais = e.id_pais";
// The slot's account in the chart of the company of the liquidation or of a company it is a branch of.
constexpr auto kChaveConta = R"(SELECT /*PRG #6025*/ Codigo_Conta_Contabil FROM KORVA_FIS.Conta_Contabil
 WHERE Conta = :conta
   AND (codigo_empresa = :empresa
        OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL WHERE codigo_empresa_filial = :empresa)))";
// An account qualifies only without child accounts in the chart. The chart may be that of the
// given company or of a company it is a branch of, the same rule as in the key lookup above.
constexpr auto kUltimoNivel = R"(SELECT /*PRG #6025*/ descricao FROM korva_fis.Conta_Contabil
 WHERE conta = :conta
   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(codigo_conta_contabil) = 0
   AND (codigo_empresa = :empresa
        OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL WHERE codigo_empresa_filial = :empresa)))";
// Same conditions as the last-level lookup, plus the active flag. An account that has children
// therefore gives no row here even if it is active.
constexpr auto kContaAtiva = R"(SELECT /*PRG #6025*/ 1 FROM KORVA_FIS.Conta_Contabil
 WHERE conta = :conta AND Ativa = 1
   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(codigo_conta_contabil) = 0
   AND (codigo_empresa = :empresa
        OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL WHERE codigo_empresa_filial = :empresa)))";
// Counts the entries below this transaction whose issue day differs from the new settlement date.
// TRUNC drops the time of day, so an entry issued at 15:30 on that same day is not counted as a
// different one.
constexpr auto kItensOutraData = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R, KORVA_FIN.TRANSACAO_TIPO_BAIXA B
 WHERE R.ID_TRANSACAO_TIPO_BAIXA = B.ID_TRANSACAO_TIPO_BAIXA
   AND B.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND TRUNC(R.DATA_EMISSAO) <> :data_baixa)";
// Looks at the stored settlement rows, not at the grid's cached values, and leaves out rows with a
// zero amount.
constexpr auto kTiposCheque = R"(SELECT /*PRG #6025*/ COUNT(*) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TR, KORVA_FIN.TIPO_BAIXA T
 WHERE T.CODIGO_TIPO_BAIXA = TR.CODIGO_TIPO_BAIXA AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND T.TIPO IN ('C', 'P') AND T.RECEBER = 1 AND TR.VALOR > 0)";
// Finds an active account by its number. The company condition applies only when
// utiliza_empresa_local is 1; with any other value the first part of the OR lets accounts of all
// companies through. The EXISTS also demands at least one receivable settlement type that the user
// may use and that is allowed on this account.
constexpr auto kContaCorrente = R"(SELECT /*PRG #6025*/ c.sequencial_conta_corrente FROM korva_fin.conta_corrente c
 WHERE c.numero_conta = :numero_conta AND c.ativa = 'S'
   AND (:utiliza_empresa_local <> 1 OR c.codigo_empresa = :empresa
        OR c.codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL WHERE codigo_empresa_filial = :empresa))
   AND EXISTS (SELECT 1 FROM korva_fin.tipo_baixa t WHERE t.receber = 1
                  AND korva_fin.pkg_tipo_baixa.permissao_usuario(t.codigo_tipo_baixa) = 1
                  AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(t.codigo_tipo_baixa, c.sequencial_conta_corrente) = 1))";

// The label has no parent here. It gets one when the layout it is added to belongs to a widget, so
// each caller has to put it in such a layout for Qt to delete it.
QLabel* rotulo(const QString& t)
{
    return new QLabel(t);
}

// Parentless like the labels, with ownership passing to the window through the layout. The fixed
// size keeps a button from stretching with its row.
SpeedButton* botao(const QString& caption, int largura = 80)
{
    auto* b = new SpeedButton(caption);
    b->setFixedSize(largura, 24);
    return b;
}

// Shows the message and leaves through Abort(). Callers do not test for failure after calling it:
// in the BeforePost handlers the code below an erro() call counts on not being reached, and the
// record stays unposted.
void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Whole units, halves to the even neighbour.
double inteiroPar(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, whereas std::round would give 3
    // and 4. The function follows the current floating-point rounding mode, so changing that mode
    // would change the comparison of gross values that uses it.
    return std::nearbyint(v);
}

// Null and 0 become the same value, so a currency that is not configured reads as 0. Callers that
// compare currency codes have to exclude 0 first where an unset one must not match.
qint64 inteiro(const Field& f)
{
    return f.IsNull() ? 0 : f.AsInteger();
}

} // namespace

TF_Liquidacao_Titulo_Detalhe::TF_Liquidacao_Titulo_Detalhe(QWidget* parent) : TFilter(parent)
{
    setObjectName(u"F_Liquidacao_Titulo_Detalhe"_s);
    // Blocks the calling thread for the given time. It is a replaceable member, so a caller can
    // put in a function that does not wait.
    Espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    // The data sources have to exist before CreateControls, which hands them to the edits, texts
    // and grids as it builds them.
    CreateDatasets();
    CreateControls();
    // A click on a column title sorts any of the four grids by that column.
    for (DBGrid* grid : {GridTitulos, GridTiposBaixa, GridCheques, GridConversao})
        if (grid)
            connect(grid, &DBGrid::TitleClick, this, [grid](GridColumn* coluna) { CliqueTituloGrid(*grid, coluna); });
}

// Members such as the owned queries are destroyed after this body but before the base class
// deletes the remaining child widgets. That is why the grids are deleted here by hand instead of
// being left to Qt's parent ownership.
TF_Liquidacao_Titulo_Detalhe::~TF_Liquidacao_Titulo_Detalhe()
{
    // Focus leaving a box while the window goes must not post anything nor reach this half-destroyed
    // editor: no box of the window calls its filter or its exit handlers from here on.
    for (QObject* filho : findChildren<QObject*>()) {
        // Cuts both ways a child can call back: the event filter, which handles focus and keys,
        // and the signal connections. Deleting a focused grid moves the focus, and without this
        // step the exit handlers would run during the deletes below.
        filho->removeEventFilter(this);
        // The null arguments match every signal of the child and every slot of this window,
        // including lambdas connected with this window as their context object.
        QObject::disconnect(filho, nullptr, this, nullptr);
    }
    // The grids go before the datasets they show; each pointer is cleared as its widget goes.
    delete std::exchange(GridTitulos, nullptr);
    delete std::exchange(GridTiposBaixa, nullptr);
    delete std::exchange(PaginasTipoBaixa, nullptr);
}

// Each query is owned by a unique_ptr member, and the Q_ pointer beside it is a plain alias for
// use in the code and in the controls. The aliases must not be deleted.
void TF_Liquidacao_Titulo_Detalhe::CreateDatasets()
{
    // Creates the query in its owner and returns the alias, so that one call sets both members.
    // The query is only prepared with its text; parameters and opening come later, in
    // validarTitulos and the reload methods.
    const auto consulta = [](std::unique_ptr<Query>& dono, const char* nome, const char* sql) {
        dono = std::make_unique<Query>(&DataBase());
        dono->Name = QLatin1String(nome);
        dono->SQL.setText(s(sql));
        return dono.get();
    };
    // With cached updates a post changes the dataset in memory, and the three statements are used
    // when the updates are applied. The query keeps a plain pointer to the UpdateSQL, which must
    // therefore stay alive as long as the query uses it.
    const auto atualizacao = [](std::unique_ptr<UpdateSQL>& dono, Query* q, const char* mod, const char* ins, const char* del) {
        dono = std::make_unique<UpdateSQL>();
        dono->ModifySQL.setText(s(mod));
        dono->InsertSQL.setText(s(ins));
        dono->DeleteSQL.setText(s(del));
        q->CachedUpdates = true;
        q->UpdateObject = dono.get();
    };
    Q_Transacao_Liquidacao = consulta(m_cabecalho, "Q_Transacao_Liquidacao", kCabecalho);
    atualizacao(m_updCabecalho, Q_Transacao_Liquidacao, kCabecalhoModify, kCabecalhoInsert, kCabecalhoDelete);
    Q_Transacao_Liquidacao->BeforePost = [this](DataSet&) { Q_Transacao_LiquidacaoBeforePost(); };
    // The exchange rate is shown with four decimals, against two for the amounts elsewhere in the
    // window.
    Q_Transacao_Liquidacao->AfterOpen = [this](DataSet&) {
        Q_Transacao_Liquidacao->FieldByName(u"TC_VALOR"_s).DisplayFormat = u",0.0000"_s;
    };
    DS_Transacao_Liquidacao = new DataSource(Q_Transacao_Liquidacao, this);

    Q_Transacao_Titulo_Receber = consulta(m_titulos, "Q_Transacao_Titulo_Receber", kTitulos);
    atualizacao(m_updTitulos, Q_Transacao_Titulo_Receber, kTitulosModify, kTitulosInsert, kTitulosDelete);
    Q_Transacao_Titulo_Receber->BeforePost = [this](DataSet&) { Q_Transacao_Titulo_ReceberBeforePost(); };
    // Runs after every open, so a reload through reabreTitulos sets the formats and types again
    // and refreshes the total label without further calls.
    Q_Transacao_Titulo_Receber->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1",
                                 "DESCONTO2", "ACRESCIMOS", "DESCONTOS"}) {
            Field& f = Q_Transacao_Titulo_Receber->FieldByName(QLatin1String(nome));
            f.DisplayFormat = u"##,###,##0.00"_s;
            // Amounts, even when every row read holds a whole one: a summed column of whole values
            // would otherwise round the cents the title rule writes into it.
            f.DataType = FieldType::Float;
        }
        // The title's own value follows its currency's mask.
        Query& t = *Q_Transacao_Titulo_Receber;
        // A column has a single display format, so the mask of the row the cursor is on after the
        // open serves all rows. A blank mask, or a transaction without titles, falls back to two
        // decimals.
        const QString mascara = t.IsEmpty() ? QString() : t.FieldByName(u"MASCARA"_s).AsString().trimmed();
        t.FieldByName(u"VALOR"_s).DisplayFormat = mascara.isEmpty() ? u"##,###,##0.00"_s : mascara;
        AtualizaTotalTitulos();
    };
    DS_Transacao_Titulo_Receber = new DataSource(Q_Transacao_Titulo_Receber, this);

    // The SQL is two selects of which :consultando switches one off. With 0 it lists each
    // settlement type on offer, through an outer join that shows 0 for those without a stored row;
    // with 1 it lists only stored rows with a value above 0. A type needs the user's permission,
    // except the company's compensation type, and is left out when it is tied to the charge kind
    // of a title in list 5.
    Q_Transacao_Tipo_Baixa = consulta(m_tiposBaixa, "Q_Transacao_Tipo_Baixa", kTiposBaixa);
    // The rows are written through the package, never through the dataset.
    m_updTiposBaixa = std::make_unique<UpdateSQL>();
    // Caching keeps posts from the grid in memory. The update object has no statements set here,
    // unlike those of the header and the titles.
    Q_Transacao_Tipo_Baixa->CachedUpdates = true;
    Q_Transacao_Tipo_Baixa->UpdateObject = m_updTiposBaixa.get();
    DS_Transacao_Tipo_Baixa = new DataSource(Q_Transacao_Tipo_Baixa, this);

    Q_Total_Transacao_Titulo_Receber = consulta(m_totalTitulos, "Q_Total_Transacao_Titulo_Receber", kTotalTitulos);
    Q_Saldo = consulta(m_saldo, "Q_Saldo", kSaldo);
    // The three parts of the format are for positive, negative and zero values, so a zero balance
    // shows as 0.00 and not as an empty text.
    Q_Saldo->AfterOpen = [this](DataSet&) {
        for (const char* nome : {"SALDO_ANTERIOR", "VALOR_DEBITO", "VALOR_CREDITO", "SALDO_ATUAL", "SALDO_CAIXA"})
            Q_Saldo->FieldByName(QLatin1String(nome)).DisplayFormat = u",0.00;-,0.00;0.00"_s;
    };
    DS_Saldo = new DataSource(Q_Saldo, this);
    Q_Moeda = consulta(m_moeda, "Q_Moeda", kMoeda);
    Q_Config = consulta(m_config, "Q_Config", kConfig);
}

// Builds the window from top to bottom: header with balances, titles, settlement types and the
// advances box. Signals are connected last, once the widgets they name exist.
void TF_Liquidacao_Titulo_Detalhe::CreateControls()
{
    setCaption(s("Liquidação de Títulos"));
    resize(980, 620);
    // This button belongs to the viewing mode. It starts hidden, and validarTitulos swaps it with
    // the OK and Cancel buttons.
    B_Sair = addToolButton(ToolBar1, FormGeneration::First, u"&Sair"_s, QString(), 67);
    B_Sair->hide();

    PanelCabecalho = new Panel(this);
    auto* g = new QGridLayout(PanelCabecalho);
    g->setContentsMargins(8, 6, 8, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    dbNumeroConta = novoDBEdit(DS_Transacao_Liquidacao, "NUMERO_CONTA", 100);
    b_conta = botao(u"..."_s, 24);
    dbNomeConta = novoDBText(DS_Transacao_Liquidacao, "NOME_CONTA", 200, QFrame::NoFrame);
    dbBanco = novoDBText(DS_Transacao_Liquidacao, "BANCO", 160, QFrame::NoFrame);
    dbAgencia = novoDBText(DS_Transacao_Liquidacao, "AGENCIA", 160, QFrame::NoFrame);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(dbNumeroConta);
    linhaConta->addWidget(b_conta);
    linhaConta->addWidget(dbNomeConta, 1);
    auto* rotuloConta = rotulo(u"Caixa &Recebedor"_s);
    rotuloConta->setBuddy(dbNumeroConta);
    g->addWidget(rotuloConta, 0, 0);
    g->addLayout(linhaConta, 0, 1);
    auto* linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(dbBanco, 1);
    linhaBanco->addWidget(rotulo(s("Agência")));
    linhaBanco->addWidget(dbAgencia, 1);
    g->addWidget(rotulo(u"Banco"_s), 1, 0);
    g->addLayout(linhaBanco, 1, 1);

    dbdDataBaixa = novoDBDateEdit(DS_Transacao_Liquidacao, "DATA_BAIXA");
    // The filter catches the moment the box gains focus, for which QLineEdit has no signal. The
    // date at that moment is what VerificaDataBaixa later compares with and restores.
    dbdDataBaixa->installEventFilter(this);
    lblMoeda = rotulo(u"Moeda Recebimento"_s);
    dbMoeda = novoDBEdit(DS_Transacao_Liquidacao, "CODIGO_INDICE", 60);
    b_moeda = botao(u"..."_s, 24);
    dbDescricaoMoeda = novoDBText(DS_Transacao_Liquidacao, "DESCRICAO_INDICE", 140, QFrame::NoFrame);
    lblCambio = rotulo(s("Valor Câmbio"));
    dbTcValor = novoDBEdit(DS_Transacao_Liquidacao, "TC_VALOR", 90);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(dbdDataBaixa);
    linhaData->addSpacing(12);
    linhaData->addWidget(lblMoeda);
    linhaData->addWidget(dbMoeda);
    linhaData->addWidget(b_moeda);
    linhaData->addWidget(dbDescricaoMoeda, 1);
    linhaData->addSpacing(12);
    linhaData->addWidget(lblCambio);
    linhaData->addWidget(dbTcValor);
    g->addWidget(rotulo(u"Data Baixa"_s), 2, 0);
    g->addLayout(linhaData, 2, 1);

    // Balances of the receiving account and the cash register's.
    PanelSaldo = new Panel;
    auto* saldo = new QGridLayout(PanelSaldo);
    saldo->setContentsMargins(6, 2, 6, 2);
    const struct
    {
        const char* rotulo;
        const char* campo;
    } saldos[] = {{"Anterior", "SALDO_ANTERIOR"}, {"Débito", "VALOR_DEBITO"}, {"Crédito", "VALOR_CREDITO"}, {"Atual", "SALDO_ATUAL"}};
    int linha = 0;
    for (const auto& c : saldos) {
        saldo->addWidget(rotulo(s(c.rotulo)), linha, 0);
        DBText* t = novoDBText(DS_Saldo, c.campo, 90, QFrame::NoFrame);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        saldo->addWidget(t, linha++, 1);
    }
    PanelCaixa = new Panel;
    auto* caixa = new QHBoxLayout(PanelCaixa);
    caixa->setContentsMargins(6, 2, 6, 2);
    caixa->addWidget(rotulo(u"Caixa "_s));
    DBText* saldoCaixa = novoDBText(DS_Saldo, "SALDO_CAIXA", 90, QFrame::NoFrame);
    saldoCaixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caixa->addWidget(saldoCaixa);
    g->addWidget(PanelSaldo, 0, 2, 3, 1);
    g->addWidget(PanelCaixa, 0, 3, 3, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(PanelCabecalho);

    grpTitulos = new QGroupBox(s(" Títulos &Selecionados "), this);
    auto* t = new QVBoxLayout(grpTitulos);
    GridTitulos = new DBGrid(grpTitulos);
    // Titles are changed through the dialog behind the buttons, not in the cells, so that an edit
    // passes through its fields and the row's BeforePost checks.
    GridTitulos->setReadOnly(true);
    GridTitulos->setDataSource(DS_Transacao_Titulo_Receber);
    const QString dinheiro = u"##,###,##0.00"_s;
    GridTitulos->addColumns({
        {.field = u"CODIGO_ESPECIE"_s, .caption = s("Espécie"), .width = 70},
        {.field = u"NUMERO_TITULO"_s, .caption = s("Título"), .width = 140},
        {.field = u"VALOR_BRUTO"_s, .caption = s("Valor Bruto"), .width = 120, .displayFormat = dinheiro},
        {.field = u"ACRESCIMOS"_s, .caption = s("Acréscimos"), .width = 110, .displayFormat = dinheiro},
        {.field = u"DESCONTOS"_s, .caption = s("Descontos"), .width = 110, .displayFormat = dinheiro},
        {.field = u"VALOR_LIQUIDO"_s, .caption = s("Valor Líquido"), .width = 120, .displayFormat = dinheiro},
    });
    t->addWidget(GridTitulos, 1);
    auto* rodape = new QHBoxLayout;
    b_adiciona = botao(u"Adiciona"_s);
    b_modifica = botao(u"Modifica"_s);
    b_exclui = botao(u"Exclui"_s);
    b_detalhes = botao(u"Detalhes"_s);
    // Shown by validarTitulos only while a transaction is being viewed.
    b_detalhes->hide();
    rodape->addWidget(b_adiciona);
    rodape->addWidget(b_modifica);
    rodape->addWidget(b_exclui);
    rodape->addWidget(b_detalhes);
    rodape->addStretch(1);
    rodape->addWidget(rotulo(u"Total"_s));
    lblTotalTitulos = rotulo(u"0,00"_s);
    lblTotalTitulos->setMinimumWidth(110);
    lblTotalTitulos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lblTotalTitulos);
    t->addLayout(rodape);
    ClientLayout()->addWidget(grpTitulos, 3);

    // Has to set grpTiposBaixa, and with it the grid that mostra focuses, before the next line
    // adds the group to the layout.
    CriaTiposBaixa();
    ClientLayout()->addWidget(grpTiposBaixa, 2);

    grpAdiantamentos = new QGroupBox(u"Existem Adiantamentos..."_s, this);
    grpAdiantamentos->hide();
    ClientLayout()->addWidget(grpAdiantamentos);

    // Handlers are wrapped in guarded() because they can end with an exception, from erro(),
    // Abort() or the database, and exceptions must not travel through Qt's event loop.
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::B_SairClick));
    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_adicionaClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_excluiClick));
    // A double click obeys the enabled state of the button, as the menu entries do, so disabling
    // the button closes this way in as well.
    connect(GridTitulos, &DBGrid::DblClick, this, guarded([this] {
                if (b_modifica->isEnabled())
                    b_modificaClick();
            }));
    // The title grid's menu: Enter modifies, Ctrl+Delete removes, each while its button is enabled.
    GridTitulos->setContextMenuPolicy(Qt::ActionsContextMenu);
    using Acao = void (TF_Liquidacao_Titulo_Detalhe::*)();
    // Ties a menu entry to a button and a method. The entry itself stays enabled, and the state of
    // the button is looked at when it is triggered, so nothing has to keep the two in step.
    const auto acao = [this](const QString& texto, const QKeySequence& tecla, SpeedButton* botao, Acao metodo) {
        auto* a = new QAction(texto, GridTitulos);
        a->setShortcut(tecla);
        // The key events arrive at the view inside the grid, not at the grid widget. This context
        // makes the shortcut work there and still leaves Enter and Ctrl+Delete alone in the rest
        // of the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, guarded([this, botao, metodo] {
                    // Visibility counts too: in viewing mode the exclude button is hidden, and its
                    // shortcut must go with it.
                    if (botao->isEnabled() && botao->isVisible())
                        (this->*metodo)();
                }));
        GridTitulos->addAction(a);
    };
    acao(u"Modifica"_s, QKeySequence(Qt::Key_Return), b_modifica, &TF_Liquidacao_Titulo_Detalhe::b_modificaClick);
    acao(u"Exclui"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_exclui, &TF_Liquidacao_Titulo_Detalhe::b_excluiClick);
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_contaClick));
    connect(b_moeda, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_moedaClick));
    // QLineEdit emits editingFinished on Enter as well as on losing focus, so an exit handler can
    // run twice for one visit to a box and has to tolerate being repeated.
    connect(dbNumeroConta, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbNumeroContaExit));
    connect(dbMoeda, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbMoedaExit));
    connect(dbTcValor, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbTcValorExit));
    connect(dbdDataBaixa, &QLineEdit::editingFinished, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbdDataBaixaExit));
}

// Adds to the watched controls what their signals do not offer: entering the date box, keys and
// leaving in the settlement grid, leaving the note and F3 searches. Returning true swallows the
// event; everything else goes on to the base class.
bool TF_Liquidacao_Titulo_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbdDataBaixa && event->type() == QEvent::FocusIn)
        guarded(this, &TF_Liquidacao_Titulo_Detalhe::dbdDataBaixaEnter)();
    // The pointer is null before the grid is built and again once the destructor has cleared it,
    // and events can arrive in both phases.
    if (GridTiposBaixa && watched == GridTiposBaixa->View()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            // Swallowed before the grid sees it: a row here is a settlement type offered by the
            // query, not an entry the user added, so it is not to be deleted from the keyboard.
            if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
                return true;
            // A cancellation, conversion or promissory value in another currency stops the key.
            bool recusada = true;
            // guarded() keeps the exception from coming out, so the outcome has to be read from
            // the flag. It starts as refused and is cleared only if VerificaMoedaTipoBaixa returns
            // normally; an exception skips that line and the key is dropped.
            guarded([&] {
                VerificaMoedaTipoBaixa();
                recusada = false;
            })();
            if (recusada)
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Opening a cell editor moves the focus from the view to a child of the grid, which is
            // not leaving it. The exit handler runs only when the focus goes to a widget outside
            // the grid, or when no widget of the application has it.
            const QWidget* foco = QApplication::focusWidget();
            if (!foco || !GridTiposBaixa->isAncestorOf(foco))
                guarded(this, &TF_Liquidacao_Titulo_Detalhe::GridTiposBaixaExit)();
        }
    }
    if (MemoObservacao && watched == MemoObservacao && event->type() == QEvent::FocusOut)
        guarded(this, &TF_Liquidacao_Titulo_Detalhe::MemoObservacaoExit)();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // F3 searches as the edit's button does, while the button is enabled.
        const std::pair<QObject*, SpeedButton*> pares[] = {{dbContaRecebimento, b_conta_recebimento},
                                                           {dbHistorico, b_historico},
                                                           {dbEspecie, b_especie},
                                                           {edFornecedor, b_fornecedor},
                                                           {edArmazem, b_armazem}};
        // An edit whose button is missing or disabled matches nothing here, and F3 goes on to the
        // base class as an ordinary key.
        for (const auto& [edit, botao] : pares)
            if (edit && watched == edit && botao && botao->isEnabled()) {
                botao->click();
                return true;
            }
    }
    return TFilter::eventFilter(watched, event);
}

// The company comes from the window that opened the editor: the cancellation window in
// cancellation mode, the liquidation window otherwise. Without that window the result is 0, which
// the queries take as an ordinary company code.
qint64 TF_Liquidacao_Titulo_Detalhe::EmpresaLiquidacao() const
{
    if (vCancelamento)
        return F_Cancelamento_Liquidacao_Titulo ? F_Cancelamento_Liquidacao_Titulo->LocalEscolhido() : 0;
    return F_Liquidacao_Titulo ? F_Liquidacao_Titulo->LocalEscolhido() : 0;
}

// Has to be called before the window is shown. The key must belong to an existing transaction,
// because cancellation mode makes validarTitulos skip generating one. A double holds whole numbers
// exactly up to 2^53, so sequence keys below that lose nothing.
void TF_Liquidacao_Titulo_Detalhe::Set_ID_TRANSACAO_LIQUIDACAO(double chave)
{
    v_id_transacao_liquidacao = chave;
    vCancelamento = true;
}

void TF_Liquidacao_Titulo_Detalhe::FormShow()
{
    // A failed creation reaches the error window and the editor opens without a transaction.
    guarded([this] { mostra(); })();
}

// Configuration is read again at each showing. It must come before validarTitulos, which uses
// utiliza_caixa_financeira and v_ramo_atividade to decide what is shown and what is locked.
void TF_Liquidacao_Titulo_Detalhe::mostra()
{
    // With Tag 1 the line of business already in v_ramo_atividade is kept instead of being read
    // from the company.
    if (Tag != 1)
        v_ramo_atividade = RamoAtividadeEmpresa(static_cast<double>(EmpresaLiquidacao()));
    utiliza_empresa_local = ValorConfig(u"utiliza_empresa_local"_s).toInt();
    gera_doc_sequencial_bancario = ValorConfig(u"gera_doc_sequencial_bancario"_s).toInt();
    utiliza_caixa_financeira = ValorConfig(u"utiliza_caixa_financeira"_s).toInt();
    QString impressora;
    if (vCancelamento && F_Cancelamento_Liquidacao_Titulo)
        impressora = F_Cancelamento_Liquidacao_Titulo->v_impressora_padrao;
    else if (F_Liquidacao_Titulo)
        impressora = F_Liquidacao_Titulo->v_impressora_padrao;
    // Printing depends on three things together: the configuration flag, the line of business and
    // the printer. The printer name stays empty when neither opening window exists.
    autentica_documento_liquidacao = LinhaAutenticacao::ImpressaoLigada(
        ValorConfig(u"autentica_documento_liquidacao"_s).toInt() == 1, v_ramo_atividade, impressora);
    validarTitulos();
    AbreTitulosPagarSelecionados();
    // A viewed transaction offsets nothing.
    if (!v_consultando)
        OfereceCompensacao();
    GridTiposBaixa->setFocus();
    GridTiposBaixa->setSelectedIndex(2);
}

// Sets the buttons for viewing or editing, makes sure there is a transaction and loads it. The
// order matters: the header query needs the key, list 5 needs the titles, and the settlement types
// need list 5, the currency configuration and the filter chosen from it.
void TF_Liquidacao_Titulo_Detalhe::validarTitulos()
{
    if (v_consultando) {
        BloqueiaPainel(PanelCabecalho);
        B_Sair->show();
        B_Sair->setEnabled(true);
        for (SpeedButton* b : {b_exclui, B_OK, B_Cancela}) {
            b->hide();
            b->setEnabled(false);
        }
        GridTiposBaixa->setReadOnly(true);
        b_detalhes->show();
    } else {
        // In cancellation mode the key came through Set_ID_TRANSACAO_LIQUIDACAO and its
        // transaction exists already, so only a normal liquidation draws a new key and generates
        // one.
        if (!vCancelamento) {
            v_id_transacao_liquidacao = ProximaSequencia(u"korva_fin.sq_transacao_liquidacao"_s);
            try {
                Query gera(&DataBase());
                gera.SQL.setText(s(kGera));
                gera.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
                // Without the liquidation window the company goes in as 0, and the base date below
                // falls back to the server's date.
                gera.ParamByName(u"codigo_empresa"_s).setAsInteger(F_Liquidacao_Titulo ? F_Liquidacao_Titulo->EmpresaEscolhida() : 0);
                gera.ParamByName(u"codigo_empresa_local"_s).setAsInteger(EmpresaLiquidacao());
                gera.ParamByName(u"data_base"_s)
                    .setAsDate(F_Liquidacao_Titulo ? F_Liquidacao_Titulo->DataBaseEscolhida() : DataHoraServidor().date());
                gera.ExecSQL();
            } catch (...) {
                // A key whose generation failed must not stay behind, or closing the window would
                // try to cancel it as if it existed. The exception then goes on to the guard in
                // FormShow, and the window stays open without a transaction.
                v_id_transacao_liquidacao = 0;
                throw;
            }
        }
        B_Sair->hide();
        B_Sair->setEnabled(false);
        for (SpeedButton* b : {B_OK, B_Cancela}) {
            b->show();
            b->setEnabled(true);
        }
        b_detalhes->hide();
        GridTiposBaixa->setReadOnly(false);
        // For this line of business the header stays locked even while the transaction can be
        // edited.
        if (v_ramo_atividade == QLatin1String("ESCO"))
            BloqueiaPainel(PanelCabecalho);
        else
            LiberaPainel(PanelCabecalho);
    }

    Q_Transacao_Liquidacao->Close();
    Q_Transacao_Liquidacao->ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    Q_Transacao_Liquidacao->Open();
    // The header goes straight into edit state because DefineTcValor writes the rate into it
    // further down. A missing row leaves it closed to editing, and DefineTcValor tests for that
    // itself.
    if (!Q_Transacao_Liquidacao->IsEmpty())
        Q_Transacao_Liquidacao->Edit();
    reabreTitulos();
    // List 5 in KORVA.CLAUSULA_IN carries the keys of the selected titles to the settlement type
    // query, which uses it to leave out types barred for their charge kinds. It is cleared first
    // so that titles of an earlier run do not count, and has to be complete before that query
    // opens.
    LimpaClausulaIn(5);
    Query& titulos = *Q_Transacao_Titulo_Receber;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        InsereClausulaIn(5, titulos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value());
    // The cursor stays on the last title, so the currency tested below is that of the last one. A
    // list without titles, or a title without a currency, counts as national.
    if (!titulos.IsEmpty())
        titulos.Last();

    dbdDataBaixa->setEnabled(ValorConfig(u"Permite_alterar_data_baixa"_s).toInt() == 1);

    Q_Moeda->Close();
    Q_Moeda->Open();
    v_moeda_aplicada = static_cast<int>(inteiro(Q_Transacao_Liquidacao->FieldByName(u"Codigo_indice"_s)));
    Q_Config->Close();
    Q_Config->Open();

    const qint64 nacional = inteiro(Q_Config->FieldByName(u"MOEDA_NACIONAL"_s));
    const qint64 e1 = inteiro(Q_Config->FieldByName(u"MOEDA_ESTRANGEIRA1"_s));
    const qint64 e2 = inteiro(Q_Config->FieldByName(u"MOEDA_ESTRANGEIRA2"_s));
    const int contaInternacional = static_cast<int>(inteiro(Q_Config->FieldByName(u"CONTA_MOEDA_INTERNACIONAL"_s)));
    const qint64 moeda = titulos.IsEmpty() || titulos.FieldByName(u"CODIGO_INDICE"_s).IsNull()
                             ? nacional
                             : titulos.FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    // An unset foreign currency reads as 0, and the tests for 0 keep it from matching a title.
    const bool configurada = moeda == nacional || (e1 != 0 && moeda == e1) || (e2 != 0 && moeda == e2);
    // Example with national currency 1, first foreign currency 2 and no second one: a title in 3
    // is not configured and sets the flag to 1. A title in 2 is configured and gives 0, unless
    // CONTA_MOEDA_INTERNACIONAL is 1, which sets the flag for every currency except the national
    // one.
    if (contaInternacional == 1 && moeda != nacional)
        v_conta_moeda_internacional = 1;
    else
        v_conta_moeda_internacional = configurada ? 0 : 1;

    // Replaced once: a later run finds no comment and keeps the first filter.
    if (contaInternacional == 1 && moeda != nacional)
        SubstituiSQL(*Q_Transacao_Tipo_Baixa, u"/*FILTRO*/"_s, u"AND t.tipo  = 'B' "_s);
    else if ((e1 == 0 && e2 == 0) || configurada)
        SubstituiSQL(*Q_Transacao_Tipo_Baixa, u"/*FILTRO*/"_s, u"AND t.tipo  IN ('C', 'B', 'N', 'D', 'F', 'V', 'P', 'R', 'CD') "_s);
    else
        SubstituiSQL(*Q_Transacao_Tipo_Baixa, u"/*FILTRO*/"_s, u"AND t.tipo  = 'B' "_s);

    // Opened last, when the filter and list 5 are ready. With neither foreign currency configured
    // and CONTA_MOEDA_INTERNACIONAL not 1, the full list of types is offered even for a title in
    // some other currency.
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    tipos.Close();
    tipos.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    // Picks the half of the union: 0 for the types on offer, 1 for the stored rows of a viewed
    // transaction.
    tipos.ParamByName(u"consultando"_s).setAsInteger(v_consultando ? 1 : 0);
    tipos.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaLiquidacao());
    tipos.Open();

    for (QWidget* w : {static_cast<QWidget*>(PanelSaldo), static_cast<QWidget*>(PanelCaixa), static_cast<QWidget*>(lblTroco),
                       static_cast<QWidget*>(dbTroco)})
        w->setVisible(utiliza_caixa_financeira == 1);
    AtualizaSaldo();
    Q_Transacao_Tipo_BaixaBeforeScroll();
    Q_Transacao_Tipo_BaixaAfterScroll();

    // The order counts here: DefineTcValor decides again whether the rate is visible, and its
    // choice has to replace the one made by MostraControlesMoeda.
    MostraControlesMoeda();
    if (v_conta_moeda_internacional == 1)
        DefineTcValor();
    grpAdiantamentos->hide();
}

// Without a first foreign currency, the currency controls appear only for the international case,
// and the boxes to choose one only if the titles share a single symbol. With it, all are shown,
// and the rate is hidden again when the header's currency code is 1. The method relies on the
// header, title and configuration queries being open.
void TF_Liquidacao_Titulo_Detalhe::MostraControlesMoeda()
{
    Query& titulos = *Q_Transacao_Titulo_Receber;
    const int cifras = titulos.IsEmpty() ? 0 : static_cast<int>(inteiro(titulos.FieldByName(u"CIFRAS_SELECIONADAS"_s)));
    const QList<QWidget*> moeda{lblMoeda, dbMoeda, dbDescricaoMoeda, b_moeda};
    const QList<QWidget*> cambio{lblCambio, dbTcValor};
    if (inteiro(Q_Config->FieldByName(u"MOEDA_ESTRANGEIRA1"_s)) == 0) {
        const bool internacional = v_conta_moeda_internacional == 1;
        lblMoeda->setVisible(internacional);
        for (QWidget* w : cambio)
            w->setVisible(internacional);
        for (QWidget* w : {static_cast<QWidget*>(dbMoeda), static_cast<QWidget*>(dbDescricaoMoeda), static_cast<QWidget*>(b_moeda)})
            w->setVisible(internacional && cifras == 1);
        return;
    }
    for (QWidget* w : moeda + cambio)
        w->show();
    if (inteiro(Q_Transacao_Liquidacao->FieldByName(u"Codigo_indice"_s)) == 1)
        for (QWidget* w : cambio)
            w->hide();
}

// A rate of 1 leaves amounts unchanged and serves when the liquidation window is missing or its
// list is closed or empty. Otherwise the rate comes from the row that list is on at the moment.
double TF_Liquidacao_Titulo_Detalhe::tcValorJanela() const
{
    if (!F_Liquidacao_Titulo || !F_Liquidacao_Titulo->Q_Titulo_Aberto->Active() || F_Liquidacao_Titulo->Q_Titulo_Aberto->IsEmpty())
        return 1;
    return F_Liquidacao_Titulo->Q_Titulo_Aberto->FieldByName(u"tc_valor"_s).AsFloat();
}

// Chooses the rate written to the header and whether the user sees it. It writes to TC_VALOR, so
// the header must be in edit state, as validarTitulos leaves it.
void TF_Liquidacao_Titulo_Detalhe::DefineTcValor()
{
    if (Q_Transacao_Liquidacao->IsEmpty())
        return;
    Query& titulos = *Q_Transacao_Titulo_Receber;
    Query& cab = *Q_Transacao_Liquidacao;
    const qint64 nacional = inteiro(Q_Config->FieldByName(u"MOEDA_NACIONAL"_s));
    const qint64 e1 = inteiro(Q_Config->FieldByName(u"MOEDA_ESTRANGEIRA1"_s));
    const qint64 e2 = inteiro(Q_Config->FieldByName(u"MOEDA_ESTRANGEIRA2"_s));
    const bool semEstrangeira = e1 == 0 && e2 == 0;
    const qint64 moedaTitulo = titulos.IsEmpty() ? nacional : inteiro(titulos.FieldByName(u"CODIGO_INDICE"_s));
    const int cifras = titulos.IsEmpty() ? 0 : static_cast<int>(inteiro(titulos.FieldByName(u"CIFRAS_SELECIONADAS"_s)));
    const qint64 moedaCabecalho = inteiro(cab.FieldByName(u"CODIGO_INDICE"_s));
    Field& tc = cab.FieldByName(u"TC_VALOR"_s);
    bool mostra = false;
    // A transaction being cancelled keeps the rate it was stored with; only a new one takes the
    // rate of the window's list.
    const auto daJanela = [&] {
        if (!vCancelamento)
            tc.setAsFloat(tcValorJanela());
    };
    if (moedaCabecalho == nacional) {
        // With no foreign currency set, header and title must have the same currency for a rate of
        // 1. With one set, any configured currency of the title will do. Example: national 1,
        // foreign 2 and 5, header in 1: a title in 2 gets rate 1, while a title in 3 gets the
        // window's rate.
        const bool umParaUm = semEstrangeira ? moedaCabecalho == moedaTitulo
                                             : moedaTitulo == nacional || moedaTitulo == e1 || moedaTitulo == e2;
        if (umParaUm) {
            tc.setAsFloat(1);
        } else {
            daJanela();
            // One rate can be edited sensibly only if the titles share one symbol, so the box
            // stays hidden when they have two or more.
            mostra = cifras <= 1;
        }
    } else if (semEstrangeira && cifras > 1) {
        // The header is in another currency than the national one and the titles have several
        // symbols: the window's rate is used, but the box stays hidden.
        daJanela();
    } else {
        tc.setAsFloat(1);
    }
    lblCambio->setVisible(mostra);
    dbTcValor->setVisible(mostra);
}

// Closing first is needed for the parameter to take effect. The query's AfterOpen then restores
// formats and total, and the cursor is back at the beginning.
void TF_Liquidacao_Titulo_Detalhe::reabreTitulos()
{
    Query& titulos = *Q_Transacao_Titulo_Receber;
    titulos.Close();
    titulos.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    titulos.Open();
}

// Does nothing without the cash register option, since the balance panels are hidden then. A new
// liquidation shows the balance on the window's base date; viewing and cancelling use the server's
// date. The header must be open, as the account is read from it.
void TF_Liquidacao_Titulo_Detalhe::AtualizaSaldo()
{
    if (utiliza_caixa_financeira != 1)
        return;
    const QDate data = v_consultando || vCancelamento || !F_Liquidacao_Titulo ? DataHoraServidor().date()
                                                                              : F_Liquidacao_Titulo->DataBaseEscolhida();
    Q_Saldo->Close();
    Q_Saldo->ParamByName(u"conta"_s).setValue(Q_Transacao_Liquidacao->FieldByName(u"sequencial_conta_corrente"_s).Value());
    Q_Saldo->ParamByName(u"data"_s).setAsDate(data);
    Q_Saldo->Open();
}

// True only if the account is active, has no child accounts and belongs to the current company or
// to one it is a branch of. An unknown number gives false, just as an inactive one does.
bool TF_Liquidacao_Titulo_Detalhe::ContaContabilAtiva(const QVariant& conta) const
{
    Query q(&DataBase());
    q.SQL.setText(s(kContaAtiva));
    q.ParamByName(u"conta"_s).setValue(conta);
    q.ParamByName(u"empresa"_s).setAsInteger(EmpresaAtual().toLongLong());
    q.Open();
    return !q.IsEmpty();
}

// Turns typed account numbers into keys, recalculates the sums and then applies the checks, of
// which the first failure stops the post. The value checks come after the open dialog has
// recalculated, because that step can change the amounts being checked.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_Titulo_ReceberBeforePost()
{
    Query& t = *Q_Transacao_Titulo_Receber;
    const qint64 empresa = EmpresaLiquidacao();
    // Ties together the fields of one surcharge or discount: typed account number, stored account
    // key, amount and the name used in messages. The same loops then serve all four slots.
    struct Slot
    {
        const char* numero;
        const char* chave;
        const char* valor;
        const char* nome;
        bool acrescimo;
    };
    const Slot vagas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1", "ACRESCIMO1", "Acréscimo 1", true},
                          {"CONTA_CA2", "CONTA_ACRESCIMO2", "ACRESCIMO2", "Acréscimo 2", true},
                          {"CONTA_CD1", "CONTA_DESCONTO1", "DESCONTO1", "Desconto 1", false},
                          {"CONTA_CD2", "CONTA_DESCONTO2", "DESCONTO2", "Desconto 2", false}};
    // Null, blanks and "0" all count as no account.
    const auto preenchida = [&](const Slot& sl) {
        const Field& f = t.FieldByName(QLatin1String(sl.numero));
        return !f.IsNull() && !f.AsString().trimmed().isEmpty() && f.AsString().trimmed() != QLatin1String("0");
    };
    for (const Slot& sl : vagas) {
        Field& chave = t.FieldByName(QLatin1String(sl.chave));
        // The old key has to go when the number is emptied, or the row would keep posting to an
        // account the user no longer sees.
        if (!preenchida(sl)) {
            chave.Clear();
            continue;
        }
        const QVariant numero = t.FieldByName(QLatin1String(sl.numero)).Value();
        Query q(&DataBase());
        q.SQL.setText(s(kChaveConta));
        q.ParamByName(u"conta"_s).setValue(numero);
        q.ParamByName(u"empresa"_s).setAsInteger(empresa);
        q.Open();
        chave.setValue(q.IsEmpty() ? QVariant() : q.Fields(0).Value());
        if (!ContaContabilAtiva(numero))
            erro(s("ATENÇÃO: Conta %1 não está ativa. Por Favor, selecione outra.").arg(s(sl.nome)));
    }
    const auto valor = [&](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    // The database computes these two sums only when the row is read, so they are recalculated
    // here for the grid: surcharges of 10.00 and 2.50 show as 12.50.
    t.FieldByName(u"ACRESCIMOS"_s).setAsFloat(valor("ACRESCIMO1") + valor("ACRESCIMO2"));
    t.FieldByName(u"DESCONTOS"_s).setAsFloat(valor("DESCONTO1") + valor("DESCONTO2"));
    // An amount needs an account to be booked on. The reverse is allowed: an account with a zero
    // amount passes.
    for (const Slot& sl : vagas)
        if (valor(sl.valor) > 0 && !preenchida(sl))
            erro(s("Falta Conta %1 !").arg(s(sl.nome)));
    // Runs only while the title dialog exists and must come before the checks on gross and net, so
    // that they see the recalculated amounts.
    if (F_Liquidacao_Titulo_Modifica)
        F_Liquidacao_Titulo_Modifica->Atualiza_Valor();
    // A negative gross or net would book money going out against the title.
    if (qRound64(valor("VALOR_BRUTO") * 100) < 0 || qRound64(valor("VALOR_LIQUIDO") * 100) < 0)
        erro(s("Os valores bruto e líquido do título não podem ser negativos!"));

    Query pais(&DataBase());
    pais.SQL.setText(s(kPais));
    pais.ParamByName(u"codigo_empresa"_s).setValue(t.FieldByName(u"CODIGO_EMPRESA"_s).Value());
    pais.Open();
    double novo = valor("VALOR_BRUTO");
    double anterior = t.FieldByName(u"VALOR_BRUTO"_s).OldValue().toDouble();
    // Outside the country with this code, amounts are compared in whole units, with both sides
    // rounded alike. A gross of 100.40 against a former 100.20 becomes 100 against 100 and passes;
    // with the code it is refused as higher.
    if (pais.IsEmpty() || pais.Fields(0).AsString().trimmed() != QLatin1String("55")) {
        novo = inteiroPar(novo);
        anterior = inteiroPar(anterior);
    }
    // The gross value of an existing row may be lowered but not raised. A new row has no former
    // value to compare with, so the test is limited to editing.
    if (t.State() == DataSetState::dsEdit && novo > anterior)
        erro(u"Total de Valor Bruto maior que Valor do Título!"_s);

    // An account that groups others cannot take postings. This runs for filled slots even when
    // their amount is zero, and the message depends on whether the slot is a surcharge or a
    // discount.
    for (const Slot& sl : vagas) {
        if (!preenchida(sl))
            continue;
        Query q(&DataBase());
        q.SQL.setText(s(kUltimoNivel));
        q.ParamByName(u"conta"_s).setValue(t.FieldByName(QLatin1String(sl.numero)).Value());
        q.ParamByName(u"empresa"_s).setAsInteger(empresa);
        q.Open();
        if (q.IsEmpty())
            erro(sl.acrescimo ? s("Conta Acréscimo não é de último nível !") : s("Conta Desconto não é de último nível !"));
    }
}

// Turns the account number in the header into the key that is stored, since the number itself is
// only a joined column. If no account matches, the key is cleared, and whether that is acceptable
// depends on the cash register option and on the settlement rows.
void TF_Liquidacao_Titulo_Detalhe::Q_Transacao_LiquidacaoBeforePost()
{
    Query& cab = *Q_Transacao_Liquidacao;
    Query tipos(&DataBase());
    tipos.SQL.setText(s(kTiposCheque));
    tipos.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    tipos.Open();
    const qint64 chequesOuPromissorias = tipos.Fields(0).AsInteger();

    Query conta(&DataBase());
    conta.SQL.setText(s(kContaCorrente));
    conta.ParamByName(u"numero_conta"_s).setValue(cab.FieldByName(u"NUMERO_CONTA"_s).Value());
    conta.ParamByName(u"utiliza_empresa_local"_s).setAsInteger(utiliza_empresa_local);
    conta.ParamByName(u"empresa"_s).setAsInteger(EmpresaLiquidacao());
    conta.Open();
    if (!conta.IsEmpty()) {
        cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(conta.Fields(0).Value());
        // With a valid account nothing else needs checking, so the count of cheque rows does not
        // matter on this path.
        return;
    }
    // The key is cleared first so that a former account is not kept under a new, unknown number.
    // The post then goes through without an account, unless the cash register is in use or the
    // transaction has a settlement row of type C or P with a value.
    cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Clear();
    if (utiliza_caixa_financeira == 1 || chequesOuPromissorias != 0)
        erro(s("Número de Conta Corrente Inválido !"));
}

// Keeps the date as it was on entering the box, as the reference for VerificaDataBaixa.
void TF_Liquidacao_Titulo_Detalhe::dbdDataBaixaEnter()
{
    if (Q_Transacao_Liquidacao->Active() && !Q_Transacao_Liquidacao->IsEmpty())
        v_data_baixa_anterior = Q_Transacao_Liquidacao->FieldByName(u"data_baixa"_s).AsDateTime().date();
}

void TF_Liquidacao_Titulo_Detalhe::dbdDataBaixaExit()
{
    VerificaDataBaixa();
}

// Refuses a new settlement date while entries issued on another day hang on the transaction, and
// puts the former date back. The date may change freely as long as there are no such entries.
void TF_Liquidacao_Titulo_Detalhe::VerificaDataBaixa()
{
    Query& cab = *Q_Transacao_Liquidacao;
    if (!cab.Active() || cab.IsEmpty())
        return;
    Field& data = cab.FieldByName(u"data_baixa"_s);
    const QDate nova = data.IsNull() ? QDate() : data.AsDateTime().date();
    // Leaving the box without a change costs no query and shows no message, even if entries with
    // other dates exist.
    if (nova == v_data_baixa_anterior)
        return;
    Query itens(&DataBase());
    itens.SQL.setText(s(kItensOutraData));
    itens.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    itens.ParamByName(u"data_baixa"_s).setAsDate(nova);
    itens.Open();
    if (itens.Fields(0).AsInteger() == 0)
        return;
    MessageDlg(s("ATENÇÃO: A \"Data Baixa\" não pode ser alterada pois já existe(m) cheque(s) ou titulo(s) de conversão "
                 "lançado(s) no(s) tipo(s) de baixa do tipo \"Cheque\" ou \"Conversão\".\rPara realizar esta operação será "
                 "necessário excluir o(s) cheque(s)/titulo(s)!"),
               DialogKind::Error, {DialogButton::Ok});
    // A field can be written only in edit or insert state, and the header may have been posted
    // since the window opened.
    if (cab.State() != DataSetState::dsEdit && cab.State() != DataSetState::dsInsert)
        cab.Edit();
    // No valid former date means the field was empty on entry, so it is emptied again.
    if (v_data_baixa_anterior.isValid())
        data.setAsDate(v_data_baixa_anterior);
    else
        data.Clear();
    // The date has to be restored before the focus returns, because entering the box makes
    // dbdDataBaixaEnter read it again as the new reference. In the other order the refused date
    // would become the accepted one.
    dbdDataBaixa->setFocus();
    Abort();
}

// Mode, transaction key and company are handed over before NovoRegistro, which runs the dialog on
// the shared title dataset. The total is refreshed afterwards whether or not a title was added.
void TF_Liquidacao_Titulo_Detalhe::b_adicionaClick()
{
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Modifica>(*this, this);
    dialogo->vAlterar = true;
    if (vCancelamento) {
        dialogo->vCancelamento = true;
        dialogo->v_id_liquidacao_titulo = v_id_transacao_liquidacao;
    }
    dialogo->set_codigo_empresa_local(static_cast<int>(EmpresaLiquidacao()));
    dialogo->NovoRegistro(*Q_Transacao_Titulo_Receber);
    dialogo.reset();
    AtualizaTotalTitulos();
}

// Edits the title on which the grid's cursor stands, so an empty list ends here before a dialog is
// created.
void TF_Liquidacao_Titulo_Detalhe::b_modificaClick()
{
    if (Q_Transacao_Titulo_Receber->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Modifica>(*this, this);
    dialogo->set_codigo_empresa_local(static_cast<int>(EmpresaLiquidacao()));
    if (vCancelamento) {
        dialogo->vCancelamento = true;
        dialogo->v_id_liquidacao_titulo = v_id_transacao_liquidacao;
    }
    // In a viewed transaction the dialog is told to restrict itself through this flag, which has
    // to be set before AlteraRegistro.
    dialogo->vSomenteValores = v_consultando;
    dialogo->AlteraRegistro(*Q_Transacao_Titulo_Receber);
    dialogo.reset();
    AtualizaTotalTitulos();
}

// The key is cleared before close(), so that anything reading it during or after closing finds no
// transaction.
void TF_Liquidacao_Titulo_Detalhe::B_SairClick()
{
    v_id_transacao_liquidacao = 0;
    close();
}

// Serves both the mirror of a cancellation and the provisional transaction of a new liquidation.
// The block commits by itself, so the removal is final and the key must not be used for queries
// afterwards.
void TF_Liquidacao_Titulo_Detalhe::CancelaTransacaoEspelho()
{
    Query cancela(&DataBase());
    cancela.SQL.setText(s(kCancela));
    cancela.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    cancela.ExecSQL();
}

// Only a cancellation drops its transaction here. A new liquidation leaves that to closeEvent,
// which also covers closing the window without this button.
void TF_Liquidacao_Titulo_Detalhe::B_CancelaClick()
{
    if (vCancelamento)
        CancelaTransacaoEspelho();
    TFilter::B_CancelaClick();
}

// The cleanup is guarded so that a database error is reported and the base class still handles the
// close. An error while cancelling skips the clearing of list 99, as both stand in the same
// guarded block.
void TF_Liquidacao_Titulo_Detalhe::closeEvent(QCloseEvent* event)
{
    // The provisional transaction goes unless it was posted (the key is 0 by then); a mirror that
    // "&Cancela" already dropped is not there to drop again.
    guarded([this] {
        if (!v_consultando)
            CancelaTransacaoEspelho();
        // Done in viewing mode too, since the list is working data and not part of the
        // transaction.
        LimpaClausulaIn(99);
    })();
    TFilter::closeEvent(event);
}
