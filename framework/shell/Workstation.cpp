// Names of this workstation and of the library file loaded in the host.
#include "framework/shell/Workstation.h"

#include <QFileInfo>
#include <QSysInfo>

#include <dlfcn.h>

namespace {
// Values a terminal session leaves in ClientName when there is no real client.
bool clientNameUsable(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("Console") || trimmed == QLatin1String("MS Sans Serif"))
        return false;
    if (trimmed.size() < 4)
        return false;
    return !value.contains(QLatin1Char('?')) && !value.contains(QChar(0x00FF));
}

// The NetBIOS-style computer name: no domain part, at most 15 characters.
QString computerName()
{
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
}

// Any object of this file lies in the module's image; dladdr maps it to the file.
const char kModuleAnchor = 0;
} // namespace

QString NomeEstacao()
{
    const QString client = qEnvironmentVariable("ClientName");
    return (clientNameUsable(client) ? client : computerName()).toUpper();
}

QString CaminhoModulo()
{
    Dl_info info{};
    if (dladdr(&kModuleAnchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
