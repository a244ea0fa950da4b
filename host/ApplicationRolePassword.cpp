/*
 * Fetches a password from an environment variable or, failing that, from the file named by a
 * second one. An empty optional means that neither is set.
 */
#include "host/ApplicationRolePassword.h"

#include "platform/core/Errors.h"

#include <QFile>

std::optional<QString> secretFromEnvironment(const char* variable, const char* fileVariable)
{
    // A variable that is set wins even when its value is empty; the file is then not looked at.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    const QString path = qEnvironmentVariable(fileVariable);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                             | QFileDevice::WriteOther;
    // Checked before opening, so a file with group or other access is refused unread.
    if (file.permissions() & kOthers)
        throw KorvaError(QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo de senha %1.").arg(path));
    // Only the first line counts, and trimming removes its line break.
    return QString::fromUtf8(file.readLine()).trimmed();
}

std::optional<QString> applicationRolePassword()
{
    return secretFromEnvironment("KORVA_ROLE_PASSWORD", "KORVA_ROLE_PASSWORD_FILE");
}
