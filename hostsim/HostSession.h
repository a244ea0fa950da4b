// The host's side of the session hand-off: the rows it writes for the library before DBSync.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

struct sqlite3;
struct HostOptions;

namespace HostSession {

/// How long a statement of the host's connection waits for another connection's lock.
constexpr int kBusyTimeoutMs = 5000;

/// Opens the host's connection to a database file (Server::Open) with the busy timeout, so that
/// a concurrent reader or writer delays a statement instead of failing it with "database is locked".
sqlite3* open(const QString& path);

/// Closes a connection that open gave when its owner goes.
struct CloseHandle
{
    void operator()(sqlite3* h) const;
};
using Connection = std::unique_ptr<sqlite3, CloseHandle>;

/// Parameter name and value, in the order the rows are numbered.
QList<QPair<QString, QString>> parameters(const HostOptions& options, const QString& databasePath);
/// Replaces the "*BDE*" rows with one per parameter, numbered 1, 2, ... in N_VALUE.
void writeHandOff(sqlite3* db, const QList<QPair<QString, QString>>& parameters);
/// Every row of the session table as "NAME=VALUE", by N_VALUE.
QStringList rows(sqlite3* db);

} // namespace HostSession
