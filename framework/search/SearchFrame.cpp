/*
 * Builds the framed statement and later swaps its filter or order in place, finding both by the
 * marker lines.
 */
#include "framework/search/SearchFrame.h"

#include "platform/db/SqlLines.h"

#include <QRegularExpression>

namespace SearchFrame {

QStringList lines(const QString& open, const QString& sql, const QString& close, const QString& orderLine)
{
    // The two-character break comes first, or each one would split twice and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList out{open};
    out << sql.split(breaks);
    out << close << kWhereMarker << kOrderMarker;
    if (!orderLine.isEmpty())
        out << orderLine;
    return out;
}

// Searches from the end because the caller's own text may hold a marker; the frame's markers stand
// after it.
int lastLine(const SqlLines& sql, const QString& marker)
{
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].contains(marker))
            return i;
    return -1;
}

void setFilter(SqlLines& sql, const QString& filterLine)
{
    sql.BeginUpdate();
    int where = lastLine(sql, kWhereMarker);
    int order = lastLine(sql, kOrderMarker);
    if (order < 0) {
        order = sql.Count();
        sql.Add(kOrderMarker);
    }
    // With no usable WHERE marker, the filter goes in just before the ORDER BY marker.
    if (where < 0 || where > order)
        where = order;
    // Deletes at the same index each time, as later lines move up: with where 3 and order 5, two
    // lines go and the ORDER BY marker lands on 3.
    for (int i = where; i < order; ++i)
        sql.Delete(where);
    sql.Insert(where, kWhereMarker);
    if (!filterLine.isEmpty())
        sql.Insert(where + 1, filterLine);
    sql.EndUpdate();
}

void setOrder(SqlLines& sql, const QString& orderLine)
{
    sql.BeginUpdate();
    const int order = lastLine(sql, kOrderMarker);
    while (order >= 0 && sql.Count() > order)
        sql.Delete(order);
    sql.Add(kOrderMarker);
    if (!orderLine.isEmpty())
        sql.Add(orderLine);
    sql.EndUpdate();
}

} // namespace SearchFrame
