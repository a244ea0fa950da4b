#include "platform/core/FormatSettings.h"

namespace FormatSettings {

namespace {
QString& shortDate()
{
    static QString format = QStringLiteral("dd/mm/yyyy");
    return format;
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

} // namespace FormatSettings
