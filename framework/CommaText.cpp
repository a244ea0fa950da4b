/*
 * Writes a string list as one line and reads it back. The writer quotes what the reader would
 * otherwise split or lose, so a written list returns with the same items.
 */
#include "framework/CommaText.h"

#include <algorithm>

namespace {
bool blank(QChar c)
{
    // Covers control characters too, so a tab or line break counts as a blank.
    return c.unicode() <= ' ';
}
} // namespace

QString CommaText(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items) {
        // An empty item needs its quotes: a list holding just one would otherwise read back as an
        // empty list.
        const bool quote = item.isEmpty() || std::any_of(item.begin(), item.end(), [](QChar c) {
                               return blank(c) || c == QLatin1Char(',') || c == QLatin1Char('"');
                           });
        if (!quote) {
            out << item;
            continue;
        }
        QString doubled = item;
        doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << QLatin1Char('"') + doubled + QLatin1Char('"');
    }
    return out.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString& text)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && blank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // A missing closing quote makes the item run to the end of the text.
            for (++i; i < n; ++i) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            // Stops at once on a comma, so 'a,,b' has an empty middle item.
            while (i < n && text[i] != QLatin1Char(',') && !blank(text[i]))
                item += text[i++];
        }
        out << item;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return out;
}
