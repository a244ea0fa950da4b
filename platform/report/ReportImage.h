// A picture, such as the company logo or a bar code.
#pragma once

#include "platform/report/ReportItem.h"

#include <QImage>

class ReportImage : public ReportItem
{
public:
    QImage Picture;
    /// Fills the box (the aspect ratio kept only with KeepAspect).
    bool Stretch = false;
    bool KeepAspect = false;
    bool Center = false;

    void place(const ReportContext& context, std::vector<PlacedItem>& out) const override;
};
