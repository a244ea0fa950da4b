// A fixed text.
#pragma once

#include "platform/report/ReportText.h"

// Prints its caption unchanged, whatever the context holds.
class ReportLabel : public ReportText
{
public:
    QString Caption;

    QString text(const ReportContext&) const override { return Caption; }
};
