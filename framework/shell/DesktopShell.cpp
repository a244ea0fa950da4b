// Where files handed to the shell go: the user's desktop, or a recorder in tests.
#include "framework/shell/DesktopShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
class SystemDesktopShell : public DesktopShell
{
public:
    void open(const QString& file) override { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

    // The file goes to lp as its own argument, never through a shell, so no name can
    // inject a command; callers pass an absolute path, so it cannot read as an option.
    void print(const QString& file) override { QProcess::startDetached(QStringLiteral("lp"), {file}); }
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
