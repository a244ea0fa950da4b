/*
 * Builds the text from the context's values, each after the fixed text.
 */
#include "platform/report/ReportSysData.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/DisplayFormat.h"

QString ReportSysData::text(const ReportContext& context) const
{
    const QString shortDate = FormatSettings::ShortDateFormat();
    switch (Data) {
    case PageNumber:
        return Text + QString::number(context.pageNumber);
    case PageCount:
        return Text; // the count follows once every page is laid out
    case Date:
        // The moment comes from the context, not the clock, so items given the same printedAt
        // agree.
        return Text + DisplayFormat::formatDateTime(shortDate, context.printedAt);
    case Time:
        return Text + DisplayFormat::formatDateTime(QStringLiteral("hh:nn:ss"), context.printedAt);
    case DateTime:
        return Text + DisplayFormat::formatDateTime(shortDate + QStringLiteral(" hh:nn:ss"), context.printedAt);
    case DetailNo:
        return Text + QString::number(context.recordNumber);
    case ReportTitle:
        return Text + context.reportTitle;
    }
    // Reached only when Data holds a value outside the enum.
    return Text;
}
