// The guard the print windows put around their Visualiza and Imprime buttons.
#pragma once

#include <functional>

class QObject;
class QWidget;

/// Takes the focus off the window's control first (an edit being typed in commits its text), then
/// runs handler with sender unless busy says a guarded handler is still running; a second press
/// meanwhile is dropped without a word. busy is cleared again also when handler raises.
void runPrintButton(QWidget* window, bool& busy, const std::function<void(QObject* Sender)>& handler, QObject* sender);
