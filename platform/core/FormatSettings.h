// Process-wide display formats of the library (dates shown in fields, grids and reports).
#pragma once

#include <QString>

namespace FormatSettings {

/// The short date format in the platform's notation ("dd/mm/yyyy": m is the month, n the minute).
QString ShortDateFormat();
void setShortDateFormat(const QString& format);
/// The same format in QDate::toString notation ("dd/MM/yyyy").
QString qtShortDateFormat();

/// The decimal separator of formats such as "$0.00" (',' unless the host sets another).
QChar DecimalSeparator();
void setDecimalSeparator(QChar separator);

} // namespace FormatSettings
