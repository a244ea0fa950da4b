/*
 * Sets the label to the field's display text on each link refresh, or to nothing without a field.
 */
#include "platform/ui/DBText.h"

#include "platform/db/Field.h"

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    connect(&m_link, &FieldDataLink::refresh, this, &DBText::reload);
}

void DBText::reload()
{
    const Field* f = field();
    setText(f ? f->DisplayText() : QString());
}
