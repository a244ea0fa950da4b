/*
 * Keeps the display formats in function-local statics, which are built at first use, so other
 * static initialisers can already read them.
 */
#include "platform/core/FormatSettings.h"

namespace FormatSettings {

namespace {
QString& shortDate()
{
    static QString format = QStringLiteral("dd/mm/yyyy");
    return format;
}
QChar& decimalSeparator()
{
    static QChar separator = QLatin1Char(',');
    return separator;
}
} // namespace

QString ShortDateFormat()
{
    return shortDate();
}

void setShortDateFormat(const QString& format)
{
    shortDate() = format;
}

QString qtShortDateFormat()
{
    QString out;
    // Both letters change in one pass: "dd/mm hh:nn" becomes "dd/MM hh:mm". Replacing n first and
    // m afterwards would turn minutes into months.
    for (QChar c : shortDate()) {
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else
            out += c;
    }
    return out;
}

QChar DecimalSeparator()
{
    return decimalSeparator();
}

void setDecimalSeparator(QChar separator)
{
    decimalSeparator() = separator;
}

} // namespace FormatSettings
