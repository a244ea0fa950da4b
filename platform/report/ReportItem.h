// Base of everything placed in a band. Positions are millimetres from the band's top-left corner.
#pragma once

#include "platform/report/PlacedItem.h"
#include "platform/report/ReportContext.h"

#include <vector>

class ReportBand;

class ReportItem
{
public:
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    /// A disabled item is not printed and does not stretch its band.
    bool Enabled = true;
    ReportFrame Frame;
    /// Free for the code that builds the report.
    int Tag = 0;

    ReportBand* band() const { return m_band; }
    double right() const { return Left + Width; }

    /// Height the item takes in its band: more than Height when it stretches.
    virtual double neededHeight(const ReportContext&) const { return Height; }
    /// Appends what the item draws, at the band's origin in the context.
    virtual void place(const ReportContext& context, std::vector<PlacedItem>& out) const = 0;

protected:
    ReportItem() = default;
    /// A placed item with the common fields filled, at `rect` relative to the band.
    PlacedItem placed(const ReportContext& context, PlacedItem::Kind kind, const QRectF& rect) const;

private:
    friend class ReportBand;
    ReportBand* m_band = nullptr;
};
