/*
 * Moves text between a field and a line edit. reload shows the field, userEdited obtains edit
 * state on the first keystroke, and UpdateRecord writes on leaving or Enter. m_modified marks text
 * not yet written and keeps the focus handlers from overwriting it. Subclasses change the
 * conversion through displayText, editText and writeText.
 */
#include "platform/ui/DataLineEdit.h"

#include "platform/core/EditMask.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {
bool isNumber(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}
} // namespace

DataLineEdit::DataLineEdit(QWidget* parent) : CustomEdit(parent)
{
    connect(&m_link, &FieldDataLink::refresh, this, [this] {
        if (!m_entering)
            reload();
    });
    // textEdited does not fire for setText, so showing the field never counts as typing.
    connect(this, &QLineEdit::textEdited, this, &DataLineEdit::userEdited);
}

QString DataLineEdit::displayText(const Field& field) const
{
    return field.DisplayText();
}

QString DataLineEdit::editText(const Field& field) const
{
    return field.Text();
}

void DataLineEdit::writeText(Field& field, const QString& text)
{
    field.setAsString(text);
}

void DataLineEdit::aplicaMascara(const Field* f)
{
    // A text field's mask is typed through, as the field asks; dates and numbers have their own edits.
    const QString mascara = f && f->DataType == FieldType::String ? f->EditMask : QString();
    // An unchanged mask is not set again, which spares the line edit a needless reset of its text.
    if (mascara == m_mascara)
        return;
    m_mascara = mascara;
    setInputMask(ParseEditMask(mascara).inputMask);
}

QString DataLineEdit::textoDigitado() const
{
    if (m_mascara.isEmpty())
        return text();
    // The masked text is taken with its literals and blanks, which text() would strip. The
    // QLineEdit qualifier is needed because this class's displayText(const Field&) hides the
    // inherited one.
    return ValueFromMaskedText(ParseEditMask(m_mascara), QLineEdit::displayText());
}

void DataLineEdit::reload()
{
    m_modified = false;
    const Field* f = field();
    if (!f) {
        aplicaMascara(nullptr);
        setText(QString());
        return;
    }
    // The mask goes in before the text, so setText is fitted to the right mask.
    aplicaMascara(f);
    // With a mask, Qt derives the maximum length from the mask itself.
    if (f->DataType == FieldType::String && f->Size > 0 && m_mascara.isEmpty())
        setMaxLength(f->Size);
    setAlignment(isNumber(f->DataType) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    setText(hasFocus() ? editText(*f) : displayText(*f));
}

void DataLineEdit::userEdited()
{
    if (m_modified)
        return;
    // Edit() on an empty dataset inserts, and the insert would show the (empty) field over the typing.
    m_entering = true;
    const bool editing = m_link.Edit();
    m_entering = false;
    if (!editing) {
        reload();
        QApplication::beep();
        return;
    }
    m_modified = true;
}

void DataLineEdit::UpdateRecord()
{
    if (!m_modified)
        return;
    Field* f = field();
    if (!f)
        return;
    writeText(*f, textoDigitado());
    // Writing the field shows it again (refresh), which clears m_modified.
    m_modified = false;
}

void DataLineEdit::focusInEvent(QFocusEvent* event)
{
    // Done before the base handler, since setText would clear a selection made there.
    if (!m_modified)
        if (const Field* f = field())
            setText(editText(*f));
    CustomEdit::focusInEvent(event);
}

void DataLineEdit::focusOutEvent(QFocusEvent* event)
{
    try {
        UpdateRecord();
    } catch (...) {
        // The typed text stays so the user can correct it.
        handleApplicationException(std::current_exception());
        CustomEdit::focusOutEvent(event);
        return;
    }
    CustomEdit::focusOutEvent(event);
    if (!m_modified)
        if (const Field* f = field())
            setText(displayText(*f));
}

void DataLineEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        try {
            // Writes before the base class emits returnPressed, so its handlers find the field
            // updated.
            UpdateRecord();
        } catch (...) {
            handleApplicationException(std::current_exception());
        }
        break;
    case Qt::Key_Escape:
        // The first Esc only discards the typing and stops here; with nothing typed the key goes
        // on to the base class.
        if (m_modified) {
            reload();
            selectAll();
            return;
        }
        break;
    default:
        break;
    }
    CustomEdit::keyPressEvent(event);
}
