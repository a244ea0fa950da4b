// Oracle date format models (TO_CHAR of a date, TO_DATE) with Portuguese month and day names.
#pragma once

#include <QDateTime>
#include <QString>

namespace DateFormat {

/// Formats with an Oracle mask: YYYY RRRR YYY YY RR Y Q MM MONTH MON DDD DD D DAY DY HH24 HH12 HH MI
/// SS SSSSS AM PM, FM, punctuation and "quoted text". An unknown element fails with ORA-01821.
QString format(const QDateTime& dt, QStringView mask);
/// Reads a text with an Oracle mask, leniently as Oracle does: any punctuation matches any, numbers
/// may be shorter than their element, and a text that ends early leaves the rest at its default
/// (current year and month of the server clock, day 1, midnight). Bad input fails with the ORA error.
QDateTime parse(const QString& text, QStringView mask);

} // namespace DateFormat
