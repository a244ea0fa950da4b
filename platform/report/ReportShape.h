// Lines, rectangles and ellipses. A horizontal line runs across the middle of the item's box, a
// vertical line down its middle.
#pragma once

#include "platform/report/ReportItem.h"

class ReportShape : public ReportItem
{
public:
    enum Kind { HorLine, VertLine, Rectangle, Ellipse, TopAndBottom };

    Kind Shape = HorLine;
    double PenWidth = 0.2;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor PenColor = Qt::black;
    /// Invalid means no fill.
    QColor Brush;

    void place(const ReportContext& context, std::vector<PlacedItem>& out) const override;
};
