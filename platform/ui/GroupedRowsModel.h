// Rows of a grid gathered under expandable group rows: a proxy that puts one group row before each run
// of source rows with the same value in the group column (the source is expected in group order) and
// leaves out the rows of a collapsed group. A group row holds its text in its first column.
#pragma once

#include <QAbstractProxyModel>

#include <vector>

class GroupedRowsModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit GroupedRowsModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    /// The source column whose value gathers the rows (it may be hidden in the view).
    void setGroupColumn(int column);
    int groupColumn() const { return m_groupColumn; }

    int groupCount() const { return static_cast<int>(m_groups.size()); }
    QString groupText(int group) const;
    /// Source rows of the group.
    int groupSize(int group) const;
    bool isExpanded(int group) const;
    void setExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);
    /// The group a proxy row heads; -1 for a data row.
    int groupAt(int proxyRow) const;
    /// The proxy rows that head a group.
    std::vector<int> groupRows() const;

    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The source's column titles (a group row on top must not hide them).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    /// The rows were laid out again (the view's group rows must span the columns again).
    void regrouped();

private:
    struct Group
    {
        QString text;
        int firstSource = 0;
        int size = 0;
        bool expanded = false;
    };
    void rebuild();
    void layOut();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    int m_groupColumn = -1;
    std::vector<Group> m_groups;
    /// Per proxy row: the source row, or -1 - group for a group row.
    std::vector<int> m_rows;
    std::vector<int> m_proxyOfSource;
};
