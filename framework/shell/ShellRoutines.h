// Opening and printing files through the desktop, elevation, and the print-dialog permission hook.
#pragma once

#include <QString>

class QWidget;

/// False when the file does not exist; otherwise hands it to the desktop to open and
/// returns true whatever the desktop then does. janela is accepted for the callers'
/// sake and not used: the desktop opens its own window.
bool AbreArquivo(const QString& arquivo, QWidget* janela = nullptr);

/// As AbreArquivo, but sends the file to the default printer (lp) without showing it.
bool ImprimeArquivo(const QString& arquivo, QWidget* janela = nullptr);

/// Running a program elevated does not exist on this platform: always false (the
/// program is not started), which callers already read as "did not start".
bool ExecutaComoAdministrador(const QString& programa, const QString& parametros);

/// Permission hook of the print dialogs; every action of every window is allowed.
bool PermiteAcaoFormulario(const QString& formulario, const QString& acao);
