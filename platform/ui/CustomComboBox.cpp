/*
 * Stops the popup, the wheel and all but a few keys while the box is read-only; code can still
 * change the selection.
 */
#include "platform/ui/CustomComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

void CustomComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Only an editable combo box has a line edit, and the flag reaches it only if it exists at
    // this moment.
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(readOnly);
}

void CustomComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void CustomComboBox::keyPressEvent(QKeyEvent* event)
{
    // Keys that would change the choice are dropped; Tab, Enter and Esc still reach the window.
    if (m_readOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab
        && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CustomComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_readOnly) {
        // An ignored event goes on to the parent, so the wheel can still scroll the area around
        // the box.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
