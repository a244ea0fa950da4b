// Logging on with a user and password, and the connector of the database component.
#include "dbserver/Server.h"

#include "dbserver/Users.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace Server {

namespace {
const QString kLogonDenied = QStringLiteral("ORA-01017: usuário/senha inválidos; logon negado");

QString paramValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}
} // namespace

sqlite3* Connect(const QString& path, const QString& user, const QString& password)
{
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    // Never creates a file: logging on needs a database that holds the user.
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("ORA-12154: não foi possível abrir o banco de dados \"%1\": %2").arg(path, msg));
    }
    try {
        std::optional<qint64> uid;
        try {
            uid = Users::authenticate(db, user, password);
        } catch (const DbError&) {
            // Not a database of this server (no user table): the same answer as a wrong password.
        }
        if (!uid)
            throw DbError(kLogonDenied);
        Install(db, user);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void CreateUser(sqlite3* db, const QString& user, const QString& password)
{
    Users::create(db, user, password);
}

void CreateRole(sqlite3* db, const QString& role, const QString& password)
{
    Users::createRole(db, role, password);
}

void InstallConnector()
{
    Database::setConnector([](const QStringList& params) -> sqlite3* {
        const QString path = paramValue(params, QStringLiteral("SERVER NAME"));
        if (path.trimmed().isEmpty())
            throw DbError(QStringLiteral("ORA-12162: nome do servidor não informado"));
        return Connect(path.trimmed(), paramValue(params, QStringLiteral("USER NAME")),
                       paramValue(params, QStringLiteral("PASSWORD")));
    });
}

} // namespace Server
