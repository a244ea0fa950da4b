/*
 * Owns a report's bands, sets the links between them and hands the whole to ReportEngine for
 * layout. The add calls end in create, which appends to one vector, so the order of adding decides
 * the group nesting and the sub-detail order that the lookups return. The links are plain pointers
 * to bands owned by that vector and hold as long as the report lives. Print and ExportToPdf each
 * run Prepare anew; to send one layout to both, keep the document Prepare returns.
 */
#include "platform/report/Report.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFonts.h"

#include <algorithm>

Report::Report()
{
    ReportFonts::registerSubstitutes();
    Font = QFont(QStringLiteral("Arial"), 10);
}

Report::~Report() = default;

void Report::setPaperSize(QPageSize::PageSizeId id)
{
    PaperSize = QPageSize(id).size(QPageSize::Millimeter);
}

QSizeF Report::pageSize() const
{
    // PaperSize itself stays upright: A4 in landscape gives 297 x 210 here while the field remains
    // 210 x 297.
    return Orientation == PageOrientation::Landscape ? PaperSize.transposed() : PaperSize;
}

double Report::bandWidth() const
{
    // Upright A4 with 10 mm margins gives 210 - 10 - 10 = 190 mm, and 277 mm in landscape.
    return pageSize().width() - LeftMargin - RightMargin;
}

ReportBand* Report::create(BandType type, double height, const QString& name)
{
    // Bands are held by unique_ptr, so the pointers handed out stay valid when the vector grows
    // and moves its elements.
    m_bands.push_back(std::make_unique<ReportBand>(*this, type, height, name));
    return m_bands.back().get();
}

ReportBand* Report::addBand(BandType type, double height, const QString& name)
{
    // These kinds need no partner; the rest are refused because they would lack their group field,
    // parent or master link.
    switch (type) {
    case BandType::Title:
    case BandType::PageHeader:
    case BandType::ColumnHeader:
    case BandType::Detail:
    case BandType::Summary:
    case BandType::PageFooter:
        break;
    default:
        throw KorvaError(QStringLiteral("Use the group, child or sub-detail calls for band %1").arg(name));
    }
    // Checked before create, so a refused duplicate leaves the report unchanged.
    if (band(type))
        throw KorvaError(QStringLiteral("Report %1 already has a %2 band").arg(Name, bandTypeName(type)));
    return create(type, height, name);
}

ReportBand* Report::addGroupHeader(double height, const QString& groupField, const QString& name)
{
    ReportBand* header = create(BandType::GroupHeader, height, name);
    header->GroupField = groupField;
    return header;
}

ReportBand* Report::addGroupFooter(ReportBand* groupHeader, double height, const QString& name)
{
    ReportBand* footer = create(BandType::GroupFooter, height, name);
    // The header must not be null; a second call for it moves the link to the newer footer.
    groupHeader->FooterBand = footer;
    return footer;
}

ReportBand* Report::addChild(ReportBand* parent, double height, const QString& name)
{
    ReportBand* child = create(BandType::Child, height, name);
    // Linked both ways: the parent lists its children in the order added, and the child knows its
    // parent.
    child->m_parent = parent;
    parent->m_children.push_back(child);
    return child;
}

ReportBand* Report::addSubDetail(ReportBand* master, ::DataSet* dataSet, double height, const QString& name)
{
    ReportBand* sub = create(BandType::SubDetail, height, name);
    // subDetailsOf finds the band through this pointer; the master keeps no list of its
    // sub-details.
    sub->Master = master;
    sub->DataSet = dataSet;
    return sub;
}

ReportBand* Report::addSubDetailHeader(ReportBand* subDetail, double height, const QString& name)
{
    ReportBand* header = create(BandType::GroupHeader, height, name);
    // The band has the same type as a real group's header, so it is noted here for groupHeaders to
    // leave out; otherwise it would be taken for a group of the report.
    m_ownedByOthers.push_back(header);
    subDetail->HeaderBand = header;
    return header;
}

ReportBand* Report::addSubDetailFooter(ReportBand* subDetail, double height, const QString& name)
{
    ReportBand* footer = create(BandType::GroupFooter, height, name);
    m_ownedByOthers.push_back(footer);
    subDetail->FooterBand = footer;
    return footer;
}

ReportBand* Report::band(const QString& name) const
{
    for (const auto& b : m_bands)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

ReportBand* Report::band(BandType type) const
{
    for (const auto& b : m_bands)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

std::vector<ReportBand*> Report::groupHeaders() const
{
    std::vector<ReportBand*> headers;
    // Walks the bands in the order added, which is what puts the outermost group first.
    for (const auto& b : m_bands)
        if (b->type() == BandType::GroupHeader && std::ranges::find(m_ownedByOthers, b.get()) == m_ownedByOthers.end())
            headers.push_back(b.get());
    return headers;
}

std::vector<ReportBand*> Report::subDetailsOf(const ReportBand* master) const
{
    std::vector<ReportBand*> subs;
    for (const auto& b : m_bands)
        if (b->type() == BandType::SubDetail && b->Master == master)
            subs.push_back(b.get());
    return subs;
}

ReportItem* Report::findItem(const QString& name) const
{
    // Bands are searched in the order added, so when two bands hold an item of the same name the
    // earlier band's item is returned.
    for (const auto& b : m_bands)
        if (ReportItem* item = b->findItem(name))
            return item;
    return nullptr;
}

ReportDocument Report::Prepare()
{
    return ReportEngine(*this).run();
}

void Report::Print(QPrinter& printer)
{
    Prepare().print(printer);
}

void Report::ExportToPdf(const QString& path)
{
    Prepare().writePdf(path);
}
