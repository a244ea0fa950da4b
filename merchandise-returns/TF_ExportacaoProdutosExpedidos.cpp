/*
 * Lets the user move shipped boxes, rows of item_pedido_lote, between two orders, either of which
 * may be in the local database or behind the @MASTER link. Leaving an order field checks the order
 * and records where it was found; leaving an item field settles that again from the order's items
 * and opens the box list of that side. An arrow button then checks both orders once more and hands
 * one list to TransfereEtiquetas, which moves the boxes, refreshes the item totals and
 * label-control rows in one unit of work, and reopens the lists. Invoice cancellation and returns
 * drive the same steps from code through flags that relax some checks and questions. The order
 * must therefore be verified before its item, and both lists must be open before boxes move.
 */
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"

#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/SavepointScope.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QCloseEvent>
#include <QHash>
#include <QSet>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using E = TF_ExportacaoProdutosExpedidos;

// These two words are the values of link_PedidoOrigem and link_PedidoDestino and also the text of
// the TIPO column in the box lists. An empty link means that no database has been settled yet for
// that side.
const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

// The box list; "@L" becomes "@MASTER" for an order in the central database (the inspection code is
// always read locally).
constexpr auto kSqlCaixas =
    "SELECT /*PRG #6174*/\n"
    "       '%1' tipo,\n"
    "       l.id_item_pedido_lote,\n"
    "       l.sequencial_item_pedido,\n"
    "       l.numero_caixa,\n"
    "       l.sequencial_produto,\n"
    "       substr(TO_CHAR(pr.codigo_produto,'00000000') ||' - ' || pr.descricao, 0, 250)  produto,\n"
    "       l.peso,\n"
    "       l.data_producao,\n"
    "       l.quantidade,\n"
    "       i.sequencial_produto produto_pedido,\n"
    "       l.sequencial_produto produto_expedido,\n"
    "       (select max(nvl(it.sif,le.codigo_sif))\n"
    "          from korva_pcp.lote_entrada le,\n"
    "               korva_pcp.item_tabela_pcp it\n"
    "         where le.numero_caixa     = l.numero_caixa\n"
    "           and it.numero_caixa(+)  = le.numero_caixa) codigo_SIF\n"
    "  FROM korva_ven.item_pedido_lote%2 l,\n"
    "       korva_ven.item_pedido%2 i,\n"
    "       korva_ven.produto%2 p,\n"
    "       korva_ven.produto%2 pr\n"
    " WHERE l.sequencial_produto     = pr.sequencial_produto\n"
    "   AND l.sequencial_item_pedido = i.sequencial_item_pedido\n"
    "   AND i.sequencial_pedido      = :sequencial_pedido\n"
    "   AND i.sequencial_produto     = p.sequencial_produto\n"
    "   AND p.codigo_produto         = decode(:codigo_produto,0, p.codigo_produto, :codigo_produto)";

// The destination item of a box: its product, else a composition holding it, else a composition of
// a composition. UNION ALL keeps that priority in the first row.
constexpr auto kSqlItemDestino =
    "SELECT /*PRG #6174*/--existe produto da caixa no pedido\n"
    "       ip.sequencial_item_pedido\n"
    "  FROM korva_ven.item_pedido%1 ip\n"
    " WHERE ip.sequencial_pedido  = :sequencial_pedido\n"
    "   AND ip.sequencial_produto = :sequencial_produto_expedido\n"
    "   AND ((:sequencial_item_pedido = 0) or (ip.sequencial_item_pedido = :sequencial_item_pedido))\n"
    "UNION ALL\n"
    "SELECT --existe produto da caixa na composição do pedido\n"
    "       ip.sequencial_item_pedido\n"
    "  FROM korva_ven.item_pedido%1 ip,\n"
    "       korva_ven.composicao%1 c\n"
    " WHERE ip.sequencial_pedido       = :sequencial_pedido\n"
    "   AND c.sequencial_produto       = ip.sequencial_produto\n"
    "   AND c.sequencial_produto_filho = :sequencial_produto_expedido\n"
    "   AND ((:sequencial_item_pedido = 0) or (ip.sequencial_item_pedido = :sequencial_item_pedido))\n"
    "UNION ALL\n"
    "SELECT --existe produto da caixa na composição da composição do pedido\n"
    "       ip.sequencial_item_pedido\n"
    "  FROM korva_ven.item_pedido%1 ip,\n"
    "       korva_ven.composicao%1 c,\n"
    "       korva_ven.composicao%1 cc\n"
    " WHERE ip.sequencial_pedido        = :sequencial_pedido\n"
    "   AND c.sequencial_produto        = ip.sequencial_produto\n"
    "   AND cc.sequencial_produto       = c.sequencial_produto_filho\n"
    "   AND cc.sequencial_produto_filho = :sequencial_produto_expedido\n"
    "   AND ((:sequencial_item_pedido = 0) or (ip.sequencial_item_pedido = :sequencial_item_pedido))";

// One row comes back per item of the order, with two flags of its product. The function is called
// in the same database as the order, hence the suffix on its name as well as on the tables.
constexpr auto kSqlComposto =
    "SELECT /*PRG #6174*/ PR.SEQUENCIAL_PRODUTO,\n"
    "       PR.ROMANEIO_COMPOSICAO,\n"
    "       KORVA_MAT.COMPOSICAO_VIRTUAL%1(PR.CODIGO_MATERIAL) COMPOSICAO_VIRTUAL\n"
    "  FROM KORVA_VEN.ITEM_PEDIDO%1 I,\n"
    "       KORVA_VEN.PRODUTO%1 PR\n"
    " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND I.SEQUENCIAL_PEDIDO   = :SEQUENCIAL_PEDIDO";

// A product counts as similar from either side of GRUPO_PRODUTO: as the listed product or as the
// one it replaces. Any row returned is enough for the caller, so the columns carry no further
// meaning.
constexpr auto kSqlSimilar =
    "SELECT /*PRG #6174*/ I.SEQUENCIAL_PRODUTO\n"
    "  FROM KORVA_VEN.ITEM_PEDIDO%1 I\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND (EXISTS (SELECT 1 FROM KORVA_VEN.GRUPO_PRODUTO%1 G WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
    "     OR EXISTS (SELECT 1 FROM KORVA_VEN.GRUPO_PRODUTO%1 G WHERE G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO))";

// The text stops after its last condition, so kSqlNaoFaturado can be appended as one more AND.
// Company and customer are read from the same database as the order.
constexpr auto kSqlPedidoOrigem =
    "SELECT /*PRG #6174*/ c.razao_social, p.codigo_empresa FROM korva_ven.pedido%1 p, korva_fin.cliente%1 c \n"
    " WHERE p.codigo_cliente = c.codigo_cliente AND p.sequencial_pedido = :sequencial_pedido\n";
// This is a tail, not a statement: it starts with AND and needs a text that already has a WHERE
// and calls the order table p.
constexpr auto kSqlNaoFaturado = "  AND p.situacao <> 'F' ";

// Here %1 is the whole FROM clause, not a link suffix. Unlike the source order, the destination is
// refused in situation F or C whatever flags are set, because boxes are about to be added to it.
constexpr auto kSqlPedidoDestino =
    "SELECT /*PRG #6174*/ c.razao_social, p.codigo_empresa           \n"
    "%1"
    " WHERE p.codigo_cliente    = c.codigo_cliente                   \n"
    "   AND p.sequencial_pedido = :sequencial_pedido                 \n"
    "   AND p.situacao not in ('F','C')";
// Both FROM clauses must keep the aliases p and c, since the surrounding text refers to them.
constexpr auto kFromDestinoLocal = " FROM korva_ven.pedido p, korva_fin.cliente c                   \n";
constexpr auto kFromDestinoRemoto = " FROM korva_ven.pedido@MASTER p, korva_fin.cliente@MASTER c     \n";

// A product code of 0 turns the filter off, because decode then compares the column with itself: 0
// matches every item of the order, 123 only the item of product 123. VerificaItem uses this text
// for a local or central source and also for a central destination.
constexpr auto kSqlItemOrigem =
    "SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM korva_ven.produto%1 pr, "
    "korva_ven.item_pedido%1 i, korva_ven.pedido%1 p\n"
    " WHERE pr.codigo_produto     = decode(:codigo_produto,0,pr.codigo_produto,:codigo_produto)\n"
    "   AND pr.sequencial_produto = i.sequencial_produto\n"
    "   AND i.sequencial_pedido   = p.sequencial_pedido\n"
    "   AND p.sequencial_pedido   = :sequencial_pedido";
// The outer join lets an order without items through: the item columns come back null and nvl
// makes the product join true. A destination that is still empty is therefore accepted here, which
// the inner joins of kSqlItemOrigem would reject.
constexpr auto kSqlItemDestinoLocal =
    "SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM korva_ven.produto pr, korva_ven.item_pedido i, "
    "korva_ven.pedido p\n"
    " WHERE pr.codigo_produto      = decode(:codigo_produto,0,pr.codigo_produto,:codigo_produto)\n"
    "   AND pr.sequencial_produto  = nvl(i.sequencial_produto,pr.sequencial_produto)\n"
    "   AND i.sequencial_pedido(+) = p.sequencial_pedido\n"
    "   AND p.sequencial_pedido    = :sequencial_pedido";

// The lookup reads local tables without a link, so a central order does not appear in it and has
// to be typed. The text also ends in its WHERE conditions so that kSqlNaoFaturado can follow.
constexpr auto kSqlPesquisaPedidoOrigem =
    "SELECT /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\", "
    "p.data_emissao \"Emissão\", c.razao_social \"Cliente\"\n"
    "  FROM korva_ven.pedido p, korva_fin.cliente c\n"
    " WHERE p.codigo_cliente = c.codigo_cliente\n";
// Situation C is not filtered in this lookup; it is tested afterwards by kSqlPedidoDestino, when
// the chosen number goes through nedtPedDestinoExit.
constexpr auto kSqlPesquisaPedidoDestino =
    "SELECT /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.data_emissao \"Emissão\", c.razao_social \"Cliente\"\n"
    "  FROM korva_ven.pedido p, korva_fin.cliente c\n"
    " WHERE p.codigo_cliente = c.codigo_cliente\n"
    "   AND p.situacao <> 'F' ";
// The order is bound, never written into the text.
constexpr auto kSqlPesquisaItem =
    "SELECT /*PRG #6174*/ p.codigo_produto \"Código\", p.descricao \"Produto\"\n"
    "  FROM korva_ven.item_pedido i, korva_ven.produto p\n"
    " WHERE p.sequencial_produto = i.sequencial_produto\n"
    "   AND i.sequencial_pedido  = :sequencial_pedido";

// A returned row means that the order is invoiced in the local database; the constant 1 is never
// read.
constexpr auto kSqlFaturado =
    "SELECT /*PRG #6174*/ 1 \n"
    "  FROM KORVA_VEN.PEDIDO P \n"
    " WHERE P.SITUACAO = 'F' \n"
    "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO_ORIGEM ";

// Within one database the box keeps its row and its id and is just attached to another item. The
// package call comes second so that it works on the row already pointing to the new item.
constexpr auto kSqlMoveLocalLocal =
    " BEGIN \n"
    "    UPDATE /*PRG #6174*/ korva_ven.item_pedido_lote           \n"
    "       SET sequencial_item_pedido = :seq_item_pedido_destino  \n"
    "     WHERE id_item_pedido_lote    = :id_item_pedido_lote;     \n"
    "    korva_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao(:id_item_pedido_lote); \n"
    " END; ";

// A copy into the other database and the delete of the original; %1 marks the receiving tables,
// %2 the source tables.
constexpr auto kSqlMoveEntreBancos =
    " BEGIN \n"
    "    BEGIN \n"
    "    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; \n"
    "    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; \n"
    "    INSERT /*PRG #6174*/ into korva_ven.item_pedido_lote%1 \n"
    "         (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa, data_producao, "
    "sequencial_produto, sequencial_conta_corrente, quantidade, data_movimentacao, peso_embalagem, data_devolucao, "
    "id_item_recepcao_produto, \n"
    "          distribuido, id_item_saida_produto, conta_corrente_cancelada, liberado, id_lote_validade, "
    "usuario_criacao, id_item_prateleira, codigo_almoxarifado) \n"
    "         select korva_ven.sq_item_pedido_lote.nextval%1, :seq_item_pedido_destino, id_lote, peso, numero_caixa, "
    "data_producao, sequencial_produto, null, quantidade, data_movimentacao, peso_embalagem, null, null, \n"
    "                distribuido, null, null, 1, id_lote_validade, user, id_item_prateleira, codigo_almoxarifado \n"
    "           from korva_ven.item_pedido_lote%2 \n"
    "          where id_item_pedido_lote = :id_item_pedido_lote; \n"
    "    DELETE /*PRG #6174*/ korva_ven.item_pedido_lote%3\n"
    "     WHERE id_item_pedido_lote = :id_item_pedido_lote;        \n"
    "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; \n"
    "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
    "    EXCEPTION WHEN OTHERS THEN \n"
    "       KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; \n"
    "       KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
    "       RAISE; \n"
    "    END;  \n"
    " END; ";

// Only the central side switches replication mode here, as nothing is written locally. The handler
// switches it off again on failure and then raises, so the mode does not stay on and the error
// still reaches TransfereEtiquetas.
constexpr auto kSqlMoveRemotoRemoto =
    " BEGIN \n"
    "    BEGIN \n"
    "    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; \n"
    "    UPDATE /*PRG #6174*/ korva_ven.item_pedido_lote@MASTER    \n"
    "       SET sequencial_item_pedido = :seq_item_pedido_destino  \n"
    "     WHERE id_item_pedido_lote = :id_item_pedido_lote;        \n"
    " korva_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao@master(:id_item_pedido_lote); \n"
    "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
    "    EXCEPTION WHEN OTHERS THEN \n"
    "       KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; \n"
    "       RAISE; \n"
    "    END;  \n"
    " END; ";

// The column that matters to the transfer is gera_consistencia_entrada, a setting of the order's
// category rather than of the order itself.
constexpr auto kSqlCategoria =
    "select c.gera_consistencia_entrada, v.sequencial_categoria_pedido, v.sequencial_pedido, c.descricao \n"
    "from korva_ven.categoria_pedido c, korva_ven.pedido v where \n"
    "c.sequencial_categoria_pedido = v.sequencial_categoria_pedido \n"
    "and v.sequencial_pedido = :PedidoOrigem";
// A reception check belongs to a box within one order, so both values are needed; the box number
// alone could reach checks of another order.
constexpr auto kSqlConsistencia =
    "select Sequencial_Pedido, Id_Consistencia_Item_Recepcao, Numero_Caixa \n"
    "from Korva_Ven.Consistencia_Item_Recepcao \n"
    "where Numero_Caixa = :Numero_Caixa and Sequencial_Pedido = :Sequencial_Pedido ";
// Uses the same two keys as kSqlConsistencia, so one parameter map serves both statements.
constexpr auto kSqlApagaConsistencia =
    "delete from korva_ven.consistencia_item_recepcao where numero_caixa = :numero_caixa\n"
    "and sequencial_pedido = :sequencial_Pedido ";

// A PL/SQL fragment that runs only between the BEGIN and END added by TransfereEtiquetas. The
// items come from korva.clausula_in under key 1, which holds the source items touched by the
// current transfer.
constexpr auto kSqlItensOrigemLocal =
    "for reg in (select sequencial_item_pedido\n"
    "              from korva_ven.item_pedido \n"
    "             where sequencial_item_pedido in (select distinct numero from korva.clausula_in where chave = 1) )\n"
    "loop \n"
    "   korva_ven.pkg_item_pedido_lote.atualiza_item_pedido(reg.sequencial_item_pedido);\n"
    "end loop; \n";
// A central source's items are recomputed too, through the link.
constexpr auto kSqlItensOrigemRemoto =
    "for reg in (select sequencial_item_pedido\n"
    "              from korva_ven.item_pedido@MASTER \n"
    "             where sequencial_item_pedido in (select distinct numero from korva.clausula_in where chave = 1) )\n"
    "loop \n"
    "   korva_ven.pkg_item_pedido_lote.atualiza_item_pedido@MASTER(reg.sequencial_item_pedido);\n"
    "end loop; \n";
// Works on key 2, the items that received boxes. Each is marked as shipped before its totals are
// recomputed, so the package sees the new mark.
constexpr auto kSqlItensDestinoLocal =
    "for reg in (select sequencial_item_pedido\n"
    "              from korva_ven.item_pedido \n"
    "             where sequencial_item_pedido in (select distinct numero from korva.clausula_in where chave = 2 ) )\n"
    "loop \n"
    "   UPDATE korva_ven.item_pedido\n"
    "      SET expedido = 1\n"
    "    WHERE sequencial_item_pedido = reg.sequencial_item_pedido; \n"
    "   korva_ven.pkg_item_pedido_lote.atualiza_item_pedido(reg.sequencial_item_pedido);\n"
    "end loop; \n";
// Items and package are central, but clausula_in is read without the link: the list of touched
// items is kept locally even when the items are not.
constexpr auto kSqlItensDestinoRemoto =
    "for reg in (select sequencial_item_pedido\n"
    "              from korva_ven.item_pedido@MASTER \n"
    "             where sequencial_item_pedido in (select distinct numero from korva.clausula_in where chave = 2) )\n"
    "loop \n"
    "   UPDATE korva_ven.item_pedido@MASTER \n"
    "      SET expedido = 1 \n"
    "    WHERE sequencial_item_pedido = reg.sequencial_item_pedido; \n"
    "   korva_ven.pkg_item_pedido_lote.atualiza_item_pedido@MASTER(reg.sequencial_item_pedido);\n"
    "end loop; \n";

// Looks up by box number and not by the id of the box row, because a move between databases gives
// the box a new row with a new id.
constexpr auto kSqlControleEtiqueta =
    "SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO FROM "
    "KORVA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :NUMERO_CAIXA";
constexpr auto kSqlApagaControleEtiqueta =
    "DELETE FROM KORVA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID_CONTROLE_ETIQUETA";
// The user comes from the database session through USER, while the transfer time is a parameter
// filled from the application's clock.
constexpr auto kSqlInsereControleEtiqueta =
    "BEGIN\n"
    "INSERT INTO KORVA_VEN.CONTROLE_ETIQUETA\n"
    "  (ID_CONTROLE_ETIQUETA,\n"
    "  NUMERO_CAIXA,\n"
    "  SEQUENCIAL_PEDIDO_ORIGEM,\n"
    "  SEQUENCIAL_PEDIDO_DESTINO,\n"
    "  DATA_TRANSFERENCIA,\n"
    "  USUARIO_TRANSFERENCIA)\n"
    "VALUES\n"
    "  (:ID_CONTROLE_ETIQUETA,\n"
    "  :NUMERO_CAIXA,\n"
    "  :SEQUENCIAL_PEDIDO_ORIGEM,\n"
    "  :SEQUENCIAL_PEDIDO_DESTINO,\n"
    "  :DATA_TRANSFERENCIA,\n"
    "  USER);\n"
    "END;";

// Gives FormClose the product codes it has to walk one at a time when the order cannot be listed
// as a whole.
constexpr auto kSqlProdutosOrigem =
    " SELECT p.codigo_produto                         ,    \n"
    "        p.descricao                                   \n"
    "  FROM korva_ven.item_pedido i,                       \n"
    "       korva_ven.produto p                            \n"
    " WHERE p.sequencial_produto = i.sequencial_produto    \n"
    "   AND i.sequencial_pedido = :sequencial_pedido       ";

// Answers whether an order still holds any box at all, in the local database. The undo uses it
// when boxes had to be moved by hand.
constexpr auto kSqlRestamCaixas =
    "SELECT 1                                                    \n"
    "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE T,                        \n"
    "       KORVA_VEN.ITEM_PEDIDO I                              \n"
    " WHERE T.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO  \n"
    "   AND I.SEQUENCIAL_PEDIDO      = :SEQUENCIAL_PEDIDO       ";

QString link(const QString& tipo)
{
    // Anything other than the remote tag, an empty link included, yields no suffix and so reads
    // the local tables.
    return tipo == kRemoto ? QStringLiteral("@MASTER") : QString();
}

// Control does not come back from here, so callers can write their checks as a plain sequence
// without returns or else branches.
[[noreturn]] void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Only an explicit Yes counts as consent; any other result of the box is a refusal.
bool pergunta(const QString& texto)
{
    return MessageBox(texto, QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

/// Opens a statement with its parameters on the library's database.
std::unique_ptr<Query> consulta(const QString& sql, const QVariantMap& params)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key()).setValue(it.value());
    q->Open();
    // The query is handed over open and the caller owns it. In a call such as
    // consulta(...)->IsEmpty() the temporary lives until the end of the full expression, so
    // reading from it there is valid.
    return q;
}

// Nothing is committed here. Called inside TransfereEtiquetas, the statement belongs to the unit
// of work opened there.
void executa(const QString& sql, const QVariantMap& params)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.ExecSQL();
}

/// A numeric field as the search and exit handlers use it.
TNumEdit* campoNumerico()
{
    auto* e = new TNumEdit;
    // The fields hold keys and codes, so fractions are not wanted. They travel as double and are
    // compared with ==, which is exact for whole numbers up to 9007199254740992.
    e->setDecimals(0);
    e->AtribuiSeparador(false);
    e->setFixedWidth(90);
    return e;
}

} // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* parent) : TF_Single_Form(parent)
{
    CreateControls();
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos()
{
    // The grids read the lists until they go.
    delete grdOrigem;
    delete grdDestino;
    // The data sources were built on the two list queries and feed the grids, so they go after the
    // grids and before the queries.
    delete DS_Origem;
    delete DS_Destino;
    for (Query* q : {Q_Origem, Q_Destino, Q_Verifica_Composto, Q_Verifica_Similar, Q_Verifica_Composto_DBLink,
                     Q_Verifica_Similar_DBLink})
        delete q;
}

// Builds the window once. The order matters: queries first, then the data sources on them, then
// the grids on those, and the arrow buttons before the closing call to AtualizaBotoes.
void TF_ExportacaoProdutosExpedidos::CreateControls()
{
    setCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    setWindowState(Qt::WindowMaximized);
    resize(1440, 640);

    auto novaConsulta = [](const QString& sql = QString()) {
        auto* q = new Query(&DataBase());
        q->SQL.setText(sql);
        return q;
    };
    // Both lists start with a placeholder text and stay closed; AbreLista puts the real statement
    // in when an item field is left.
    Q_Origem = novaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    Q_Destino = novaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    // QString::arg replaces every occurrence of %1 at once, so one argument turns all tables of
    // the statement local or central. The four checks are prepared in pairs, and PedidoComposto
    // and PedidoSimilar pick one of each pair by the order's link.
    Q_Verifica_Composto = novaConsulta(QString::fromUtf8(kSqlComposto).arg(QString()));
    Q_Verifica_Similar = novaConsulta(QString::fromUtf8(kSqlSimilar).arg(QString()));
    Q_Verifica_Composto_DBLink = novaConsulta(QString::fromUtf8(kSqlComposto).arg(QStringLiteral("@MASTER")));
    Q_Verifica_Similar_DBLink = novaConsulta(QString::fromUtf8(kSqlSimilar).arg(QStringLiteral("@MASTER")));
    DS_Origem = new DataSource(Q_Origem);
    DS_Destino = new DataSource(Q_Destino);
    // Either list can change the state of all four arrows, so both report opening, closing and
    // scrolling to the same method.
    for (Query* lista : {Q_Origem, Q_Destino}) {
        lista->AfterOpen = [this](DataSet&) { AtualizaBotoes(); };
        lista->AfterClose = [this](DataSet&) { AtualizaBotoes(); };
        lista->AfterScroll = [this](DataSet&) { AtualizaBotoes(); };
    }

    auto grade = [](DataSource* fonte) {
        auto* g = new DBGrid;
        // The position of these columns is part of the transfer: TransfereEtiquetas takes the key
        // of a box from the column with index 6, which must remain ID_ITEM_PEDIDO_LOTE. A column
        // added before it shifts that index.
        g->addColumns({
            {.field = QStringLiteral("NUMERO_CAIXA"), .caption = QStringLiteral("Número Caixa"), .width = 80},
            {.field = QStringLiteral("PRODUTO"), .caption = QStringLiteral("Produto"), .width = 245},
            {.field = QStringLiteral("DATA_PRODUCAO"), .caption = QStringLiteral("Data Produção"), .width = 85},
            {.field = QStringLiteral("PESO"), .caption = QStringLiteral("Peso"), .width = 60,
             .displayFormat = QStringLiteral("##,###,##0.0")},
            {.field = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Qtde"), .width = 40},
            {.field = QStringLiteral("CODIGO_SIF"), .caption = QStringLiteral("SIF"), .width = 45},
            {.field = QStringLiteral("ID_ITEM_PEDIDO_LOTE"), .caption = QStringLiteral("Seq Item Lote"), .width = 88},
        });
        g->setDataSource(fonte);
        g->setReadOnly(true);
        // The single arrows work on the selected rows, so several boxes can be marked and moved in
        // one go.
        g->setMultiSelect(true);
        // Keeps the user from dragging columns around, in line with the fixed key column that the
        // transfer reads.
        g->View()->horizontalHeader()->setSectionsMovable(false);
        return g;
    };

    // The handler is a member pointer, so one builder serves the search buttons and the arrows,
    // and each click goes through guarded just as the calls in eventFilter do.
    auto botao = [this](const QString& texto, const QString& dica, void (E::*handler)()) {
        auto* b = new SpeedButton(texto);
        b->setHint(dica);
        connect(b, &SpeedButton::clicked, this, guarded(this, handler));
        return b;
    };
    const QString dicaPesquisa = QStringLiteral("Pesquisa assessores");

    // Builds one half of the screen. The widgets are passed as references to the form's pointer
    // members, so the same code fills the members of either side, and the two sides differ only in
    // title, data source and search handlers.
    auto lado = [&](const QString& titulo, TNumEdit*& pedido, SpeedButton*& pesqPedido, QLabel*& cliente,
                    TNumEdit*& item, SpeedButton*& pesqItem, QLabel*& descricao, DBGrid*& lista, DataSource* fonte,
                    void (E::*pesquisaPedido)(), void (E::*pesquisaItem)(), QGroupBox*& caixa) {
        caixa = new QGroupBox(titulo);
        auto* g = new QGridLayout(caixa);
        pedido = campoNumerico();
        pesqPedido = botao(QStringLiteral("..."), dicaPesquisa, pesquisaPedido);
        cliente = new QLabel(QStringLiteral("-"));
        item = campoNumerico();
        pesqItem = botao(QStringLiteral("..."), dicaPesquisa, pesquisaItem);
        descricao = new QLabel(QStringLiteral("<Todos>"));
        g->addWidget(new QLabel(QStringLiteral("Pedido")), 0, 0);
        g->addWidget(pedido, 0, 1);
        g->addWidget(pesqPedido, 0, 2);
        g->addWidget(cliente, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Item")), 1, 0);
        g->addWidget(item, 1, 1);
        g->addWidget(pesqItem, 1, 2);
        g->addWidget(descricao, 1, 3);
        g->setColumnStretch(3, 1);
        lista = grade(fonte);
        g->addWidget(lista, 2, 0, 1, 4);
        g->setRowStretch(2, 1);
        // The form watches both fields through eventFilter. Without this neither F3 nor the checks
        // on leaving the field would run.
        for (QWidget* w : {static_cast<QWidget*>(pedido), static_cast<QWidget*>(item)})
            w->installEventFilter(this);
    };

    Panel_Origem = new QWidget;
    Panel_Destino = new QWidget;
    Panel_Botoes = new QWidget;
    lado(QStringLiteral(" Origem "), nedtPedOrigem, btnPesqPedOrigem, lblClienteOrigem, Edt_ItemOrigem,
         btnPesqItemOrigem, lblItemOrigem, grdOrigem, DS_Origem, &E::btnPesqPedOrigemClick, &E::btnPesqItemOrigemClick,
         GroupBox_Origem);
    lado(QStringLiteral(" Destino "), nedtPedDestino, btnPesqPedDestino, lblClienteDestino, Edt_ItemDestino,
         btnPesqItemDestino, lblItemDestino, grdDestino, DS_Destino, &E::btnPesqPedDestinoClick,
         &E::btnPesqItemDestinoClick, GroupBox_Destino);
    (new QVBoxLayout(Panel_Origem))->addWidget(GroupBox_Origem);
    (new QVBoxLayout(Panel_Destino))->addWidget(GroupBox_Destino);

    // The two single arrows move selected rows and the two double ones the whole list. Directions
    // are those of the screen: right is from source to destination, left is back.
    btnOrigemDestino = botao(QStringLiteral(">"), QStringLiteral("Insere o registro selecionado"), &E::btnOrigemDestinoClick);
    btnOrigemDestinoTodos =
        botao(QStringLiteral(">>"), QStringLiteral("Insere todos registros"), &E::btnOrigemDestinoTodosClick);
    btnDestinoOrigem = botao(QStringLiteral("<"), QStringLiteral("Retorna o registro selecionado"), &E::btnDestinoOrigemClick);
    btnDestinoOrigemTodos =
        botao(QStringLiteral("<<"), QStringLiteral("Retorna todos registros"), &E::btnDestinoOrigemTodosClick);
    auto* v = new QVBoxLayout(Panel_Botoes);
    v->addStretch();
    for (SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) {
        b->setFixedSize(40, 28);
        v->addWidget(b);
    }
    v->addStretch();

    auto* h = new QHBoxLayout;
    h->addWidget(Panel_Origem, 1);
    h->addWidget(Panel_Botoes);
    h->addWidget(Panel_Destino, 1);
    ClientLayout()->addLayout(h, 1);
    // The lists are still closed at this point, so this first call disables all four arrows.
    AtualizaBotoes();
}

// Gives the four number fields their F3 lookup and their check on leaving. The field is recognised
// by its address; F3 on any other watched object goes on to the base class.
bool TF_ExportacaoProdutosExpedidos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == nedtPedOrigem)
            guarded(this, &E::btnPesqPedOrigemClick)();
        else if (watched == nedtPedDestino)
            guarded(this, &E::btnPesqPedDestinoClick)();
        else if (watched == Edt_ItemOrigem)
            guarded(this, &E::btnPesqItemOrigemClick)();
        else if (watched == Edt_ItemDestino)
            guarded(this, &E::btnPesqItemDestinoClick)();
        else
            return TF_Single_Form::eventFilter(watched, event);
        // The key is used up here, so the field does not also receive F3.
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A message box takes the focus: its leaving must not check the field again meanwhile.
        auto* campo = qobject_cast<QWidget*>(watched);
        // A disabled field is skipped: disabling a field that has the focus makes the focus leave
        // it, and that must not start a check.
        if (campo && campo->isEnabled()) {
            // The filter is taken off for the length of the check and put back below. During that
            // time F3 is not handled for this field either.
            campo->removeEventFilter(this);
            if (watched == nedtPedOrigem)
                guarded(this, &E::nedtPedOrigemExit)();
            else if (watched == nedtPedDestino)
                guarded(this, &E::nedtPedDestinoExit)();
            else if (watched == Edt_ItemOrigem)
                guarded(this, &E::Edt_ItemOrigemExit)();
            else if (watched == Edt_ItemDestino)
                guarded(this, &E::Edt_ItemDestinoExit)();
            campo->installEventFilter(this);
        }
    }
    // Leaving a field is passed on after the check, so the widget still gets its own focus
    // handling.
    return TF_Single_Form::eventFilter(watched, event);
}

// Does nothing for a hidden window or a disabled field. The exit handlers can therefore also be
// called from code, as the undo does, without caring whether there is a screen to focus.
void TF_ExportacaoProdutosExpedidos::Foca(QWidget* campo)
{
    if (isVisible() && campo->isEnabled() && campo->isVisible())
        campo->setFocus();
}

// An arrow needs rows on the side it takes from but only an open list on the side it gives to.
// With 3 boxes in the source and an open, empty destination, > and >> are enabled while < and <<
// are not.
void TF_ExportacaoProdutosExpedidos::AtualizaBotoes()
{
    // The lists may report before the arrows have been created; there is nothing to update until
    // then.
    if (!btnOrigemDestino)
        return;
    const bool origem = Q_Origem->Active() && !Q_Origem->IsEmpty();
    const bool destino = Q_Destino->Active() && !Q_Destino->IsEmpty();
    btnOrigemDestino->setEnabled(origem && Q_Destino->Active());
    btnOrigemDestinoTodos->setEnabled(origem && Q_Destino->Active());
    btnDestinoOrigem->setEnabled(destino && Q_Origem->Active());
    btnDestinoOrigemTodos->setEnabled(destino && Q_Origem->Active());
}

QVariant TF_ExportacaoProdutosExpedidos::Pesquisa(const QString& sql, const QVariantMap& params)
{
    // The four lookups share m_pesquisa. Callers treat a null result as nothing chosen and leave
    // their field as it was.
    return PesquisaGlobal2(this, m_pesquisa).Open(sql, 1, 1, 4, pgWordSearch, params);
}

// ---- order fields ------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::VerificaPedido(bool origem)
{
    // One routine serves both order fields. It closes the list of its side, then looks for the
    // order locally and, failing that, through the link. An order absent locally but present
    // centrally ends with the link set to REMOTO; one present in both is taken as local. The box
    // list is not opened here, that is left to the item field.
    TNumEdit* campo = origem ? nedtPedOrigem : nedtPedDestino;
    QLabel* rotulo = origem ? lblClienteOrigem : lblClienteDestino;
    QString& linkPedido = origem ? link_PedidoOrigem : link_PedidoDestino;
    (origem ? Q_Origem : Q_Destino)->Close();
    // Cleared before the search, so a rejected number does not keep the database of the order
    // accepted before it.
    linkPedido.clear();
    const QVariantMap params{{QStringLiteral("sequencial_pedido"), campo->Value()}};
    for (const QString& tipo : {kLocal, kRemoto}) {
        QString sql;
        if (origem) {
            sql = QString::fromUtf8(kSqlPedidoOrigem).arg(link(tipo));
            // A returned order has been invoiced: the return wizard moves its boxes all the same.
            if (!executandoCancelamentoNFe && !executandoDevolucao)
                sql += QLatin1String(kSqlNaoFaturado);
        } else {
            // The destination has no exception for cancellation or return, so its text is complete
            // as it stands.
            sql = QString::fromUtf8(kSqlPedidoDestino)
                      .arg(QLatin1String(tipo == kLocal ? kFromDestinoLocal : kFromDestinoRemoto));
        }
        const auto q = consulta(sql, params);
        if (!q->IsEmpty()) {
            rotulo->setText(q->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
            // The first match ends the search, which is why the local database has precedence.
            linkPedido = tipo;
            return;
        }
    }
    rotulo->clear();
    MessageDlg(origem ? QStringLiteral("Pedido Inexistente ou já Faturado!")
                      : QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"),
               DialogKind::Error, {DialogButton::Ok});
    // The focus goes back to the field before the handler is broken off, so the user can correct
    // the number at once.
    Foca(campo);
    Abort();
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit()
{
    const double pedido = nedtPedOrigem->Value();
    // An unchanged number is not looked up again and its open list survives, which
    // PedidosConferidos relies on. A zero only resets the label; TransfereEtiquetas refuses a zero
    // order later.
    if (pedido != 0 && pedido != pedidoOrigemAntigo)
        VerificaPedido(true);
    else if (pedido == 0)
        lblClienteOrigem->setText(QStringLiteral("-"));
    // Reached only when the order was accepted. A rejected number is not remembered, so the next
    // attempt checks it again.
    pedidoOrigemAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit()
{
    const double pedido = nedtPedDestino->Value();
    if (pedido != 0 && pedido != pedidoDestinoAntigo)
        VerificaPedido(false);
    else if (pedido == 0)
        lblClienteDestino->setText(QStringLiteral("-"));
    // Tested even when the destination has not changed, because the source may have been changed
    // to the same number since.
    if (pedido == nedtPedOrigem->Value()) {
        MessageDlg(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"), DialogKind::Error, {DialogButton::Ok});
        Foca(nedtPedDestino);
        Abort();
    }
    // Stored after the comparison too, so a destination equal to the source goes through the full
    // check again next time.
    pedidoDestinoAntigo = pedido;
}

// ---- item filters and lists ---------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::AbreLista(Query& lista, const QString& tipo, double pedido, double produto)
{
    // Loads the boxes of one order. The product filter applies to the product ordered, not to the
    // one in the box: a box of product 205 attached to an item of product 100 is listed under 100.
    // A code of 0 lists the boxes of all items.
    lista.Close();
    lista.SQL.setText(QString::fromUtf8(kSqlCaixas).arg(tipo == kRemoto ? kRemoto : kLocal, link(tipo)));
    lista.ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    lista.ParamByName(QStringLiteral("codigo_produto")).setAsFloat(produto);
    lista.Open();
}

// Tells whether the order must be moved item by item because of a composite product. The query for
// the right database is reused: closed, given the new order and opened again.
bool TF_ExportacaoProdutosExpedidos::PedidoComposto(double pedido, const QString& tipo)
{
    Query& q = tipo == kRemoto ? *Q_Verifica_Composto_DBLink : *Q_Verifica_Composto;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
    q.Open();
    // Only the first listed product decides.
    return !q.IsEmpty()
        && (q.FieldByName(QStringLiteral("ROMANEIO_COMPOSICAO")).AsInteger() == 1
            || q.FieldByName(QStringLiteral("COMPOSICAO_VIRTUAL")).AsInteger() == 1);
}

// Same scheme as PedidoComposto, except that any row at all makes the answer true.
bool TF_ExportacaoProdutosExpedidos::PedidoSimilar(double pedido, const QString& tipo)
{
    Query& q = tipo == kRemoto ? *Q_Verifica_Similar_DBLink : *Q_Verifica_Similar;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
    q.Open();
    return !q.IsEmpty();
}

// Checks the item filter of one side and opens its box list. A filled code sets the label and the
// item number; a zero stands for all items and, on the source side, is refused for composite or
// similar products. The link is decided afresh from where the items are found, so it can replace
// the one set by VerificaPedido. On failure the handler breaks off before the list is touched.
void TF_ExportacaoProdutosExpedidos::VerificaItem(bool origem)
{
    TNumEdit* campo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    QLabel* rotulo = origem ? lblItemOrigem : lblItemDestino;
    QString& linkPedido = origem ? link_PedidoOrigem : link_PedidoDestino;
    double& seqItem = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    const double pedido = (origem ? nedtPedOrigem : nedtPedDestino)->Value();
    const double produto = campo->Value();
    const QVariantMap params{{QStringLiteral("codigo_produto"), produto}, {QStringLiteral("sequencial_pedido"), pedido}};

    // The local attempt differs by side: a source must have a matching item, a destination may
    // still have none.
    auto itens = consulta(origem ? QString::fromUtf8(kSqlItemOrigem).arg(QString()) : QString::fromUtf8(kSqlItemDestinoLocal),
                          params);
    if (!itens->IsEmpty()) {
        linkPedido = kLocal;
    } else {
        // The central attempt is the same for both sides and uses inner joins, so a central
        // destination needs at least one matching item.
        itens = consulta(QString::fromUtf8(kSqlItemOrigem).arg(QStringLiteral("@MASTER")), params);
        if (itens->IsEmpty()) {
            rotulo->clear();
            MessageDlg(QStringLiteral("Item Pedido inexistente!"), DialogKind::Error, {DialogButton::Ok});
            Foca(campo);
            Abort();
        }
        linkPedido = kRemoto;
    }
    // With a code, the first row gives the description and the item. That item number later limits
    // the destination search in TransfereEtiquetas to this one item.
    if (produto != 0) {
        rotulo->setText(itens->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        seqItem = itens->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
    } else {
        if (origem) {
            // The two checks run in turn through member pointers, each with its own message, and
            // the first that applies stops the handler. They need linkPedido to be settled
            // already, since it chooses between the local and the linked query.
            for (const auto& [verifica, texto] :
                 {std::pair{&E::PedidoComposto,
                            QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!")},
                  std::pair{&E::PedidoSimilar,
                            QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!")}}) {
                if ((this->*verifica)(pedido, linkPedido)) {
                    rotulo->clear();
                    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
                    Foca(campo);
                    Abort();
                }
            }
        }
        rotulo->setText(QStringLiteral("<Todos>"));
        // Zero is the value kSqlItemDestino reads as no restriction, so each box may go to
        // whichever item suits its product.
        seqItem = 0;
    }
    AbreLista(origem ? *Q_Origem : *Q_Destino, linkPedido, pedido, produto);
    // After the source is loaded the entry goes on to the destination order; Foca ignores this if
    // that field is locked.
    if (origem)
        Foca(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit()
{
    // Without an order there is nothing to look an item up in, so the filter is left unchecked
    // until one is entered.
    if (nedtPedOrigem->Value() != 0)
        VerificaItem(true);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit()
{
    if (nedtPedDestino->Value() != 0)
        VerificaItem(false);
}

// ---- lookups ------------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnPesqPedOrigemClick()
{
    // If another of the four fields had the focus, taking it here makes that field run its own
    // exit check before the lookup opens.
    Foca(nedtPedOrigem);
    QString sql = QString::fromUtf8(kSqlPesquisaPedidoOrigem);
    // During a cancellation invoiced orders are offered as well, because those are the ones being
    // cancelled.
    if (!executandoCancelamentoNFe)
        sql += QLatin1String(kSqlNaoFaturado);
    const QVariant escolhido = Pesquisa(sql);
    if (escolhido.isNull())
        return;
    nedtPedOrigem->setValue(escolhido.toDouble());
    // Setting the value does not count as leaving the field, so the check is called here directly.
    nedtPedOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqPedDestinoClick()
{
    Foca(nedtPedDestino);
    const QVariant escolhido = Pesquisa(QString::fromUtf8(kSqlPesquisaPedidoDestino));
    if (escolhido.isNull())
        return;
    nedtPedDestino->setValue(escolhido.toDouble());
    // A chosen number passes the same tests as a typed one, including the comparison with the
    // source order.
    nedtPedDestinoExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemOrigemClick()
{
    Foca(Edt_ItemOrigem);
    // The lookup is limited to the items of the order now in the field, and the product code it
    // returns becomes the list filter.
    const QVariant escolhido = Pesquisa(QString::fromUtf8(kSqlPesquisaItem),
                                        {{QStringLiteral("sequencial_pedido"), nedtPedOrigem->Value()}});
    if (escolhido.isNull())
        return;
    Edt_ItemOrigem->setValue(escolhido.toDouble());
    // Runs VerificaItem, so choosing an item also reloads the source list with that filter.
    Edt_ItemOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemDestinoClick()
{
    Foca(Edt_ItemDestino);
    const QVariant escolhido = Pesquisa(QString::fromUtf8(kSqlPesquisaItem),
                                        {{QStringLiteral("sequencial_pedido"), nedtPedDestino->Value()}});
    if (escolhido.isNull())
        return;
    Edt_ItemDestino->setValue(escolhido.toDouble());
    // Besides reloading the destination list this sets nSeqItemPedidoDestino, which directs all
    // moved boxes to the chosen item.
    Edt_ItemDestinoExit();
}

// ---- buttons ------------------------------------------------------------------------------------

// The arrows take no focus: an order typed but not yet left is checked now, as leaving it would,
// and an order that changed leaves its list closed, to be loaded again before any box moves.
bool TF_ExportacaoProdutosExpedidos::PedidosConferidos()
{
    // For orders that have not changed these calls leave the lists open, so the usual click passes
    // straight through. After a change the method returns false and the user has to leave the item
    // field again to reload the list.
    nedtPedOrigemExit();
    nedtPedDestinoExit();
    return Q_Origem->Active() && Q_Destino->Active();
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick()
{
    // Notes which button was pressed: 0 for selected rows, 1 for all towards the destination, 2
    // for all back to the source.
    nTodos = 0;
    if (!PedidosConferidos())
        return;
    if (pergunta(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                "pedido origem/destino ?")))
        TransfereEtiquetas(*Q_Origem, *grdOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value(),
                           nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick()
{
    nTodos = 1;
    // The return case does not use PedidosConferidos, which would stop here: newly set orders have
    // closed lists until the item fields have been processed.
    if (executandoDevolucao) {
        nedtPedOrigemExit();
        nedtPedDestinoExit();
        // The wizard only sets the orders before pressing ">>": every box of both orders is loaded here.
        Edt_ItemOrigem->setValue(0);
        // Zero in both item fields means no filter, and the two exit calls that follow open the
        // lists.
        Edt_ItemDestino->setValue(0);
        Edt_ItemOrigemExit();
        Edt_ItemDestinoExit();
    } else if (!PedidosConferidos()) {
        return;
    }
    // In a cancellation this can be called from code, so no question is asked. A return still
    // asks.
    if (!executandoCancelamentoNFe
        && !pergunta(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                    "origem/destino ?")))
        return;
    TransfereEtiquetas(*Q_Origem, *grdOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value(), nSeqItemPedidoDestino,
                       link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick()
{
    // The way back uses the same routine with the two sides exchanged: list, grid, orders, links
    // and the target item all swap places.
    nTodos = 0;
    if (!PedidosConferidos())
        return;
    if (pergunta(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                "pedido origem/destino ?")))
        TransfereEtiquetas(*Q_Destino, *grdDestino, nedtPedDestino->Value(), nedtPedOrigem->Value(),
                           nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick()
{
    nTodos = 2;
    if (!PedidosConferidos())
        return;
    // The undo of a cancellation calls this method itself and must not wait for an answer.
    if (!executandoCancelamentoNFe
        && !pergunta(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                    "origem/destino ?")))
        return;
    TransfereEtiquetas(*Q_Destino, *grdDestino, nedtPedDestino->Value(), nedtPedOrigem->Value(), nSeqItemPedidoOrigem,
                       link_PedidoDestino, link_PedidoOrigem, true);
}

// ---- the transfer -------------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::TransfereEtiquetas(Query& origem, DBGrid& grade, double pedidoOrigem,
                                                        double pedidoDestino, double seqItemDestino,
                                                        const QString& linkOrigem, const QString& linkDestino, bool todos)
{
    // From here on source and destination mean the direction of this move, not the sides of the
    // screen. Keys 1 and 2 of clausula_in are emptied first, as items left from an earlier
    // transfer would otherwise be recomputed again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    // When undoing, an empty list just means there is nothing to give back, so the method ends
    // quietly. In other cases it is reported to the user.
    if (!origem.Active() || origem.IsEmpty()) {
        if (vDesfazerTransferenciaPedido)
            return;
        erro(QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    // Looks at the two item filters of the screen, whichever way the boxes go. A source narrowed
    // to one item needs a chosen destination item, so item 70 against all items (0) is stopped.
    if (nSeqItemPedidoOrigem != 0 && nSeqItemPedidoDestino == 0)
        erro(QStringLiteral("Selecione o item de destino!"));
    // Moving everything is done by selecting all rows, so both kinds of transfer share the code
    // below.
    if (todos)
        grade.View()->selectAll();
    const QList<int> linhas = grade.SelectedRows();
    if (linhas.isEmpty())
        erro(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    if (pedidoOrigem == 0)
        erro(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (pedidoDestino == 0)
        erro(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // VerificaPedido has tested this before, but the order may have been invoiced since it was
    // typed. Returns and cancellations are exempt because they work on invoiced orders.
    if (!executandoDevolucao && !executandoCancelamentoNFe
        && !consulta(QString::fromUtf8(kSqlFaturado), {{QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), pedidoOrigem}})->IsEmpty())
        erro(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));

    // The caller's seventh column names each box; the grid's rows are the list's rows.
    const int colunaChave = 6;
    // Row and key pairs are gathered before anything moves. The key then identifies the box, and
    // the row number serves as a quick way to find it.
    QList<std::pair<int, double>> chaves;
    for (int linha : linhas)
        chaves.append({linha, 0.0});
    for (auto& [linha, chave] : chaves) {
        // Grid rows count from 0 and records from 1: row 0 is record 1.
        origem.setRecNo(linha + 1);
        chave = origem.FieldByName(grade.Columns(colunaChave).FieldName()).AsFloat();
    }

    // The loop drives the cursor of the list the grid shows, so the display is detached meanwhile.
    // EnableControls has to follow on every path, which is why a failure is held in falha instead
    // of leaving at once.
    origem.DisableControls();
    std::exception_ptr falha;
    {
        // One unit of work over both databases: a transaction of its own, or a savepoint inside the
        // caller's, which is neither committed nor rolled back here.
        SavepointScope trabalho(DataBase());
        try {
            // Inside one database a box is updated in place; across databases it is inserted on
            // one side and deleted on the other. From local to central the suffixes are @MASTER,
            // nothing and blanks: insert centrally, select locally, delete locally. The other way
            // round it is nothing, @MASTER and @MASTER. The copied row takes a new id from the
            // receiving side's sequence and starts without its current-account, return and
            // reception references.
            QString sqlMove;
            if (linkOrigem == kLocal && linkDestino == kLocal)
                sqlMove = QString::fromUtf8(kSqlMoveLocalLocal);
            else if (linkOrigem == kRemoto && linkDestino == kRemoto)
                sqlMove = QString::fromUtf8(kSqlMoveRemotoRemoto);
            else if (linkOrigem == kLocal)
                sqlMove = QString::fromUtf8(kSqlMoveEntreBancos)
                              .arg(QStringLiteral("@MASTER"), QString(), QStringLiteral("           "));
            else
                sqlMove = QString::fromUtf8(kSqlMoveEntreBancos)
                              .arg(QString(), QStringLiteral("@MASTER"), QStringLiteral("@MASTER    "));
            // The text depends only on the two links, so one statement serves the whole loop and
            // just its parameters change per box.
            Query move(&DataBase());
            move.SQL.setText(sqlMove);
            Query item(&DataBase());
            item.SQL.setText(QString::fromUtf8(kSqlItemDestino).arg(link(linkDestino)));
            // The category setting is a property of the source order, so it is read once and not
            // per box.
            const bool consistencia =
                consulta(QString::fromUtf8(kSqlCategoria), {{QStringLiteral("PedidoOrigem"), pedidoOrigem}})
                    ->FieldByName(QStringLiteral("GERA_CONSISTENCIA_ENTRADA"))
                    .AsInteger()
                == 1;

            QString relatorio;
            QString produtoAnterior;
            // Holds just the boxes that really moved. It decides below whether items are
            // recomputed and which label-control rows are written.
            QList<double> caixasMovidas;
            // A product without a suitable item is stored as a null value, so the failed look-up
            // is not repeated for its other boxes either.
            QHash<double, QVariant> itemPorProduto;
            QSet<double> itensOrigem;
            QSet<double> itensDestino;
            for (const auto& [linha, chave] : chaves) {
                // The grid's rows are the list's rows; a key found elsewhere is looked up.
                origem.setRecNo(linha + 1);
                // If the row no longer holds the expected key the box is searched by key, and if
                // that fails too it is skipped without being counted as moved.
                if (origem.FieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).AsFloat() != chave
                    && !origem.Locate(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), chave))
                    continue;
                // Read before the move, while the cursor is on the box; the number is needed later
                // for the reception checks and the label control.
                const double caixa = origem.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsFloat();
                // The target order's items do not change during the transfer: one look-up per product.
                const double produtoExpedido = origem.FieldByName(QStringLiteral("PRODUTO_EXPEDIDO")).AsFloat();
                auto achado = itemPorProduto.constFind(produtoExpedido);
                if (achado == itemPorProduto.cend()) {
                    item.Close();
                    item.ParamByName(QStringLiteral("sequencial_produto_expedido")).setAsFloat(produtoExpedido);
                    item.ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedidoDestino);
                    // A value other than 0 restricts all three branches of the query to the chosen
                    // item, so the box must still fit that item's product or composition.
                    item.ParamByName(QStringLiteral("sequencial_item_pedido")).setAsFloat(seqItemDestino);
                    item.Open();
                    achado = itemPorProduto.insert(
                        produtoExpedido, item.IsEmpty() ? QVariant()
                                                        : item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Value());
                }
                // A box with no place in the destination stays where it is and is named in the
                // report, while the remaining boxes go on.
                if (achado->isNull()) {
                    const QString produto = origem.FieldByName(QStringLiteral("PRODUTO")).AsString();
                    // A product is left out of the report only when it directly follows itself
                    // there: refused boxes of A, A, B, A are listed as A, B, A.
                    if (relatorio.isEmpty())
                        relatorio = QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não "
                                                   "puderam ser transferidos.\r")
                            + produto;
                    else if (produto != produtoAnterior)
                        relatorio += QLatin1Char('\r') + produto;
                    produtoAnterior = produto;
                    continue;
                }
                const double itemDestino = achado->toDouble();
                // The box is addressed by its row id, not its number, since the id is the key of
                // the row being updated or copied.
                move.ParamByName(QStringLiteral("id_item_pedido_lote")).setAsFloat(chave);
                move.ParamByName(QStringLiteral("seq_item_pedido_destino")).setAsFloat(itemDestino);
                move.ExecSQL();
                // The item updates read each touched item once.
                const double itemOrigem = origem.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
                if (!itensOrigem.contains(itemOrigem)) {
                    itensOrigem.insert(itemOrigem);
                    // Key 1 feeds the source loop of the closing block and key 2 the destination
                    // loop, so the two numbers must match those in the SQL fragments.
                    InsereClausulaIn(1, itemOrigem);
                }
                if (!itensDestino.contains(itemDestino)) {
                    itensDestino.insert(itemDestino);
                    InsereClausulaIn(2, itemDestino);
                }
                caixasMovidas << caixa;
                // Only a box that left the order loses its reception checks there.
                if (consistencia) {
                    const QVariantMap chaveCaixa{{QStringLiteral("Numero_Caixa"), caixa},
                                                 {QStringLiteral("Sequencial_Pedido"), pedidoOrigem}};
                    const auto linhasConsistencia = consulta(QString::fromUtf8(kSqlConsistencia), chaveCaixa);
                    // The delete is issued only after the look-up has found a check for this box
                    // in the order it left.
                    if (!linhasConsistencia->IsEmpty())
                        executa(QString::fromUtf8(kSqlApagaConsistencia), chaveCaixa);
                }
            }

            // With nothing moved there are no items to recompute, and the block is not run.
            if (!caixasMovidas.isEmpty()) {
                QString bloco = QStringLiteral("BEGIN \n");
                // Returns and cancellations leave the source items as they are; the destination
                // items are refreshed in all cases. A normal move from local to central runs the
                // local source loop and then the central destination loop, in one block.
                if (!executandoDevolucao && !executandoCancelamentoNFe)
                    bloco += QLatin1String(linkOrigem == kRemoto ? kSqlItensOrigemRemoto : kSqlItensOrigemLocal);
                bloco += QString::fromUtf8(linkDestino == kRemoto ? kSqlItensDestinoRemoto : kSqlItensDestinoLocal);
                bloco += QStringLiteral("END;  ");
                executa(bloco, {});
            }

            // A label-control row for every box that moved, and for no other.
            for (double caixa : caixasMovidas) {
                // A box that goes back cancels its earlier record instead of adding one: box 900
                // moved from order 10 to 20 leaves a row, and moving it from 20 to 10 deletes that
                // row.
                if (RemoveControleEtiqueta(caixa, pedidoOrigem, pedidoDestino))
                    continue;
                executa(QString::fromUtf8(kSqlInsereControleEtiqueta),
                        {{QStringLiteral("ID_CONTROLE_ETIQUETA"), ProximaSequencia(QStringLiteral("KORVA_VEN.SQ_CONTROLE_ETIQUETA"))},
                         {QStringLiteral("NUMERO_CAIXA"), caixa},
                         {QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"), pedidoOrigem},
                         {QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), pedidoDestino},
                         {QStringLiteral("DATA_TRANSFERENCIA"), localClock().now()}});
            }
            // The work is closed before the report appears, so it does not wait for the user to
            // answer the message.
            trabalho.Commit();
            if (!relatorio.isEmpty())
                MessageDlg(relatorio, DialogKind::Information, {DialogButton::Ok});
        } catch (...) {
            // Kept until the unit of work has ended and the screen is in order again, then thrown
            // on.
            falha = std::current_exception();
        }
    }
    origem.EnableControls();
    // Both lists changed, one losing and the other gaining boxes. Reopening repeats the statement
    // and parameters set by AbreLista, and a list that was closed stays closed.
    for (Query* lista : {Q_Origem, Q_Destino}) {
        if (lista->Active()) {
            lista->Close();
            lista->Open();
        }
    }
    // Thrown last, so the caller learns of the failure with the grids already showing what the
    // database holds.
    if (falha)
        std::rethrow_exception(falha);
}

// Deletes the label-control row of a box if it records a transfer between the same two orders, and
// tells the caller that no new row is needed. A false answer means that the caller has to insert
// one.
bool TF_ExportacaoProdutosExpedidos::RemoveControleEtiqueta(double numeroCaixa, double pedidoA, double pedidoB)
{
    const auto q = consulta(QString::fromUtf8(kSqlControleEtiqueta), {{QStringLiteral("NUMERO_CAIXA"), numeroCaixa}});
    if (q->IsEmpty())
        return false;
    const double id = q->FieldByName(QStringLiteral("ID_CONTROLE_ETIQUETA")).AsFloat();
    const double de = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).AsFloat();
    const double para = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).AsFloat();
    // The direction does not matter: a row from 10 to 20 matches a call with 10 and 20 as well as
    // with 20 and 10, but not one with 20 and 30.
    if (!((de == pedidoA && para == pedidoB) || (de == pedidoB && para == pedidoA)) || id <= 0)
        return false;
    executa(QString::fromUtf8(kSqlApagaControleEtiqueta), {{QStringLiteral("ID_CONTROLE_ETIQUETA"), id}});
    return true;
}

// ---- showing and closing ------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::FormShow()
{
    TF_Single_Form::FormShow();
    // The arrows start disabled and come back through AtualizaBotoes once the lists are opened.
    for (SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // A number already present at this point was set by code. It is checked like a typed one and
    // then locked; if the check fails the handler breaks off before the field is locked.
    if (nedtPedOrigem->Value() != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->Value() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    // Normal use ends here. So does the undo, which loads the lists and moves the boxes itself
    // after calling this method.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido)
        return;
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(true);
        if (Q_Origem->Active() && !Q_Origem->IsEmpty())
            btnOrigemDestinoTodosClick();
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit();
    }
    // Composite or similar products have to be moved item by item by hand, so these controls are
    // enabled for them; in other cancellations they are locked. The two order searches are locked
    // in both cases, since the orders were given by the caller.
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                      Panel_Origem, Panel_Botoes, Panel_Destino, btnDestinoOrigemTodos,
                                                      btnDestinoOrigem, btnOrigemDestinoTodos, btnPesqItemOrigem,
                                                      btnPesqItemDestino})
        w->setEnabled(vSimilarComposicao);
    btnPesqPedOrigem->setEnabled(false);
    btnPesqPedDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose()
{
    // The flag reports whether the source order has been emptied. It stays false outside a
    // cancellation or without a source order.
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || nedtPedOrigem->Value() <= 0)
        return;
    // Such an order cannot be listed with code 0, as VerificaItem refuses it, so each product is
    // loaded by itself and its list examined.
    if (vSimilarComposicao) {
        const auto produtos = consulta(QString::fromUtf8(kSqlProdutosOrigem),
                                       {{QStringLiteral("sequencial_pedido"), nedtPedOrigem->Value()}});
        // Starts as true only if the order has products at all, so an order without items does not
        // count as finished.
        vFinalizadaTransferencia = !produtos->IsEmpty();
        for (produtos->First(); !produtos->Eof(); produtos->Next()) {
            Edt_ItemOrigem->setValue(produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsFloat());
            Edt_ItemOrigemExit();
            // One product with boxes left settles the answer. For three products with 0, 2 and 0
            // boxes the flag goes true, false and stays false.
            if (vFinalizadaTransferencia)
                vFinalizadaTransferencia = Q_Origem->IsEmpty();
        }
    } else {
        // The whole order is read again directly through AbreLista, with code 0 for all items, so
        // any earlier item filter does not hide remaining boxes.
        AbreLista(*Q_Origem, link_PedidoOrigem, nedtPedOrigem->Value(), 0);
        vFinalizadaTransferencia = Q_Origem->IsEmpty();
    }
}

void TF_ExportacaoProdutosExpedidos::closeEvent(QCloseEvent* event)
{
    // Runs before the base class handles the event, so the result flag is settled by the time the
    // window closes.
    guarded(this, &E::FormClose)();
    TF_Single_Form::closeEvent(event);
}

// ---- NF-e cancellation --------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem)
{
    // The parameters come destination first. If either order is missing the method returns without
    // changing any flag or field.
    if (pedidoDestino == 0 || pedidoOrigem == 0)
        return;
    // Set before the window opens, because FormShow checks the source order and would otherwise
    // refuse an invoiced one.
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->setValue(pedidoOrigem);
    nedtPedDestino->setValue(pedidoDestino);
    Edt_ItemOrigem->setValue(0);
    Edt_ItemDestino->setValue(0);
    // Setting the fields does not verify them, so the link may still be empty; the order is then
    // taken as local.
    const QString tipo = link_PedidoOrigem.isEmpty() ? kLocal : link_PedidoOrigem;
    // Decides how the screen behaves: true leaves the user to move item by item, false lets the
    // lists be handled as a whole.
    vSimilarComposicao = PedidoComposto(pedidoOrigem, tipo) || PedidoSimilar(pedidoOrigem, tipo);
    // During an undo no window is opened; DesfazerTransferenciaPedidoOrigemDestino goes on with
    // the steps itself.
    if (!vDesfazerTransferenciaPedido)
        ShowModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem)
{
    // Without both orders there is no transfer to take back, which counts as success.
    if (pedidoDestino == 0 || pedidoOrigem == 0)
        return true;
    // Must be set before SetarPedidoOrigemDestino is called, since it is what keeps that method
    // from opening the window. It also makes an empty list acceptable to TransfereEtiquetas.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    // Called here for its preparation, above all for working out vSimilarComposicao, which decides
    // between the two paths below.
    SetarPedidoOrigemDestino(pedidoDestino, pedidoOrigem);
    for (TNumEdit* campo : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        campo->setEnabled(true);
    nedtPedOrigem->setValue(pedidoOrigem);
    nedtPedDestino->setValue(pedidoDestino);
    Edt_ItemOrigem->setValue(0);
    Edt_ItemDestino->setValue(0);
    // Called directly because the window is not shown. It verifies both orders and so records
    // their links, and locks the order fields again.
    FormShow();
    // These boxes cannot be taken back as a whole. The user must have moved them by hand, so the
    // method only checks that the destination is empty and returns false if any box is left there.
    if (vSimilarComposicao) {
        if (!consulta(QString::fromUtf8(kSqlRestamCaixas), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedidoDestino}})->IsEmpty()) {
            MessageDlg(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                      "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                      "\"Transferência Expedição\" de todos os Pedidos de Destino"),
                       DialogKind::Error, {DialogButton::Ok});
            return false;
        }
        return true;
    }
    Edt_ItemOrigem->setEnabled(true);
    Edt_ItemDestino->setEnabled(true);
    // Both lists have to be open before the button handler runs, as PedidosConferidos returns
    // false while either one is closed.
    Edt_ItemOrigemExit();
    Edt_ItemDestinoExit();
    btnDestinoOrigemTodos->setEnabled(true);
    // Moves all boxes of the destination back to the source without a question. A failure in the
    // transfer leaves through its exception, so the true below is reached only when the handler
    // has returned normally.
    btnDestinoOrigemTodosClick();
    return true;
}
