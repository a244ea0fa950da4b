/*
 * Turns a text item into one positioned box on the page. Both the height the item asks for and its
 * final placement come from layoutRect, called with the item's resolved text, so they agree while
 * the context is unchanged. Subclasses supply the text and say whether a page count is still
 * pending.
 */
#include "platform/report/ReportText.h"

#include "platform/report/TextMetrics.h"

QRectF ReportText::layoutRect(const ReportContext& context, const QString& text) const
{
    double width = Width;
    double left = Left;
    const Qt::Alignment horizontal = Alignment & Qt::AlignHorizontal_Mask;
    if (AutoSize && !WordWrap) {
        // Room for a page count still to come.
        const QString measured = waitsForPageCount() ? text + QStringLiteral("999") : text;
        // Centred with Left 10 and Width 40, a measured 20 puts the left edge at 20.
        width = TextMetrics::widthMm(Font, measured);
        if (horizontal & Qt::AlignRight)
            left = right() - width;
        else if (horizontal & Qt::AlignHCenter)
            left = Left + (Width - width) / 2;
    }
    // Comes after the sizing above because right and centre alignment need the final width.
    if (AlignToBand) {
        if (horizontal & Qt::AlignRight)
            left = context.bandWidth - width;
        else if (horizontal & Qt::AlignHCenter)
            left = (context.bandWidth - width) / 2;
        else
            left = 0;
    }
    double height = Height;
    // Height is a minimum: a short text does not shrink the box.
    if (AutoStretch)
        height = std::max(Height, TextMetrics::heightMm(Font, text, width, WordWrap));
    return {left, Top, width, height};
}

double ReportText::neededHeight(const ReportContext& context) const
{
    return AutoStretch ? layoutRect(context, text(context)).height() : Height;
}

void ReportText::place(const ReportContext& context, std::vector<PlacedItem>& out) const
{
    const QString value = text(context);
    PlacedItem item = placed(context, PlacedItem::Text, layoutRect(context, value));
    item.text = value;
    item.font = Font;
    item.alignment = Alignment;
    item.wordWrap = WordWrap;
    item.clip = !(AutoSize && !WordWrap);
    item.color = Color;
    item.background = Background;
    item.pageCountPending = waitsForPageCount();
    out.push_back(std::move(item));
}
