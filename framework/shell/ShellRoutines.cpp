// Opening and printing files through the desktop, elevation, and the print-dialog permission hook.
#include "framework/shell/ShellRoutines.h"

#include "framework/shell/DesktopShell.h"

#include <QFileInfo>

namespace {
// The desktop gets an absolute path: a relative one would depend on its current folder.
QString existingFile(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    return !arquivo.isEmpty() && info.exists() && !info.isDir() ? info.absoluteFilePath() : QString();
}
} // namespace

bool AbreArquivo(const QString& arquivo, QWidget* /*janela*/)
{
    const QString path = existingFile(arquivo);
    if (path.isEmpty())
        return false;
    desktopShell().open(path);
    return true;
}

bool ImprimeArquivo(const QString& arquivo, QWidget* /*janela*/)
{
    const QString path = existingFile(arquivo);
    if (path.isEmpty())
        return false;
    desktopShell().print(path);
    return true;
}

bool ExecutaComoAdministrador(const QString& /*programa*/, const QString& /*parametros*/)
{
    return false;
}

bool PermiteAcaoFormulario(const QString& /*formulario*/, const QString& /*acao*/)
{
    return true;
}
