// A named set of grid colours, as the designer's grid style sheets kept them: the cells, the chosen
// row with and without the keyboard focus, and the column titles. A window applies one to its grids
// when it is created.
#pragma once

#include <QColor>
#include <QString>

class DBGrid;

struct GridStyleSheet
{
    QString Name;
    QString Caption;
    QColor content;
    QColor contentText;
    QColor selection;
    QColor selectionText;
    QColor inactiveSelection;
    QColor inactiveSelectionText;
    QColor header;
    QColor headerText;

    /// The classic desktop look: white cells, a navy chosen row (grey once the grid loses the
    /// focus) and button-face titles.
    static GridStyleSheet windowsStandard(const QString& name);

    /// Replaces the grid's colour callback and its title colours.
    void applyTo(DBGrid& grid) const;
};
