#include "platform/ui/DBGridDelegate.h"

#include "platform/ui/DBGrid.h"

DBGridDelegate::DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

void DBGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = m_grid->dataRow(index);
    if (!m_grid->OnCustomDrawCell || row < 0)
        return;
    const GridCellStyle style =
        m_grid->cellStyle(row, index.column(), option->state.testFlag(QStyle::State_Selected));
    if (style.background.isValid()) {
        option->backgroundBrush = style.background;
        option->palette.setColor(QPalette::Highlight, style.background);
    }
    // A check box draws its mark in the text colour on a white box: a light text colour (the white
    // of a selected row) would hide the mark, so a check cell keeps the grid's own text colour.
    const bool checkCell = option->features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
    if (style.foreground.isValid() && !checkCell) {
        option->palette.setColor(QPalette::Text, style.foreground);
        option->palette.setColor(QPalette::HighlightedText, style.foreground);
    }
    if (style.bold)
        option->font.setBold(true);
}
