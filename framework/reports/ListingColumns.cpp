#include "framework/reports/ListingColumns.h"

#include "framework/reports/TF_Relatorio_Default.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {
constexpr double kLandscapeShiftPixels = 328;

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
        auto* label = header.addLabel(left, 0.5, column.width, header.Height - 1, column.caption);
        label->Font.setBold(true);
        label->Alignment = column.titleAlignment | Qt::AlignTop;
        auto* text = detail.addDBText(left, 0, column.width, detail.Height, dataSet, column.field);
        text->Alignment = column.dataAlignment | Qt::AlignTop;
        if (detailPoints > 0)
            text->Font.setPointSize(detailPoints);

        if (text->right() > detail.width() && report.Orientation == PageOrientation::Portrait)
            turnLandscape(report);
        if (text->right() > detail.width()) {
            header.removeItem(label);
            detail.removeItem(text);
            continue;
        }
        left += column.width;
        ++kept;
    }
    return kept;
}
