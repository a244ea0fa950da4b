// Runs SQLite text straight on a connection, for tests of the database side.
#pragma once

#include <QVariant>

#include <string>

struct sqlite3;

/// Every row of a statement; args bind to ?1, ?2, ...
QList<QVariantList> rowsOf(sqlite3* db, const QString& sql, const QVariantList& args = {});
/// The first column of the first row; null when there is no row.
QVariant scalarOf(sqlite3* db, const QString& sql, const QVariantList& args = {});
/// The message of the DbError that running sql raises; empty when it runs.
std::string errorOf(sqlite3* db, const QString& sql, const QVariantList& args = {});
