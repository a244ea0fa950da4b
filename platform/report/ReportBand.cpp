/*
 * Creates a band's items and takes ownership of them. The helpers build an item with make, set
 * what is particular to its kind and pass it to add, where adopt links it to the band and appends
 * it to the drawing order. The raw pointer returned serves for further settings until removeItem
 * or the band's end destroys the item. Width and children go through the report, which must
 * outlive the band.
 */
#include "platform/report/ReportBand.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"
#include "platform/report/ReportSum.h"
#include "platform/report/ReportSysData.h"

#include <algorithm>

namespace {

// Sets the name and the box alone; band link and font come later, in adopt.
template <class T>
std::unique_ptr<T> make(const QString& name, double left, double top, double width, double height)
{
    auto item = std::make_unique<T>();
    item->Name = name;
    item->Left = left;
    item->Top = top;
    item->Width = width;
    item->Height = height;
    return item;
}

} // namespace

// Does not enter the band in the report: Report::create does that, so a band built directly is
// unknown to the lookups there.
ReportBand::ReportBand(Report& report, BandType type, double height, QString name)
    : Name(std::move(name)), Height(height), m_report(report), m_type(type)
{
}

ReportBand::~ReportBand() = default;

ReportBand* ReportBand::addChild(double height, const QString& name)
{
    // The report owns child bands too; it creates the band and records it in this one's
    // m_children.
    return m_report.addChild(this, height, name);
}

double ReportBand::width() const
{
    // Worked out at each call, so margins, paper or orientation changed after the band was made
    // are taken into account.
    return m_report.bandWidth();
}

ReportItem* ReportBand::findItem(const QString& name) const
{
    // The first item added wins when names differ in case alone or are equal.
    for (const auto& item : m_items)
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

void ReportBand::adopt(std::unique_ptr<ReportItem> item)
{
    item->m_band = this;
    // The font is assigned at this moment: changing the report's Font later leaves items already
    // added as they are, and a Font set on an item before add is overwritten. Set an item's own
    // font after adding it.
    if (auto* text = dynamic_cast<ReportText*>(item.get()))
        text->Font = m_report.Font;
    // Must come last, since item is empty after the move; the object stays at its address, so the
    // raw pointer taken in add remains valid.
    m_items.push_back(std::move(item));
}

void ReportBand::removeItem(ReportItem* item)
{
    // Matches by address, so an item of another band is left alone. Pointers to the removed item
    // held elsewhere dangle afterwards.
    std::erase_if(m_items, [item](const auto& owned) { return owned.get() == item; });
}

ReportLabel* ReportBand::addLabel(double left, double top, double width, double height, const QString& caption,
                                  const QString& name)
{
    auto item = make<ReportLabel>(name, left, top, width, height);
    item->Caption = caption;
    return add(std::move(item));
}

ReportDBText* ReportBand::addDBText(double left, double top, double width, double height, ::DataSet* dataSet,
                                    const QString& field, const QString& name)
{
    auto item = make<ReportDBText>(name, left, top, width, height);
    // Notes where the value comes from; no field is read while the report is being built.
    item->DataSet = dataSet;
    item->DataField = field;
    return add(std::move(item));
}

ReportDBText* ReportBand::addExpression(double left, double top, double width, double height,
                                        std::function<QString()> expression, const QString& name)
{
    auto item = make<ReportDBText>(name, left, top, width, height);
    // Leaves DataSet and DataField at their defaults, since the callback supplies the text.
    item->Expression = std::move(expression);
    return add(std::move(item));
}

ReportMemo* ReportBand::addMemo(double left, double top, double width, double height, const QStringList& lines,
                                const QString& name)
{
    auto item = make<ReportMemo>(name, left, top, width, height);
    item->Lines = lines;
    return add(std::move(item));
}

ReportSysData* ReportBand::addSysData(ReportSysData::Kind kind, double left, double top, double width, double height,
                                      const QString& text, const QString& name)
{
    auto item = make<ReportSysData>(name, left, top, width, height);
    item->Data = kind;
    item->Text = text;
    return add(std::move(item));
}

ReportSum* ReportBand::addSum(double left, double top, double width, double height, ::DataSet* dataSet,
                              const QString& field, const QString& name)
{
    auto item = make<ReportSum>(name, left, top, width, height);
    item->DataSet = dataSet;
    item->DataField = field;
    // Sums start right-aligned so that figures line up in a column; adopt changes the band link
    // and the font but not this, and the caller can still alter it through the returned pointer.
    item->Alignment = Qt::AlignRight | Qt::AlignTop;
    return add(std::move(item));
}

ReportShape* ReportBand::addShape(ReportShape::Kind shape, double left, double top, double width, double height,
                                  const QString& name)
{
    auto item = make<ReportShape>(name, left, top, width, height);
    item->Shape = shape;
    return add(std::move(item));
}

ReportShape* ReportBand::addHLine(double x1, double x2, double y, const QString& name)
{
    // Turns two end points into a box without height: x1 20, x2 190, y 5 gives left 20, top 5,
    // width 170. x1 is meant as the left end.
    return addShape(ReportShape::HorLine, x1, y, x2 - x1, 0, name);
}

ReportImage* ReportBand::addImage(double left, double top, double width, double height, const QImage& picture,
                                  const QString& name)
{
    auto item = make<ReportImage>(name, left, top, width, height);
    item->Picture = picture;
    return add(std::move(item));
}
