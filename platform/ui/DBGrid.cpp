#include "platform/ui/DBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBGridDelegate.h"
#include "platform/ui/DBGridStrip.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GroupedRowsModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

DBGrid::DBGrid(QWidget* parent)
    : QWidget(parent),
      m_model(new DataSetTableModel(this)),
      m_view(new QTableView(this)),
      m_bandStrip(new DBGridStrip(DBGridStrip::Bands, this)),
      m_footerStrip(new DBGridStrip(DBGridStrip::Footers, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bandStrip);
    layout->addWidget(m_view);
    layout->addWidget(m_footerStrip);
    m_bandStrip->hide();
    m_footerStrip->hide();

    m_view->setModel(m_model);
    m_view->setItemDelegate(new DBGridDelegate(this));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_view->setWordWrap(false);
    setFocusProxy(m_view);

    auto repaintStrips = [this] {
        m_bandStrip->update();
        m_footerStrip->update();
    };
    QHeaderView* header = m_view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaintStrips);
    connect(header, &QHeaderView::sectionMoved, this, repaintStrips);
    connect(header, &QHeaderView::geometriesChanged, this, repaintStrips);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintStrips);
    connect(m_model, &DataSetTableModel::footersChanged, m_footerStrip, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical >= 0 && logical < ColumnCount())
            emit TitleClick(&Columns(logical));
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!m_groups || m_groups->groupAt(i.row()) < 0)
            emit DblClick();
    });
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (m_groups && m_groups->groupAt(i.row()) >= 0)
            setGroupExpanded(m_groups->groupAt(i.row()), !m_groups->isExpanded(m_groups->groupAt(i.row())));
    });
    connect(m_model, &DataSetTableModel::columnChanged, this, &DBGrid::applyColumn);
    connect(m_model, &DataSetTableModel::currentRowChanged, this, &DBGrid::followDataSet);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ColumnCount(); ++c)
            applyColumn(c);
    });
    watchSelection();
}

DBGrid::~DBGrid()
{
    // The model outlives this body: Qt deletes children only in ~QWidget, and a source or dataset
    // that dies meanwhile (with the layout, or a window closing around it) would reset the model
    // into handlers of a grid that is no longer one.
    for (QObject* sender : {static_cast<QObject*>(m_model), static_cast<QObject*>(m_groups),
                            static_cast<QObject*>(m_view), static_cast<QObject*>(m_view->selectionModel())})
        if (sender)
            disconnect(sender, nullptr, this, nullptr);
}

::DataSource* DBGrid::DataSource() const
{
    return m_model->DataSource();
}

void DBGrid::setDataSource(::DataSource* source)
{
    m_model->setDataSource(source);
}

GridColumn& DBGrid::addColumn(const GridColumnSpec& spec)
{
    GridColumn& c = m_model->addColumn(spec);
    applyColumn(c.Index());
    return c;
}

void DBGrid::addColumns(std::initializer_list<GridColumnSpec> specs)
{
    for (const GridColumnSpec& spec : specs)
        addColumn(spec);
}

void DBGrid::clearColumns()
{
    m_model->clearColumns();
}

int DBGrid::ColumnCount() const
{
    return m_model->columnsCount();
}

GridColumn& DBGrid::Columns(int index) const
{
    return m_model->column(index);
}

GridColumn* DBGrid::ColumnByField(const QString& field) const
{
    for (int c = 0; c < ColumnCount(); ++c)
        if (Columns(c).FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return &Columns(c);
    return nullptr;
}

GridColumn* DBGrid::ColumnByCaption(const QString& caption) const
{
    for (int c = 0; c < ColumnCount(); ++c)
        if (m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
            return &Columns(c);
    return nullptr;
}

void DBGrid::applyColumn(int column)
{
    const GridColumn& c = Columns(column);
    m_view->setColumnHidden(column, !c.Visible());
    if (c.Width() > 0)
        m_view->setColumnWidth(column, c.Width());
    m_bandStrip->update();
    m_footerStrip->update();
}

void DBGrid::setBands(const QStringList& captions)
{
    m_bands = captions;
    m_bandStrip->setVisible(!m_bands.isEmpty());
    m_bandStrip->update();
}

QString DBGrid::EmptyText() const
{
    return m_emptyText ? m_emptyText->text() : QString();
}

void DBGrid::setEmptyText(const QString& text)
{
    if (!m_emptyText) {
        // A label over the viewport, not painted rows: it must not take clicks or the focus.
        m_emptyText = new QLabel(m_view->viewport());
        m_emptyText->setAlignment(Qt::AlignCenter);
        m_emptyText->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_emptyText->setForegroundRole(QPalette::PlaceholderText);
        m_view->viewport()->installEventFilter(this);
        connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::showEmptyText);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBGrid::showEmptyText);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DBGrid::showEmptyText);
    }
    m_emptyText->setText(text);
    showEmptyText();
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (m_emptyText && watched == m_view->viewport() && event->type() == QEvent::Resize)
        m_emptyText->setGeometry(m_view->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

void DBGrid::showEmptyText()
{
    if (!m_emptyText)
        return;
    m_emptyText->setGeometry(m_view->viewport()->rect());
    m_emptyText->setVisible(!m_emptyText->text().isEmpty() && m_model->rowCount() == 0);
}

void DBGrid::setShowFooter(bool show)
{
    m_showFooter = show;
    m_footerStrip->setVisible(show);
}

bool DBGrid::ReadOnly() const
{
    return m_model->readOnly();
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    m_view->viewport()->update();
}

void DBGrid::setMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    m_view->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (multiSelect)
        m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void DBGrid::setRowSelect(bool rowSelect)
{
    m_view->setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::watchSelection()
{
    m_chosen.clear();
    QItemSelectionModel* selection = m_view->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, &DBGrid::viewMoved);
    // Callers act on the rows in the order the user picked them, which the selection model forgets.
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                for (const QModelIndex& i : selected.indexes()) {
                    const int row = dataRow(i);
                    if (row >= 0) {
                        m_chosen.removeOne(row);
                        m_chosen.append(row);
                    }
                }
            });
    connect(selection->model(), &QAbstractItemModel::modelReset, this, [this] { m_chosen.clear(); });
}

QList<int> DBGrid::SelectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& i : m_view->selectionModel()->selectedIndexes())
        if (dataRow(i) >= 0)
            rows.insert(dataRow(i));
    if (rows.empty())
        return Row() >= 0 ? QList<int>{Row()} : QList<int>{};
    QList<int> ordered;
    for (int row : m_chosen)
        if (rows.erase(row) > 0 && !ordered.contains(row))
            ordered.append(row);
    ordered.append(QList<int>(rows.begin(), rows.end()));
    return ordered;
}

void DBGrid::clearSelection()
{
    m_view->clearSelection();
}

int DBGrid::SelectedIndex() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
}

void DBGrid::setSelectedIndex(int column)
{
    const int row = Row() >= 0 ? Row() : 0;
    setCurrentCell(row, column);
}

int DBGrid::Row() const
{
    return m_model->currentRow();
}

void DBGrid::setCurrentCell(int row, int column)
{
    const QModelIndex target = viewIndex(row, column);
    if (!target.isValid())
        return;
    const auto flags = m_multiSelect ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
    m_view->selectionModel()->setCurrentIndex(target, flags);
    emit ColEnter();
}

void DBGrid::followDataSet(int row)
{
    if (m_following)
        return;
    m_following = true;
    if (row < 0) {
        m_view->selectionModel()->clearCurrentIndex();
    } else {
        int column = SelectedIndex();
        if (column < 0)
            for (column = 0; column < ColumnCount() && !Columns(column).Visible(); ++column) {
            }
        const QModelIndex target = viewIndex(row, column);
        if (target.isValid() && target != m_view->currentIndex()) {
            const auto flags =
                m_multiSelect ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
            m_view->selectionModel()->setCurrentIndex(target, flags);
            m_view->scrollTo(target);
        }
    }
    m_following = false;
}

void DBGrid::viewMoved(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.column() != previous.column())
        emit ColEnter();
    const int row = dataRow(current);
    if (m_following || row < 0 || row == m_model->currentRow())
        return;
    DataSet* ds = m_model->dataSet();
    if (!ds)
        return;
    m_following = true;
    try {
        ds->setRecNo(row + 1);
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    m_following = false;
    // A refused move (a post that failed) leaves the grid on the dataset's row.
    if (m_model->currentRow() != row)
        followDataSet(m_model->currentRow());
}

QString DBGrid::cellText(int row, int column) const
{
    const QModelIndex i = m_model->index(row, column);
    if (Columns(column).CheckBox())
        return i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return i.data(Qt::DisplayRole).toString();
}

GridCellStyle DBGrid::cellStyle(int row, int column, bool selected) const
{
    GridCellStyle style;
    if (!OnCustomDrawCell || column < 0 || column >= ColumnCount())
        return style;
    const GridCell cell{.row = row,
                        .column = &Columns(column),
                        .text = cellText(row, column),
                        .selected = selected,
                        .focused = m_view->hasFocus(),
                        .dataSet = m_model->dataSet()};
    OnCustomDrawCell(cell, style);
    return style;
}

bool DBGrid::cellHasButton(int row, int column) const
{
    if (column < 0 || column >= ColumnCount() || row < 0)
        return false;
    const GridColumn& c = Columns(column);
    if (!c.spec().cellButton)
        return false;
    const GridCell cell{.row = row, .column = &c, .text = cellText(row, column), .dataSet = m_model->dataSet()};
    return c.spec().cellButton(cell);
}

void DBGrid::clickCellButton(int row, int column)
{
    if (!cellHasButton(row, column))
        return;
    setCurrentCell(row, column);
    emit CellButtonClick(&Columns(column), row);
}

double DBGrid::footerValue(int column) const
{
    return m_model->footerValue(column);
}

QString DBGrid::footerText(int column) const
{
    return m_model->footerText(column);
}

DBGrid* DBGrid::owning(const QWidget* view)
{
    if (!view)
        return nullptr;
    auto* grid = qobject_cast<DBGrid*>(view->parentWidget());
    return grid && grid->View() == view ? grid : nullptr;
}

QModelIndex DBGrid::viewIndex(int row, int column) const
{
    const QModelIndex source = m_model->index(row, column);
    return m_groups ? m_groups->mapFromSource(source) : source;
}

int DBGrid::dataRow(const QModelIndex& viewIndex) const
{
    if (!viewIndex.isValid())
        return -1;
    if (!m_groups)
        return viewIndex.row();
    const QModelIndex source = m_groups->mapToSource(viewIndex);
    return source.isValid() ? source.row() : -1;
}

void DBGrid::setGroupField(const QString& field)
{
    m_groupField = field;
    if (field.isEmpty()) {
        if (m_groups) {
            m_view->clearSpans();
            m_view->setModel(m_model);
            delete m_groups;
            m_groups = nullptr;
            watchSelection();
        }
        return;
    }
    if (!m_groups) {
        m_groups = new GroupedRowsModel(this);
        m_groups->setSourceModel(m_model);
        connect(m_groups, &GroupedRowsModel::regrouped, this, &DBGrid::spanGroupRows);
        m_view->setModel(m_groups);
        watchSelection();
    }
    const GridColumn* column = ColumnByField(field);
    m_groups->setGroupColumn(column ? column->Index() : -1);
}

void DBGrid::spanGroupRows()
{
    m_view->clearSpans();
    const int columns = m_groups->columnCount();
    if (columns > 1)
        for (int row : m_groups->groupRows())
            m_view->setSpan(row, 0, 1, columns);
    for (int c = 0; c < ColumnCount(); ++c)
        applyColumn(c);
    followDataSet(m_model->currentRow());
}

int DBGrid::GroupCount() const
{
    return m_groups ? m_groups->groupCount() : 0;
}

QString DBGrid::GroupText(int group) const
{
    return m_groups ? m_groups->groupText(group) : QString();
}

bool DBGrid::GroupExpanded(int group) const
{
    return m_groups && m_groups->isExpanded(group);
}

void DBGrid::setGroupExpanded(int group, bool expanded)
{
    if (m_groups)
        m_groups->setExpanded(group, expanded);
}

void DBGrid::FullExpand()
{
    if (m_groups)
        m_groups->setAllExpanded(true);
}
