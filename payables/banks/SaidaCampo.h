// Exit handlers of a record dialog's edits: run when the edit loses the focus, and by the dialog's own
// save (which runs the handler of the edit being typed in before posting).
#pragma once

#include <functional>

class DetailGridBase;
class QWidget;

/// handler runs guarded on focus-out; a silent abort inside it keeps the focus in the edit.
void LigaSaida(DetailGridBase& dialogo, QWidget* edit, std::function<void()> handler);
