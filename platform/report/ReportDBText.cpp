/*
 * Picks the text by precedence: the expression, then nothing when no row can be read, then the
 * masked field, then the field's own display text.
 */
#include "platform/report/ReportDBText.h"

#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"

QString ReportDBText::text(const ReportContext&) const
{
    if (Expression)
        return Expression();
    if (!DataSet || DataField.isEmpty() || !DataSet->Active() || DataSet->IsEmpty())
        return {};
    const Field& field = DataSet->FieldByName(DataField);
    // A null takes this way out even with a mask set, so the mask is not applied to it.
    if (Mask.isEmpty() || field.IsNull())
        return field.DisplayText();
    switch (field.DataType) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency:
        return DisplayFormat::formatFloat(Mask, field.AsFloat());
    case FieldType::Date:
    case FieldType::DateTime:
        return DisplayFormat::formatDateTime(Mask, field.AsDateTime());
    default:
        return field.DisplayText();
    }
}
