// Registers every stored routine of every package on a connection as an SQL function.
#pragma once

#include "dbserver/Routine.h"

#include <QString>

struct sqlite3;

namespace Registry {

/// Each routine becomes an SQL function with its exact (upper-case) name, and a twin "NAME@MASTER"
/// that runs it on the central database; procedures with output
/// arguments return the kOutMarker text of platform/db/ServerCall.h.
void install(sqlite3* db);
/// Registers one more table on a connection; the table must outlive the connection.
void install(sqlite3* db, const RoutineTable& table);
/// The routine with that name (any case), or null.
const Routine* find(const QString& name);

} // namespace Registry
