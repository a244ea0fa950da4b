/*
 * Adds the current row's value to a total on each accumulate, and formats that total through the
 * mask.
 */
#include "platform/report/ReportSum.h"

#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"

QString ReportSum::text(const ReportContext&) const
{
    return DisplayFormat::formatFloat(Mask, m_total);
}

void ReportSum::accumulate()
{
    if (Value) {
        m_total += Value();
        return;
    }
    // Without a current row there is nothing to add.
    if (!DataSet || DataField.isEmpty() || !DataSet->Active() || DataSet->IsEmpty())
        return;
    const Field& field = DataSet->FieldByName(DataField);
    if (!field.IsNull())
        m_total += field.AsFloat();
}
