// The host's side of the session hand-off: the rows it writes for the library before DBSync.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct sqlite3;
struct HostOptions;

namespace HostSession {

/// Parameter name and value, in the order the rows are numbered.
QList<QPair<QString, QString>> parameters(const HostOptions& options, const QString& databasePath);
/// Replaces the "*BDE*" rows with one per parameter, numbered 1, 2, ... in N_VALUE.
void writeHandOff(sqlite3* db, const QList<QPair<QString, QString>>& parameters);
/// Every row of the session table as "NAME=VALUE", by N_VALUE.
QStringList rows(sqlite3* db);

} // namespace HostSession
