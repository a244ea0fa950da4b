// Data grid (TDBGrid, TcxGrid with a table or banded table view) over a data source: columns with
// captions, formats and footers, bands over the titles, check-box columns, several rows chosen at
// once, a title-click signal and a colour callback. The current row follows the dataset and moving
// the grid's current row scrolls the dataset.
#pragma once

#include "platform/ui/GridCell.h"
#include "platform/ui/GridColumn.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class DataSetTableModel;
class DataSource;
class DBGridStrip;
class QLabel;
class GroupedRowsModel;
class QTableView;

class DBGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    ::DataSource* DataSource() const;
    void setDataSource(::DataSource* source);

    GridColumn& addColumn(const GridColumnSpec& spec);
    void addColumns(std::initializer_list<GridColumnSpec> specs);
    void clearColumns();
    int ColumnCount() const;
    GridColumn& Columns(int index) const;
    /// Case-insensitive; null when no column shows that field.
    GridColumn* ColumnByField(const QString& field) const;
    GridColumn* ColumnByCaption(const QString& caption) const;

    /// Band captions; a column joins one through GridColumnSpec::band. No bands, no band strip.
    QStringList Bands() const { return m_bands; }
    void setBands(const QStringList& captions);
    bool ShowFooter() const { return m_showFooter; }
    void setShowFooter(bool show);
    /// Shown in the middle of the grid while it lists no rows ("<Sem dados para exibição>"); empty
    /// shows nothing.
    QString EmptyText() const;
    void setEmptyText(const QString& text);
    /// No cell can be edited (check-box columns included).
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    /// Whole rows are selected, and several of them with Ctrl and Shift.
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect);
    /// Whole rows are highlighted even with one row chosen.
    void setRowSelect(bool rowSelect);

    /// The chosen rows (0-based) in the order they were chosen; the current row alone when nothing else
    /// is chosen.
    QList<int> SelectedRows() const;
    void clearSelection();
    /// The current column; -1 when there is none.
    int SelectedIndex() const;
    void setSelectedIndex(int column);
    /// The current row (0-based); -1 when the dataset is empty or closed.
    int Row() const;
    /// Makes row (0-based) and column current; the dataset moves to that row.
    void setCurrentCell(int row, int column);

    /// The text a cell shows (check-box cells show "1"/"0" as checked or not).
    QString cellText(int row, int column) const;
    double footerValue(int column) const;
    QString footerText(int column) const;
    QString bandText(int band) const { return m_bands.value(band); }

    /// Chooses colours and weight of a cell as it is drawn (the selected row included).
    std::function<void(const GridCell& cell, GridCellStyle& style)> OnCustomDrawCell;
    /// What OnCustomDrawCell chooses for a cell; the grid's own look when there is no callback.
    GridCellStyle cellStyle(int row, int column, bool selected) const;

    /// Whether the cell shows the button of its column (GridColumnSpec::cellButton).
    bool cellHasButton(int row, int column) const;
    /// Presses the button of a cell as a click on it does (nothing when the cell has none).
    void clickCellButton(int row, int column);

    /// Gathers the rows under expandable group rows by the value of field (the dataset must come in
    /// that order; the field's column may be hidden). Groups start collapsed; a click on a group row
    /// opens or closes it. An empty field shows plain rows again.
    void setGroupField(const QString& field);
    QString GroupField() const { return m_groupField; }
    int GroupCount() const;
    QString GroupText(int group) const;
    bool GroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    /// Opens every group.
    void FullExpand();
    /// The dataset row (0-based) a view index shows; -1 for a group row or an invalid index.
    int dataRow(const QModelIndex& viewIndex) const;

    QTableView* View() const { return m_view; }
    DataSetTableModel* model() const { return m_model; }
    /// The grid that shows through view, or null.
    static DBGrid* owning(const QWidget* view);

signals:
    void TitleClick(GridColumn* column);
    void DblClick();
    /// The current column changed.
    void ColEnter();
    /// A cell's button was pressed; the dataset is on that row.
    void CellButtonClick(GridColumn* column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumn(int column);
    void followDataSet(int row);
    void viewMoved(const QModelIndex& current, const QModelIndex& previous);
    QModelIndex viewIndex(int row, int column) const;
    void spanGroupRows();
    void watchSelection();
    void showEmptyText();

    DataSetTableModel* m_model;
    GroupedRowsModel* m_groups = nullptr;
    QString m_groupField;
    QTableView* m_view;
    DBGridStrip* m_bandStrip;
    DBGridStrip* m_footerStrip;
    QLabel* m_emptyText = nullptr;
    QStringList m_bands;
    QList<int> m_chosen; // data rows in the order they were selected
    bool m_showFooter = false;
    bool m_multiSelect = false;
    bool m_following = false;
};
