// korva-host: a stand-in host application that drives the library from the command line.
#include "hostsim/Commands.h"

#include <QApplication>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv)
{
    // The library's windows need a GUI application; without a display they are drawn off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
