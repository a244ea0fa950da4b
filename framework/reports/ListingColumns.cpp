/*
 * Converts grid columns to report columns, carrying captions and pixel widths over as millimetres.
 * addListingColumns keeps a running left edge and adds a title and a field for each column before
 * testing whether they fit.
 */
#include "framework/reports/ListingColumns.h"

#include "framework/reports/TF_Relatorio_Default.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {
constexpr double kLandscapeShiftPixels = 328;
constexpr double kColumnGapPixels = 6;

// Shifts the footer items from where they stand, so it must run once per report; addListingColumns
// ensures this by calling it only while the page is portrait.
void turnLandscape(TF_Relatorio_Default& report)
{
    report.Orientation = PageOrientation::Landscape;
    for (ReportItem* item : std::initializer_list<ReportItem*>{
             report.QRLabel5, report.QRSysData1, report.QRLabel6, report.QRSysData2})
        item->Left += listingLandscapeShift();
}
} // namespace

QString gridColumnCaption(const DBGrid& grid, int column)
{
    return grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

double gridColumnWidth(const DBGrid& grid, const GridColumn& column)
{
    const int pixels = column.Width() > 0 ? column.Width() : grid.View()->horizontalHeader()->defaultSectionSize();
    return mmFromPixels96(pixels);
}

double listingColumnGap()
{
    return mmFromPixels96(kColumnGapPixels);
}

double listingLandscapeShift()
{
    return mmFromPixels96(kLandscapeShiftPixels);
}

int addListingColumns(TF_Relatorio_Default& report,
                      ReportBand& header,
                      ReportBand& detail,
                      DataSet* dataSet,
                      const std::vector<ListingColumn>& columns,
                      int detailPoints)
{
    int kept = 0;
    double left = 0;
    for (const ListingColumn& column : columns) {
        // The gap comes out of the column's own width, so the columns keep the grid's positions.
        const double width = std::max(column.width - listingColumnGap(), 0.0);
        auto* label = header.addLabel(left, 0.5, width, header.Height - 1, column.caption);
        label->Font.setBold(true);
        // A title wider than its column is clipped; it then starts at the left, so that its
        // beginning, not its end, shows.
        const bool titleFits = TextMetrics::widthMm(label->Font, column.caption) <= width;
        label->Alignment = (titleFits ? column.titleAlignment : Qt::AlignLeft) | Qt::AlignTop;
        auto* text = detail.addDBText(left, 0, width, detail.Height, dataSet, column.field);
        text->Alignment = column.dataAlignment | Qt::AlignTop;
        text->Mask = column.displayFormat;
        if (detailPoints > 0)
            text->Font.setPointSize(detailPoints);

        const double right = left + column.width;
        if (right > detail.width() && report.Orientation == PageOrientation::Portrait)
            turnLandscape(report);
        // The width is read again because the page may just have turned. With 100 mm taken and 190
        // available, a 120 mm column ends at 220 and needs the wider page.
        if (right > detail.width()) {
            header.removeItem(label);
            detail.removeItem(text);
            // The left edge has not moved, so a narrower column later in the list can still take
            // this place.
            continue;
        }
        left += column.width;
        ++kept;
    }
    return kept;
}
