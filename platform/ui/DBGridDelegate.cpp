#include "platform/ui/DBGridDelegate.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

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

QRect DBGridDelegate::buttonRect(const QRect& cell)
{
    const int lado = std::min(cell.height() - 2, 18);
    return {cell.right() - lado, cell.top() + (cell.height() - lado) / 2, lado, lado};
}

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_grid->cellHasButton(m_grid->dataRow(index), index.column()))
        return;
    QStyleOptionButton botao;
    botao.rect = buttonRect(option.rect);
    botao.text = QStringLiteral("...");
    botao.state = QStyle::State_Enabled | QStyle::State_Raised;
    botao.palette = option.palette;
    QStyle* estilo = option.widget ? option.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_PushButton, &botao, painter, option.widget);
}

bool DBGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int row = m_grid->dataRow(index);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_grid->cellHasButton(row, index.column()) && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            m_grid->clickCellButton(row, index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool DBGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const int row = m_grid->dataRow(index);
    if (event->type() == QEvent::ToolTip && m_grid->cellHasButton(row, index.column())
        && buttonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), m_grid->Columns(index.column()).spec().cellButtonHint, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
