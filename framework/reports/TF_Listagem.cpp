/*
 * Turns the visible columns of a grid into a printed listing. The constructor prepares the header
 * and detail bands, and CriaRelatorio collects one ListingColumn per column and passes the list to
 * addListingColumns with both bands. A column's own horizontal alignment wins; the field type
 * decides only when there is none.
 */
#include "framework/reports/TF_Listagem.h"

#include "framework/reports/ListingColumns.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/ReportLabel.h"
#include "platform/ui/DBGrid.h"

namespace {
constexpr int kDetailPoints = 9;
constexpr int kFooterPoints = 10;

bool isNumber(const DataSet* dataSet, const QString& field)
{
    // A missing dataset or an unknown field counts as not a number, which leads to left alignment.
    const Field* f = dataSet ? dataSet->FindField(field) : nullptr;
    if (!f)
        return false;
    return f->DataType == FieldType::Integer || f->DataType == FieldType::Float || f->DataType == FieldType::Currency;
}
} // namespace

TF_Listagem::TF_Listagem()
{
    Name = QStringLiteral("F_Listagem");
    ColumnHeaderBand1 = addBand(BandType::ColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->Color = Qt::lightGray;
    DetailBand1 = addBand(BandType::Detail, 5, QStringLiteral("DetailBand1"));
    DetailBand1->Color = Qt::white;
    QRShape1->Enabled = false;
    QRShape2->Enabled = false;
    for (ReportText* text : std::initializer_list<ReportText*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        text->Font.setPointSize(kFooterPoints);
}

void TF_Listagem::CriaRelatorio(DBGrid* Grid)
{
    ::DataSet* dataSet = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    // Assigned before the null check, so a grid without a dataset also clears the report's
    // dataset.
    DataSet = dataSet;
    if (!dataSet)
        return;
    std::vector<ListingColumn> columns;
    for (int c = 0; c < Grid->ColumnCount(); ++c) {
        const GridColumn& column = Grid->Columns(c);
        if (!column.Visible())
            continue;
        // Title and data follow the column, so a number's title stands over its digits.
        Qt::Alignment data = column.spec().alignment & Qt::AlignHorizontal_Mask;
        // The mask removed any vertical flag, so a column set to AlignVCenter alone arrives here
        // as 0: an Integer field then goes right, a String field left.
        if (!data)
            data = isNumber(dataSet, column.FieldName()) ? Qt::AlignRight : Qt::AlignLeft;
        // The caption is looked up by grid index, not by position in the list: with column 1
        // hidden, grid column 2 becomes entry 1 but still asks for caption 2.
        columns.push_back({.caption = gridColumnCaption(*Grid, c),
                           .field = column.FieldName(),
                           .width = gridColumnWidth(*Grid, column),
                           .titleAlignment = data,
                           .dataAlignment = data,
                           .displayFormat = column.DisplayFormat()});
    }
    addListingColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, columns, kDetailPoints);
}
