// The items of the re-invoiced order: copied from the returned items, replaced by a product's
// components, corrected in the grid and checked against the item limit and the price table.
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"

#include "framework/routines/Rotinas.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QScopedValueRollback>

#include <cmath>
#include <cfenv>

namespace {
// One row per item of the order, with amounts the table does not store. TIPO_UNIDADE_MEDIDA inside
// the CASE is the stored code, not the decoded alias, so a 'U' item is priced by net weight: 10
// units of 2.5 kg at 4.00 give ROUND(25 * 4, 2) = 100.00, while a weight item of 10 at 4.00 gives
// 40.00. The item's own EXPEDIDO is renamed because that alias is taken by the count of its lots.
// A unit code other than 'U' or 'P' decodes to null.
constexpr auto kSqlItemPedido =
    "SELECT /*PRG #5122*/\n"
    "   ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO,\n"
    "   ITEM_PEDIDO.SEQUENCIAL_PRODUTO,\n"
    "   ITEM_PEDIDO.SEQUENCIAL_PEDIDO,\n"
    "   ITEM_PEDIDO.QUANTIDADE,\n"
    "   ITEM_PEDIDO.VALOR_UNITARIO,\n"
    "   ITEM_PEDIDO.VALOR_UNITARIO_TABELA,\n"
    "   ITEM_PEDIDO.ACRESCIMO_FINANCEIRO,\n"
    "   ITEM_PEDIDO.DESCONTO,\n"
    "   ITEM_PEDIDO.DATA_VALIDADE,\n"
    "   ITEM_PEDIDO.MODO_EMBARQUE,\n"
    "   ITEM_PEDIDO.PRECO_CUSTO,\n"
    "   ITEM_PEDIDO.ROTULO,\n"
    "   ITEM_PEDIDO.QUANTIDADE_FATURAMENTO,\n"
    "   ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO,\n"
    "   ITEM_PEDIDO.VALOR_UNITARIO_FATURAMENTO,\n"
    "   ITEM_PEDIDO.PESO_MINIMO_NEGOCIADO,\n"
    "   ITEM_PEDIDO.VALOR_UNITARIO_MINIMO,\n"
    "   ITEM_PEDIDO.EXPEDIDO EXPEDIDO_ITEM,\n"
    "   DECODE(TIPO_UNIDADE_MEDIDA, 'U','UN','P','KG') TIPO_UNIDADE_MEDIDA,\n"
    "   DECODE(TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\n"
    "   PRODUTO.CODIGO_PRODUTO,\n"
    "   PRODUTO.NOME,\n"
    "   PRODUTO.SEQUENCIAL_LINHA,\n"
    "   PRODUTO.PESO_BRUTO,\n"
    "   PRODUTO.PESO_LIQUIDO,\n"
    "   (CASE WHEN (TIPO_UNIDADE_MEDIDA = 'U') THEN ROUND((ITEM_PEDIDO.QUANTIDADE * PRODUTO.PESO_LIQUIDO) * ITEM_PEDIDO.VALOR_UNITARIO,2)\n"
    "         ELSE ROUND(ITEM_PEDIDO.QUANTIDADE * ITEM_PEDIDO.VALOR_UNITARIO,2) END) VALOR_TOTAL,\n"
    // The order's total is the sum of the rows' totals, whatever the unit of the row the list stands on.
    "   SUM(CASE WHEN (TIPO_UNIDADE_MEDIDA = 'U') THEN ROUND((ITEM_PEDIDO.QUANTIDADE * PRODUTO.PESO_LIQUIDO) * ITEM_PEDIDO.VALOR_UNITARIO,2)\n"
    "            ELSE ROUND(ITEM_PEDIDO.QUANTIDADE * ITEM_PEDIDO.VALOR_UNITARIO,2) END) OVER() VALOR_TOTAL_GERAL,\n"
    "   (Item_Pedido.VALOR_UNITARIO_US - Item_Pedido.ACRESCIMO_FINANCEIRO * Item_Pedido.QUANTIDADE) VALOR_TOTAL_US,\n"
    "   (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
    "     WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO\n"
    "       AND L.SEQUENCIAL_PRODUTO = ITEM_PEDIDO.SEQUENCIAL_PRODUTO) EXPEDIDO\n"
    "  FROM KORVA_VEN.ITEM_PEDIDO,\n"
    "       KORVA_VEN.PRODUTO\n"
    " WHERE ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO > 0\n"
    "   AND ITEM_PEDIDO.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO\n"
    "   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO";
// Applied to each posted row, keyed by the value the key had when the row was read (OLD_).
// TIPO_UNIDADE_MEDIDA must carry the stored code here, although the select shows UN or KG; the
// before-post handler turns it back first. The computed totals are not in the list, so changing
// them in the grid is for display only.
constexpr auto kSqlModificaItem = "update /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO\n"
                                  "set\n"
                                  "QUANTIDADE             =:QUANTIDADE,\n"
                                  "VALOR_UNITARIO         =:VALOR_UNITARIO ,\n"
                                  "VALOR_UNITARIO_TABELA  =:VALOR_UNITARIO_TABELA,\n"
                                  "PRECO_CUSTO            =:PRECO_CUSTO,\n"
                                  "TIPO_UNIDADE_MEDIDA    =:TIPO_UNIDADE_MEDIDA,\n"
                                  "VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\n"
                                  "UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,\n"
                                  "QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,\n"
                                  "PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,\n"
                                  "VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
                                  " where\n"
                                  "  SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
constexpr auto kSqlExcluiItem = "delete /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO\n where SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
constexpr auto kSqlComposicao = "SELECT /*PRG #5122*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE\n"
                                "FROM KORVA_VEN.COMPOSICAO C\n"
                                "WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO";
// The rule of the representative's commission type. Only the value "O" matters to the before-post
// handler, where it lets the item's table price be set once more.
constexpr auto kSqlTipoComissao = "select /*PRG #5122*/ t.composicao\n"
                                  "  from korva_fin.tipo_comissao t,\n"
                                  "       korva_fin.representante r\n"
                                  " where t.id_tipo_comissao     = r.id_tipo_comissao\n"
                                  "   and r.codigo_representante = :codigo_representante";
constexpr auto kSqlPplTabelaPreco =
    "SELECT PPL.* \n"
    "  FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE,\n"
    "             :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,\n"
    "             :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO)) PPL";
constexpr auto kSqlLigaDevolucao = "INSERT INTO /*PRG #5122*/ korva_ven.devolucao_pedido_refaturado \n"
                                   "  (id_devolucao_pedido_refaturado, \n"
                                   "   id_devolucao_pedido, \n"
                                   "   sequencial_pedido ) \n"
                                   "VALUES \n"
                                   "  (korva_ven.sq_devolucao_pedido_refaturado.NEXTVAL, \n"
                                   "   :id_devolucao_pedido, \n"
                                   "   :sequencial_pedido) ";
// One link per return and order, however often the items are added.
constexpr auto kSqlLigacaoExiste = "SELECT /*PRG #5122*/ COUNT(*) QTD FROM korva_ven.devolucao_pedido_refaturado\n"
                                   " WHERE id_devolucao_pedido = :id_devolucao_pedido\n"
                                   "   AND sequencial_pedido = :sequencial_pedido";
constexpr auto kSqlCarregaProducao = " Select /*PRG #5122*/ permite_carregar_producao_dia from korva_ven.produto \n"
                                     "  Where sequencial_produto = :sequencial_produto ";
constexpr auto kSqlCarregaProducaoComponente = " SELECT /*PRG #5122*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVA_VEN.PRODUTO \n"
                                               "  WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ";
// Kept as separate lines so that the add step can leave out those naming VALOR_UNITARIO_TABELA,
// the column and its parameter alike. An optional column therefore needs a line of its own in both
// lists, and must not be the last one: QUANTIDADE_FATURAMENTO closes both parentheses, so the
// commas stay right with or without the optional lines.
const char* const kSqlInsereItem[] = {
    " insert into /*PRG #5122*/ korva_ven.item_pedido \n",
    "   (SEQUENCIAL_ITEM_PEDIDO, \n",
    "    SEQUENCIAL_PEDIDO, \n",
    "    SEQUENCIAL_PRODUTO, \n",
    "    QUANTIDADE, \n",
    "    VALOR_UNITARIO, \n",
    "    TIPO_UNIDADE_MEDIDA, \n",
    "    MODO_EMBARQUE,  \n",
    "    permite_carregar_producao_dia, \n",
    "    expedido, \n",
    "    UNIDADE_MEDIDA_FATURAMENTO, \n",
    "    VALOR_UNITARIO_FATURAMENTO, \n",
    "    VALOR_UNITARIO_TABELA, \n", // re-invoicing only
    "    QUANTIDADE_FATURAMENTO )\n",
    " values \n",
    "  ( :SEQUENCIAL_ITEM_PEDIDO, \n",
    "    :SEQUENCIAL_PEDIDO, \n",
    "    :SEQUENCIAL_PRODUTO, \n",
    "    :QUANTIDADE, \n",
    "    :VALOR_UNITARIO, \n",
    "    :TIPO_UNIDADE_MEDIDA, \n",
    "    'B', \n",
    "    :permite_carregar_producao_dia, \n",
    "    1, \n",
    "    :UNIDADE_MEDIDA_FATURAMENTO, \n",
    "    :VALOR_UNITARIO_FATURAMENTO, \n",
    "    :VALOR_UNITARIO_TABELA, \n", // re-invoicing only
    "    :QUANTIDADE_FATURAMENTO )",
};
// Draws its key from the sequence inside the statement, as nothing needs the key afterwards.
// Columns not named here, such as EXPEDIDO and the billing ones, take the table's defaults, unlike
// in the insert of returned items.
constexpr auto kSqlInsereComponente = " INSERT INTO /*PRG #5122*/ KORVA_VEN.ITEM_PEDIDO \n"
                                      "   (SEQUENCIAL_ITEM_PEDIDO, \n"
                                      "    SEQUENCIAL_PEDIDO, \n"
                                      "    SEQUENCIAL_PRODUTO, \n"
                                      "    QUANTIDADE, \n"
                                      "    VALOR_UNITARIO, \n"
                                      "    TIPO_UNIDADE_MEDIDA, \n"
                                      "    MODO_EMBARQUE,  \n"
                                      "    PERMITE_CARREGAR_PRODUCAO_DIA ) \n"
                                      " values \n"
                                      "   (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, \n"
                                      "    :SEQUENCIAL_PEDIDO, \n"
                                      "    :SEQUENCIAL_PRODUTO, \n"
                                      "    :QUANTIDADE, \n"
                                      "    :VALOR_UNITARIO, \n"
                                      "    :TIPO_UNIDADE_MEDIDA, \n"
                                      "    'B', \n"
                                      "    :PERMITE_CARREGAR_PRODUCAO_DIA) ";
constexpr auto kSqlQtdItens = "select /*PRG#4189*/ count(*) QTD_ITENS\n"
                              "from   KORVA_VEN.ITEM_PEDIDO\n"
                              "where  SEQUENCIAL_PEDIDO = :PEDIDO";
// Asked only whether a row exists: a product without one in the order's price table cannot be
// posted.
constexpr auto kSqlItemPreco = " select /*PRG #5122*/ * from korva_ven.item_preco \n"
                               "  where sequencial_produto = :sequencial_produto \n"
                               "    and sequencial_tabela_preco = :sequencial_tabela_preco ";
// The configuration table is joined without a condition, so its cash payment condition comes along
// with the price table's own type; the caller reads the first row.
constexpr auto kSqlTipoPreco = "select /*PRG #5122*/\n"
                               "       t.tipo_preco,\n"
                               "       t.sequencial_tabela_base,\n"
                               "       c.condicao_pagamento_vista\n"
                               "  from korva_ven.tabela_preco t, korva.config_korva c\n"
                               " where sequencial_tabela_preco = :sequencial_tabela_preco ";
// Selecting from DUAL yields exactly one row, so the result can be read without an empty check,
// though its value may be null.
constexpr auto kSqlValorTabela = "SELECT /*PRG #5122*/ KORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,\n"
                                 "                                                             :SEQUENCIAL_PRODUTO,\n"
                                 "                                                             :SEQUENCIAL_LINHA,\n"
                                 "                                                             :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
                                 "                                                             :CODIGO_CLIENTE,\n"
                                 "                                                             :SEQUENCIAL_REGIAO_VENDA) valor_tabela FROM DUAL";

const QString kFormatoValor = QStringLiteral("#,###,###,##0.00");
const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

QVariant valorCampo(const DataSet& ds, const char* nome)
{
    return ds.FieldByName(QLatin1String(nome)).Value();
}

/// The first column of a one-parameter statement; null without a row.
QVariant valorDe(const char* sql, const QString& parametro, const QVariant& valor)
{
    // A fresh query for each call, so that lookups made inside the loops over returned items or
    // components do not disturb those cursors.
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(sql));
    q.ParamByName(parametro).setValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}
} // namespace

// Creates the queries behind the item grid. m_queries and m_updItem own the objects, and the named
// pointers only refer to them, so they stay valid no longer than those members. The database and
// the other handlers are reached through the events hooked here, which is why they must be set
// before the first open.
void TF_DevolucaoDigitacaoPedido::criaConsultasItens()
{
    m_queries.push_back(std::make_unique<Query>(&DataBase()));
    Q_Item_Pedido = m_queries.back().get();
    Q_Item_Pedido->SQL.setText(QString::fromUtf8(kSqlItemPedido));
    // A post or delete stays in the local cache until ApplyUpdates sends it through the update
    // object's statements. The after-post and after-delete handlers do that at once; without them
    // a change would be seen in the grid but not stored.
    Q_Item_Pedido->CachedUpdates = true;
    m_updItem = std::make_unique<UpdateSQL>();
    UpdQ_Item_Pedido = m_updItem.get();
    // Only modify and delete statements are given, as new rows are refused below and items are
    // inserted by statements of their own.
    UpdQ_Item_Pedido->ModifySQL.setText(QString::fromUtf8(kSqlModificaItem));
    UpdQ_Item_Pedido->DeleteSQL.setText(QString::fromUtf8(kSqlExcluiItem));
    Q_Item_Pedido->UpdateObject = UpdQ_Item_Pedido;
    // Formats belong to the fields, so they are set once the open has made the fields available,
    // and again at each reopening.
    Q_Item_Pedido->AfterOpen = [](DataSet& q) {
        for (const char* c : {"VALOR_TOTAL", "DESCONTO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kFormatoValor;
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                              "QUANTIDADE_FATURAMENTO"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kFormatoQuantidade;
    };
    Q_Item_Pedido->AfterInsert = [](DataSet& q) {
        // Items come only from the return or a composition, never typed as new rows.
        q.Cancel();
        Abort();
    };
    Q_Item_Pedido->BeforePost = [this](DataSet&) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido->AfterPost = [this](DataSet&) { Q_Item_PedidoAfterPost(); };
    Q_Item_Pedido->AfterDelete = [this](DataSet&) { Q_Item_PedidoAfterDelete(); };
    DS_Item_Pedido = new DataSource(Q_Item_Pedido, this);
    m_queries.push_back(std::make_unique<Query>(&DataBase()));
    Q_Composicao = m_queries.back().get();
    Q_Composicao->SQL.setText(QString::fromUtf8(kSqlComposicao));
    m_queries.push_back(std::make_unique<Query>(&DataBase()));
    Q_TipoComissao = m_queries.back().get();
    Q_TipoComissao->SQL.setText(QString::fromUtf8(kSqlTipoComissao));
    m_queries.push_back(std::make_unique<Query>(&DataBase()));
    Q_PPL_TABELA_PRECO = m_queries.back().get();
    Q_PPL_TABELA_PRECO->SQL.setText(QString::fromUtf8(kSqlPplTabelaPreco));
}

double TF_DevolucaoDigitacaoPedido::ArredondaValor(int decimais, double valor)
{
    // Ties go to the even neighbour, as the banker's rounding of the amounts shown.
    const int modo = std::fegetround();
    // nearbyint obeys the thread's current rounding mode, so the mode is set for this one call and
    // then restored; other floating-point work on the thread would otherwise inherit it.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * std::pow(10.0, decimais));
    std::fesetround(modo);
    return r / 100;
}

// Tells whether minimum prices are enforced when an item is posted. Only a setting of 1 turns them
// on; a null setting, or a failure to read it, counts as off. The check that the product belongs
// to the price table does not depend on it.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() const
{
    try {
        const QVariant v = ValorConfig(QStringLiteral("UTILIZA_TABELA_PRECO"));
        return !v.isNull() && v.toInt() == 1;
    } catch (...) {
        return false;
    }
}

// Reads the items again for the order the header stands on. Close drops an edit in progress and
// the current position, so a caller that needs its row must keep the key and locate it afterwards.
// The callers here hold m_posicionando while it runs, as the grid's column events would otherwise
// act on the row the list happens to open on.
void TF_DevolucaoDigitacaoPedido::reabreItens()
{
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(valorCampo(Q_Pedido(), "SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido->Open();
}

// Records that the order belongs to this return. It reads the order's key from the header, so the
// header has to be saved first. A link already present ends the method, which makes repeated calls
// harmless.
void TF_DevolucaoDigitacaoPedido::ligaDevolucao()
{
    Query existe(&DataBase());
    existe.SQL.setText(QString::fromUtf8(kSqlLigacaoExiste));
    existe.ParamByName(QStringLiteral("id_devolucao_pedido")).setAsFloat(idDevolucaoPedido());
    existe.ParamByName(QStringLiteral("sequencial_pedido")).setValue(valorCampo(Q_Pedido(), "SEQUENCIAL_PEDIDO"));
    existe.Open();
    if (existe.FieldByName(QStringLiteral("QTD")).AsInteger() > 0)
        return;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlLigaDevolucao));
    q.ParamByName(QStringLiteral("id_devolucao_pedido")).setAsFloat(idDevolucaoPedido());
    q.ParamByName(QStringLiteral("sequencial_pedido")).setValue(valorCampo(Q_Pedido(), "SEQUENCIAL_PEDIDO"));
    q.ExecSQL();
}

// Copies the returned items into the order and shows them. The steps are: save the header if it is
// being edited, insert the items in one transaction, then reload the list and its weights with the
// grid ready for typing. The last step also runs when the copy is skipped because the button is
// disabled or hidden, or the return's window does not exist.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick()
{
    if (b_adiciona->isEnabled() && b_adiciona->isVisibleTo(this) && F_DevolucaoMercadoria) {
        // 1.
        if (cabecalhoEditando()) {
            // The items refer to the order by its key, so the header is stored and linked to the
            // return before they are inserted. Edit then puts it back in the state the user left
            // it in.
            gravaCabecalho(false);
            ligaDevolucao();
            Q_Pedido().Edit();
        }
        // 2.
        const bool refaturamento = tipoDevolucao() == 1;
        QString sqlInsere;
        for (const char* linha : kSqlInsereItem) {
            // Outside re-invoicing, both lines naming the table price are dropped, and the
            // matching parameter is not set further down. The two conditions must agree, or a
            // parameter would be set that the statement lacks, or left unset.
            if (!refaturamento && QByteArray(linha).contains("VALOR_UNITARIO_TABELA"))
                continue;
            sqlInsere += QString::fromUtf8(linha);
        }
        const QVariant chavePedido = valorCampo(Q_Pedido(), "SEQUENCIAL_PEDIDO");
        // All returned items or none: a failure must not leave items the list does not show, which
        // the close of an order without listed items would orphan.
        TransactionScope insercao(DataBase());
        Query& devolvidos = *F_DevolucaoMercadoria->Q_WorkItemPedido;
        devolvidos.First();
        while (!devolvidos.Eof()) {
            // Each lookup in this loop is made per product, so the order may already hold some of
            // the returned ones. Those are skipped and keep what the user typed, so that adding
            // again after a deletion brings back just the missing products.
            const QVariant produto = valorCampo(devolvidos, "SEQUENCIAL_PRODUTO");
            const QVariant carrega = valorDe(kSqlCarregaProducao, QStringLiteral("sequencial_produto"), produto);
            QVariant existente;
            try {
                // The key is written out with format 'f' and no decimals because it goes into the
                // condition as text. The default number format keeps six digits, and a key of
                // 12345678 would turn into 1.23457e+07.
                existente = BuscaValor(QStringLiteral("KORVA_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                       QStringLiteral("SEQUENCIAL_PRODUTO"),
                                       QStringLiteral(" SEQUENCIAL_PEDIDO = ") + QString::number(chavePedido.toDouble(), 'f', 0),
                                       produto);
            } catch (...) {
                existente = QVariant();
            }
            if (existente.isNull()) {
                const QString unidade = devolvidos.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString();
                Query q(&DataBase());
                q.SQL.setText(sqlInsere);
                q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setAsFloat(ProximaSequencia(QStringLiteral("KORVA_VEN.SQ_ITEM_PEDIDO")));
                q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(chavePedido);
                q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto);
                // An item sold by unit takes the number of boxes as its quantity; one with another
                // unit code takes the returned quantity as it is.
                q.ParamByName(QStringLiteral("QUANTIDADE"))
                    .setValue(unidade != QLatin1String("U") ? valorCampo(devolvidos, "QUANTIDADE") : valorCampo(devolvidos, "QUANTIDADE_CAIXAS"));
                // Without a billing unit the item starts at price 0, which leaves the price to be
                // typed in the grid.
                if (devolvidos.FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO")).IsNull())
                    q.ParamByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(0);
                else
                    q.ParamByName(QStringLiteral("VALOR_UNITARIO")).setValue(valorCampo(devolvidos, "valor_unitario"));
                q.ParamByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).setAsString(unidade);
                // A product without a row, or with a null flag, gives 0 here, since a null variant
                // converts to 0.
                q.ParamByName(QStringLiteral("permite_carregar_producao_dia")).setAsInteger(carrega.toInt());
                q.ParamByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO")).setValue(valorCampo(devolvidos, "UNIDADE_MEDIDA_FATURAMENTO"));
                q.ParamByName(QStringLiteral("VALOR_UNITARIO_FATURAMENTO")).setValue(valorCampo(devolvidos, "VALOR_UNITARIO_FATURAMENTO"));
                if (refaturamento)
                    q.ParamByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setValue(valorCampo(devolvidos, "VALOR_UNITARIO_TABELA"));
                q.ParamByName(QStringLiteral("QUANTIDADE_FATURAMENTO")).setValue(valorCampo(devolvidos, "QUANTIDADE_FATURAMENTO"));
                q.ExecSQL();
            }
            devolvidos.Next();
        }
        // Must come before the list is reloaded: leaving the block without it undoes the inserts,
        // and the reload would show none of them.
        insercao.Commit();
    }
    // 3.
    const QScopedValueRollback posicionando(m_posicionando, true);
    // m_posicionando is already set at this point and stays set until the method returns, so it
    // also covers the focus and column changes below, not only the reopening.
    reabreItens();
    reabrePeso();
    if (!Q_Item_Pedido->IsEmpty())
        Q_Item_Pedido->Edit();
    DBGrid1->setFocus();
    DBGrid1->setSelectedIndex(3);
    // Adding stays off while the copied items stand, and the after-delete handler turns it on
    // again. Composition becomes possible now that there may be an item to replace.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
}

// Replaces the current item with the components of its product. The header is saved first, then
// the composition is looked up, and only if it has components is the item touched. The exchange
// runs in one transaction, and the list is reloaded whether it succeeds or fails.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick()
{
    if (Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == dsInsert)
        return;
    // 1.
    if (cabecalhoEditando()) {
        gravaCabecalho(false);
        Q_Pedido().Edit();
    }
    // 2.
    Q_Composicao->Close();
    Q_Composicao->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(valorCampo(*Q_Item_Pedido, "SEQUENCIAL_PRODUTO"));
    Q_Composicao->Open();
    if (Q_Composicao->IsEmpty()) {
        MessageDlg(QStringLiteral("Este produto não possui composição!"), DialogKind::Information, {DialogButton::Ok});
        // Abort leaves the method by an exception, so the item is not deleted when there is
        // nothing to put in its place.
        Abort();
    }
    // 3. and 4. The item and its components change places together: a failing component leaves the
    // item as it was, in the database and in the list.
    try {
        TransactionScope troca(DataBase());
        trocaPorComponentes();
        troca.Commit();
    } catch (...) {
        // Rolling back restores the item in the database, but the local list has already dropped
        // it. Reopening brings both back in step before the error goes on to the caller.
        const QScopedValueRollback posicionando(m_posicionando, true);
        reabreItens();
        throw;
    }
    // 5.
    const QScopedValueRollback posicionando(m_posicionando, true);
    reabreItens();
    if (!Q_Item_Pedido->IsEmpty())
        Q_Item_Pedido->Edit();
    DBGrid1->setFocus();
    DBGrid1->setSelectedIndex(3);
}

// Runs inside the caller's transaction and relies on it: the item is deleted first, and a failing
// component insert must be able to bring it back. Q_Composicao has to be open already, for the
// product being replaced, because after the delete the current item is another one or none.
void TF_DevolucaoDigitacaoPedido::trocaPorComponentes()
{
    // Typed but unposted values are thrown away, so that the delete does not have to deal with
    // them or set off the price checks on a row about to go.
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Cancel();
    // Also fires the after-delete handler, which sends the delete to the database at once, and
    // thus within the transaction, and enables adding again.
    Q_Item_Pedido->Delete();
    const QVariant unidade = F_DevolucaoMercadoria && F_DevolucaoMercadoria->Q_WorkItemPedido->Active()
                                 ? valorCampo(*F_DevolucaoMercadoria->Q_WorkItemPedido, "TIPO_UNIDADE_MEDIDA")
                                 : QVariant();
    Q_Composicao->First();
    while (!Q_Composicao->Eof()) {
        const QVariant produto = valorCampo(*Q_Composicao, "SEQUENCIAL_PRODUTO_FILHO");
        const QVariant carrega = valorDe(kSqlCarregaProducaoComponente, QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlInsereComponente));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(valorCampo(Q_Pedido(), "SEQUENCIAL_PEDIDO"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto);
        // Components enter with quantity and price 0, whatever amount the composition holds; both
        // are then typed in the grid, and the checks on posting apply to them.
        q.ParamByName(QStringLiteral("QUANTIDADE")).setAsFloat(0);
        q.ParamByName(QStringLiteral("VALOR_UNITARIO")).setAsFloat(0);
        q.ParamByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).setValue(unidade);
        q.ParamByName(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA")).setAsInteger(carrega.toInt());
        q.ExecSQL();
        Q_Composicao->Next();
    }
}

// Deletes the current item, discarding an edit in progress instead of posting it. The after-delete
// handler stores the deletion and lets the returned items be added again.
void TF_DevolucaoDigitacaoPedido::SpeedButton4Click()
{
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Cancel();
    Q_Item_Pedido->Delete();
}

void TF_DevolucaoDigitacaoPedido::colunaEntrou()
{
    // The grid follows a list being reopened and positioned: that is no column the user entered, and
    // editing there would start on whatever row the reopened list stands first.
    if (m_posicionando) {
        // The column is still recorded, so that the next real move leaves the column the grid
        // truly stood on and not an older one.
        m_coluna = DBGrid1->SelectedIndex();
        return;
    }
    // The column being left is handled before m_coluna is overwritten, as its number is known from
    // nowhere else. A negative m_coluna means that no column has been entered yet.
    if (m_coluna >= 0)
        DBGrid1ColExit(m_coluna);
    m_coluna = DBGrid1->SelectedIndex();
    // Keeps the row open for typing. A row already being edited is left alone, so moving between
    // its columns keeps what was typed.
    if (Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() && Q_Item_Pedido->State() == dsBrowse)
        Q_Item_Pedido->Edit();
}

// Refreshes the row's total when column 3 or 5 is left. An item shown as UN with quantity 10, net
// weight 2.5 and price 4.00 shows 100.00; shown as KG it shows 40.00. The figure lasts until the
// item is posted, when the reopened query computes it afresh.
void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(int coluna)
{
    if (coluna != 3 && coluna != 5)
        return;
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    // A field can be written only while its row is being edited, and the total is written below.
    if (Q_Item_Pedido->State() == dsBrowse)
        Q_Item_Pedido->Edit();
    const double quantidade = Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    const double unitario = Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat();
    // The total shown while typing is the one the item query stores: by net weight for unit items.
    const double total = Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString() == QLatin1String("UN")
                             ? ArredondaValor(2, quantidade * Q_Item_Pedido->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat() * unitario)
                             : ArredondaValor(2, unitario * quantidade);
    Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL")).setAsFloat(total);
}

// Turns a typed letter into the unit shown in the grid: G, K or P give KG, and N or U give UN, in
// either case. Returns true only if the unit was set, so the caller can tell a handled key from
// one that was not. These are the shown codes; posting changes them to P and U.
bool TF_DevolucaoDigitacaoPedido::teclaUnidade(QChar tecla)
{
    if (Q_Item_Pedido->State() != dsEdit)
        return false;
    const QChar t = tecla.toUpper();
    if (t == u'G' || t == u'K' || t == u'P')
        Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).setAsString(QStringLiteral("KG"));
    else if (t == u'N' || t == u'U')
        Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).setAsString(QStringLiteral("UN"));
    else
        return false;
    return true;
}

// Shows the lowest accepted price and then aborts the post by an exception. Callers count on it
// not returning: the price checks that follow a refusal would otherwise go on and the item would
// be stored.
void TF_DevolucaoDigitacaoPedido::recusaPreco(double preco)
{
    MessageDlg(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(DisplayFormat::formatFloat(QStringLiteral("0.00"), preco)),
               DialogKind::Warning, {DialogButton::Ok});
    Abort();
}

// Checks and completes an item before it is stored; an Abort in a check keeps the row from being
// posted. The order matters: the unit becomes its stored code before the weight is worked out, the
// table price is kept before the price check overwrites it, and the last steps decide which table
// price remains.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost()
{
    Query& item = *Q_Item_Pedido;
    Query& pedido = Q_Pedido();
    // 1.
    Field& unidade = item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    if (unidade.AsString() == QLatin1String("KG"))
        unidade.setAsString(QStringLiteral("P"));
    else if (unidade.AsString() == QLatin1String("UN"))
        unidade.setAsString(QStringLiteral("U"));
    // 2. Only more items than allowed are refused, and a limit of 0 allows any number.
    {
        // The item being posted is already stored, since rows enter the table by insert statements
        // and not through the grid, so the count includes it. With a limit of 20, an order of 20
        // items passes and one of 21 is refused.
        const QVariant qtd = valorDe(kSqlQtdItens, QStringLiteral("PEDIDO"), valorCampo(pedido, "SEQUENCIAL_PEDIDO").toString());
        if (LimiteItensPedido > 0 && qtd.toInt() > LimiteItensPedido) {
            MessageDlg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), DialogKind::Warning, {DialogButton::Ok});
            Abort();
        }
    }
    // 3.
    {
        // Applies even when minimum prices are not enforced.
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlItemPreco));
        q.ParamByName(QStringLiteral("sequencial_produto")).setValue(valorCampo(item, "SEQUENCIAL_PRODUTO"));
        q.ParamByName(QStringLiteral("sequencial_tabela_preco")).setValue(valorCampo(pedido, "SEQUENCIAL_TABELA_PRECO"));
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Este produto não pertence à esta tabela! "), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
    }
    // 4.
    const QVariant valorTabela = valorCampo(item, "VALOR_UNITARIO_TABELA");
    double precoMinimo = 0;
    // 5.
    if (ValidaTabelaPreco()) {
        Query tipo(&DataBase());
        tipo.SQL.setText(QString::fromUtf8(kSqlTipoPreco));
        tipo.ParamByName(QStringLiteral("sequencial_tabela_preco")).setValue(valorCampo(pedido, "SEQUENCIAL_TABELA_PRECO"));
        tipo.Open();
        // For the types CA and CO the price is asked for under the configured cash payment
        // condition instead of the order's own. A missing or zero cash condition falls back to the
        // order's.
        const QString tipoPreco = tipo.FieldByName(QStringLiteral("tipo_preco")).AsString();
        const double condicaoVista = tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")
                                         ? tipo.FieldByName(QStringLiteral("condicao_pagamento_vista")).AsFloat()
                                         : 0;
        Query& ppl = *Q_PPL_TABELA_PRECO;
        ppl.Close();
        ppl.ParamByName(QStringLiteral("SEQ_TABELA_PRECO")).setValue(valorCampo(pedido, "SEQUENCIAL_TABELA_PRECO"));
        ppl.ParamByName(QStringLiteral("SEQ_PRODUTO")).setValue(valorCampo(item, "SEQUENCIAL_PRODUTO"));
        ppl.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(valorCampo(pedido, "CODIGO_EMPRESA"));
        ppl.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(valorCampo(pedido, "CODIGO_CLIENTE"));
        if (condicaoVista != 0)
            ppl.ParamByName(QStringLiteral("SEQ_CONDICAO_PAGAMENTO")).setAsFloat(condicaoVista);
        else
            ppl.ParamByName(QStringLiteral("SEQ_CONDICAO_PAGAMENTO")).setValue(valorCampo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
        ppl.ParamByName(QStringLiteral("DATA")).setValue(valorCampo(pedido, "DATA_EMISSAO"));
        ppl.ParamByName(QStringLiteral("SEQUENCIAL_LINHA")).setAsInteger(sequencial_linha);
        ppl.ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setValue(valorCampo(pedido, "SEQUENCIAL_REGIAO_VENDA"));
        ppl.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(valorCampo(pedido, "CODIGO_REPRESENTANTE"));
        ppl.ParamByName(QStringLiteral("SEQ_ESPECIE_COBRANCA")).setValue(valorCampo(pedido, "ID_ESPECIE_COBRANCA"));
        ppl.ParamByName(QStringLiteral("ID_SECAO_COMERCIAL")).setValue(valorCampo(pedido, "ID_SECAO_COMERCIAL"));
        const double quantidade = item.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // The price function wants a weight. The comparison is with P because the unit was
        // converted above: a quantity of 12 by weight is passed as 12, while 12 units of 1.5 kg
        // gross are passed as 18.
        ppl.ParamByName(QStringLiteral("PESO"))
            .setAsFloat(unidade.AsString() != QLatin1String("P") ? quantidade * item.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat()
                                                                  : quantidade);
        ppl.Open();
        const auto f = [&ppl](const char* c) { return ppl.FieldByName(QLatin1String(c)).AsFloat(); };
        precoMinimo = f("PRECO_MINIMO");
        // Both sides of each comparison are rounded to two decimals, so that a price matching what
        // the user sees is not refused over hidden digits: a minimum of 10.004 accepts 10.00.
        const double unitario = ArredondaValor(2, item.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat());
        if (f("TABELA_PRECO_BASE") != 0) {
            if (ppl.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE")).IsNull()) {
                MessageDlg(QStringLiteral("O Produto ") + item.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString()
                               + QStringLiteral(" não está informado na Tabela Base ")
                               + ppl.FieldByName(QStringLiteral("NUMERO_TABELA_BASE")).AsString() + QStringLiteral(" .Verifique!"),
                           DialogKind::Warning, {DialogButton::Ok});
                Abort();
            }
            // Below the base price, a released price decides if there is one, else a promotional
            // one. With base 10.00 and a typed 9.00: released 8.50 passes and released 9.20 is
            // refused; with none released, promotion 8.80 passes, promotion 9.50 is refused with
            // 9.50, and no promotion is refused with 10.00.
            if (ArredondaValor(2, f("PRECO_BASE")) > unitario) {
                if (f("PRECO_LIBERADO") <= 0) {
                    if (ArredondaValor(2, f("PRECO_PROMOCAO")) <= 0)
                        recusaPreco(f("PRECO_BASE"));
                    if (unitario < ArredondaValor(2, f("PRECO_PROMOCAO")))
                        recusaPreco(f("PRECO_PROMOCAO"));
                } else if (ArredondaValor(2, f("PRECO_LIBERADO")) > unitario) {
                    recusaPreco(f("PRECO_LIBERADO"));
                }
            }
        } else if (ArredondaValor(2, precoMinimo) > unitario) {
            recusaPreco(precoMinimo);
        }
        // Keeps the minimum found with the item. The table price set here is provisional, as the
        // steps below may replace it.
        item.FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setAsFloat(precoMinimo);
        item.FieldByName(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(ppl.FieldByName(QStringLiteral("PESO_MINIMO_NEGOCIADO")).Value());
        item.FieldByName(QStringLiteral("VALOR_UNITARIO_MINIMO")).setAsFloat(precoMinimo);
    }
    // 6.
    if (tipoDevolucao() == 1) {
        // A re-invoiced item keeps the table price it came with from the return, not the minimum
        // just looked up. The negotiated weight and the minimum price written above stay.
        item.FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setValue(valorTabela);
        return;
    }
    // 7.
    Q_TipoComissao->Close();
    Q_TipoComissao->ParamByName(QStringLiteral("codigo_representante")).setValue(valorCampo(pedido, "CODIGO_REPRESENTANTE"));
    Q_TipoComissao->Open();
    // For other commission types, or a representative without one, the table price stays as the
    // price check left it.
    if (Q_TipoComissao->IsEmpty() || Q_TipoComissao->FieldByName(QStringLiteral("composicao")).AsString() != QLatin1String("O"))
        return;
    // The setting chooses the source of the table price: "T" asks the database function for it,
    // and other values use the minimum price from the check above.
    if (ValorConfig(QStringLiteral("valor_unitario_tabela_preco")).toString() != QLatin1String("T")) {
        item.FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setAsFloat(precoMinimo);
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlValorTabela));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(valorCampo(pedido, "SEQUENCIAL_TABELA_PRECO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(valorCampo(item, "SEQUENCIAL_PRODUTO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_LINHA")).setAsInteger(sequencial_linha);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(valorCampo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(valorCampo(pedido, "CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setValue(valorCampo(pedido, "SEQUENCIAL_REGIAO_VENDA"));
    q.Open();
    item.FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setValue(q.FieldByName(QStringLiteral("valor_tabela")).Value());
}

// Sends the posted row to the database, then reloads the list so that its totals and the order's
// total are computed from stored values. It finishes on the same item, in column 3 and open for
// editing, with the weights refreshed as well.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost()
{
    // Read before the list is closed, because reopening loses the position and the key is what
    // finds the row again.
    const QVariant chave = valorCampo(*Q_Item_Pedido, "sequencial_item_pedido");
    Q_Item_Pedido->ApplyUpdates();
    // Clears the cached change once it has been sent, so that a later ApplyUpdates does not send
    // it again.
    Q_Item_Pedido->CommitUpdates();
    // Set before the reopening and held to the end, so that selecting the column does not count as
    // the user entering it.
    const QScopedValueRollback posicionando(m_posicionando, true);
    reabreItens();
    Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave);
    DBGrid1->setSelectedIndex(3);
    if (!Q_Item_Pedido->IsEmpty())
        Q_Item_Pedido->Edit();
    reabrePeso();
}

// Stores the deletion at once, within the caller's transaction if one is open. Adding is enabled
// again because a returned product may now be absent from the order; the add step inserts only
// such products.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete()
{
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    b_adiciona->setEnabled(true);
}
