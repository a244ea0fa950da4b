/*
 * Emits one placed item carrying the picture and its fit flags; no scaling is done here.
 */
#include "platform/report/ReportImage.h"

void ReportImage::place(const ReportContext& context, std::vector<PlacedItem>& out) const
{
    PlacedItem item = placed(context, PlacedItem::Image, QRectF(Left, Top, Width, Height));
    item.image = Picture;
    item.stretch = Stretch;
    item.keepAspect = KeepAspect;
    item.center = Center;
    out.push_back(std::move(item));
}
