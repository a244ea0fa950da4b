// Draws the cells of a data grid, letting the grid's colour callback choose colours and weight.
#pragma once

#include <QStyledItemDelegate>

class DBGrid;

class DBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DBGridDelegate(DBGrid* grid);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DBGrid* m_grid;
};
