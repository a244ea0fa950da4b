// A running total of a field (or of a computed value) over the rows printed by a band; placed in
// a group footer or the summary it shows the group's or the report's total.
#pragma once

#include "platform/report/ReportText.h"

#include <functional>

class DataSet;

class ReportSum : public ReportText
{
public:
    ::DataSet* DataSet = nullptr;
    QString DataField;
    /// When set, its result is added instead of the field.
    std::function<double()> Value;
    /// Number mask of the printed total.
    QString Mask = QStringLiteral("#,##0.00");
    /// The band whose printing adds the current row; the report's detail band when null.
    ReportBand* SumBand = nullptr;
    /// Starts again from zero after the item's band printed (a group total); false keeps a
    /// running total over the whole report.
    bool ResetAfterPrint = true;

    double total() const { return m_total; }
    QString text(const ReportContext& context) const override;

    /// Called by the engine.
    void accumulate();
    void reset() { m_total = 0; }
    /// Puts back a total taken before a layout the engine undoes.
    void restore(double total) { m_total = total; }

private:
    double m_total = 0;
};
