// The database server side of an SQLite connection: schema, built-ins, sequences and packages.
#pragma once

#include <QString>

struct sqlite3;

namespace Server {

/// Creates every table, view and sequence of the schema on an empty database.
void CreateSchema(sqlite3* db);
/// Registers the Oracle built-ins, sequences and stored packages on a connection and sets up its
/// per-connection state (session user, current company, temporary work tables).
void Install(sqlite3* db, const QString& user = QStringLiteral("KORVA"));
/// Opens a database file (":memory:" for a fresh one), installs the server side and, when the
/// file is new, creates the schema. Raises DbError on failure. The caller closes the handle.
sqlite3* Open(const QString& path, const QString& user = QStringLiteral("KORVA"));

} // namespace Server
