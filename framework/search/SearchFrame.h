// The statement frame of the filtered search dialogs: the caller's statement wrapped in a SELECT, then
// a WHERE marker line with the filter under it and an ORDER BY marker line with the order under it.
// Filter and order are changed by replacing the lines after the markers, never by searching the
// caller's text for its own clauses.
#pragma once

#include <QString>
#include <QStringList>

class SqlLines;

namespace SearchFrame {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

/// open + sql + close, the two markers, and orderLine after the ORDER BY marker when not empty.
QStringList lines(const QString& open, const QString& sql, const QString& close, const QString& orderLine = {});
/// The last line holding marker; -1 when none.
int lastLine(const SqlLines& sql, const QString& marker);
/// Replaces what stands between the last WHERE marker and the last ORDER BY marker by filterLine
/// (nothing when empty).
void setFilter(SqlLines& sql, const QString& filterLine);
/// Replaces the last ORDER BY marker and everything after it by the marker and orderLine.
void setOrder(SqlLines& sql, const QString& orderLine);

} // namespace SearchFrame
