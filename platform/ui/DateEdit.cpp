/*
 * Converts between the edit's text and a QDate. Typed text is normalized and then parsed, and a
 * date that parses is rewritten in the short date format when the focus leaves.
 */
#include "platform/ui/DateEdit.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/DisplayFormat.h"

#include <algorithm>

DateEdit::DateEdit(QWidget* parent) : CustomEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit dateChanged(Date()); });
}

QString DateEdit::normalizeDateText(const QString& text)
{
    const QString t = text.trimmed();
    // Seven digits, or eight characters with a slash among them, go to the parser as typed.
    if (t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    return t;
}

QDate DateEdit::Date() const
{
    const QString t = normalizeDateText(text());
    if (t.isEmpty())
        return {};
    return DisplayFormat::strToDateTime(t).date();
}

void DateEdit::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(FormatSettings::qtShortDateFormat()) : QString());
}

bool DateEdit::hasValidText() const
{
    return normalizeDateText(text()).isEmpty() || Date().isValid();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // Text that doesn't parse stays as typed, so hasValidText can still report it.
    if (const QDate d = Date(); d.isValid())
        setDate(d);
    CustomEdit::focusOutEvent(event);
}
