/*
 * Filters the application's key presses and acts on a plain Enter in the focused control of one
 * window. The grid case is tried first, then the memo case; otherwise the focus moves on.
 * Returning false leaves the key to the control, returning true consumes it.
 */
#include "platform/ui/EnterAsTab.h"

#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

EnterAsTab::EnterAsTab(QWidget* window, Options options) : QObject(window), m_window(window), m_options(options)
{
    // Key events go to the focused control, not to the window: watching the application sees them
    // before the control does, as the window's key preview did.
    qApp->installEventFilter(this);
}

QWidget* EnterAsTab::nextControl(QWidget* current)
{
    if (!current)
        return nullptr;
    QWidget* window = current->window();
    // The focus chain is a ring, so coming back to current means no other control qualifies.
    for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
        if (w->window() != window || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(window))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    }
    return nullptr;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is let through; Enter with Shift,
    // Ctrl or Alt is left alone.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    // Only the first delivery counts: an Enter the control ignores travels on to its parents.
    if (!control || control != QApplication::focusWidget() || control->window() != m_window)
        return false;

    if (m_options.gridAdvancesColumn)
        if (DBGrid* grid = DBGrid::owning(control)) {
            const int count = grid->ColumnCount();
            if (count == 0)
                return false;
            int column = grid->SelectedIndex();
            int row = grid->Row() < 0 ? 0 : grid->Row();
            // At most count steps, so a grid with all columns hidden cannot loop forever. With
            // three columns and the middle one hidden, column 0 tries 1, then stops at 2; from 2
            // it wraps to 0.
            for (int step = 0; step < count; ++step) {
                if (++column >= count) {
                    column = 0;
                    // On the last row the wrap stays in the same row.
                    if (m_options.gridWrapsToNextRow && row + 1 < grid->View()->model()->rowCount())
                        ++row;
                }
                if (grid->Columns(column).Visible())
                    break;
            }
            grid->setCurrentCell(row, column);
            return false;
        }
    if (m_options.memoKeepsEnter && (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)))
        return false;
    if (QWidget* next = nextControl(control))
        next->setFocus(Qt::TabFocusReason);
    // Consumed even when there was no other control to move to.
    return true;
}
