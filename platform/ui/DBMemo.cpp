/*
 * Shows a field's text and holds the user's changes until UpdateRecord writes them. The first
 * change asks the link for edit state and sets m_modified; m_loading marks text set by the code,
 * since textChanged fires for that as well.
 */
#include "platform/ui/DBMemo.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QTextCursor>

#include <algorithm>

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(&m_link, &FieldDataLink::refresh, this, [this] {
        if (!m_loading)
            reload();
    });
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
}

void DBMemo::reload()
{
    m_loading = true;
    const Field* f = field();
    setPlainText(f ? f->AsString() : QString());
    m_loading = false;
    m_modified = false;
}

void DBMemo::userEdited()
{
    if (m_loading)
        return;
    // Comes before the m_modified test so that every change is trimmed. With MaxLength 10,
    // inserting 3 characters at position 4 of a full text drops the last 3 and leaves the caret at
    // 7; setPlainText alone would send it to the start.
    if (MaxLength > 0 && toPlainText().size() > MaxLength) {
        const int posicao = std::min(textCursor().position(), MaxLength);
        m_loading = true;
        setPlainText(toPlainText().left(MaxLength));
        m_loading = false;
        QTextCursor cursor = textCursor();
        cursor.setPosition(posicao);
        setTextCursor(cursor);
    }
    if (m_modified)
        return;
    m_loading = true; // an insert on an empty dataset would show the empty field over the typing
    const bool editing = m_link.Edit();
    m_loading = false;
    if (!editing) {
        reload();
        QApplication::beep();
        return;
    }
    m_modified = true;
}

void DBMemo::UpdateRecord()
{
    if (!m_modified)
        return;
    if (Field* f = field())
        f->setAsString(toPlainText());
    // Not reached when the write raises.
    m_modified = false;
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    // Exceptions must not leave a Qt event handler.
    try {
        UpdateRecord();
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    QPlainTextEdit::focusOutEvent(event);
}
