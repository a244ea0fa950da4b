/*
 * Holds no number of its own: the text is the value. Value parses it on each call, and showValue
 * writes it, plain while editing and grouped or masked when idle. Typing and setValue emit
 * valueChanged, while a change of focus or format only rewrites the text.
 */
#include "platform/ui/CurrencyEdit.h"

#include "platform/db/DisplayFormat.h"
#include "platform/ui/BrazilianNumber.h"

#include <QApplication>
#include <QKeyEvent>

CurrencyEdit::CurrencyEdit(QWidget* parent) : CustomEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue(0, false);
    // textEdited comes only from the user's edits, so the setText calls in showValue do not emit
    // through here.
    connect(this, &QLineEdit::textEdited, this, [this] { emit valueChanged(Value()); });
}

double CurrencyEdit::Value() const
{
    double v = 0;
    return BrazilianNumber::parse(text(), &v) ? v : 0.0;
}

void CurrencyEdit::showValue(double value, bool editing)
{
    if (editing)
        setText(BrazilianNumber::format(value, m_decimals, false));
    else if (!m_format.isEmpty())
        setText(DisplayFormat::formatFloat(m_format, value));
    else
        setText(BrazilianNumber::format(value, m_decimals, true));
}

void CurrencyEdit::setValue(double value)
{
    showValue(value, hasFocus());
    emit valueChanged(value);
}

void CurrencyEdit::setDecimalPlaces(int decimals)
{
    // The value is read before the setting changes. Going from 2 places to 0 drops the decimals
    // for good, as only the text holds them.
    const double v = Value();
    m_decimals = decimals;
    showValue(v, hasFocus());
}

void CurrencyEdit::setDisplayFormat(const QString& mask)
{
    const double v = Value();
    m_format = mask;
    showValue(v, hasFocus());
}

void CurrencyEdit::focusInEvent(QFocusEvent* event)
{
    showValue(Value(), true);
    CustomEdit::focusInEvent(event);
    // Selecting comes last because setText clears the selection.
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    showValue(Value(), false);
    CustomEdit::focusOutEvent(event);
}

void CurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys such as Backspace and the arrows carry no printable character and pass, as do Ctrl
    // shortcuts. Pasted characters are not checked here.
    if (typed.size() == 1 && typed[0].isPrint() && !BrazilianNumber::isNumberChar(typed[0])
        && !(event->modifiers() & Qt::ControlModifier)) {
        QApplication::beep();
        return;
    }
    CustomEdit::keyPressEvent(event);
}
