// A value of the printing itself (page number, page count, date and time), after a fixed text.
#pragma once

#include "platform/report/ReportText.h"

class ReportSysData : public ReportText
{
public:
    enum Kind { PageNumber, PageCount, Date, Time, DateTime, DetailNo, ReportTitle };

    Kind Data = PageNumber;
    /// Printed before the value, as in "Página: ".
    QString Text;

    QString text(const ReportContext& context) const override;

protected:
    bool waitsForPageCount() const override { return Data == PageCount; }
};
