/*
 * Binds a spin box to an integer field: reload shows the field, userChanged asks for edit state on
 * the first change, and UpdateRecord writes the pending number. m_loading separates setValue calls
 * made by reload from the user's changes.
 */
#include "platform/ui/DBSpinEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>

DBSpinEdit::DBSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 9999);
    connect(&m_link, &FieldDataLink::refresh, this, &DBSpinEdit::reload);
    connect(this, &QSpinBox::valueChanged, this, &DBSpinEdit::userChanged);
}

void DBSpinEdit::reload()
{
    m_loading = true;
    const Field* f = field();
    setValue(f && !f->IsNull() ? static_cast<int>(f->AsInteger()) : minimum());
    m_loading = false;
    m_modified = false;
}

void DBSpinEdit::userChanged()
{
    if (m_loading || m_modified)
        return;
    // The dataset enters edit state on the first change, as with the data-aware edits.
    if (!m_link.Edit()) {
        QApplication::beep();
        reload();
        return;
    }
    m_modified = true;
}

void DBSpinEdit::UpdateRecord()
{
    // Turns text still being typed into the value, which can emit valueChanged and set m_modified,
    // so it must precede the test below.
    interpretText();
    if (!m_modified)
        return;
    Field* f = field();
    if (!f)
        return;
    // Taken before the write, because a refresh caused by it runs reload and replaces the value.
    const int typed = value();
    m_modified = false;
    f->setAsInteger(typed);
}

void DBSpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    selectAll();
}

void DBSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    try {
        UpdateRecord();
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
}
