#include "platform/ui/DBGridDelegate.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QTableView>

DBGridDelegate::DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

void DBGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grid->OnCustomDrawCell)
        return;
    const DataSetTableModel* model = m_grid->model();
    GridCell cell{.row = index.row(),
                  .column = &model->column(index.column()),
                  .text = option->text,
                  .selected = option->state.testFlag(QStyle::State_Selected),
                  .focused = m_grid->View()->hasFocus(),
                  .dataSet = model->dataSet()};
    GridCellStyle style;
    m_grid->OnCustomDrawCell(cell, style);
    if (style.background.isValid()) {
        option->backgroundBrush = style.background;
        option->palette.setColor(QPalette::Highlight, style.background);
    }
    if (style.foreground.isValid()) {
        option->palette.setColor(QPalette::Text, style.foreground);
        option->palette.setColor(QPalette::HighlightedText, style.foreground);
    }
    if (style.bold)
        option->font.setBold(true);
}
