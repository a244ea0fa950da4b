/*
 * Supplies the number rules of a data-aware line edit: one text for idle display, one for editing,
 * and the way back into the field. Null shows as an empty text and a blank text stores null, so
 * neither is mixed up with zero.
 */
#include "platform/ui/DBCalcEdit.h"

#include "platform/core/Errors.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/BrazilianNumber.h"

#include <QApplication>
#include <QKeyEvent>

DBCalcEdit::DBCalcEdit(QWidget* parent) : DataLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void DBCalcEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    // Shows the field again with the new number of places.
    reload();
}

int DBCalcEdit::placesFor(const Field& field) const
{
    return field.DataType == FieldType::Integer ? 0 : m_decimals;
}

QString DBCalcEdit::displayText(const Field& field) const
{
    if (field.IsNull())
        return {};
    // The edit's own mask comes first, then the field's, then plain grouping: 1234.5 with 2 places
    // becomes "1.234,50".
    const QString mask = !DisplayFormat.isEmpty() ? DisplayFormat : field.DisplayFormat;
    QString text = mask.isEmpty() ? BrazilianNumber::format(field.AsFloat(), placesFor(field), true)
                                  : DisplayFormat::formatFloat(mask, field.AsFloat());
    // The handler takes a field that is not const. It runs last and receives the formatted text,
    // so it can replace it.
    Field& f = const_cast<Field&>(field);
    if (f.OnGetText)
        f.OnGetText(f, text, true);
    return text;
}

QString DBCalcEdit::editText(const Field& field) const
{
    // Masks are left out here, so the text holds just a number that writeText can parse back.
    return field.IsNull() ? QString() : BrazilianNumber::format(field.AsFloat(), placesFor(field), false);
}

void DBCalcEdit::writeText(Field& field, const QString& text)
{
    // Blank text has to be caught first, because parse rejects it and clearing the edit would
    // raise the error below.
    if (text.trimmed().isEmpty()) {
        field.Clear();
        return;
    }
    double value = 0;
    if (!BrazilianNumber::parse(text, &value))
        throw KorvaError(QStringLiteral("'%1' não é um valor válido").arg(text));
    field.setAsFloat(value);
}

void DBCalcEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Each character is judged alone, so "1-2" can be typed; the whole text is checked when
    // writeText parses it.
    if (typed.size() == 1 && typed[0].isPrint() && !BrazilianNumber::isNumberChar(typed[0])
        && !(event->modifiers() & Qt::ControlModifier)) {
        QApplication::beep();
        return;
    }
    DataLineEdit::keyPressEvent(event);
}
