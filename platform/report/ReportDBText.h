// The value of a field of the current row, or of an expression computed by the report's code.
#pragma once

#include "platform/report/ReportText.h"

#include <functional>

class DataSet;

class ReportDBText : public ReportText
{
public:
    ::DataSet* DataSet = nullptr;
    QString DataField;
    /// Replaces the field's own display format: a number mask ("#,##0.00") for numbers, a date
    /// mask ("dd/mm/yyyy") for dates.
    QString Mask;
    /// When set, its result is printed instead of the field.
    std::function<QString()> Expression;

    /// Raises DbError when the field does not exist.
    QString text(const ReportContext& context) const override;
};
