/*
 * Stores users and roles with salted password hashes and checks passwords against them. Both kinds
 * share store for writing and load for reading, which trim and upper-case the name alike, so
 * lookups ignore case and outer spaces. The checks differ in how they fail: authenticate gives the
 * same empty result for an unknown name and a wrong password, while checkRole throws a separate
 * error for each. uidOf needs no password and yields a number even for a name that is not stored.
 */
#include "dbserver/Users.h"

#include "dbserver/PasswordHash.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QCryptographicHash>

namespace {

QString normalized(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty())
        throw DbError(QStringLiteral("ORA-01935: nome de usuário ou de função ausente"));
    return n;
}

// The SQL must take name, salt, iterations and hash as ?1 to ?4. An empty name throws while
// binding, before the first step, so nothing is written.
void store(sqlite3* db, const char* sql, const QString& name, const QString& password)
{
    const PasswordHash h = PasswordHash::make(password);
    Statement st(db, QString::fromLatin1(sql));
    Statement::bindValue(st.handle(), 1, normalized(name));
    Statement::bindValue(st.handle(), 2, h.salt);
    Statement::bindValue(st.handle(), 3, h.iterations);
    Statement::bindValue(st.handle(), 4, h.hash);
    while (st.step()) {
    }
}

/// The stored hash of a user or role, with the row id; nothing when there is no such row.
std::optional<std::pair<qint64, PasswordHash>> load(sqlite3* db, const char* sql, const QString& name)
{
    Statement st(db, QString::fromLatin1(sql));
    // An empty name is not an error here, unlike in store; it simply goes through the lookup.
    Statement::bindValue(st.handle(), 1, name.trimmed().toUpper());
    if (!st.step())
        return std::nullopt;
    PasswordHash h;
    h.salt = st.value(1).toByteArray();
    h.iterations = st.value(2).toInt();
    h.hash = st.value(3).toByteArray();
    return std::make_pair(st.value(0).toLongLong(), h);
}

constexpr char kUserSql[] = "SELECT ID, SALT, ITERATIONS, HASH FROM \"SYS.USERS\" WHERE NAME = ?1";
// Roles return a constant 0 in the id column so that load can read both tables by the same
// positions.
constexpr char kRoleSql[] = "SELECT 0, SALT, ITERATIONS, HASH FROM \"SYS.ROLES\" WHERE NAME = ?1";

} // namespace

namespace Users {

void create(sqlite3* db, const QString& name, const QString& password)
{
    // For an existing name only the salt, iterations and hash are replaced, so the user keeps the
    // same ID when the password changes.
    store(db,
          "INSERT INTO \"SYS.USERS\" (NAME, SALT, ITERATIONS, HASH) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (NAME) DO UPDATE SET SALT = excluded.SALT, ITERATIONS = excluded.ITERATIONS, "
          "HASH = excluded.HASH",
          name, password);
}

std::optional<qint64> authenticate(sqlite3* db, const QString& name, const QString& password)
{
    // A missing user table surfaces as a DbError from here, which Connect turns into a denied
    // logon.
    const auto row = load(db, kUserSql, name);
    if (!row) {
        // Spend the same time as for a known user, so timing does not tell which names exist.
        PasswordHash::pbkdf2(password.toUtf8(), QByteArray(16, '\0'), PasswordHash::kDefaultIterations);
        return std::nullopt;
    }
    if (!row->second.matches(password))
        return std::nullopt;
    return row->first;
}

qint64 uidOf(sqlite3* db, const QString& name)
{
    try {
        Statement st(db, QStringLiteral("SELECT ID FROM \"SYS.USERS\" WHERE NAME = ?1"));
        Statement::bindValue(st.handle(), 1, name.trimmed().toUpper());
        if (st.step())
            return st.value(0).toLongLong();
    } catch (const DbError&) {
        // A database without the server tables: fall back to the derived number.
    }
    // The derived number depends only on the normalized name, so it is the same on every call and
    // connection.
    const QByteArray digest =
        QCryptographicHash::hash(name.trimmed().toUpper().toUtf8(), QCryptographicHash::Sha256);
    quint64 n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | static_cast<unsigned char>(digest[i]);
    // The first four digest bytes, high byte first, are added to 2^32, which keeps the result
    // above any 32-bit id. Bytes 0, 0, 1, 2 give n = 258 and the number 4294967554.
    return static_cast<qint64>((quint64(1) << 32) + n);
}

void createRole(sqlite3* db, const QString& role, const QString& password)
{
    store(db,
          "INSERT INTO \"SYS.ROLES\" (NAME, SALT, ITERATIONS, HASH) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (NAME) DO UPDATE SET SALT = excluded.SALT, ITERATIONS = excluded.ITERATIONS, "
          "HASH = excluded.HASH",
          role, password);
}

// Success is a plain return; setRole relies on the throw to stop before it adds the role to the
// session.
void checkRole(sqlite3* db, const QString& role, const QString& password)
{
    const QString name = role.trimmed().toUpper();
    const auto row = load(db, kRoleSql, name);
    if (!row)
        throw DbError(QStringLiteral("ORA-01919: a função '%1' não existe").arg(name));
    if (!row->second.matches(password))
        throw DbError(QStringLiteral("ORA-01979: senha ausente ou inválida para a função '%1'").arg(name));
}

} // namespace Users
