// One item of a laid-out page: what to draw and where, in millimetres from the page's top-left corner.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

struct PlacedItem
{
    enum Kind { Text, Line, Rectangle, Ellipse, Image };

    Kind kind = Text;
    QString band;
    BandType bandType = BandType::Detail;
    /// The item's name; empty for band fills and frames.
    QString name;
    /// Lines run from rect's top-left to its bottom-right corner.
    QRectF rect;

    // Text
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color = Qt::black;
    /// Invalid means transparent.
    QColor background;
    ReportFrame frame;
    /// Text never draws outside rect; false for auto-sized texts, whose box follows the text.
    bool clip = true;
    /// The total page count goes after `text` once every page is laid out.
    bool pageCountPending = false;

    // Shapes
    double penWidth = 0.2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    /// Invalid means no fill.
    QColor brush;

    // Images
    QImage image;
    bool stretch = false;
    bool keepAspect = false;
    bool center = false;
};
