// Display formats of fields: number masks ("#,##0.00") and date masks ("dd/mm/yyyy"), Brazilian separators.
#pragma once

#include <QDateTime>
#include <QString>

namespace DisplayFormat {

/// Formats a number with a mask of '0' (digit), '#' (optional digit), '.' (decimal point) and ','
/// (thousands grouping); up to three sections "positive;negative;zero"; quoted text is literal.
/// Output uses ',' as decimal and '.' as thousands separator.
QString formatFloat(const QString& mask, double value);
/// Plain text of a number: up to 15 significant digits, ',' as decimal separator, no grouping.
QString floatToStr(double value);
/// Parses a number written with ',' (or '.') as decimal separator; false when it is not one.
bool strToFloat(const QString& text, double* value);
/// Formats a date with a mask of d, m, yy, yyyy, h, n (minutes; "mm" right after "h" is minutes too),
/// s and z; an empty mask gives "dd/mm/yyyy" followed by " hh:nn:ss" when there is a time.
QString formatDateTime(const QString& mask, const QDateTime& value);
/// Parses "dd/mm/yyyy" with an optional " hh:nn[:ss]"; an invalid QDateTime when it is not one.
QDateTime strToDateTime(const QString& text);

} // namespace DisplayFormat
