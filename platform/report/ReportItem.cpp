/*
 * Fills the fields common to placed items and shifts the band-relative rect by the band's origin.
 */
#include "platform/report/ReportItem.h"

PlacedItem ReportItem::placed(const ReportContext& context, PlacedItem::Kind kind, const QRectF& rect) const
{
    PlacedItem item;
    item.kind = kind;
    item.band = context.bandName;
    item.bandType = context.bandType;
    item.name = Name;
    item.rect = rect.translated(context.bandOrigin);
    item.frame = Frame;
    return item;
}
