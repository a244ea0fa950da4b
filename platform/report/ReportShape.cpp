/*
 * Turns a shape into placed lines, rectangles or ellipses, all sharing the item's pen. Coordinates
 * are band-relative until placed() shifts them.
 */
#include "platform/report/ReportShape.h"

void ReportShape::place(const ReportContext& context, std::vector<PlacedItem>& out) const
{
    auto add = [&](PlacedItem::Kind kind, const QRectF& rect) {
        PlacedItem item = placed(context, kind, rect);
        item.penWidth = PenWidth;
        item.penStyle = PenStyle;
        item.penColor = PenColor;
        // A line has no inside, so a brush set on the shape is dropped for it.
        item.brush = kind == PlacedItem::Line ? QColor() : Brush;
        out.push_back(std::move(item));
    };
    // A box with Top 10 and Height 4 puts its horizontal line at 12.
    const double midY = Top + Height / 2;
    const double midX = Left + Width / 2;
    switch (Shape) {
    case HorLine:
        // A line travels as a rect with no height, its corners being the two ends.
        add(PlacedItem::Line, QRectF(QPointF(Left, midY), QPointF(right(), midY)));
        break;
    case VertLine:
        add(PlacedItem::Line, QRectF(QPointF(midX, Top), QPointF(midX, Top + Height)));
        break;
    case Rectangle:
        add(PlacedItem::Rectangle, QRectF(Left, Top, Width, Height));
        break;
    case Ellipse:
        add(PlacedItem::Ellipse, QRectF(Left, Top, Width, Height));
        break;
    // The one kind that yields two items.
    case TopAndBottom:
        add(PlacedItem::Line, QRectF(QPointF(Left, Top), QPointF(right(), Top)));
        add(PlacedItem::Line, QRectF(QPointF(Left, Top + Height), QPointF(right(), Top + Height)));
        break;
    }
}
