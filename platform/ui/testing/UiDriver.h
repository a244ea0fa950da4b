// Drives windows in tests as a user would: shows and activates a window, types into edits, clicks
// buttons, presses keys on the focused control, and reads what a grid shows.
#pragma once

#include <QString>
#include <Qt>

class DBGrid;
class QAbstractButton;
class QWidget;

namespace UiDriver {

/// Shows window and makes it the active window, so focus and key events behave as on screen.
void activate(QWidget* window);
/// Gives control the focus (its window is activated first); false when it could not take it.
bool focus(QWidget* control);
/// Focuses the edit, replaces its text by typing text key by key, then leaves it (focus goes away,
/// so data-aware edits write their field). Works on line edits, memos and editable combo boxes.
void typeInto(QWidget* edit, const QString& text, bool leave = true);
/// Takes the focus away from whatever has it inside control's window.
void leave(QWidget* control);
/// Presses and releases the left mouse button over the button (a disabled button does nothing).
void click(QAbstractButton* button);
/// Sends a key press and release to the focused control (to control itself when nothing has focus).
void pressKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
/// Focuses control and presses Enter on it.
void pressEnter(QWidget* control);

/// The index of the column whose caption or field name is name (caption first); -1 when none.
int gridColumn(const DBGrid* grid, const QString& name);
/// The text the grid shows at row (0-based) in the column named by caption or field name.
QString gridCell(const DBGrid* grid, int row, const QString& column);

} // namespace UiDriver
