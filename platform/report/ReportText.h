// Base of the items that print a text: labels, data fields, memos, system values and sums.
#pragma once

#include "platform/report/ReportItem.h"

#include <QFont>

class ReportText : public ReportItem
{
public:
    QFont Font;
    /// Horizontal: left, right or centre; vertical: top (default), centre or bottom.
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    /// The width follows the text; the left edge stays for left alignment, the right edge for
    /// right alignment, the centre for centred text.
    bool AutoSize = false;
    /// Left, Width and the alignment place the item against the band's edges instead.
    bool AlignToBand = false;
    bool WordWrap = false;
    /// The height grows to the whole (wrapped) text, and the band grows with it.
    bool AutoStretch = false;
    QColor Color = Qt::black;
    /// Invalid means transparent.
    QColor Background;

    /// The text to print for the current row and page.
    virtual QString text(const ReportContext& context) const = 0;

    double neededHeight(const ReportContext& context) const override;
    void place(const ReportContext& context, std::vector<PlacedItem>& out) const override;

protected:
    /// The total page count is appended once the report is laid out.
    virtual bool waitsForPageCount() const { return false; }

private:
    QRectF layoutRect(const ReportContext& context, const QString& text) const;
};
