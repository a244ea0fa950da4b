// The wizard's re-invoiced order: its header dataset, numbering, defaults and the checks before the
// header is posted. The entry window edits the row (see DigitacaoPedido.h).
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "merchandise-returns/DigitacaoPedido.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QWidget>

namespace {

// One of the two halves of the header statement: orders without a sales team, or with one.
QString metadePedido(bool comEquipe)
{
    // Both halves must give the same columns in the same order, because sqlPedido joins them with
    // UNION ALL. That is why the half without a team selects NULL under the two team column names.
    // ROMANEIO and SECAO_COMERCIAL are outer joined, so an order without them still appears. The
    // other joins are inner, and a missing match there, such as a payment condition, drops the
    // order from the result.
    return QStringLiteral(
               "SELECT PEDIDO.*,\n"
               "       TRUNC(PEDIDO.DATA_EMISSAO) EMISSAO,\n"
               "       REGIAO_VENDA.NOME REGIAO_VENDA,\n"
               "       ENT_CLIENTE.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,\n"
               "       ENT_CLIENTE.CPF_CNPJ CGC_CLIENTE,\n"
               "       ENT_CLIENTE.FANTASIA NOME_FANTASIA_CLIENTE,\n"
               "       ENT_CLIENTE.NOME RAZAO_SOCIAL_CLIENTE,\n"
               "       CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE,\n"
               "       CLIENTE.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,\n"
               "       SITUACAO_CLIENTE.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
               "       TABELA_PRECO.NUMERO_TABELA,\n"
               "       TABELA_PRECO.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
               "       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO,\n"
               "       CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
               "       ENT_REPRES.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\n"
               "       ENT_REPRES.NOME RAZAO_SOCIAL_REPRESENTANTE,\n"
               "       ENT_REPRES.FANTASIA NOME_FANTASIA_REPRESENTANTE,\n"
               "       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
               "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,\n"
               "       ROMANEIO.NUMERO_LACRE,\n"
               "       EMPRESA.RAZAO_SOCIAL,\n"
               "       SECAO_COMERCIAL.DESCRICAO DESCRICAO_SECAO_COMERCIAL,\n"
               "       SITUACAO_CLIENTE.PERCENTUAL_LIMITE_PEDIDO,\n"
               "       %1\n"
               "       (SELECT NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * I.VALOR_UNITARIO * P.PESO_LIQUIDO,\n"
               "                              I.QUANTIDADE * I.VALOR_UNITARIO)), 0)\n"
               "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
               "           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) VALOR_TOTAL,\n"
               "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
               "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
               "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
               "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
               "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N\n"
               "         WHERE N.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
               "       (SELECT NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, P.PESO_LIQUIDO * I.QUANTIDADE)), 0)\n"
               "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
               "           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) PESO\n"
               "  FROM KORVA_VEN.PEDIDO,\n"
               "       KORVA_FIN.REPRESENTANTE,\n"
               "       KORVA_FIN.CLIENTE,\n"
               "       KORVA_VEN.TABELA_PRECO,\n"
               "       KORVA_VEN.CONDICAO_PAGAMENTO,\n"
               "       KORVA_VEN.CATEGORIA_PEDIDO,\n"
               "       KORVA_FIN.SITUACAO_CLIENTE,\n"
               "       KORVA_FIN.ESPECIE_COBRANCA,\n"
               "       KORVA_VEN.ENTIDADE ENT_REPRES,\n"
               "       KORVA_VEN.ENTIDADE ENT_CLIENTE,\n"
               "       KORVA_VEN.ROMANEIO,\n"
               "       KORVA_FIN.REGIAO_VENDA,\n"
               "       KORVA_FIS.EMPRESA,\n"
               "       KORVA_VEN.SECAO_COMERCIAL%2\n"
               " WHERE PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "   AND %3\n"
               "   AND PEDIDO.SEQUENCIAL_PEDIDO             > 0\n"
               "   AND REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
               "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
               "   AND TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
               "   AND CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "   AND SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n"
               "   AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
               "   AND ENT_REPRES.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE\n"
               "   AND ENT_CLIENTE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
               "   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = PEDIDO.SEQUENCIAL_ROMANEIO\n"
               "   AND REGIAO_VENDA.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA\n"
               "   AND EMPRESA.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
               "   AND SECAO_COMERCIAL.ID_SECAO_COMERCIAL(+) = PEDIDO.ID_SECAO_COMERCIAL%4\n")
        .arg(comEquipe ? QStringLiteral("EQUIPE_VENDA.CODIGO_EQUIPE_VENDA,\n"
                                        "       EQUIPE_VENDA.DESCRICAO DESCRICAO_EQUIPE_VENDA,")
                       : QStringLiteral("NULL CODIGO_EQUIPE_VENDA,\n"
                                        "       NULL DESCRICAO_EQUIPE_VENDA,"),
             comEquipe ? QStringLiteral(",\n       KORVA_VEN.EQUIPE_VENDA") : QString(),
             comEquipe ? QStringLiteral("PEDIDO.ID_EQUIPE_VENDA               IS NOT NULL")
                       : QStringLiteral("PEDIDO.ID_EQUIPE_VENDA               IS NULL"),
             comEquipe ? QStringLiteral("\n   AND EQUIPE_VENDA.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA") : QString());
}

// Builds the statement in layers: the two halves of metadePedido form Y, Z adds two derived codes,
// and the outer level adds the totals. An item of type 'U' with quantity 10, price 5 and net
// weight 2 counts 10 * 5 * 2 = 100 in VALOR_TOTAL and 2 * 10 = 20 in PESO. An item of type 'P'
// with quantity 20 at price 5 gives the same 100 and 20, since its quantity is already the weight.
QString sqlPedido()
{
    // SITUACAO_PEDIDO is 'C' when the order has items and reaches the minimum: with three items, a
    // total of 80 and a minimum of 100 it is 'E'. It is a different column from SITUACAO, which
    // the last WHERE tests, so a 'C' in one says nothing about the other. Oracle applies that
    // WHERE before the SUM and COUNT OVER, so rows it removes don't enter the totals. In
    // CONDICAO_PEDIDO an outgoing invoice wins over the load list, so an invoiced order with a
    // ROMANEIO reads 'FATURADO'.
    return QStringLiteral("SELECT /* PRG #5123 */ Z.*,\n"
                          "       SUM(Z.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,\n"
                          "       SUM(Z.PESO) OVER () TOTAL_PESO,\n"
                          "       COUNT(*) OVER () TOTAL_PEDIDO\n"
                          "  FROM (SELECT Y.*,\n"
                          "               (CASE WHEN Y.QUANTIA_ITENS > 0 AND Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO THEN 'C'\n"
                          "                     ELSE 'E' END) SITUACAO_PEDIDO,\n"
                          "               (CASE WHEN Y.NOTA_SAIDA > 0 THEN 'FATURADO'\n"
                          "                     WHEN Y.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
                          "                     ELSE 'EXPEDIDO' END) CONDICAO_PEDIDO\n"
                          "          FROM (")
        + metadePedido(false) + QStringLiteral("                UNION ALL\n") + metadePedido(true)
        + QStringLiteral("               ) Y) Z\n"
                         " WHERE Z.SITUACAO <> 'C'");
}

// The parameters carry the names of the dataset's fields. Discounts left null are stored as 0 and
// a missing client order number as 'S/N'. MERCADO has no NVL here, unlike in the update, so a new
// row depends on the 'I' that Q_PedidoAfterInsert puts in.
constexpr auto kSqlInserePedido =
    "INSERT INTO /* PRG #5123 */ KORVA_VEN.PEDIDO\n"
    "  (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,\n"
    "   SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, DATA_CHEGADA,\n"
    "   DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, PEDIDO_CLIENTE,\n"
    "   OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO,\n"
    "   ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, ID_SECAO_COMERCIAL,\n"
    "   ID_EQUIPE_VENDA)\n"
    "VALUES\n"
    "  (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "   :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE,\n"
    "   :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0),\n"
    "   NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA,\n"
    "   :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO,\n"
    "   :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA)";

// The key, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO and ORDEM_CARREGAMENTO are absent from the SET
// list, so an edit of these fields in the row never reaches the table through this statement. In
// the other direction, COMISSAO, VALOR_FRETE, the quota, the redispatch and the two operation
// codes are written here but not by the insert. A new column must therefore be considered for both
// statements.
constexpr auto kSqlAlteraPedido =
    "UPDATE /* PRG #5123 */ KORVA_VEN.PEDIDO\n"
    "   SET DATA_EMISSAO = :DATA_EMISSAO,\n"
    "       SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "       CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
    "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
    "       SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "       CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
    "       COMISSAO = NVL(:COMISSAO, 0),\n"
    "       DATA_CHEGADA = :DATA_CHEGADA,\n"
    "       SEQUENCIAL_COTA = :SEQUENCIAL_COTA,\n"
    "       SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,\n"
    "       DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),\n"
    "       DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0),\n"
    "       DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),\n"
    "       DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0),\n"
    "       PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),\n"
    "       PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO,\n"
    "       MERCADO = NVL(:MERCADO, 'I'),\n"
    "       OBSERVACAO = :OBSERVACAO,\n"
    "       OBSERVACAO_NOTA = :OBSERVACAO_NOTA,\n"
    "       VALOR_FRETE = :VALOR_FRETE,\n"
    "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
    "       CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA,\n"
    "       USUARIO_DIGITACAO = :USUARIO_DIGITACAO,\n"
    "       FORMA_PEDIDO = :FORMA_PEDIDO,\n"
    "       ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,\n"
    "       SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,\n"
    "       DATA_CANCELAMENTO = :DATA_CANCELAMENTO,\n"
    "       DATA_ENTREGA = :DATA_ENTREGA,\n"
    "       ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,\n"
    "       ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA\n"
    " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

// Oracle accepts DELETE without FROM. As in the update, the row is found by the OLD_ key parameter
// and not by the current field value.
constexpr auto kSqlExcluiPedido = "DELETE /* PRG #5123 */ KORVA_VEN.PEDIDO\n"
                                  " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

// Both dates come from the database clock through SYSDATE and both status columns start at 0, so
// the caller binds just the keys, the company and the user. Q_PedidoAfterInsert runs it when
// numbering control is on.
constexpr auto kSqlOcorrencia =
    "BEGIN\n"
    "INSERT INTO /* PRG #5123 */ korva_ven.ocorrencia_pedido\n"
    "  (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,\n"
    "   usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO)\n"
    "values (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SYSDATE, 0, :usuario_ult_alt_pedido, 0,\n"
    "        SYSDATE);\n"
    "END;";

// Yields the name of a sequence, not a number: Q_PedidoAfterInsert passes the text on to
// ProximaSequencia. This lets companies number their orders from different sequences.
constexpr auto kSqlSequencia = " select /* PRG #5123 */ sq_pedido from korva_ven.parametros "
                               "  where codigo_empresa = :codigo_empresa ";
// There is no WHERE, so the setting holds for the whole installation and not per company, unlike
// the sequence name above.
constexpr auto kSqlControlaNumeracao = " select /* PRG #5123 */ controla_numeracao_pedido from korva.config_korva";

// DATA_EMISSAO is compared for equality without TRUNC, so the bound value must be a plain date,
// like the one Q_PedidoAfterInsert stores.
constexpr auto kSqlMesmaData = " SELECT /* PRG #5123 */ * FROM KORVA_VEN.PEDIDO "
                               "  WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
                               "    AND DATA_EMISSAO = :DATA_EMISSAO ";
// Picks the client's history entry with the latest DATA, so an older block followed by an entry of
// another type no longer counts. The subquery is tied to C1 by the client, which keeps the maximum
// from being taken over other clients' entries.
constexpr auto kSqlBloqueio = "SELECT /*PRG #5123*/ TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE C1"
                              " WHERE C1.DATA = (SELECT MAX(DATA)"
                              "                    FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE C2"
                              "                   WHERE C2.CODIGO_CLIENTE = C1.CODIGO_CLIENTE)"
                              "   AND C1.CODIGO_CLIENTE = :CLIENTE";
constexpr auto kSqlClienteRepresentante = "SELECT /* PRG #5123 */ * FROM KORVA_FIN.CLIENTE_REPRESENTANTE"
                                          " WHERE CODIGO_CLIENTE = :CLIENTE"
                                          "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE";
// USER is the Oracle session's login, so the result depends on who is connected. An empty result
// means either that the team code does not exist or that this user is not in the team; the
// statement can't tell the two apart, and the message in step 6 names both.
constexpr auto kSqlEquipeInformada =
    " SELECT DISTINCT /* PRG #5123 */         EQP.ID_EQUIPE_VENDA,         EQP.DESCRICAO    FROM "
    "KORVA_VEN.EQUIPE_VENDA EQP,         KORVA_VEN.EQUIPE_VENDA_USUARIO EQP_U   WHERE EQP.ID_EQUIPE_VENDA     = "
    "EQP_U.ID_EQUIPE_VENDA     AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA     AND EQP_U.USERNAME          "
    "= USER ";
// The analytic count repeats the number of the user's teams on each row. Reading the first row is
// thus enough both to learn whether the choice is unambiguous and to get the team: with three
// teams each row says QTDE_EQP = 3, with one team the single row says 1 and is the team to use.
constexpr auto kSqlEquipesDoUsuario =
    " SELECT DISTINCT /* PRG #5123 */         EQP.CODIGO_EQUIPE_VENDA,         EQP.ID_EQUIPE_VENDA,         "
    "EQP.DESCRICAO,         COUNT(DISTINCT EQP.ID_EQUIPE_VENDA) OVER() QTDE_EQP    FROM KORVA_VEN.EQUIPE_VENDA EQP,"
    "         KORVA_VEN.EQUIPE_VENDA_USUARIO EQP_U   WHERE EQP.ID_EQUIPE_VENDA = EQP_U.ID_EQUIPE_VENDA     AND "
    "EQP_U.USERNAME      = USER ";

// The company condition every category statement ends with; the company is bound.
constexpr auto kCategoriaEmpresa =
    "   AND ((CP.PERMISSAO_EMPRESA = 1) AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE  "
    "WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    ")      OR  (CP.PERMISSAO_EMPRESA = 0)) ";
// Left open at the end so that kCategoriaEmpresa, which starts with AND, can follow. The columns
// must stay the same as in kCategoriaCliente, because validaCategoria may join the two with UNION
// ALL. CP is also an alias that the appended condition relies on.
constexpr auto kCategoriaRepresentante =
    "SELECT /*PRG# 0263*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
    "CP.CATEGORIA_DEFAULT \"Default\""
    "  FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR"
    " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CPR.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND CPR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO";
// The client's counterpart of the statement above, with the same select list, the same CP alias
// and the same open end.
constexpr auto kCategoriaCliente =
    "SELECT /*PRG# 0263*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
    "CP.CATEGORIA_DEFAULT \"Default\""
    "  FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC"
    " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CPC.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE"
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO";

// The join to TABELA_PRECO adds nothing to the test itself; it is there so that step 9 of
// Q_PedidoBeforePost can append a condition on T.CODIGO_EMPRESA. Don't close this text with an
// ORDER BY.
constexpr auto kSqlTabelaRepresentante = "SELECT /* PRG #5123 */ R.* FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE R, "
                                         "KORVA_VEN.TABELA_PRECO T"
                                         " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                                         "   AND T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO "
                                         "   AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE";
// Payment conditions are authorised for a client situation, not for a single client, so the
// client's row supplies the situation to look up. Changing a client's situation can thus change
// which conditions pass.
constexpr auto kSqlCondicaoCliente = "SELECT /* PRG #5123 */ S.Sequencial_Condicao_Pagamento FROM "
                                     "KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C "
                                     " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"
                                     "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
                                     "   AND C.CODIGO_CLIENTE = :CLIENTE";
constexpr auto kSqlEspecieCliente = "SELECT /* PRG #5123 */ * FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE"
                                    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                    "   AND CODIGO_CLIENTE = :CLIENTE";
constexpr auto kSqlEspecieRepresentante = "SELECT /* PRG #5123 */ * FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"
                                          " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                          "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE";
// Step 12 may append a condition on RU.USUARIO, so the text must end inside the WHERE. The join to
// REGIAO_USUARIO is inner even when nothing is appended, so a region with no user assigned gives
// no row for any agent. Several users on one region would repeat the agent, hence the DISTINCT.
constexpr auto kSqlAgenteRegiao = "SELECT /* PRG #5123 */ DISTINCT E.CODIGO_ENTIDADE"
                                  "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E,"
                                  "       KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_USUARIO RU,"
                                  "       KORVA_FIN.REGIAO_VENDA RV"
                                  " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"
                                  "   AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                                  "   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                                  "   AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                                  "   AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"
                                  "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE";
// Works from the entity code shown for the client, whereas kSqlClienteRepresentante works from
// CODIGO_CLIENTE. Together steps 4 and 13 tie both identifiers held in the row to the same agent.
// The ORDER BY closes the statement, so no condition can be appended to it.
constexpr auto kSqlClienteDoAgente =
    " SELECT /* PRG #5123 */ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
    "E.CPF_CNPJ \"CNPJ\" "
    "   FROM KORVA_FIN.CLIENTE C , KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E  "
    "  WHERE CR.Codigo_Cliente =  C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
    "    AND C.ID_ENTIDADE = E.ID_ENTIDADE  AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
    "ORDER BY E.FANTASIA";
// A bare COUNT returns one row even for a client without sections, so step 15 can read the field
// without testing for an empty result.
constexpr auto kSqlSecoesCliente = "select /* PRG #5123 */ count(1) secao from korva_ven.secao_comercial_cliente s "
                                   " where s.codigo_cliente = :codigo_cliente ";
constexpr auto kSqlSecaoCliente = "select /* PRG #5123 */ 1 from korva_ven.secao_comercial_cliente s "
                                  " where s.codigo_cliente = :codigo_cliente "
                                  "   and s.id_secao_comercial = :id_secao_comercial ";

// The yes-or-no form of a lookup, for checks that need no column from the row. A null bound into
// an equality matches nothing in Oracle, so a key left empty makes such a check fail rather than
// pass.
bool temLinha(const QString& sql, const QVariantMap& params)
{
    return !AbreConsulta(sql, params)->IsEmpty();
}

// Ends a failed check: the user closes the message first, then the operation stops. The
// [[noreturn]] mark demands that Abort leaves by an exception, and callers count on it, since they
// go on to the next step without a return or an else.
[[noreturn]] void recusa(const QString& texto, DialogKind tipo)
{
    MessageDlg(texto, tipo, {DialogButton::Ok});
    Abort();
}

QString usuarioEntreAspas()
{
    return QLatin1Char('"') + UsuarioBanco() + QLatin1Char('"');
}

} // namespace

// Wires the order dataset to its statements and handlers; b_PedidoClick opens it later. The
// unique_ptr members own the objects, and Q_Pedido, UPD_Pedido and I_OcorrenciaPedido are plain
// pointers to them, valid as long as the owners are not reset. With CachedUpdates on, a posted row
// stays in memory until the updates are applied through UPD_Pedido. The joined query could not be
// written back without that object, as it has to name the one table, PEDIDO, that is changed.
void TF_DevolucaoMercadoriaAssistente::criaPedido()
{
    m_pedido = std::make_unique<Query>(&DataBase());
    Q_Pedido = m_pedido.get();
    Q_Pedido->Name = QStringLiteral("Q_Pedido");
    Q_Pedido->SQL.setText(sqlPedido());
    Q_Pedido->CachedUpdates = true;
    m_updPedido = std::make_unique<UpdateSQL>();
    UPD_Pedido = m_updPedido.get();
    UPD_Pedido->InsertSQL.setText(QString::fromUtf8(kSqlInserePedido));
    UPD_Pedido->ModifySQL.setText(QString::fromUtf8(kSqlAlteraPedido));
    UPD_Pedido->DeleteSQL.setText(QString::fromUtf8(kSqlExcluiPedido));
    Q_Pedido->UpdateObject = UPD_Pedido;
    // The handlers capture this, so the dataset must not outlive the wizard. AfterInsert fills a
    // new row before the user sees it, and BeforePost can still refuse the row by aborting.
    Q_Pedido->AfterOpen = [this](DataSet&) { Q_PedidoAfterOpen(); };
    Q_Pedido->AfterInsert = [this](DataSet&) { Q_PedidoAfterInsert(); };
    Q_Pedido->BeforePost = [this](DataSet&) { Q_PedidoBeforePost(); };
    DS_Pedido = new DataSource(Q_Pedido, this);
    m_ocorrencia = std::make_unique<Query>(&DataBase());
    I_OcorrenciaPedido = m_ocorrencia.get();
    I_OcorrenciaPedido->SQL.setText(QString::fromUtf8(kSqlOcorrencia));
}

// Loads the return's order, empties the key list and hands over to the entry window.
// devolucaoNecessaria runs before the guard object exists, so if it throws, the two buttons keep
// their state; from the guard on, they change even when the query or the window throws.
void TF_DevolucaoMercadoriaAssistente::b_PedidoClick()
{
    devolucaoNecessaria();
    // Page 4 moves on however the entry window ended.
    struct Depois
    {
        // A local struct has no access to the enclosing this, so the wizard is passed in as a
        // pointer.
        TF_DevolucaoMercadoriaAssistente* a;
        ~Depois()
        {
            a->SpeedButton16->setEnabled(false);
            a->SpeedButton15->setEnabled(true);
        }
    } depois{this};
    // The dataset may still be open from an earlier click, and an open result does not follow a
    // changed parameter. Hence close, bind, open. When the return has no order yet and the key is
    // 0, the statement's own test for keys above 0 gives an empty dataset.
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(F_DevolucaoMercadoria->sequencial_pedido);
    Q_Pedido->Open();
    // List 0 is emptied before the window opens, because step 14 of Q_PedidoBeforePost adds the
    // orders posted there. Without this, keys from an earlier visit would stay in the list.
    LimpaClausulaIn(0);
    AbreDigitacaoPedido(this, true);
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen()
{
    // The formats affect display alone: money gets two decimals and the weight one, while the
    // field values keep their precision for calculations.
    for (const char* campo : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
        Q_Pedido->FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral(",0.00");
    Q_Pedido->FieldByName(QStringLiteral("TOTAL_PESO")).DisplayFormat = QStringLiteral(",0.0");
}

// Fills a new order with its key, company, user, dates and starting codes. It needs the return's
// window, since the company comes from the lookup box there. The key is drawn here and not at post
// time, because the order number and the occurrence record below are both made from it.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert()
{
    devolucaoNecessaria();
    const QVariant empresa = F_DevolucaoMercadoria->DBLookupComboBox1->KeyValue();
    const auto parametros = AbreConsulta(QString::fromUtf8(kSqlSequencia), {{QStringLiteral("codigo_empresa"), empresa}});
    // A missing parameter row and an empty sequence name are different cases: the first stops the
    // insert with an error, the second falls back to the common sequence just below.
    if (parametros->IsEmpty())
        throw KorvaError(QStringLiteral("Parâmetros de venda não cadastrados para a empresa %1!").arg(empresa.toString()));
    const QVariant sequencia = parametros->FieldByName(QStringLiteral("sq_pedido")).Value();
    // The key is kept in the member pedido as well as in the row. An Oracle sequence does not take
    // numbers back, so an insert that is later cancelled leaves a gap, and code must not expect
    // consecutive keys.
    pedido = ProximaSequencia(sequencia.isNull() ? QStringLiteral("Korva_Ven.SQ_Pedido") : sequencia.toString());

    // The return type must be spelled out: without it the lambda would deduce Field by value, and
    // the setters below would not act on the dataset's own field.
    const auto campo = [this](const char* nome) -> Field& { return Q_Pedido->FieldByName(QLatin1String(nome)); };
    campo("SEQUENCIAL_PEDIDO").setAsFloat(pedido);
    campo("CODIGO_EMPRESA").setValue(empresa);
    campo("USUARIO_DIGITACAO").setAsString(UsuarioBanco());
    campo("MERCADO").setAsString(QStringLiteral("I"));
    // The starting state has to be something other than 'C', since sqlPedido filters that value
    // out and the order would vanish when the dataset is reopened. No later update writes
    // SITUACAO, so this is the value the header statements leave in the table.
    campo("SITUACAO").setAsString(QStringLiteral("A"));
    const QDate hoje = localClock().now().date();
    campo("DATA_CHEGADA").setAsDate(hoje);
    campo("DATA_EMISSAO").setAsDate(hoje);
    campo("PERCENTUAL_FATURAMENTO").setAsString(QStringLiteral("0"));
    campo("PERCENTUAL_RECEBIMENTO").setAsString(QStringLiteral("0"));
    // Must come after the key is set, as it copies that field's text: key 4521 gives the number
    // "4521". The update statement leaves NUMERO_PEDIDO alone, so the two stay equal through later
    // edits here.
    campo("NUMERO_PEDIDO").setAsString(campo("SEQUENCIAL_PEDIDO").AsString());
    campo("ORDEM_CARREGAMENTO").setAsInteger(0);

    const auto config = AbreConsulta(QString::fromUtf8(kSqlControlaNumeracao), {});
    v_controla_numeracao_pedido = static_cast<int>(config->FieldByName(QStringLiteral("controla_numeracao_pedido")).AsInteger());
    // With control on, the occurrence gets its own key from a second sequence and points to the
    // new order. It is executed at once, while the order row still sits in the dataset, so the two
    // writes happen at different moments, and cancelling the row does not by itself remove the
    // occurrence.
    if (v_controla_numeracao_pedido == 1) {
        I_OcorrenciaPedido->ParamByName(QStringLiteral("id_ocorrencia_pedido"))
            .setAsFloat(ProximaSequencia(QStringLiteral("KORVA_VEN.SQ_OCORRENCIA_PEDIDO")));
        I_OcorrenciaPedido->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
        I_OcorrenciaPedido->ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        I_OcorrenciaPedido->ParamByName(QStringLiteral("usuario_ult_alt_pedido")).setAsString(UsuarioBanco());
        I_OcorrenciaPedido->ExecSQL();
    }
}

// Checks and completes the row in numbered steps, and any refusal aborts the post. The order
// matters: several steps turn a code the user typed into the key that a later step tests and the
// statements store. Fields filled before a refusal keep their new values, so the steps must give
// the right result when run again on the next attempt.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost()
{
    Query& q = *Q_Pedido;
    // Both helpers go to the row at the moment of the call. A later step therefore sees what an
    // earlier one wrote, for example the table key from step 8 when step 9 reads it.
    const auto valor = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).Value(); };
    const auto campo = [&q](const char* nome) -> Field& { return q.FieldByName(QLatin1String(nome)); };
    // The window can be absent. Then filtro is empty, so step 6 clears the team and step 12 is
    // skipped, step 9 is skipped too, and step 11 checks the agent's species instead of the
    // client's.
    const DigitacaoPedidoAberta* janela = F_DevolucaoDigitacaoPedido;
    const QString filtro = janela ? janela->filtroDigitacaoPedido() : QString();
    // Used between the message and Abort, which is why those two refusals are written out and
    // don't go through recusa. The test avoids sending the focus to a control that is hidden or
    // disabled.
    const auto focaEquipe = [janela] {
        if (QWidget* w = janela ? janela->equipeVenda() : nullptr; w && w->isEnabled() && w->isVisible())
            w->setFocus();
    };

    // 1. The agent's default order form.
    campo("FORMA_PEDIDO").setAsString(BuscaValor(QStringLiteral("KORVA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                                 QStringLiteral("CODIGO_REPRESENTANTE"), QString(),
                                                 valor("CODIGO_REPRESENTANTE"))
                                          .toString());

    // 2. Another order of the client today.
    if (q.State() == dsInsert
        && temLinha(QString::fromUtf8(kSqlMesmaData), {{QStringLiteral("CODIGO_CLIENTE"), valor("CODIGO_CLIENTE")},
                                                        {QStringLiteral("DATA_EMISSAO"), DataHoraServidor().date()}})
        && MessageDlg(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
                      DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
               == DialogButton::No)
        Abort();

    // 3. Blocked client.
    const auto bloqueio = AbreConsulta(QString::fromUtf8(kSqlBloqueio), {{QStringLiteral("CLIENTE"), valor("CODIGO_CLIENTE")}});
    // A client with no history passes, as does one whose latest entry has another type; the test
    // is for exactly "B".
    if (!bloqueio->IsEmpty() && bloqueio->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), DialogKind::Error);

    // 4. Client of the agent.
    if (!temLinha(QString::fromUtf8(kSqlClienteRepresentante), {{QStringLiteral("CLIENTE"), valor("CODIGO_CLIENTE")},
                                                                {QStringLiteral("REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")}}))
        recusa(QStringLiteral("Esse Cliente não é desse Representante!"), DialogKind::Error);

    // 5. Sales region, from the client when the order has none.
    if (campo("SEQUENCIAL_REGIAO_VENDA").IsNull() || campo("SEQUENCIAL_REGIAO_VENDA").AsFloat() == 0) {
        // A region of 0 counts as none, just like null. A region already in the order is kept,
        // even if the client's own differs.
        const QVariant regiao = BuscaValor(QStringLiteral("KORVA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                           QStringLiteral("CODIGO_CLIENTE"), QString(), valor("CODIGO_CLIENTE"));
        // The value is written before it is tested. If the client has none, the field stays null,
        // so the next attempt looks the client up again and can succeed once the region has been
        // registered.
        campo("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
        if (regiao.isNull())
            recusa(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r"
                                  " Cadastre uma região para o cliente ou informe uma região \r"
                                  " na tela de seleção de pedidos."),
                   DialogKind::Information);
    }

    // 6. Sales team.
    if (filtro != QLatin1String("E")) {
        // Clearing the key is enough to store the order without a team: CODIGO_EQUIPE_VENDA and
        // DESCRICAO_EQUIPE_VENDA are display columns that neither the insert nor the update
        // writes.
        campo("ID_EQUIPE_VENDA").Clear();
    } else if (!campo("CODIGO_EQUIPE_VENDA").IsNull() && campo("CODIGO_EQUIPE_VENDA").AsString() != QLatin1String("0")) {
        // A code of "0" means the same as no code and goes to the last branch, which tries to find
        // the team from the user.
        const auto equipe = AbreConsulta(QString::fromUtf8(kSqlEquipeInformada),
                                 {{QStringLiteral("CODIGO_EQUIPE_VENDA"), campo("CODIGO_EQUIPE_VENDA").AsString()}});
        if (equipe->IsEmpty()) {
            MessageDlg(QStringLiteral("O usuário ") + usuarioEntreAspas()
                           + QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                            "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                            "Informe uma Equipe de Venda válida!"),
                       DialogKind::Information, {DialogButton::Ok});
            // The focus has to move before Abort, which leaves the method.
            focaEquipe();
            Abort();
        }
        // The typed code is now turned into the key, the value the statements store. The
        // description is refreshed with it so the window does not show the name of a previously
        // chosen team.
        campo("ID_EQUIPE_VENDA").setValue(equipe->FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
        campo("DESCRICAO_EQUIPE_VENDA").setValue(equipe->FieldByName(QStringLiteral("DESCRICAO")).Value());
    } else {
        // No team was typed, so the user's memberships decide: none is refused, exactly one is
        // taken without asking, and with two or more the user must choose.
        const auto equipes = AbreConsulta(QString::fromUtf8(kSqlEquipesDoUsuario), {});
        if (equipes->IsEmpty())
            recusa(QStringLiteral("O usuário ") + usuarioEntreAspas()
                       + QStringLiteral(" não possui permissão de cadastro de pedidos\r"
                                        "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."),
                   DialogKind::Information);
        // Safe to read without moving in the dataset, as the count is the same on each row and the
        // empty case has already left through recusa.
        if (equipes->FieldByName(QStringLiteral("QTDE_EQP")).AsInteger() > 1) {
            MessageDlg(QStringLiteral("O usuário ") + usuarioEntreAspas()
                           + QStringLiteral(" possui permissão de cadastro de pedidos \r"
                                            "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."),
                       DialogKind::Information, {DialogButton::Ok});
            focaEquipe();
            Abort();
        }
        // With a single team the code is filled in too, so a second post of this row takes the
        // branch for a typed code and checks the membership again.
        campo("ID_EQUIPE_VENDA").setValue(equipes->FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
        campo("CODIGO_EQUIPE_VENDA").setValue(equipes->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).Value());
        campo("DESCRICAO_EQUIPE_VENDA").setValue(equipes->FieldByName(QStringLiteral("DESCRICAO")).Value());
    }

    // 7. Order category.
    validaCategoria(campo("CODIGO_EMPRESA").AsFloat());

    // 8. Price table key from its number, within the company when tables belong to companies.
    const QVariant empresa = valor("CODIGO_EMPRESA");
    // A null parameter converts to 0, so tables count as shared by all companies unless the value
    // is exactly 1.
    const bool porEmpresa = BuscaValor(QStringLiteral("korva_ven.parametros"), QStringLiteral("tabela_preco_descentralizada"),
                                       QStringLiteral("codigo_empresa"), QString(), empresa)
                                .toInt()
        == 1;
    {
        // When tables belong to companies, a number alone may not identify one: table 12 can exist
        // for company 1 and for company 3, and the order's company picks the right one. The
        // condition and its parameter are added together, so the map holds just the names the
        // statement uses.
        const auto tabela = AbreConsulta(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO "
                                                "WHERE NUMERO_TABELA = :NUMERO_TABELA")
                                     + (porEmpresa ? QStringLiteral(" AND (CODIGO_EMPRESA = :CODIGO_EMPRESA)") : QString()),
                                 porEmpresa ? QVariantMap{{QStringLiteral("NUMERO_TABELA"), valor("NUMERO_TABELA")},
                                                          {QStringLiteral("CODIGO_EMPRESA"), empresa}}
                                            : QVariantMap{{QStringLiteral("NUMERO_TABELA"), valor("NUMERO_TABELA")}});
        // An unknown number clears the key instead of leaving the one from an earlier attempt,
        // which would store a table other than the number shown. When step 9 runs, it then finds
        // no row for the null key and refuses.
        campo("SEQUENCIAL_TABELA_PRECO")
            .setValue(tabela->IsEmpty() ? QVariant() : tabela->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
    }

    // 9. The price table belongs to the agent (only while the table can still be chosen).
    if (janela && janela->tabelaPrecoHabilitada() && (q.State() == dsEdit || q.State() == dsInsert)) {
        // Uses the key that step 8 has just resolved, so the two steps can't change places.
        QVariantMap p{{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), valor("SEQUENCIAL_TABELA_PRECO")},
                      {QStringLiteral("REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")}};
        QString sql = QString::fromUtf8(kSqlTabelaRepresentante);
        if (porEmpresa) {
            // T is the price table joined in kSqlTabelaRepresentante for this purpose. The
            // parameter goes into the map in the same branch, so text and map stay in step.
            sql += QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ");
            p.insert(QStringLiteral("CODIGO_EMPRESA"), empresa);
        }
        if (!temLinha(sql, p))
            recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), DialogKind::Error);
    }

    // 10. Payment condition of the client's situation.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .setValue(BuscaValor(QStringLiteral("KORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                             QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), valor("CODIGO_CONDICAO_PAGAMENTO")));
    // Tests the key just derived from the typed code. If the code led to no key, the comparison
    // with null matches nothing, and the user gets the same refusal as for a condition that is not
    // authorised.
    if (!temLinha(QString::fromUtf8(kSqlCondicaoCliente),
                  {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), valor("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                   {QStringLiteral("CLIENTE"), valor("CODIGO_CLIENTE")}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), DialogKind::Error);

    // 11. Collection species of the client, or else of the agent.
    if (janela && janela->especiePagamentoCliente() != 0) {
        // A nonzero value from the window makes the client's own list decide alone; a species
        // allowed to the agent but missing from that list is refused. With 0, or without a window,
        // the agent's list decides in the branch below.
        if (!temLinha(QString::fromUtf8(kSqlEspecieCliente), {{QStringLiteral("ID_ESPECIE_COBRANCA"), valor("ID_ESPECIE_COBRANCA")},
                                                              {QStringLiteral("CLIENTE"), valor("CODIGO_CLIENTE")}}))
            recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"), DialogKind::Error);
    } else if (!temLinha(QString::fromUtf8(kSqlEspecieRepresentante),
                         {{QStringLiteral("ID_ESPECIE_COBRANCA"), valor("ID_ESPECIE_COBRANCA")},
                          {QStringLiteral("REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")}})) {
        recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), DialogKind::Error);
    }

    // 12. By region: the agent serves the order's region (one of the user's unless the user sees all).
    if (filtro == QLatin1String("R")) {
        // The base text already requires that the agent serves the region; the line appended below
        // narrows it to regions assigned to the connected user. An empty QVariant converts to 0,
        // so an absent window or permission gets the narrow form.
        QString sql = QString::fromUtf8(kSqlAgenteRegiao);
        // Without a permission row the user sees only his own regions, as with 0.
        if ((janela ? janela->visualizarPedidos() : QVariant()).toInt() == 0)
            sql += QStringLiteral("         AND RU.USUARIO = USER ");
        // The agent is matched by entity code, not by CODIGO_REPRESENTANTE as in the earlier
        // steps, because that is the column kSqlAgenteRegiao filters on. The region may come from
        // step 5, so this must stay after it.
        if (!temLinha(sql, {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), valor("SEQUENCIAL_REGIAO_VENDA")},
                            {QStringLiteral("CODIGO_ENTIDADE"), valor("CODIGO_ENTIDADE_REPRESENTANTE")}}))
            recusa(QStringLiteral("Este não é um agente válido! "), DialogKind::Information);
    }

    // 13. The client entity is a client of the agent.
    if (!temLinha(QString::fromUtf8(kSqlClienteDoAgente), {{QStringLiteral("CODIGO_REPRESENTANTE"), valor("CODIGO_REPRESENTANTE")},
                                                           {QStringLiteral("CODIGO_ENTIDADE"), valor("CODIGO_ENTIDADE_CLIENTE")}}))
        recusa(QStringLiteral("Este Cliente não pertence ao Agente informado! "), DialogKind::Information);

    // 14. The order joins the key list the load list and the manual export read.
    InsereClausulaIn(0, campo("SEQUENCIAL_PEDIDO").AsFloat());

    // 15. Commercial section: only one of the client's, and none for a client without sections.
    const auto secoes = AbreConsulta(QString::fromUtf8(kSqlSecoesCliente), {{QStringLiteral("codigo_cliente"), valor("CODIGO_CLIENTE")}});
    // The section is optional: a null passes even for a client who has sections. A client with two
    // sections and an order naming a third is refused, while for a client with none a section of 5
    // is silently cleared, since there is no list it could belong to.
    if (secoes->FieldByName(QStringLiteral("secao")).AsInteger() > 0 && !campo("ID_SECAO_COMERCIAL").IsNull()) {
        if (!temLinha(QString::fromUtf8(kSqlSecaoCliente), {{QStringLiteral("codigo_cliente"), valor("CODIGO_CLIENTE")},
                                                            {QStringLiteral("id_secao_comercial"), valor("ID_SECAO_COMERCIAL")}}))
            recusa(QStringLiteral("Seção inválida para o cliente informado !"), DialogKind::Error);
    } else {
        campo("ID_SECAO_COMERCIAL").Clear();
    }
}

// The category must be one the agent or client may use (by the company's filter mode) and, when
// restricted to companies, listed for the order's company.
void TF_DevolucaoMercadoriaAssistente::validaCategoria(double empresa)
{
    // The mode belongs to the order's company, which the caller passes in, and it decides whose
    // category list applies: the agent's, the client's or either one.
    const QVariant modo = BuscaValor(QStringLiteral("KORVA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    // A null parameter means mode 0, the agent's list. The range test below thus catches just
    // values that were really set, such as 4 or -1.
    const int filtro = modo.isNull() ? 0 : modo.toInt();
    // A mode without statements cannot check anything: the order waits until the parameter is set.
    if (filtro < 0 || filtro > 3)
        recusa(QStringLiteral("O parâmetro FILTRO_CATEGORIA_PEDIDO (%1) da empresa %2 não é válido: use 0, 1, 2 ou 3.")
                   .arg(filtro)
                   .arg(empresa, 0, 'f', 0),
               DialogKind::Information);
    // Each category statement needs its own copy of this condition. A category with
    // PERMISSAO_EMPRESA 0 passes for any company; with 1 it needs a row in
    // CATEGORIA_PEDIDO_EMPRESA for this one.
    const QString empresaFiltro = QString::fromUtf8(kCategoriaEmpresa);
    QString sql;
    QString mensagem;
    if (filtro == 0) {
        sql = QString::fromUtf8(kCategoriaRepresentante) + empresaFiltro;
        mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
    } else if (filtro == 1) {
        sql = QString::fromUtf8(kCategoriaCliente) + empresaFiltro;
        mensagem = QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
    } else {
        // Modes 2 and 3 both arrive here, and one match in either list is enough. The company
        // condition is added to both halves because a WHERE belongs to its own SELECT: added just
        // once at the end, it would leave the agent's half open to categories of other companies.
        sql = QString::fromUtf8(kCategoriaRepresentante) + empresaFiltro + QStringLiteral(" UNION ALL ")
            + QString::fromUtf8(kCategoriaCliente) + empresaFiltro;
        mensagem = QStringLiteral(
            "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
    }
    const Query& q = *Q_Pedido;
    // The map carries agent and client in all modes, although modes 0 and 1 name just one of them
    // in the text, so AbreConsulta has to accept a value whose name the statement lacks. In the
    // combined text the category and company names occur twice and take the same value in both
    // places.
    if (!temLinha(sql, {{QStringLiteral("CODIGO_REPRESENTANTE"), q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value()},
                        {QStringLiteral("CODIGO_CLIENTE"), q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()},
                        {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                         q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).Value()},
                        {QStringLiteral("CODIGO_EMPRESA"), empresa}}))
        recusa(mensagem, DialogKind::Information);
}
