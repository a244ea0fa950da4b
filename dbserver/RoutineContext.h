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
    /// Called as NAME@MASTER: the routine's texts read and write the central database's tables,
    /// call its routines and draw from its sequences (see masterText).
    bool master = false;
    /// memoRowsOfKey's rows on the central database, which bypasses the memo.
    mutable QList<QVariantList> masterRows = {};

    /// The next value of a sequence of the database the routine runs on.
    qint64 nextVal(const QString& sequence) const;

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

private:
    /// sql as this call runs it: unchanged locally, aimed at MASTER for a central call.
    const char* text(const char* sql) const;
};

/// An SQLite text of a routine aimed at the central database: each quoted table the central database
/// has becomes MASTER."...", each call of a registered routine its "...@MASTER" twin, and each
/// sequence named in KORVA_NEXTVAL/KORVA_CURRVAL the central one. Work tables of the session (TEMP)
/// stay local. Kept per session (ServerSession::masterTexts).
QByteArray masterText(sqlite3* db, const QByteArray& sql);
