/*
 * Gives band kinds their printed names by a linear search through a constant table.
 */
#include "platform/report/ReportTypes.h"

namespace {

struct BandTypeName
{
    BandType type;
    const char* name;
};

// A kind added to BandType needs a row here too; nothing at compile time ties the two together,
// and bandTypeName returns an empty string for a kind it does not find.
constexpr BandTypeName kBandTypeNames[] = {
    {.type = BandType::Title, .name = "Title"},
    {.type = BandType::PageHeader, .name = "PageHeader"},
    {.type = BandType::ColumnHeader, .name = "ColumnHeader"},
    {.type = BandType::GroupHeader, .name = "GroupHeader"},
    {.type = BandType::Detail, .name = "Detail"},
    {.type = BandType::SubDetail, .name = "SubDetail"},
    {.type = BandType::GroupFooter, .name = "GroupFooter"},
    {.type = BandType::Summary, .name = "Summary"},
    {.type = BandType::PageFooter, .name = "PageFooter"},
    {.type = BandType::Child, .name = "Child"},
};

} // namespace

QString bandTypeName(BandType type)
{
    for (const auto& entry : kBandTypeNames)
        if (entry.type == type)
            return QLatin1String(entry.name);
    return {};
}
