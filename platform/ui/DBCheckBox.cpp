/*
 * Keeps a check box in step with a field: reload turns the field into the mark, and a click runs
 * nextCheckState, which writes the field and reloads. Boolean fields are used directly; the others
 * are compared with a ';' list of accepted texts, whose first entry is the one stored.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>

#include <algorithm>

namespace {
bool matches(const QString& values, const QString& text)
{
    // Whole entries are compared: "S;Y" accepts "s" but not "SY".
    const QStringList accepted = values.split(QLatin1Char(';'));
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const QString& v) { return v.compare(text, Qt::CaseInsensitive) == 0; });
}

QString firstOf(const QString& values)
{
    return values.section(QLatin1Char(';'), 0, 0);
}
} // namespace

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(&m_link, &FieldDataLink::refresh, this, &DBCheckBox::reload);
}

void DBCheckBox::reload()
{
    const Field* f = field();
    // No field and a null value both show as unchecked.
    bool checked = false;
    if (f && !f->IsNull())
        checked = f->DataType == FieldType::Boolean ? f->AsBoolean() : matches(ValueChecked, f->AsString());
    setChecked(checked);
}

void DBCheckBox::nextCheckState()
{
    // The field is written only once the link agrees to edit; a refusal beeps and leaves the mark
    // as it was.
    if (m_readOnly || !m_link.Edit()) {
        QApplication::beep();
        return;
    }
    const bool checked = !isChecked();
    Field* f = field();
    try {
        if (f->DataType == FieldType::Boolean)
            f->setAsBoolean(checked);
        else
            f->setAsString(firstOf(checked ? ValueChecked : ValueUnchecked));
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    // The mark is read back from the field, so after a failed write it shows what the field holds,
    // not what was clicked.
    reload();
}
