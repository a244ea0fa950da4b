/*
 * Presents a flat source model as group rows followed by the source rows of expanded groups.
 * rebuild() cuts the source into runs of equal text, and layOut() turns those runs into two lookup
 * tables, m_rows from proxy row to source row and m_proxyOfSource back, which the mapping methods
 * read. Structural changes in the source rebuild everything, while expanding or collapsing only
 * lays out again. Both happen inside a model reset and end with regrouped.
 */
#include "platform/ui/GroupedRowsModel.h"

#include <QFont>
#include <QPalette>
#include <QApplication>

GroupedRowsModel::GroupedRowsModel(QObject* parent) : QAbstractProxyModel(parent)
{
}

void GroupedRowsModel::setSourceModel(QAbstractItemModel* source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::modelReset, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::layoutChanged, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::rowsInserted, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::columnsInserted, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::columnsRemoved, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::dataChanged, this, &GroupedRowsModel::sourceDataChanged);
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    // Runs for a null source too, which leaves the proxy with no groups and no rows.
    rebuild();
}

void GroupedRowsModel::setGroupColumn(int column)
{
    m_groupColumn = column;
    rebuild();
}

void GroupedRowsModel::rebuild()
{
    // A group keeps its expanded state while its text stays.
    std::vector<Group> previous = std::move(m_groups);
    // A moved-from vector has no guaranteed content, so it is emptied before being filled again.
    m_groups.clear();
    const QAbstractItemModel* src = sourceModel();
    const int rows = src ? src->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        // With no group column each row gets the empty text, so all rows fall into one group.
        const QString text =
            m_groupColumn >= 0 ? src->index(r, m_groupColumn).data(Qt::DisplayRole).toString() : QString();
        // Only the last group is compared, so texts A, A, B, A make three groups; that is why the
        // source must come in group order.
        if (m_groups.empty() || m_groups.back().text != text) {
            bool expanded = false;
            // A text not seen before starts collapsed. If several earlier groups had the same
            // text, the last one decides the state for all new groups with it.
            for (const Group& g : previous)
                if (g.text == text)
                    expanded = g.expanded;
            m_groups.push_back({.text = text, .firstSource = r, .size = 0, .expanded = expanded});
        }
        ++m_groups.back().size;
    }
    beginResetModel();
    layOut();
    endResetModel();
    // Sent after the reset has ended, so listeners can already ask groupRows() for the new
    // positions.
    emit regrouped();
}

void GroupedRowsModel::layOut()
{
    m_rows.clear();
    const QAbstractItemModel* src = sourceModel();
    // -1 marks a source row without a proxy row, which is how rows of collapsed groups stay.
    m_proxyOfSource.assign(src ? static_cast<size_t>(src->rowCount()) : 0, -1);
    for (int g = 0; g < groupCount(); ++g) {
        // The -1 offset keeps group 0 distinct from source row 0. With a collapsed group of two
        // rows and an expanded one of three, m_rows becomes -1, -2, 2, 3, 4 and m_proxyOfSource
        // becomes -1, -1, 2, 3, 4.
        m_rows.push_back(-1 - g);
        if (!m_groups[static_cast<size_t>(g)].expanded)
            continue;
        const Group& group = m_groups[static_cast<size_t>(g)];
        for (int r = group.firstSource; r < group.firstSource + group.size; ++r) {
            m_proxyOfSource[static_cast<size_t>(r)] = static_cast<int>(m_rows.size());
            m_rows.push_back(r);
        }
    }
}

QString GroupedRowsModel::groupText(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[static_cast<size_t>(group)].text : QString();
}

int GroupedRowsModel::groupSize(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[static_cast<size_t>(group)].size : 0;
}

bool GroupedRowsModel::isExpanded(int group) const
{
    return group >= 0 && group < groupCount() && m_groups[static_cast<size_t>(group)].expanded;
}

void GroupedRowsModel::setExpanded(int group, bool expanded)
{
    // An unchanged state returns before the reset, which would make attached views drop their
    // selection for nothing.
    if (group < 0 || group >= groupCount() || m_groups[static_cast<size_t>(group)].expanded == expanded)
        return;
    beginResetModel();
    m_groups[static_cast<size_t>(group)].expanded = expanded;
    layOut();
    endResetModel();
    emit regrouped();
}

void GroupedRowsModel::setAllExpanded(bool expanded)
{
    // The reset must begin before the flags change, because data() reads them for the arrow of a
    // group row.
    beginResetModel();
    for (Group& g : m_groups)
        g.expanded = expanded;
    layOut();
    endResetModel();
    emit regrouped();
}

int GroupedRowsModel::groupAt(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= static_cast<int>(m_rows.size()))
        return -1;
    const int r = m_rows[static_cast<size_t>(proxyRow)];
    // Inverts the encoding of layOut(): -1 gives group 0 and -2 gives group 1.
    return r < 0 ? -1 - r : -1;
}

std::vector<int> GroupedRowsModel::groupRows() const
{
    std::vector<int> rows;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] < 0)
            rows.push_back(static_cast<int>(i));
    return rows;
}

QModelIndex GroupedRowsModel::mapToSource(const QModelIndex& proxy) const
{
    if (!proxy.isValid() || !sourceModel() || proxy.row() >= static_cast<int>(m_rows.size()))
        return {};
    const int r = m_rows[static_cast<size_t>(proxy.row())];
    // A group row has no source counterpart, so it maps to an invalid index.
    return r < 0 ? QModelIndex() : sourceModel()->index(r, proxy.column());
}

QModelIndex GroupedRowsModel::mapFromSource(const QModelIndex& source) const
{
    if (!source.isValid() || source.row() >= static_cast<int>(m_proxyOfSource.size()))
        return {};
    const int p = m_proxyOfSource[static_cast<size_t>(source.row())];
    // A row inside a collapsed group is not shown and also maps to an invalid index.
    return p < 0 ? QModelIndex() : index(p, source.column());
}

QModelIndex GroupedRowsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    // The index carries no internal pointer: the model is flat, and row and column are enough to
    // find the data.
    return createIndex(row, column);
}

QModelIndex GroupedRowsModel::parent(const QModelIndex&) const
{
    return {};
}

int GroupedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GroupedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QVariant GroupedRowsModel::data(const QModelIndex& index, int role) const
{
    // Group rows are answered here because the base class reads through mapToSource(), which has
    // nothing for them. An invalid index has row -1, counts as no group and goes to the base
    // class.
    const int group = groupAt(index.row());
    if (group < 0)
        return QAbstractProxyModel::data(index, role);
    const Group& g = m_groups[static_cast<size_t>(group)];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QStringLiteral("%1 %2").arg(g.expanded ? QStringLiteral("▾") : QStringLiteral("▸"), g.text)
                                   : QVariant();
    case Qt::FontRole: {
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
    }
    case Qt::BackgroundRole:
        return QApplication::palette().alternateBase();
    default:
        return {};
    }
}

QVariant GroupedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return {};
}

Qt::ItemFlags GroupedRowsModel::flags(const QModelIndex& index) const
{
    // Enabled but neither selectable nor editable, so a selection holds data rows only.
    if (groupAt(index.row()) >= 0)
        return Qt::ItemIsEnabled;
    return QAbstractProxyModel::flags(index);
}

void GroupedRowsModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles)
{
    // A changed group value moves the row to another group: lay the groups out again.
    if (m_groupColumn >= topLeft.column() && m_groupColumn <= bottomRight.column()) {
        // Groups are in ascending firstSource order, so this position only moves forward along
        // with r. With groups starting at rows 0 and 2, row 1 is checked against group 0 and row 2
        // against group 1.
        int group = 0;
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
            while (group + 1 < groupCount() && m_groups[static_cast<size_t>(group + 1)].firstSource <= r)
                ++group;
            if (sourceModel()->index(r, m_groupColumn).data(Qt::DisplayRole).toString() != groupText(group)) {
                // The reset makes views read everything again, so no dataChanged is needed
                // afterwards.
                rebuild();
                return;
            }
        }
    }
    const int first = topLeft.row();
    const int last = bottomRight.row();
    // Signals go out row by row because neighbouring source rows may be hidden or have a group row
    // between them in the proxy. The size check keeps rows that are not laid out yet from being
    // looked up.
    for (int r = first; r <= last && r < static_cast<int>(m_proxyOfSource.size()); ++r) {
        const int p = m_proxyOfSource[static_cast<size_t>(r)];
        if (p >= 0)
            emit dataChanged(index(p, topLeft.column()), index(p, bottomRight.column()), roles);
    }
}
