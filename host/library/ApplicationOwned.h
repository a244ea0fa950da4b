// Windows the library left to the application object: they live until the library is unloaded.
#pragma once

class QWidget;

namespace ApplicationOwned {

void adopt(QWidget* window);
/// Forgets a window (its new owner frees it).
void release(QWidget* window);
bool owns(const QWidget* window);
/// Deletes every window still alive; does nothing once the QApplication is gone.
void destroyAll();

} // namespace ApplicationOwned
