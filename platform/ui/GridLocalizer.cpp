/*
 * Parses a sectioned text file into one name-to-text table per language and looks texts up in the
 * selected one. Loading selects the first language but does not activate translation, so text()
 * returns the built-in text until setActive(true).
 */
#include "platform/ui/GridLocalizer.h"

#include <QFile>
#include <QStringDecoder>

bool GridLocalizer::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Files written on Windows are usually ANSI; take UTF-8 only when the bytes are valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8.decode(bytes);
    if (utf8.hasError())
        content = QString::fromLatin1(bytes);

    // Filled apart from m_languages, which stays untouched when the file cannot be opened.
    QList<Language> languages;
    for (QString line : content.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' (-1), with an empty name (0), or before the first section.
        if (eq <= 0 || languages.isEmpty())
            continue;
        // Only the first '=' splits: "A=b=c" gives "b=c". Quotes preserve outer spaces.
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A repeated name keeps its last text.
        languages.last().texts.insert(line.left(eq).trimmed(), value);
    }
    m_languages = languages;
    m_index = m_languages.isEmpty() ? -1 : 0;
    return true;
}

QStringList GridLocalizer::Languages() const
{
    QStringList names;
    for (const Language& l : m_languages)
        names << l.name;
    return names;
}

void GridLocalizer::setLanguageIndex(int index)
{
    // With three languages, 7 selects 2 and -4 selects 0.
    m_index = m_languages.isEmpty() ? -1 : qBound(0, index, int(m_languages.size()) - 1);
}

QString GridLocalizer::text(const QString& name, const QString& builtIn) const
{
    if (!m_active || m_index < 0)
        return builtIn;
    return m_languages[m_index].texts.value(name, builtIn);
}
