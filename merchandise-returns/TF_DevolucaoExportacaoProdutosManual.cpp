/*
 * Lets the user type the shipped quantity and weight of one order's items and writes a posted row
 * to the database at once. Choosing an order by typing, by search or on showing the window ends in
 * EditPedidoExit, which posts a pending edit, checks the order and reopens the item query on it. A
 * post passes BeforePost, which stops it for an invoiced order, then AfterPost, which sends the
 * cached change through the UpdateSQL. The order parameter of Q_Item_Pedido is shared state: it
 * decides both the rows shown and the order the invoiced check asks about.
 */
#include "merchandise-returns/TF_DevolucaoExportacaoProdutosManual.h"

#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/core/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace {
// sequencial_item_pedido has no grid column but must stay in the select: kSqlModifica finds the
// row to update by its old value.
constexpr auto kSqlItens = "SELECT pr.codigo_produto,\n"
                           "pr.descricao,\n"
                           "ip.sequencial_item_pedido,\n"
                           "ip.quantidade_expedido,\n"
                           "ip.quantidade_peso,\n"
                           "ip.quantidade_faturar\n"
                           "FROM korva_ven.item_pedido ip,\n"
                           "korva_ven.produto pr\n"
                           "WHERE pr.sequencial_produto = ip.sequencial_produto\n"
                           "AND ip.sequencial_pedido  = :sequencial_pedido\n"
                           "ORDER BY pr.codigo_produto";
// The quantity to invoice becomes the shipped quantity.
constexpr auto kSqlModifica = "update korva_ven.item_pedido\n"
                              "set QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
                              "QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
                              "QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO\n"
                              "where\n"
                              "SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
constexpr auto kSqlPedidosOferecidos =
    "SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO "
    " WHERE SEQUENCIAL_PEDIDO IN (SELECT numero FROM korva.clausula_in WHERE chave = 0) ";
// Uses the same work-table filter as kSqlPedidosOferecidos, so the search offers the orders
// FormShow picks from. The inner join leaves out an order that has no client row.
constexpr auto kSqlPesquisa =
    " SELECT p.sequencial_pedido \"Pedido\",        p.data_emissao \"Data Emissão\",        c.razao_social "
    "\"Cliente\"        FROM korva_ven.pedido p,                   korva_fin.cliente c             WHERE "
    "p.codigo_cliente = c.codigo_cliente    AND p.sequencial_pedido in (SELECT numero FROM korva.clausula_in WHERE "
    "chave = 0) ";
// An invoiced order's quantity to invoice is what was invoiced: it is never typed over.
constexpr auto kSqlFaturado = "SELECT 1 FROM korva_ven.pedido WHERE situacao = 'F' AND sequencial_pedido = :sequencial_pedido";
// No row means the number is not an order with a client; EditPedidoExit takes that as "not found"
// and loads nothing.
constexpr auto kSqlCliente = "SELECT c.razao_social FROM korva_ven.pedido p, korva_fin.cliente c "
                             " WHERE p.codigo_cliente = c.codigo_cliente AND p.sequencial_pedido = :sequencial_pedido";

using M = TF_DevolucaoExportacaoProdutosManual;
} // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* parent) : TF_Single_Form(parent)
{
    // Must come first: it creates Q_Item_Pedido and its event handlers, which the lines below
    // already use.
    CreateControls();
    // Open from the start, on no order: an empty grid until one is chosen.
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(0);
    Q_Item_Pedido->Open();
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual()
{
    // The grid reads the items until it goes.
    delete DBGrid1;
    // The data source goes after the grid that uses it and before the query it points to: m_itens
    // is a member, so it is destroyed once this body has ended. Left to the base class, the grid
    // would outlive both.
    delete DS_Item_Pedido;
}

void TF_DevolucaoExportacaoProdutosManual::CreateControls()
{
    setCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    resize(640, 420);

    m_itens = std::make_unique<Query>(&DataBase());
    Q_Item_Pedido = m_itens.get();
    Q_Item_Pedido->Name = QStringLiteral("Q_Item_Pedido");
    Q_Item_Pedido->SQL.setText(QString::fromUtf8(kSqlItens));
    // With cached updates a post changes the local row alone; the database is written when
    // Q_Item_PedidoAfterPost applies the cache.
    Q_Item_Pedido->CachedUpdates = true;
    m_update = std::make_unique<UpdateSQL>();
    UPD_Item_Pedido = m_update.get();
    UPD_Item_Pedido->ModifySQL.setText(QString::fromUtf8(kSqlModifica));
    Q_Item_Pedido->UpdateObject = UPD_Item_Pedido;
    Q_Item_Pedido->AfterOpen = [this](DataSet&) { Q_Item_PedidoAfterOpen(); };
    Q_Item_Pedido->AfterInsert = [this](DataSet&) { Q_Item_PedidoAfterInsert(); };
    Q_Item_Pedido->AfterPost = [this](DataSet&) { Q_Item_PedidoAfterPost(); };
    // The order is checked again at the post because it may have been invoiced after its items
    // were loaded. Abort ends the post here, so AfterPost does not run and nothing is written.
    Q_Item_Pedido->BeforePost = [this](DataSet&) {
        if (recusaFaturado(Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido")).AsFloat()))
            Abort();
    };
    DS_Item_Pedido = new DataSource(Q_Item_Pedido);

    auto* topo = new QWidget;
    auto* h = new QHBoxLayout(topo);
    h->setContentsMargins(8, 6, 8, 6);
    h->addWidget(new QLabel(QStringLiteral("Pedido")));
    EditPedido = new CurrencyEdit;
    EditPedido->setDecimalPlaces(0);
    EditPedido->setDisplayFormat(QStringLiteral("0"));
    EditPedido->setFixedWidth(100);
    EditPedido->installEventFilter(this);
    // Enter loads the order without leaving the edit; losing the focus does the same through
    // eventFilter.
    connect(EditPedido, &CurrencyEdit::returnPressed, this, guarded(this, &M::EditPedidoExit));
    h->addWidget(EditPedido);
    b_pedido = new SpeedButton(QStringLiteral("..."));
    b_pedido->setMinimumWidth(24);
    connect(b_pedido, &SpeedButton::clicked, this, guarded(this, &M::b_pedidoClick));
    h->addWidget(b_pedido);
    lblCliente = new QLabel(QStringLiteral("-"));
    h->addWidget(lblCliente, 1);
    ClientLayout()->addWidget(topo);

    DBGrid1 = new DBGrid;
    DBGrid1->addColumns({
        {.field = QStringLiteral("CODIGO_PRODUTO"), .caption = QStringLiteral("Código"), .width = 70, .readOnly = true},
        {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Produto"), .width = 300, .readOnly = true},
        {.field = QStringLiteral("QUANTIDADE_EXPEDIDO"), .caption = QStringLiteral("Quantidade"), .width = 100},
        {.field = QStringLiteral("QUANTIDADE_PESO"), .caption = QStringLiteral("Peso"), .width = 100},
    });
    DBGrid1->setDataSource(DS_Item_Pedido);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1, 1);
}

bool TF_DevolucaoExportacaoProdutosManual::eventFilter(QObject* watched, QEvent* event)
{
    // F3 opens the search and is consumed here. Losing the focus loads the typed order, but that
    // event still goes on to the base class, so the edit handles its own focus change as usual.
    if (watched == EditPedido) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            guarded(this, &M::b_pedidoClick)();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            guarded(this, &M::EditPedidoExit)();
    }
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterOpen()
{
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
        if (Field* f = Q_Item_Pedido->FindField(QLatin1String(campo)))
            f->DisplayFormat = QStringLiteral(",0.00");
}

// Asked before an order is loaded and again before a row is posted. It queries the database afresh
// instead of keeping an answer, so a status changed in between is noticed. An unknown order gives
// no row and is not refused here.
bool TF_DevolucaoExportacaoProdutosManual::recusaFaturado(double pedido)
{
    Query faturado(&DataBase());
    faturado.SQL.setText(QString::fromUtf8(kSqlFaturado));
    faturado.ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    faturado.Open();
    if (faturado.IsEmpty())
        return false;
    // The edit is dropped before the message shows. If the message box makes EditPedido lose the
    // focus, postaPendente then finds nothing to post and does not start a second refusal.
    if (Q_Item_Pedido->State() == dsEdit || Q_Item_Pedido->State() == dsInsert)
        Q_Item_Pedido->Cancel();
    // The 'f' format with 0 decimals prints the whole number: order 1234567 appears as 1234567,
    // where the default format for a double would give 1.23457e+06.
    MessageDlg(QStringLiteral("Pedido %1 já Faturado! As quantidades a faturar não podem ser alteradas.").arg(pedido, 0, 'f', 0),
               DialogKind::Error, {DialogButton::Ok});
    return true;
}

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterInsert()
{
    // Items come from the order: a row cannot be added here.
    Q_Item_Pedido->Delete();
}

// Sends the row just posted and then clears it from the cache, so the next post does not send it
// again. Typing 12 as the quantity sets both QUANTIDADE_EXPEDIDO and QUANTIDADE_FATURAR to 12 in
// the table.
void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterPost()
{
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
}

// Does nothing while the list is just being browsed. Otherwise the post runs the full chain of
// BeforePost and AfterPost, so a pending edit is checked and written like one finished in the
// grid.
void TF_DevolucaoExportacaoProdutosManual::postaPendente()
{
    if (Q_Item_Pedido->State() == dsEdit || Q_Item_Pedido->State() == dsInsert)
        Q_Item_Pedido->Post();
}

void TF_DevolucaoExportacaoProdutosManual::FormShow()
{
    TF_Single_Form::FormShow();
    Query pedidos(&DataBase());
    pedidos.SQL.setText(QString::fromUtf8(kSqlPedidosOferecidos));
    pedidos.Open();
    if (pedidos.IsEmpty()) {
        EditPedido->setValue(0);
        return;
    }
    // Setting the value does not load anything by itself, hence the explicit call that follows.
    // With several orders offered, the first row returned is the one opened.
    EditPedido->setValue(pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat());
    EditPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick()
{
    EditPedido->setFocus();
    const QVariant escolhido = PesquisaGlobal2(this, m_pesquisa).Open(QString::fromUtf8(kSqlPesquisa), 1, 1, 4, pgWordSearch);
    if (escolhido.isNull())
        return;
    EditPedido->setValue(escolhido.toDouble());
    EditPedidoExit();
}

// The order of steps matters. The pending edit is posted while the query's parameter still names
// the old order, because BeforePost reads that parameter to know which order to check. The checks
// come before Close, so a zero, unknown or invoiced number leaves the previous items and client
// name in place.
void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit()
{
    postaPendente();
    const double pedido = EditPedido->Value();
    if (pedido == 0)
        return;
    Query cliente(&DataBase());
    cliente.SQL.setText(QString::fromUtf8(kSqlCliente));
    cliente.ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    cliente.Open();
    if (cliente.IsEmpty())
        return;
    if (recusaFaturado(pedido))
        return;
    lblCliente->setText(cliente.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    Q_Item_Pedido->Open();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose()
{
    postaPendente();
}

// The pending edit is posted before the base class handles the close, while the query and the grid
// still exist.
void TF_DevolucaoExportacaoProdutosManual::closeEvent(QCloseEvent* event)
{
    guarded(this, &M::FormClose)();
    TF_Single_Form::closeEvent(event);
}
