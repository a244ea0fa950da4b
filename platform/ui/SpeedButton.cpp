/*
 * A flat tool button that leaves the focus where it is when clicked. The focused control therefore
 * gets no focus-out event, so the mouse and mnemonic paths write its pending edit before the base
 * class emits the click, and handlers find the typed value already written.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/DataAwareControl.h"
#include "platform/ui/ExceptionGuard.h"

#include <QMouseEvent>

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFixedSize(70, 26);
    // Flat at rest, but a frame under the mouse or with the focus, so that clerks see a button.
    setStyleSheet(QStringLiteral(
        "SpeedButton { border: 1px solid transparent; border-radius: 2px; background: transparent; padding: 1px; }"
        "SpeedButton:hover, SpeedButton:focus { border-color: #7f9db9; background: #e8effa; }"
        "SpeedButton:pressed, SpeedButton:checked { border-color: #4a6a94; background: #cddcf2; }"));
}

void SpeedButton::setGlyphAbove(bool above)
{
    setToolButtonStyle(above ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::commitPendingEdit()
{
    try {
        DataAwareControl::commitFocused(window());
    } catch (...) {
        // Handled here because an exception must not travel through Qt's event delivery.
        handleApplicationException(std::current_exception());
    }
}

void SpeedButton::Click()
{
    // Visibility is asked relative to the window, so a button in a window not yet shown still
    // counts, while one on a hidden page does not.
    if (isEnabled() && isVisibleTo(window()))
        click();
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The conditions under which the base class will click: after the mouse is dragged off the
    // button and released, nothing is written.
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint()))
        commitPendingEdit();
    QToolButton::mouseReleaseEvent(event);
}

bool SpeedButton::event(QEvent* event)
{
    // The mnemonic (Alt+letter) clicks through a shortcut event, not the mouse.
    if (event->type() == QEvent::Shortcut && isEnabled())
        commitPendingEdit();
    return QToolButton::event(event);
}
