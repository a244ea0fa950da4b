#include "hostsim/WsCommand.h"

#include "webservices/ServiceCatalog.h"
#include "webservices/ServiceModules.h"

#include <QTextStream>

int cmdWs(const QStringList& args)
{
    // The host links the modules itself: the registry of the loaded library is not reachable from here.
    korva::ws::initializeServiceModules();
    QTextStream out(stdout);
    if (args.value(1) == QLatin1String("list") && args.size() == 2) {
        out << korva::ws::describeInterfaces();
        return 0;
    }
    if (args.value(1) == QLatin1String("show") && args.size() == 4) {
        const auto text = korva::ws::describeClass(args[2], args[3]);
        if (!text) {
            QTextStream(stderr) << "Classe não registrada: " << args[3] << " em " << args[2] << Qt::endl;
            return 1;
        }
        out << *text;
        return 0;
    }
    QTextStream(stderr) << "uso: korva-host ws list | korva-host ws show NAMESPACE NOME" << Qt::endl;
    return 2;
}
