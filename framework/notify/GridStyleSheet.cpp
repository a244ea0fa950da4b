/*
 * Provides a ready-made colour set and installs a set on a grid. Cell colours are chosen in a
 * drawing callback from the cell's selected and focused state, while the titles take theirs from
 * the header's palette.
 */
#include "framework/notify/GridStyleSheet.h"

#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QTableView>

GridStyleSheet GridStyleSheet::windowsStandard(const QString& name)
{
    return {.Name = name,
            .Caption = QStringLiteral("Windows Standard"),
            .content = Qt::white,
            .contentText = Qt::black,
            .selection = QColor(0x0A, 0x24, 0x6A),
            .selectionText = Qt::white,
            .inactiveSelection = QColor(0xD4, 0xD0, 0xC8),
            .inactiveSelectionText = Qt::black,
            .header = QColor(0xD4, 0xD0, 0xC8),
            .headerText = Qt::black};
}

void GridStyleSheet::applyTo(DBGrid& grid) const
{
    // The callback holds its own copy of the colours, so it outlives this object; later changes to
    // the object need another applyTo.
    grid.OnCustomDrawCell = [style = *this](const GridCell& cell, GridCellStyle& out) {
        if (!cell.selected) {
            out.background = style.content;
            out.foreground = style.contentText;
        } else if (cell.focused) {
            out.background = style.selection;
            out.foreground = style.selectionText;
        } else {
            out.background = style.inactiveSelection;
            out.foreground = style.inactiveSelectionText;
        }
    };
    QHeaderView* titles = grid.View()->horizontalHeader();
    QPalette palette = titles->palette();
    palette.setColor(QPalette::Button, header);
    palette.setColor(QPalette::ButtonText, headerText);
    // Both role pairs are set, so the titles get the same colours whichever pair the widget style
    // paints with.
    palette.setColor(QPalette::Window, header);
    palette.setColor(QPalette::WindowText, headerText);
    titles->setPalette(palette);
    grid.View()->viewport()->update();
}
