/*
 * Builds a listing from a grid whose kind the caller names. That kind settles two things: whether
 * hidden columns are skipped and how text and date-time fields are aligned. The constructor
 * prepares the two bands, and CriaRelatorio gathers the columns and leaves their placing to
 * addListingColumns.
 */
#include "framework/reports/TF_Listagem5.h"

#include "framework/reports/ListingColumns.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"

namespace {
// Right alignment by field type; the grid views also align texts and date-times right.
Qt::Alignment alignmentOf(const Field* field, TF_Listagem5::GridKind kind)
{
    // A grid column whose field the dataset lacks is still listed, aligned left.
    if (!field)
        return Qt::AlignLeft;
    switch (field->DataType) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency:
        return Qt::AlignRight;
    case FieldType::String:
    case FieldType::DateTime:
        return kind == TF_Listagem5::GridKind::DataGrid ? Qt::AlignLeft : Qt::AlignRight;
    // The remaining types, Date among them, go left whatever the kind.
    default:
        return Qt::AlignLeft;
    }
}
} // namespace

TF_Listagem5::TF_Listagem5()
{
    Name = QStringLiteral("F_Listagem5");
    ColumnHeaderBand1 = addBand(BandType::ColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    ColumnHeaderBand1->Color = Qt::lightGray;
    DetailBand1 = addBand(BandType::Detail, 5, QStringLiteral("DetailBand1"));
    DetailBand1->Color = Qt::white;
}

void TF_Listagem5::CriaRelatorio(DBGrid* Grid, GridKind kind)
{
    ::DataSet* dataSet = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    // Set even when null, so a call with no dataset does not leave an earlier one in the report.
    DataSet = dataSet;
    if (!dataSet)
        return;
    std::vector<ListingColumn> columns;
    for (int c = 0; c < Grid->ColumnCount(); ++c) {
        const GridColumn& column = Grid->Columns(c);
        if (kind == GridKind::BandedTableView && !column.Visible())
            continue;
        // Only the field's type and the grid kind count here; an alignment set on the grid column
        // is not consulted.
        const Qt::Alignment alignment = alignmentOf(dataSet->FindField(column.FieldName()), kind);
        columns.push_back({.caption = gridColumnCaption(*Grid, c),
                           .field = column.FieldName(),
                           .width = gridColumnWidth(*Grid, column),
                           .titleAlignment = alignment,
                           .dataAlignment = alignment,
                           .displayFormat = column.DisplayFormat()});
    }
    // No point size is passed, unlike in TF_Listagem, so the function's default applies.
    addListingColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, columns);
}
