/*
 * Shows the time of a date-time field and writes hour and minute back when editing finishes. A
 * null field appears as 00:00.
 */
#include "platform/ui/DBTimeEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

DBTimeEdit::DBTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    connect(&m_link, &FieldDataLink::refresh, this, &DBTimeEdit::reload);
    connect(this, &QTimeEdit::editingFinished, this, guarded([this] { write(); }));
}

void DBTimeEdit::reload()
{
    m_loading = true;
    const Field* f = field();
    setTime(f && !f->IsNull() ? f->AsDateTime().time() : QTime(0, 0));
    m_loading = false;
}

void DBTimeEdit::write()
{
    Field* f = field();
    if (m_loading || !f)
        return;
    const QTime hora(time().hour(), time().minute());
    // A field already at exactly 08:30:00 with 08:30 shown returns here, before the dataset is
    // asked to edit.
    if (!f->IsNull() && f->AsDateTime().time() == hora)
        return;
    if (!m_link.Edit())
        return;
    // A null field has no date to keep, so it gets 30 December 1899, day zero of OLE Automation
    // dates.
    const QDate dia = f->IsNull() ? QDate(1899, 12, 30) : f->AsDateTime().date();
    f->setAsDateTime(QDateTime(dia, hora));
}
