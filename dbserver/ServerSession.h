// Per-connection state that the database server keeps for a session.
#pragma once

#include "dbserver/MemoFuncao.h"
#include "dbserver/ReadMemo.h"
#include "dbserver/RoutineRecall.h"
#include "platform/db/StatementCache.h"

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;

struct ServerSession
{
    QString user = QStringLiteral("KORVA"); // the database USER
    qint64 uid = 0;                         // the database UID
    /// USERENV('SESSIONID'): tells this session's rows of a shared work table from another's. Drawn at
    /// random when the session starts (no write, so no transaction can roll it back and hand it out twice).
    qint64 sessionId = 0;
    /// Package state (current company and the like), by "PACKAGE.NAME".
    QHash<QString, QVariant> state;
    /// Last value each sequence gave on this connection (CURRVAL).
    QHash<QString, qint64> currval;
    /// The stored routines' compiled statements; finalized when the connection closes.
    StatementCache statements;
    /// The last rows the stored routines read, while nothing is written (RoutineContext::memoRows).
    ReadMemo memo;
    /// The last result of each amount function, while nothing is written (MemoFuncao).
    MemoFuncao funcoes;
    /// The last results of the functions that may answer from them (Routine::recall).
    RoutineRecall recall;
    /// The routines' texts aimed at the central database (masterText), by local text; cleared when
    /// another central database is attached.
    QHash<QByteArray, QByteArray> masterTexts;
    /// KORVA.PKG_RPL: the replication mode of each database of the session ("LOCAL", "MASTER").
    QHash<QString, bool> replicationMode;
    /// Every switch of a replication mode, in order ("ENABLE LOCAL", "DISABLE MASTER", ...).
    QStringList replicationTrace;
};

/// The session of a connection on which the server side is installed; created by Install and freed
/// when the connection closes. Null for a connection without the server side.
ServerSession* sessionOf(sqlite3* db);
/// Creates (or returns) the session of a connection; used by Install.
ServerSession& attachSession(sqlite3* db);
