/*
 * Converts between numbers and the text of the edits, preparing the mask or the text here and
 * leaving the conversion itself to DisplayFormat.
 */
#include "platform/ui/BrazilianNumber.h"

#include "platform/db/DisplayFormat.h"

namespace BrazilianNumber {

QString format(double value, int decimals, bool grouping)
{
    // In a mask ',' marks grouping and '.' the decimals, so 2 decimals with grouping give
    // "#,##0.00".
    QString mask = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return DisplayFormat::formatFloat(mask, value);
}

bool parse(const QString& text, double* value)
{
    // "1.234,50" loses its dot and becomes "1234,50", while "1234.5" has no comma and keeps it.
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // With a comma present the dots can only be thousands separators.
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    return DisplayFormat::strToFloat(t, value);
}

bool isNumberChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

} // namespace BrazilianNumber
