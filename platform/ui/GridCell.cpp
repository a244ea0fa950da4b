/*
 * Resolves the name to a field index, then reads that index at the cell's row.
 */
#include "platform/ui/GridCell.h"

#include "platform/db/DataSet.h"

QVariant GridCell::value(const QString& fieldName) const
{
    if (!dataSet)
        return {};
    const Field* f = dataSet->FindField(fieldName);
    return f ? dataSet->ValueAt(row, f->Index()) : QVariant();
}
