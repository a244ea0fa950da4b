// Shows a window of a window entry point, refusing a modal show when the server's clock and the
// workstation's clock are more than three hours apart.
#pragma once

class QWidget;

/// Takes ownership of the window. Modal: shows it and waits until it closes (or shows the clock
/// warning instead), then frees it. Modeless: shows it and leaves it to the application object.
/// Reads the server's clock in both modes; a failure to read it raises before anything is shown.
void MostraFormulario(QWidget* window, bool modal);
