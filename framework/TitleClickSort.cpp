/*
 * Replaces the end of a query's SQL and opens it again. The marker line written on each call is
 * what lets the next call find the old sort and cut it off.
 */
#include "framework/TitleClickSort.h"

#include "platform/db/Query.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");

struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

void sortQueryByField(Query& query, const QString& fieldName)
{
    WaitCursor wait;
    int marker = 0;
    for (int i = 0; i < query.SQL.Count(); ++i)
        if (query.SQL[i].contains(kOrderByMarker))
            marker = i;

    query.SQL.BeginUpdate();
    if (marker > 0) {
        // Deleting from the end keeps the marker's index valid; the marker line goes too and is
        // added again below.
        while (query.SQL.Count() > marker)
            query.SQL.Delete(query.SQL.Count() - 1);
    } else {
        query.SQL.Add(kWhereMarker);
    }
    query.SQL.Add(kOrderByMarker);
    QString quoted = fieldName;
    // Doubling the quotes keeps the name one quoted identifier: A"B becomes "A""B".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    query.SQL.Add(QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"'));
    query.SQL.EndUpdate();
    query.Open();
}
