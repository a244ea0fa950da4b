/*
 * Runs a list window over one query: toolbar buttons and popup items lead to virtual click
 * handlers, and FormShow applies the user's rights to them. FormShow also stores the starting
 * statement before the query opens, and both the filter and the one-row refresh wrap that stored
 * text. Filtering hands it to TF_FiltroGlobal and reopens the query if the outcome differs, while
 * a title click replaces what follows the ORDER BY marker. Both share the remembered order, so a
 * sort by title reappears in the next filter window.
 */
#include "framework/TF_EntryGrid2.h"

#include "framework/FormToolBar.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/reports/TF_Listagem.h"
#include "framework/reports/TF_Listagem5.h"
#include "framework/reports/TF_Preview.h"
#include "framework/routines/Auditoria.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportLabel.h"
#include "platform/db/Param.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include <memory>
#include <utility>

namespace {
const QSize kDefaultSize(760, 480);
// TF_FiltroGlobal::B_OKClick writes the same comment before its order. The two texts must stay
// identical, or a title click would wrap a filtered statement, old order included, instead of
// replacing that order.
const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// The destructor gives the cursor back on exceptions too, such as a query that fails to open.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

Query* queryOf(DBGrid* grid)
{
    DataSource* ds = grid ? grid->DataSource() : nullptr;
    return ds ? dynamic_cast<Query*>(ds->DataSet()) : nullptr;
}

/// The statement up to its ORDER BY marker, or the whole statement wrapped as a subquery.
QString withoutOrder(const QString& sql)
{
    const qsizetype at = sql.indexOf(kOrderMarker);
    return at >= 0 ? sql.left(at) : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X\n");
}

void sortBy(DBGrid* grid, GridColumn* column, const QString& direction, bool toggle)
{
    Query* q = queryOf(grid);
    if (!q || !column)
        return;
    WaitCursor wait;
    const QString f = QLatin1Char('"') + column->FieldName() + QLatin1Char('"');
    const QString order = QStringLiteral("ORDER BY ") + f;
    const QString sql = q->SQL.Text();
    QString dir = direction;
    if (toggle)
        dir = sql.contains(order + QStringLiteral(" ASC /* ORDER ASC */")) ? QStringLiteral(" DESC /* ORDER DESC */")
                                                                          : QStringLiteral(" ASC /* ORDER ASC */");
    QString text = withoutOrder(sql);
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += kOrderMarker + QLatin1Char('\n') + order + dir;
    q->Close();
    q->SQL.setText(text);
    q->Open();
    // The clicked title shows the order the rows now follow.
    QHeaderView* titles = grid->View()->horizontalHeader();
    titles->setSortIndicatorShown(true);
    titles->setSortIndicator(column->Index(),
                             dir.contains(QLatin1String("DESC")) ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Climbs to the nearest list window around the grid. If the sorted query is the one that
    // window filters, the quoted column name becomes the order filtra passes to the next filter
    // window.
    for (QWidget* w = grid; w; w = w->parentWidget())
        if (auto* browse = qobject_cast<TF_EntryGrid2*>(w)) {
            if (browse->MainTableFiltro == q)
                browse->ULTIMO_ORDER_BY_Filtro = f;
            break;
        }
}

QAction* menuItem(QWidget* window, QMenu* menu, const QString& caption, const QKeySequence& key)
{
    auto* a = menu->addAction(caption);
    a->setShortcut(key);
    // A popup menu belongs to no menu bar, so the window needs the action too for the shortcut to
    // work while the menu is closed.
    window->addAction(a);
    return a;
}
} // namespace

void CliqueTituloEntryGrid(DBGrid* Grid, GridColumn* Column)
{
    // The empty direction leaves ORDER BY "NOME" without a keyword, which SQL takes as ascending.
    sortBy(Grid, Column, QString(), false);
}

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : Form(parent)
{
    CreateControls();
    LogAuditoriaAtivo = true;
}

// MainTable must still exist here. A descendant's own members are destroyed before this base
// destructor runs, so the pointer must not refer to one of them.
TF_EntryGrid2::~TF_EntryGrid2()
{
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid2::CreateControls()
{
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("F_EntryGrid2"));
    // Room for a grid's worth of rows; every register sets its own size on top of this.
    resize(kDefaultSize);
    ToolBar1 = bar.ToolBar1;
    const auto button = [this](const char* caption, const char* hint) {
        return addToolButton(ToolBar1, FormGeneration::Second, QString::fromUtf8(caption), QString::fromUtf8(hint));
    };
    B_Novo = button("&Novo", "Cria um novo registro");
    B_Altera = button("&Altera", "Altera o registro corrente");
    B_Exclui = button("&Exclui", "Exclui o registro corrente");
    addToolDivider(ToolBar1);
    B_Filtro = button("&Filtro", "Filtra os dados");
    B_Print = button("&Imprime", "Imprime relatório de conferência");
    B_Print->setEnabled(false);
    addToolDivider(ToolBar1);
    B_Sair = button("&Sair", "Fechar a tela");

    PopupMenu1 = new QMenu(this);
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = menuItem(this, PopupMenu1, QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = menuItem(this, PopupMenu1, QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = menuItem(this, PopupMenu1, QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = menuItem(this, PopupMenu1, QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    PopupMenu1->addSeparator();
    Permisses1 = PopupMenu1->addAction(QStringLiteral("Permissões"));

    connect(B_Novo, &SpeedButton::clicked, this, guarded([this] { B_NovoClick(); }));
    connect(B_Altera, &SpeedButton::clicked, this, guarded([this] { B_AlteraClick(); }));
    connect(B_Exclui, &SpeedButton::clicked, this, guarded([this] { B_ExcluiClick(); }));
    connect(B_Filtro, &SpeedButton::clicked, this, guarded([this] { B_FiltroClick(); }));
    connect(B_Print, &SpeedButton::clicked, this, guarded([this] { B_PrintClick(); }));
    connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));
    const std::pair<QAction*, SpeedButton*> links[] = {{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                       {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    // Items press their button, so both routes reach the same guarded slot. The button pointer is
    // copied because the links array is gone by the time the menu is used.
    for (const auto& [item, b] : links)
        connect(item, &QAction::triggered, b, [b = b] { b->Click(); });
    EnterAsTab::install(this, {.memoKeepsEnter = false, .gridAdvancesColumn = false});
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Stored before any filter or sort rewrites the text; taken later, it would make new filters
    // nest inside old ones.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    QCoreApplication::processEvents();
    const DireitosRegistro d = LeDireitosRegistro();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button stays enabled for viewing, so the click handler itself
    // has to honour NO_Update.
    B_Altera->setCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    // The items copy the button states once, here; a button changed later does not carry its item
    // along.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable)
        MainTable->Open();
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

void TF_EntryGrid2::OnCliqueTitulo(DBGrid* grid, GridColumn* Column)
{
    sortBy(grid, Column, QString(), true);
}

void TF_EntryGrid2::B_FiltroClick()
{
    // Passing the last extra condition keeps the restriction set by AplicaFiltro in force while
    // the user edits the criterion.
    filtra(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao)
{
    filtra(Condicao, true);
}

// Builds on the starting statement, so a new filter replaces the old one. A hidden run that fails
// leaves by exception before the query or the remembered values are touched. A cancelled window
// returns the current text and values, which ends below as no change.
void TF_EntryGrid2::filtra(const QString& condicaoExtra, bool oculto)
{
    Query* q = MainTableFiltro;
    if (!q)
        return;
    const QString anterior = q->SQL.Text();
    QString sql;
    QList<QVariantList> parametros;
    QString criterio;
    QString ordem;
    {
        TF_FiltroGlobal filtro(this);
        filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        filtro.setMemoText(ULTIMO_CRITERIO_Filtro);
        filtro.CONDICAO_EXTRA = condicaoExtra;
        filtro.setOrderCommaText(ULTIMO_ORDER_BY_Filtro);
        sql = filtro.Filtro(*q, oculto);
        parametros = filtro.ParametersValues.mid(0, filtro.ParametersCount);
        criterio = filtro.MemoText();
        ordem = filtro.OrderCommaText();
    }
    // The criterion's values are bound parameters: the same statement with another value is a change.
    bool mudou = sql.compare(anterior, Qt::CaseInsensitive) != 0;
    // Each row holds value, name and type. Changing a criterion's 10 to 20 leaves the text equal,
    // so the difference is found here; a parameter the query lacks also counts as a change.
    for (const QVariantList& row : std::as_const(parametros)) {
        const Param* atual = q->Params.FindParam(row.at(1).toString());
        Param novo(row.at(1).toString(), static_cast<FieldType>(row.at(2).toInt()));
        novo.setValue(row.at(0));
        mudou = mudou || !atual || atual->Value != novo.Value;
    }
    if (!mudou)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicaoExtra;
    WaitCursor wait;
    q->Close();
    q->SQL.setText(sql);
    // Filled after the new text is set, by name; a name the statement does not use is skipped.
    for (const QVariantList& row : std::as_const(parametros))
        if (Param* p = q->Params.FindParam(row.at(1).toString())) {
            p->DataType = static_cast<FieldType>(row.at(2).toInt());
            p->setValue(row.at(0));
        }
    q->Open();
}

// Takes the first source present, in the order Grid, cxGridTV, cxGridBandTV, and does nothing
// without one. The preview is declared after the report and is therefore destroyed before it.
void TF_EntryGrid2::B_PrintClick()
{
    std::unique_ptr<TF_Relatorio_Default> listagem;
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    if (Grid) {
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(Grid);
        listagem = std::move(l);
    } else if (cxGridTV || cxGridBandTV) {
        auto l = std::make_unique<TF_Listagem5>();
        l->CriaRelatorio(cxGridTV ? cxGridTV : cxGridBandTV,
                         cxGridTV ? TF_Listagem5::GridKind::TableView : TF_Listagem5::GridKind::BandedTableView);
        listagem = std::move(l);
    } else {
        return;
    }
    listagem->QRLabel1->Caption = titulo;
    TF_Preview preview(this);
    preview.Execute(*listagem);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    // Reads through the unfiltered statement, so a row that no longer meets the filter can still
    // be found. MainTable must not be null.
    AtualizaLinhaDoBanco(*MainTable, SQL_INICIAL_Filtro, pChaveUnica);
}

void AtualizaLinhaDoBanco(Query& table, const QString& sql, const QString& pChaveUnica)
{
    Query* MainTable = &table;
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT * FROM ( ") + sql + QStringLiteral(" )\n WHERE ") + pChaveUnica
                  + QStringLiteral(" = :pChaveUnica"));
    // Parameters are matched by position: if sql has two, positions 0 and 1 take the table's first
    // two values and the key comes last. The parameters of sql must therefore lead the table's
    // list in the same order; a filter keeps this, as its criterion follows the wrapped statement.
    for (int i = 0; i < q.Params.Count(); ++i) {
        Param& p = q.Params.Items(i);
        if (p.Name.compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const Field& key = MainTable->FieldByName(pChaveUnica);
            p.DataType = key.DataType;
            p.setValue(key.Value());
        } else if (i < MainTable->Params.Count()) {
            p.DataType = MainTable->Params.Items(i).DataType;
            p.setValue(MainTable->Params.Items(i).Value);
        }
    }
    q.Open();
    // Returning before the Post below leaves an edit in progress open when the row is gone.
    if (q.IsEmpty())
        return;
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) {
        // The row being edited is posted with nothing able to write it; its values are replaced below.
        UpdateSQL* keptObject = MainTable->UpdateObject;
        auto keptHandler = std::move(MainTable->OnUpdateRecord);
        MainTable->UpdateObject = nullptr;
        // Cleared explicitly, because a moved-from std::function is left in an unspecified state.
        MainTable->OnUpdateRecord = nullptr;
        // Puts the update object and handler back even when Post throws. It refers to keptHandler,
        // which is declared earlier and so outlives it.
        struct Restore
        {
            Query* t;
            UpdateSQL* object;
            std::function<void(DataSet&, UpdateKind, bool&)>& handler;
            ~Restore()
            {
                t->UpdateObject = object;
                t->OnUpdateRecord = std::move(handler);
            }
        } restore{MainTable, keptObject, keptHandler};
        MainTable->Post();
    }
    // Only this row takes the database values; the other rows keep their unsaved changes.
    MainTable->RefreshCurrentRowFrom(q);
}
