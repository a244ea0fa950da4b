// The table model of the data grid: one row per dataset row, one column per grid column. Rows are
// read with ValueAt/DisplayTextAt, so showing them never scrolls the dataset; only the rows on
// screen are ever read. Edits and check clicks move the dataset to their row first.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/DataSetObserver.h"
#include "platform/ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class DataSet;
class Field;

class DataSetTableModel : public QAbstractTableModel, private DataSetObserver
{
    Q_OBJECT
public:
    explicit DataSetTableModel(QObject* parent = nullptr);
    ~DataSetTableModel() override;

    ::DataSource* DataSource() const { return m_source.data(); }
    void setDataSource(::DataSource* source);
    /// The dataset shown; null without an enabled source or an active dataset.
    ::DataSet* dataSet() const;

    GridColumn& addColumn(const GridColumnSpec& spec);
    void clearColumns();
    int columnsCount() const { return static_cast<int>(m_columns.size()); }
    GridColumn& column(int index) const { return *m_columns.at(static_cast<size_t>(index)); }
    /// The field of a column; null when the dataset lacks it.
    Field* fieldOf(int column) const;
    /// Refuses every edit except through columns that allow it.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool readOnly() const { return m_readOnly; }

    /// The dataset's current row (0-based); -1 when there is none.
    int currentRow() const;
    /// Footer of a column: the sum or the count of non-null values over every row (cached until the data change).
    double footerValue(int column);
    QString footerText(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Failures (a refused edit, a value the field rejects) go to the application's handler.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    /// The dataset moved to another row (or reloaded).
    void currentRowChanged(int row);
    void footersChanged();
    /// A column's caption, width or visibility changed.
    void columnChanged(int column);

private:
    QString footerPerCurrency(int column, const GridColumnSpec& spec);
    void dataSetEvent(::DataSet& dataSet, Event event, Field* field) override;
    void dataSetDestroyed(::DataSet& dataSet) override;
    void sourceChanged();
    void observe(::DataSet* dataSet);
    void reset();
    void invalidateFooters();
    void writeCell(int row, int column, const QVariant& value, int role);
    QString cellText(int row, int column) const;

    QPointer<::DataSource> m_source;
    ::DataSet* m_observed = nullptr;
    bool m_sourceEnabled = true;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    int m_rows = 0;
    int m_lastCurrent = -1;
    bool m_readOnly = false;
    std::vector<std::optional<double>> m_footers;
};
