/*
 * Builds the window that the search dialogs derive from and runs it modally over one query. Each
 * open of the query calls queryOpened, which matches the grid's columns to the result's fields and
 * then sets the amount formats. Mouse, menu and key input ends in the same few button clicks, so
 * OK and Cancela each have one path, and these set the dialog result that runModal reads. A
 * derived class registers its search edit once, binds the database before opening, and reads the
 * chosen row through resultField before it closes the query.
 */
#include "framework/search/SearchDialog.h"

#include "framework/BaseFont.h"
#include "framework/FormToolBar.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

SearchDialog::SearchDialog(QSize clientSize, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(BaseFont());
    resize(clientSize);
    Query.Name = QStringLiteral("Query");
    Query.DatabaseName = QStringLiteral("Data_Base");
    // Hooked to the query itself, so the first open and later searches refresh the grid alike,
    // through the derived class's queryOpened if it has one.
    Query.AfterOpen = [this](DataSet&) { queryOpened(); };
    DataSource1 = new ::DataSource(&Query, this);

    // The tool bar of the base windows, so that a search looks like the window it was opened from.
    const FormToolBar bar = createToolBarPanel(*this, FormGeneration::First);
    ToolBar1 = bar.ToolBar1;
    B_OK = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&OK"), QString());
    B_Cancela = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Cancela"), QString());
    B_Tabela = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Tabela"), QString());
    connect(B_OK, &SpeedButton::clicked, this, guarded(this, &SearchDialog::B_OKClick));
    connect(B_Cancela, &SpeedButton::clicked, this, guarded(this, &SearchDialog::B_CancelaClick));

    Panel1 = new Panel(this);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // The last column takes the free width.
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1, &DBGrid::DblClick, this, guarded([this] { DBGrid1DblClick(); }));
    // The whole current row is highlighted, wherever the current cell stands.
    connect(DBGrid1->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Moving by keyboard or code can leave the current cell invalid when the result empties;
        // there is no row to select then.
        if (current.isValid())
            DBGrid1->View()->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Pesquisar"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setShortcut(Qt::Key_Return);
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // The keys are handled below; the shortcuts only label the menu items.
    for (QAction* a : {Pesquisar1, OK1, Cancela1})
        a->setShortcutContext(Qt::WidgetShortcut);
    connect(Pesquisar1, &QAction::triggered, this, guarded([this] { pressSearch(); }));
    connect(OK1, &QAction::triggered, this, guarded([this] { B_OK->Click(); }));
    connect(Cancela1, &QAction::triggered, this, guarded([this] { B_Cancela->Click(); }));
    DBGrid1->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->View(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->View()->viewport()->mapToGlobal(at)); });
    DBGrid1->View()->installEventFilter(this);

    PopupMenu2 = new QMenu(this);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Panel1->mapToGlobal(at)); });

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addWidget(bar.Panel_ToolBar);
    m_layout->addWidget(Panel1);
    m_layout->addWidget(DBGrid1, 1);
}

// Query is a member and is destroyed before QDialog deletes its child widgets, so the children
// that refer to it are deleted by hand here.
SearchDialog::~SearchDialog()
{
    // The hook uses DBGrid1, so it is cleared before the grid is deleted.
    Query.AfterOpen = nullptr;
    // The grid and the source go before the query they show.
    delete DBGrid1;
    delete DataSource1;
}

void SearchDialog::B_OKClick()
{
    accept();
}

void SearchDialog::DBGrid1DblClick()
{
    // Goes through the button instead of calling accept, so a double click takes the same path as
    // OK.
    B_OK->Click();
}

void SearchDialog::B_CancelaClick()
{
    reject();
}

// Meant to be called once, from the derived constructor: it adds a connection and an event filter.
// The edit's standard context menu gives way to PopupMenu2, and the action's Return shortcut is
// only a label, since eventFilter handles the key.
void SearchDialog::setSearchEdit(QLineEdit* edit, QAction* enterAction)
{
    m_searchEdit = edit;
    m_searchEnter = enterAction;
    enterAction->setShortcut(Qt::Key_Return);
    enterAction->setShortcutContext(Qt::WidgetShortcut);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint& at) { PopupMenu2->popup(edit->mapToGlobal(at)); });
    edit->installEventFilter(this);
}

void SearchDialog::queryOpened()
{
    const QStringList names = Query.FieldNames();
    QStringList shown;
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c)
        shown << DBGrid1->Columns(c).FieldName();
    // Names and order must both match. A search that reopens the same statement then keeps the
    // columns and their widths; a different statement rebuilds them.
    const bool same = shown == names;
    if (!same) {
        DBGrid1->clearColumns();
        for (const QString& name : names)
            DBGrid1->addColumn({.field = name, .caption = name});
    }
    // Formatting comes before the resize because the mask changes the width of the text.
    formatAmounts();
    if (!same)
        DBGrid1->View()->resizeColumnsToContents();
}

// Leaves alone columns without a field, fields that carry their own format, and check box columns.
void SearchDialog::formatAmounts()
{
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c) {
        GridColumn& column = DBGrid1->Columns(c);
        const Field* f = column.FieldName().isEmpty() ? nullptr : Query.FindField(column.FieldName());
        if (!f || !f->DisplayFormat.isEmpty() || column.spec().checkBox)
            continue;
        // A real-number column with cents holds amounts; one whose values are all whole holds codes
        // or counts, which keep their plain form.
        bool cents = false;
        if (f->DataType == FieldType::Float || f->DataType == FieldType::Currency)
            for (int row = 0; row < Query.RecordCount() && !cents; ++row) {
                const QVariant v = Query.ValueAt(row, f->Index());
                // Compares with the whole part, so 12.5 and -0.25 count as cents while 12.0 does
                // not. The first such value ends the scan.
                cents = !v.isNull() && v.toDouble() != std::trunc(v.toDouble());
            }
        // Currency gets the mask even when all its values are whole. The empty mask matters too:
        // it removes the amount format that an earlier result left on a column kept by
        // queryOpened.
        const QString mask = cents || f->DataType == FieldType::Currency ? QStringLiteral("#,##0.00") : QString();
        if (column.DisplayFormat() != mask)
            column.setDisplayFormat(mask);
    }
}

void SearchDialog::bindDatabase()
{
    if (!Query.database())
        Query.setDatabase(&DataBase());
}

// onShow runs before the window is visible, and an error it raises leaves through here to the
// caller.
bool SearchDialog::runModal(const std::function<void()>& onShow)
{
    // The same dialog can be run again. Without this reset, an earlier OK would still be the
    // result, and the test below would return true without showing anything.
    setResult(QDialog::Rejected);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    onShow();
    // A search on show that found exactly one row has already pressed OK.
    if (result() == QDialog::Accepted)
        return true;
    return exec() == QDialog::Accepted;
}

// Converts the caller's 1-based number to the query's 0-based index: with three fields, 1 reads
// Fields(0), 3 reads Fields(2), and 0 or 4 raises.
Field& SearchDialog::resultField(int column) const
{
    if (column < 1 || column > Query.FieldCount())
        throw KorvaError(QStringLiteral("Coluna de resultado %1 inexistente na pesquisa").arg(column));
    return Query.Fields(column - 1);
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (Pesquisar1->isEnabled())
            Pesquisar1->trigger();
        // F3 is consumed even while searching is disabled. Other keys go on to QDialog, where
        // Escape rejects the dialog.
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees keys before the grid and the search edit do. Both Return and the keypad's Enter count.
bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == DBGrid1->View()) {
            OK1->trigger();
            // Returning true stops the key here; passed on, it could also reach QDialog's own
            // Enter handling and press a default button.
            return true;
        }
        if (enter && watched == m_searchEdit && m_searchEnter) {
            m_searchEnter->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
