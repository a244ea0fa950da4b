// Where files handed to the shell go: the user's desktop, or a recorder in tests.
#include "framework/shell/DesktopShell.h"

#include "framework/shell/PastaTemporariaPrivada.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <exception>

QString ArquivoParaODesktop(const QString& file)
{
    try {
        const QString privada = PastaTemporariaPrivada();
        if (QFileInfo(file).absolutePath() == QDir(privada).absolutePath())
            return file;
        QFile origem(file);
        if (!origem.open(QIODevice::ReadOnly))
            return file;
        const QByteArray conteudo = origem.readAll();
        const std::unique_ptr<QFile> copia = CriaArquivoNovo(privada, QFileInfo(file).fileName());
        if (copia->write(conteudo) != conteudo.size() || !copia->flush()) {
            copia->remove();
            return file;
        }
        copia->close();
        return copia->fileName();
    } catch (const std::exception&) {
        return file;
    }
}

namespace {

class SystemDesktopShell : public DesktopShell
{
public:
    void open(const QString& file) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ArquivoParaODesktop(file)));
    }

    // The file goes to lp as its own argument, never through a shell, so no name can
    // inject a command; callers pass an absolute path, so it cannot read as an option.
    void print(const QString& file) override { QProcess::startDetached(QStringLiteral("lp"), {ArquivoParaODesktop(file)}); }
};

SystemDesktopShell g_systemShell;
DesktopShell* g_shell = &g_systemShell;
} // namespace

DesktopShell& desktopShell()
{
    return *g_shell;
}

void setDesktopShellForTesting(DesktopShell* shell)
{
    g_shell = shell ? shell : &g_systemShell;
}
