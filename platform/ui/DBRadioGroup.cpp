/*
 * Selects the item whose value equals the field's text, and writes an item's value when a click is
 * accepted. Refreshes, new values and rebuilt items all lead to reload.
 */
#include "platform/ui/DBRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent) : RadioGroupBase(caption, parent)
{
    connect(&m_link, &FieldDataLink::refresh, this, &DBRadioGroup::reload);
}

void DBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    reload();
}

QString DBRadioGroup::valueOf(int index) const
{
    // With Values {"S"} and items "Sim", "Não", index 0 gives "S" and index 1 gives "Não".
    return index < m_values.size() ? m_values.value(index) : Items().value(index);
}

void DBRadioGroup::reload()
{
    const Field* f = field();
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString();
        // Stops at the first match, so of two items with equal values the earlier one is selected.
        for (int i = 0; i < Items().size() && index < 0; ++i)
            if (valueOf(i) == value)
                index = i;
    }
    setItemIndex(index);
}

bool DBRadioGroup::acceptClick(int index)
{
    // Returning false refuses the click, both here and when the field rejects the value.
    if (!RadioGroupBase::acceptClick(index) || !m_link.Edit())
        return false;
    try {
        field()->setAsString(valueOf(index));
    } catch (...) {
        handleApplicationException(std::current_exception());
        return false;
    }
    return true;
}
