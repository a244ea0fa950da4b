/*
 * Edits a decimal number as plain text and works out its value from that text. A key press is
 * turned into a character, filtered by FiltraTecla and then handed to the sign, separator or digit
 * rule, which may rewrite the text before anything is inserted. Gaining the focus rewrites the
 * text in plain form, and losing it runs the range check, which can take the focus back. While
 * unfocused, the control paints a formatted copy and leaves the stored text alone.
 */
#include "framework/TNumEdit.h"

#include "platform/ui/BrazilianNumber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
constexpr QChar kBackspace(0x08);
constexpr QChar kCopy(0x03);
constexpr QChar kPaste(0x16);
constexpr QChar kCut(0x18);

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

Qt::Alignment toQt(TNumEdit::TAlignment a)
{
    switch (a) {
    case TNumEdit::taLeftJustify:
        return Qt::AlignLeft;
    case TNumEdit::taCenter:
        return Qt::AlignHCenter;
    case TNumEdit::taRightJustify:
        break;
    }
    return Qt::AlignRight;
}

/// The character a key press types, as the control filters it; null for keys that type nothing
/// (arrows, Delete, Enter, Tab), which the edit handles as usual.
QChar typedChar(const QKeyEvent& e)
{
    if (e.key() == Qt::Key_Backspace)
        return kBackspace;
    // Ctrl with a letter becomes the letter's place in the alphabet, which is how the constants
    // above are matched: Ctrl+C gives 3 (kCopy) and Ctrl+V gives 22 (kPaste). Ctrl+A gives 1,
    // which FiltraTecla refuses.
    if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(e.key() - Qt::Key_A + 1));
    if (e.text().isEmpty() || !e.text().at(0).isPrint())
        return {};
    return e.text().at(0);
}
} // namespace

TNumEdit::TNumEdit(QWidget* parent) : CustomEdit(parent)
{
    QLineEdit::setAlignment(toQt(m_alignment) | Qt::AlignVCenter);
    setText(fixedText(0));
}

QString TNumEdit::fixedText(double value) const
{
    return BrazilianNumber::format(value, m_decimals, false);
}

double TNumEdit::TextoParaValor(const QString& text)
{
    QString number = QStringLiteral("0");
    bool separator = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            number += c;
        } else if (c == DecimalSeparator() && !separator) {
            number += QLatin1Char('.');
            separator = true;
        }
    }
    double value = number.toDouble();
    // Testing for zero first keeps "-0,00" from becoming a negative zero.
    if (value != 0 && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

double TNumEdit::LeValor() const
{
    // A control still showing its own name holds no number yet.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return TextoParaValor(text());
}

void TNumEdit::AtribuiValor(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::AtribuiDecimais(int decimals)
{
    // The value has to be read before the text is rewritten, as it is stored nowhere else.
    const double value = LeValor();
    m_decimals = qBound(0, decimals, 255);
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::AtribuiAlinhamento(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(toQt(alignment) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::AtribuiSeparador(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TNumEdit::TextoExibido() const
{
    return BrazilianNumber::format(LeValor(), m_decimals, m_showSeparator);
}

bool TNumEdit::ValidaFaixa()
{
    const double value = LeValor();
    // Both limits belong to the range: with 1 and 10, the values 1 and 10 pass and 0 does not. A
    // single zero limit still counts, so 0 and 100 refuse -1.
    if ((MinValue == 0 && MaxValue == 0) || (MinValue <= value && value <= MaxValue))
        return true;
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool TNumEdit::wholeTextSelected() const
{
    // A selection is always a part of the text, so equal lengths mean that all of it is selected.
    return !text().isEmpty() && selectedText().size() == text().size();
}

QChar TNumEdit::FiltraTecla(QChar key) const
{
    // Comma and point both stand for the decimal separator, so either key types a comma.
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = DecimalSeparator();
    const bool known = isDigit(key) || key == DecimalSeparator() || key == QLatin1Char('-') || key == kBackspace
                       || key == kCopy || key == kPaste || key == kCut;
    if (!known)
        return {};
    // Nothing goes in front of the sign.
    if (LeValor() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        return {};
    if (key == DecimalSeparator() && m_decimals == 0)
        return {};
    return key;
}

void TNumEdit::TrocaSinal()
{
    // Adds or removes the sign and moves the caret along with the digits, because setText puts it
    // at the end: "12,50" with the caret at 2 becomes "-12,50" with the caret at 3. A zero value
    // stays without a sign.
    QString t = text();
    int caret = cursorPosition();
    const double value = LeValor();
    if (value < 0) {
        t.remove(0, 1);
        caret = std::max(0, caret - 1);
    } else if (value > 0) {
        t.prepend(QLatin1Char('-'));
        ++caret;
    } else {
        return;
    }
    setText(t);
    setCursorPosition(caret);
}

bool TNumEdit::TrataSeparadorDecimal()
{
    const QString t = text();
    const bool whole = wholeTextSelected();
    // A second separator is not typed; the caret jumps behind the existing one. With the whole
    // text selected the new separator replaces it instead.
    if (t.contains(DecimalSeparator()) && !whole) {
        setCursorPosition(static_cast<int>(t.indexOf(DecimalSeparator())) + 1);
        return false;
    }
    if (!whole) {
        const int caret = cursorPosition();
        // Digits right of the caret become decimals, so the surplus is cut first. With 2 decimals,
        // "12345" and the caret at 1 is cut to "123", and the separator then makes "1,23".
        if (t.size() - caret > m_decimals) {
            setText(t.left(caret + m_decimals));
            setCursorPosition(caret);
        }
    }
    return true;
}

bool TNumEdit::LimitaDecimais()
{
    const QString t = text();
    const auto separator = t.indexOf(DecimalSeparator());
    if (separator < 0 || hasSelectedText())
        return true;
    const int caret = cursorPosition();
    // Digits before the separator are not limited. With 2 decimals, a 9 typed into "12,34" at
    // caret 3 first drops the 4 and gives "12,93"; at the end of the text it is refused.
    if (caret <= separator || t.size() - separator - 1 < m_decimals)
        return true;
    if (caret >= t.size())
        return false;
    // Room for the new digit: the last place goes.
    setText(t.left(t.size() - 1));
    setCursorPosition(caret);
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = typedChar(*event);
    if (typed.isNull()) {
        CustomEdit::keyPressEvent(event);
        return;
    }
    const QChar key = FiltraTecla(typed);
    bool accepted = !key.isNull();
    // With the whole text selected, the minus goes on to the base class and replaces the number,
    // which starts a new negative one.
    if (accepted && key == QLatin1Char('-') && !wholeTextSelected()) {
        TrocaSinal();
        return;
    }
    if (accepted && key == DecimalSeparator()) {
        if (TrataSeparadorDecimal())
            insert(QString(key));
        return;
    }
    if (accepted && isDigit(key))
        accepted = LimitaDecimais();
    if (!accepted) {
        QApplication::beep();
        return;
    }
    CustomEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(fixedText(LeValor()));
    CustomEdit::focusInEvent(event);
    selectAll();
    // The click that gave the focus would drop the selection on release, so mouseReleaseEvent
    // selects once more and then clears the flag.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    // Switching to another window or opening a menu is no exit.
    const bool exit = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    // After a failed check ValidaFaixa has already asked for the focus again, so the base class is
    // not told of the exit.
    if (exit && !ValidaFaixa())
        return;
    CustomEdit::focusOutEvent(event);
    update();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    CustomEdit::mouseReleaseEvent(event);
    if (m_selectOnClick && event->button() == Qt::LeftButton)
        selectAll();
    m_selectOnClick = false;
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        CustomEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(area, toQt(m_alignment) | Qt::AlignVCenter, TextoExibido());
}
