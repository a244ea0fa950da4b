/*
 * Lays a Report out into the pages of a ReportDocument. run prepares the sums and the page frame,
 * runRows walks the dataset and decides which group headers, details and footers are due, and
 * printBand breaks the page where needed and places the band. They share m_y, the current vertical
 * position, which placeBand moves down; m_bodyTop marks where a page's body begins and m_limit
 * where it has to stop. finishDocument must run last, when the page count is known. An engine
 * serves a single run, since pages and sums gather in it without being cleared first.
 */
#include "platform/report/ReportEngine.h"

#include "platform/core/Clock.h"
#include "platform/db/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSum.h"

#include <optional>

namespace {

/// Tolerance for comparing positions in millimetres.
constexpr double kEps = 0.001;

// Gives the outermost group level whose key changed: {A, 1} against {A, 2} gives 1, so group 0
// goes on and group 1 starts anew. Equal keys give a.size(), which means no change. Nullness is
// compared separately, so a null and an empty value count as different even where == finds them
// equal.
size_t firstDifference(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (i >= b.size() || a[i] != b[i] || a[i].isNull() != b[i].isNull())
            return i;
    return a.size();
}

} // namespace

ReportEngine::ReportEngine(Report& report) : m_report(report) {}

ReportDocument ReportEngine::run()
{
    m_doc.title = m_report.Title;
    m_doc.pageSize = m_report.pageSize();
    bool print = true;
    // Called before the bands, margins and dataset are read, so changes the handler makes to them
    // still count. Refusing to print returns a document without pages.
    if (m_report.BeforePrint)
        m_report.BeforePrint(m_report, print);
    if (!print)
        return m_doc;

    m_ctx.printedAt = localClock().now();
    m_ctx.reportTitle = m_report.Title;
    m_ctx.bandWidth = m_report.bandWidth();
    m_detail = m_report.band(BandType::Detail);
    m_groups = m_report.groupHeaders();
    for (const auto& band : m_report.bands())
        for (const auto& item : band->items())
            if (auto* sum = dynamic_cast<ReportSum*>(item.get())) {
                // Clears totals left from an earlier preparation of the same report.
                sum->reset();
                m_sums.push_back(sum);
            }

    ::DataSet* data = m_report.DataSet;
    if (data && !data->Active())
        data->Open();
    if (data && data->IsEmpty() && !m_report.PrintIfEmpty)
        return m_doc;

    // At least 1, which also keeps the division below from dividing by zero. A 297 mm page with
    // margins of 10 and 10 and two copies gives frames of 138.5 mm; only the first is laid out,
    // and finishDocument fills the other.
    const double copies = std::max(m_report.CopiesPerPage, 1);
    m_frameTop = m_report.TopMargin;
    m_frameHeight = (m_doc.pageSize.height() - m_report.TopMargin - m_report.BottomMargin) / copies;
    ReportBand* footer = m_report.band(BandType::PageFooter);
    // Room for the footer is reserved on every page. With one copy, margins of 10 and a footer of
    // 12 on a 297 mm page, the body ends at 275.
    m_limit = m_frameTop + m_frameHeight - (footer && footer->Enabled ? footer->Height : 0);

    startPage();
    if (data)
        runRows();
    else if (m_detail)
        printBand(*m_detail);
    if (ReportBand* summary = m_report.band(BandType::Summary))
        printBand(*summary);
    finishPage(true);
    finishDocument();
    return std::move(m_doc);
}

std::vector<QVariant> ReportEngine::groupKeys() const
{
    // One key per group header, so positions match m_groups. A header with neither expression nor
    // field gets an invalid value, which is equal on every row and so never starts a group by
    // itself.
    std::vector<QVariant> keys;
    for (const ReportBand* header : m_groups) {
        if (header->GroupExpression)
            keys.push_back(header->GroupExpression());
        else if (!header->GroupField.isEmpty())
            keys.push_back(m_report.DataSet->FieldByName(header->GroupField).Value());
        else
            keys.emplace_back();
    }
    return keys;
}

void ReportEngine::runRows()
{
    ::DataSet& data = *m_report.DataSet;
    data.First();
    std::vector<QVariant> previous;
    bool first = true;
    std::optional<GroupStart> kept;
    while (!data.Eof()) {
        const std::vector<QVariant> keys = groupKeys();
        // A change at one level restarts all the levels inside it: with three groups, a difference
        // at 1 prints headers 1 and 2. The first row prints them all.
        for (size_t i = first ? 0 : firstDifference(previous, keys); i < m_groups.size(); ++i) {
            // The state is saved before this header is placed, so undoing removes the header too.
            // While one group is being kept, groups starting inside it save nothing.
            if (!kept && m_groups[i]->KeepGroupTogether)
                kept = groupStart(i, previous, first);
            printBand(*m_groups[i]);
        }
        ++m_ctx.recordNumber;
        if (m_detail)
            printBand(*m_detail);

        // Footers of the groups that end here print while this row is still current.
        data.Next();
        const bool end = data.Eof();
        // Looks one row ahead to see which groups end. At the end of the data the level is 0,
        // which closes every group.
        const size_t level = end ? 0 : firstDifference(keys, groupKeys());
        if (level < m_groups.size()) {
            // Steps back so that fields in the footers read the ending group's last row, not the
            // next group's first.
            if (!end)
                data.Prior();
            // Footers print from the innermost group outwards: with three groups and level 1,
            // first 2, then 1.
            for (size_t i = m_groups.size(); i-- > level;)
                if (m_groups[i]->FooterBand)
                    printBand(*m_groups[i]->FooterBand);
            if (!end)
                data.Next();
        }
        if (kept && level <= kept->level) {
            // A group that ran over from a page that held something else starts again on a new one;
            // started at the top of a page it is taller than a page and keeps its breaks.
            const GroupStart start = std::move(*kept);
            kept.reset();
            if (start.pageHadBody && m_doc.pages.size() > start.pages) {
                // The sums go back before the page footer prints, so a page total in it counts
                // only the rows that stay on that page.
                undoTo(start);
                finishPage(false);
                startPage();
                previous = start.previous;
                first = start.first;
                continue;
            }
        }
        previous = keys;
        first = false;
        if (end)
            break;
    }
}

ReportEngine::GroupStart ReportEngine::groupStart(size_t level, const std::vector<QVariant>& previous, bool first) const
{
    GroupStart start;
    start.level = level;
    start.recNo = m_report.DataSet->RecNo();
    start.pages = m_doc.pages.size();
    // Sizes are enough to undo by, without copying pages, because layout only appends after this
    // point.
    start.items = m_doc.pages.back().items.size();
    start.pageHadBody = m_y > m_bodyTop + kEps;
    start.y = m_y;
    start.bodyTop = m_bodyTop;
    start.recordNumber = m_ctx.recordNumber;
    for (const ReportSum* sum : m_sums)
        start.sums.push_back(sum->total());
    start.previous = previous;
    start.first = first;
    return start;
}

void ReportEngine::undoTo(const GroupStart& start)
{
    // Both calls only shrink: pages added since the snapshot go first, then the later items of the
    // page it was taken on.
    m_doc.pages.resize(start.pages);
    m_doc.pages.back().items.resize(start.items);
    m_ctx.pageNumber = m_doc.pageCount();
    m_ctx.recordNumber = start.recordNumber;
    m_y = start.y;
    m_bodyTop = start.bodyTop;
    // Totals are matched by position, so m_sums must keep its order between groupStart and here.
    for (size_t i = 0; i < m_sums.size(); ++i)
        m_sums[i]->restore(start.sums[i]);
    // Past the last row the dataset would keep its end-of-data mark on the same record number.
    ::DataSet& data = *m_report.DataSet;
    data.First();
    data.setRecNo(start.recNo);
}

void ReportEngine::startPage()
{
    ReportPage page;
    page.number = m_doc.pageCount() + 1;
    m_doc.pages.push_back(std::move(page));
    const int number = m_doc.pageCount();
    m_ctx.pageNumber = number;
    m_y = m_frameTop;
    m_bodyTop = m_y;
    ReportBand* header = m_report.band(BandType::PageHeader);
    if (header && (number > 1 || m_report.FirstPageHeader))
        printFixed(*header, m_y);
    // Set before the title, so that a title right under the page header counts as first in the
    // body and is not moved to another page for being too tall.
    m_bodyTop = m_y;
    if (number == 1)
        if (ReportBand* title = m_report.band(BandType::Title))
            printBand(*title);
    // A title that ran over has already started the next page with its own column header.
    if (m_doc.pageCount() != number)
        return;
    if (ReportBand* columns = m_report.band(BandType::ColumnHeader))
        printFixed(*columns, m_y);
    // The title and the captions now lie above the body, so a page holding nothing else still
    // counts as empty.
    m_bodyTop = m_y;
}

void ReportEngine::finishPage(bool last)
{
    ReportBand* footer = m_report.band(BandType::PageFooter);
    // Placed at the foot of the frame wherever the body ended. This moves m_y as well, which
    // startPage sets again.
    if (footer && (!last || m_report.LastPageFooter))
        printFixed(*footer, m_frameTop + m_frameHeight - footer->Height);
}

bool ReportEngine::printBand(ReportBand& band)
{
    const bool printed = printOwnBand(band);
    // Sub-details follow the occasion, not the output: a skipped master still has them.
    printSubDetails(band);
    return printed;
}

bool ReportEngine::printOwnBand(ReportBand& band)
{
    // A disabled or refused band also takes its child bands with it, and no sum counts it.
    if (!band.Enabled)
        return false;
    bool print = true;
    if (band.BeforePrint)
        band.BeforePrint(band, print);
    if (!print)
        return false;

    // Items are measured against the context, so it has to describe the band before its height is
    // asked for.
    setBandContext(band, m_y);
    const double height = stretchedHeight(band);
    double needed = height;
    // Only the direct children are added. A band of 5 mm with children of 4 and 6 needs 15: at 262
    // with a limit of 275 it moves to the next page, though alone it would end at 267.
    if (band.KeepTogether)
        for (ReportBand* child : band.children())
            if (child->Enabled) {
                setBandContext(*child, m_y);
                needed += stretchedHeight(*child);
            }
    const bool pageHasBody = m_y > m_bodyTop + kEps;
    // A page with an empty body is never left. A band taller than the page therefore overflows it
    // instead of causing breaks without end, and ForceNewPage on a fresh page adds no blank one.
    if (pageHasBody && (band.ForceNewPage || m_y + needed > m_limit + kEps)) {
        finishPage(false);
        startPage();
    }
    // After the break, so that a page total in the footer leaves out the row moved on.
    for (ReportSum* sum : m_sums)
        if ((sum->SumBand ? sum->SumBand : m_detail) == &band)
            sum->accumulate();
    // Measuring the children and changing pages may have left another band's name and origin in
    // the context.
    setBandContext(band, m_y);
    placeBand(band, height);
    for (ReportBand* child : band.children())
        printOwnBand(*child);
    return true;
}

void ReportEngine::printFixed(ReportBand& band, double y)
{
    if (!band.Enabled)
        return;
    bool print = true;
    if (band.BeforePrint)
        band.BeforePrint(band, print);
    if (!print)
        return;
    // There is no check against m_limit and no summing here: page headers, footers and captions
    // lie outside the body, and breaking a page from them would call back into startPage.
    m_y = y;
    setBandContext(band, m_y);
    placeBand(band, stretchedHeight(band));
    for (ReportBand* child : band.children())
        printFixed(*child, m_y);
}

void ReportEngine::printSubDetails(ReportBand& master)
{
    for (ReportBand* sub : m_report.subDetailsOf(&master)) {
        if (!sub->Enabled)
            continue;
        ::DataSet* data = sub->DataSet;
        if (!data) {
            // Going through printBand prints the sub-details of this sub-detail too, which is how
            // deeper levels are reached.
            printBand(*sub);
            continue;
        }
        if (!data->Active())
            data->Open();
        // An empty dataset also suppresses the header and footer bands. With PrintIfEmpty both
        // print, with no rows between them.
        if (data->IsEmpty() && !sub->PrintIfEmpty)
            continue;
        if (sub->HeaderBand)
            printBand(*sub->HeaderBand);
        // Starts from the first row for each printing of the master, as the previous one left the
        // dataset at its end.
        for (data->First(); !data->Eof(); data->Next())
            printBand(*sub);
        if (sub->FooterBand)
            printBand(*sub->FooterBand);
    }
}

void ReportEngine::setBandContext(const ReportBand& band, double y)
{
    m_ctx.bandName = band.Name.isEmpty() ? bandTypeName(band.type()) : band.Name;
    m_ctx.bandType = band.type();
    m_ctx.bandOrigin = QPointF(m_report.LeftMargin, y);
}

double ReportEngine::stretchedHeight(ReportBand& band)
{
    double height = band.Height;
    for (const auto& item : band.items()) {
        if (!item->Enabled)
            continue;
        const double needed = item->neededHeight(m_ctx);
        // Only an item that outgrew its own height can stretch the band: one at Top 2 needing 12
        // makes a band of 10 into 14. The band never gets lower than its set Height.
        if (needed > item->Height + kEps)
            height = std::max(height, item->Top + needed);
    }
    return height;
}

void ReportEngine::placeBand(ReportBand& band, double height)
{
    std::vector<PlacedItem>& out = m_doc.pages.back().items;
    const QRectF area(m_report.LeftMargin, m_y, m_ctx.bandWidth, height);
    // Added before the items so that the colour lies beneath them; the frame's edges come after
    // and lie on top.
    if (band.Color.isValid()) {
        PlacedItem fill;
        fill.kind = PlacedItem::Rectangle;
        fill.band = m_ctx.bandName;
        fill.bandType = band.type();
        fill.rect = area;
        fill.penStyle = Qt::NoPen;
        fill.brush = band.Color;
        out.push_back(std::move(fill));
    }
    for (const auto& item : band.items())
        if (item->Enabled)
            item->place(m_ctx, out);
    if (band.Frame.sides != FrameNone) {
        const std::pair<FrameSide, QLineF> sides[] = {
            {FrameTop, QLineF(area.topLeft(), area.topRight())},
            {FrameBottom, QLineF(area.bottomLeft(), area.bottomRight())},
            {FrameLeft, QLineF(area.topLeft(), area.bottomLeft())},
            {FrameRight, QLineF(area.topRight(), area.bottomRight())},
        };
        for (const auto& [side, line] : sides) {
            if (!(band.Frame.sides & side))
                continue;
            PlacedItem edge;
            edge.kind = PlacedItem::Line;
            edge.band = m_ctx.bandName;
            edge.bandType = band.type();
            // A horizontal edge has zero height and a vertical one zero width, which paintPage
            // draws as a straight line.
            edge.rect = QRectF(line.p1(), line.p2());
            edge.penWidth = band.Frame.width;
            edge.penColor = band.Frame.color;
            edge.penStyle = band.Frame.style;
            out.push_back(std::move(edge));
        }
    }
    m_y += height;
    // Reset only after the items are placed, so the total has been printed before it starts again
    // from zero.
    for (const auto& item : band.items())
        if (auto* sum = dynamic_cast<ReportSum*>(item.get()); sum && sum->ResetAfterPrint)
            sum->reset();
    if (band.AfterPrint)
        band.AfterPrint(band);
}

void ReportEngine::finishDocument()
{
    const QString count = QString::number(m_doc.pageCount());
    for (ReportPage& page : m_doc.pages) {
        // The count goes in before the copies are made, so they carry it too: in a document of 4
        // pages, a pending "1/" becomes "1/4".
        for (PlacedItem& item : page.items)
            if (item.pageCountPending) {
                item.text += count;
                item.pageCountPending = false;
            }
        // The same page again below itself, once per extra copy.
        const size_t original = page.items.size();
        for (int copy = 1; copy < m_report.CopiesPerPage; ++copy)
            for (size_t i = 0; i < original; ++i) {
                // Taken by value, because push_back may move the vector's storage while the item
                // is being added.
                PlacedItem item = page.items[i];
                item.rect.translate(0, copy * m_frameHeight);
                page.items.push_back(std::move(item));
            }
    }
}
