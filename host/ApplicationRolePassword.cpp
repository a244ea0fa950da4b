#include "host/ApplicationRolePassword.h"

#include "platform/core/Errors.h"

#include <QFile>

std::optional<QString> applicationRolePassword()
{
    if (qEnvironmentVariableIsSet("KORVA_ROLE_PASSWORD"))
        return qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    const QString path = qEnvironmentVariable("KORVA_ROLE_PASSWORD_FILE");
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                             | QFileDevice::WriteOther;
    if (file.permissions() & kOthers)
        throw KorvaError(QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo de senha %1.").arg(path));
    return QString::fromUtf8(file.readLine()).trimmed();
}
