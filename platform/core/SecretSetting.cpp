/*
 * Looks a secret up in the environment first and in a file second, and tells "not configured"
 * (nullopt) apart from "configured but unusable" (an exception).
 */
#include "platform/core/SecretSetting.h"

#include "platform/core/Errors.h"

#include <QFile>

std::optional<QString> secretSetting(const char* variable, const char* fileVariable)
{
    // A variable that is set wins even when its text is empty; the file is then not consulted.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable).trimmed();
    const QString path = qEnvironmentVariable(fileVariable);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                             | QFileDevice::WriteOther;
    // Checked before opening, so a file open to group or others is refused unread.
    if (file.permissions() & kOthers)
        throw KorvaError(QStringLiteral("O arquivo %1 (%2) pode ser lido por outros usuários.")
                             .arg(path, QString::fromLatin1(fileVariable)));
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(path, QString::fromLatin1(fileVariable)));
    return QString::fromUtf8(file.readLine()).trimmed();
}
