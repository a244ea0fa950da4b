/*
 * Walks the column table once with a running x and adds a column's items to the bands at that
 * position, so caption, value and total share a left edge and a width.
 */
#include "platform/report/ReportColumns.h"

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

double addReportColumns(ReportBand& header, ReportBand& detail, ReportBand& summary, DataSet* data,
                        std::span<const ReportColumn> columns, const QString& amountMask)
{
    double x = 0;
    for (const ReportColumn& c : columns) {
        ReportLabel* l = header.addLabel(x, 1, c.width, 5, QString::fromUtf8(c.caption));
        ReportDBText* t = detail.addDBText(x, 0, c.width, 5, data, QLatin1String(c.field));
        if (c.amount) {
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
            t->Alignment = Qt::AlignRight | Qt::AlignTop;
            t->Mask = amountMask;
            ReportSum* s = summary.addSum(x, 1, c.width, 5, data, QLatin1String(c.field));
            s->Mask = amountMask;
            s->Alignment = Qt::AlignRight | Qt::AlignTop;
        } else if (QLatin1String(c.field).startsWith(QLatin1String("DATA_"))) {
            // Reached only by columns that are not amounts, so an amount keeps amountMask whatever
            // its field is called.
            t->Mask = QStringLiteral("dd/mm/yyyy");
        }
        // Widths of 20, 50 and 30 give x = 0, 20 and 70, and 100 is returned.
        x += c.width;
    }
    return x;
}
