// What a stored routine sees of its call: the connection, its session and small query helpers.
#pragma once

#include "dbserver/ReadMemo.h"

#include <QVariant>

struct sqlite3;
struct ServerSession;

struct RoutineContext
{
    sqlite3* db;
    ServerSession& session;

    /// Runs an SQLite statement with "?" arguments and returns the first column of the first row
    /// (null when there is no row). Raises DbError on failure.
    QVariant scalar(const char* sql, const QVariantList& args = {}) const;
    /// All rows of an SQLite statement with "?" arguments.
    QList<QVariantList> rows(const char* sql, const QVariantList& args = {}) const;
    /// rows() through the session's memo: a text asked again with the same arguments while nothing
    /// was written is not read again. The reference lasts until the next call of that text.
    const QList<QVariantList>& memoRows(const char* sql, const QVariantList& args = {}) const;
    /// The rows of one key of a keyed read through the session's memo (ReadMemo::rowsOfKey).
    const QList<QVariantList>& memoRowsOfKey(const ReadMemo::Keyed& k, qint64 key) const;
    /// Runs an SQLite statement with "?" arguments; returns the number of rows changed.
    int exec(const char* sql, const QVariantList& args = {}) const;
};
