// Several lines of text; word-wrapped by default.
#pragma once

#include "platform/report/ReportText.h"

#include <QStringList>

class ReportMemo : public ReportText
{
public:
    ReportMemo() { WordWrap = true; }

    QStringList Lines;

    QString text(const ReportContext&) const override { return Lines.join(QLatin1Char('\n')); }
};
