/*
 * Drives widgets by sending them the key and mouse events a user would cause, and reads grid cells
 * by column name. Typing and Enter first activate the window and focus the control, while click
 * and pressKey work with the focus as it stands. Pending events are processed after focus changes,
 * clicks and single keys, so their queued effects have run when the helper returns.
 */
#include "platform/ui/testing/UiDriver.h"

#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace UiDriver {

void activate(QWidget* window)
{
    // Any control will do as the argument; its top-level window is the one activated.
    window = window->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    // Sets Qt's own active window at once; activateWindow() only asks the window system, which may
    // answer late or refuse.
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

bool focus(QWidget* control)
{
    activate(control);
    control->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // A control may pass its focus to an inner widget, which counts as success too.
    return control->hasFocus() || (control->focusProxy() && control->focusProxy()->hasFocus());
}

void typeInto(QWidget* edit, const QString& text, bool leaveAfter)
{
    focus(edit);
    // The focus may have gone to an inner editor, which must get the keys; edit is used when
    // nothing has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    // The old content is selected by now, so the first character replaces it; an empty text types
    // nothing and needs Delete to clear it.
    if (text.isEmpty())
        pressKey(target, Qt::Key_Delete);
    for (const QChar c : text) {
        // Key code 0 is enough because the editors insert the event's text, which spares a mapping
        // from characters to keys.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
    if (leaveAfter)
        leave(edit);
}

void leave(QWidget* control)
{
    // Losing the focus is what ends an edit. Focus in another window, such as a dialog opened
    // meanwhile, is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == control->window())
        focused->clearFocus();
    QApplication::processEvents();
}

void click(QAbstractButton* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    // No button is held any more at the release, so the held buttons are NoButton while the
    // changed one is still the left.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    QApplication::processEvents();
}

void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // The press may move the focus, as Tab does; the release then goes to the newly focused
    // widget, as from a real keyboard.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
    QApplication::processEvents();
}

void pressEnter(QWidget* control)
{
    focus(control);
    pressKey(control, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// A caption wins over a field of the same name; -1 when neither matches.
int gridColumn(const DBGrid* grid, const QString& name)
{
    if (const GridColumn* c = grid->ColumnByCaption(name))
        return c->Index();
    if (const GridColumn* c = grid->ColumnByField(name))
        return c->Index();
    return -1;
}

QString gridCell(const DBGrid* grid, int row, const QString& column)
{
    const int c = gridColumn(grid, column);
    // An unknown column gives an empty string and never reaches cellText.
    return c < 0 ? QString() : grid->cellText(row, c);
}

} // namespace UiDriver
