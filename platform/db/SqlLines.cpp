/*
 * Keeps SQL text as a list of lines and reports edits through OnChange, at once or, between
 * BeginUpdate and EndUpdate, as one call at the end.
 */
#include "platform/db/SqlLines.h"

#include <QRegularExpression>

void SqlLines::Add(const QString& line)
{
    m_lines << line;
    changed();
}

void SqlLines::Insert(int index, const QString& line)
{
    // An index out of range is clamped: with three lines, 9 appends and -1 inserts at the front.
    m_lines.insert(qBound(0, index, Count()), line);
    changed();
}

void SqlLines::Delete(int index)
{
    if (index >= 0 && index < Count()) {
        m_lines.removeAt(index);
        changed();
    }
}

void SqlLines::Clear()
{
    m_lines.clear();
    changed();
}

void SqlLines::setStrings(int index, const QString& line)
{
    if (index >= 0 && index < Count()) {
        m_lines[index] = line;
        changed();
    }
}

QString SqlLines::Text() const
{
    QString out;
    for (const QString& l : m_lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

void SqlLines::setText(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    // "a\nb\n" splits into "a", "b" and an empty piece; dropping that one piece keeps Text and
    // setText from adding a line on each round trip.
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_lines = lines;
    changed();
}

void SqlLines::Assign(const QStringList& lines)
{
    m_lines = lines;
    changed();
}

bool SqlLines::isEmpty() const
{
    for (const QString& l : m_lines)
        if (!l.trimmed().isEmpty())
            return false;
    return true;
}

void SqlLines::EndUpdate()
{
    // Nested updates notify at the outermost EndUpdate, and an unmatched call does nothing.
    if (m_updating > 0 && --m_updating == 0 && m_pending) {
        m_pending = false;
        if (OnChange)
            OnChange();
    }
}

void SqlLines::changed()
{
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    if (OnChange)
        OnChange();
}
