// korva-host: a stand-in host application that drives the library from the command line.
#include "dbserver/Server.h"
#include "hostsim/Commands.h"

#include <QApplication>
#include <QTextStream>

#include <exception>

namespace {

QtMessageHandler g_anterior = nullptr;

// The off-screen platform cannot pass a window's size limits on and says so each time a shown
// window's layout changes them; the notice says nothing about our windows and would be mixed
// into the output a person or a test reads.
void filtraAvisos(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg && texto == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_anterior(tipo, contexto, texto);
}

} // namespace

int main(int argc, char** argv)
{
    // The library's windows need a GUI application; without a display they are drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_anterior = qInstallMessageHandler(filtraAvisos);
    QApplication app(argc, argv);
    // A window that re-checks a password opens a second connection of its own (the cash register).
    Server::InstallConnector();
    QStringList args = app.arguments();
    args.removeFirst();
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << usage();
        return 2;
    }
    try {
        return runCommand(args);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
