#include "platform/ui/DBDateEdit.h"

#include "platform/core/FormatSettings.h"
#include "platform/db/Field.h"
#include "platform/ui/DateEdit.h"

QString DBDateEdit::displayText(const Field& field) const
{
    if (field.IsNull())
        return {};
    QString text = field.AsDateTime().date().toString(FormatSettings::qtShortDateFormat());
    Field& f = const_cast<Field&>(field);
    if (f.OnGetText)
        f.OnGetText(f, text, true);
    return text;
}

QString DBDateEdit::editText(const Field& field) const
{
    return field.IsNull() ? QString() : field.AsDateTime().date().toString(FormatSettings::qtShortDateFormat());
}

void DBDateEdit::writeText(Field& field, const QString& text)
{
    const QString t = DateEdit::normalizeDateText(text);
    if (t.isEmpty())
        field.Clear();
    else
        field.setAsString(t);
}
