// What a grid's colour callback learns about the cell being drawn, and what it may change.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class DataSet;
class GridColumn;

struct GridCell
{
    /// 0-based row of the dataset.
    int row = -1;
    const GridColumn* column = nullptr;
    /// The text the cell shows.
    QString text;
    bool selected = false;
    /// The grid has the keyboard focus.
    bool focused = false;
    DataSet* dataSet = nullptr;

    /// Any field of the cell's row (null when the field does not exist), read without scrolling.
    QVariant value(const QString& fieldName) const;
};

struct GridCellStyle
{
    /// Invalid colours keep the grid's own.
    QColor background;
    QColor foreground;
    bool bold = false;
};
