// The database server side of an SQLite connection: schema, built-ins, sequences and packages.
#pragma once

#include <QStringList>

struct sqlite3;

namespace Server {

/// Creates every table, view and sequence of the schema on an empty database.
void CreateSchema(sqlite3* db);
/// Registers the Oracle built-ins, sequences and stored packages on a connection and sets up its
/// per-connection state (session user in upper case and its UID, TEMP work tables). Attaches the
/// central database named by the setting MASTER_DATABASE of "SYS.SETTINGS", when there is one.
void Install(sqlite3* db, const QString& user = QStringLiteral("KORVA"));
/// Opens a database file (":memory:" for a fresh one), installs the server side and, when the
/// file is new, creates the schema. No password check: this is the host's own connection.
/// Raises DbError on failure. The caller closes the handle.
sqlite3* Open(const QString& path, const QString& user = QStringLiteral("KORVA"));

/// Finalizes the statements the stored routines keep compiled on the connection. Closing the
/// connection does this by itself through its trace callback; a host that installs a trace callback
/// of its own calls this before it closes the connection.
void ReleaseStatements(sqlite3* db);

/// Logs on to an existing database file as a created user. A wrong password or unknown user
/// raises DbError "ORA-01017: ...". The caller closes the handle.
sqlite3* Connect(const QString& path, const QString& user, const QString& password);
/// Creates a database user, or sets a new password; only a salted hash is stored.
void CreateUser(sqlite3* db, const QString& user, const QString& password);
/// Creates a password-protected role (enabled with SYS.SET_ROLE), or sets a new password.
void CreateRole(sqlite3* db, const QString& role, const QString& password);
/// Makes Database::Open connect through Connect, from the parameter lines "SERVER NAME=path",
/// "USER NAME=..." and "PASSWORD=...".
void InstallConnector();

/// Attaches the central database as MASTER (replacing an attached one), creating its schema when
/// it is empty; ":memory:" gives a fresh private one. Not inside a transaction.
void AttachMaster(sqlite3* db, const QString& path);

/// KORVA.PKG_RPL on this connection: the replication mode of "LOCAL" or "MASTER", and every switch
/// so far ("ENABLE LOCAL", "DISABLE MASTER", ...).
bool ReplicationMode(sqlite3* db, const QString& database);
QStringList ReplicationTrace(sqlite3* db);

} // namespace Server
