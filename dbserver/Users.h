// Database users and password-protected roles, kept as salted hashes in "SYS.USERS" / "SYS.ROLES".
#pragma once

#include <QString>

#include <optional>

struct sqlite3;

namespace Users {

/// Creates the user (name upper case) or changes its password. Raises DbError on failure.
void create(sqlite3* db, const QString& name, const QString& password);
/// The user's UID when the password is right; nothing for a wrong password or an unknown user.
std::optional<qint64> authenticate(sqlite3* db, const QString& name, const QString& password);
/// The UID of a session user: the row id of a created user, otherwise a stable number derived
/// from the name (at or above 2^32, so it never meets a row id).
qint64 uidOf(sqlite3* db, const QString& name);

/// Creates the role (name upper case) or changes its password.
void createRole(sqlite3* db, const QString& role, const QString& password);
/// Raises DbError ORA-01919 for an unknown role and ORA-01979 for a wrong password.
void checkRole(sqlite3* db, const QString& role, const QString& password);

} // namespace Users
