// Oracle sequences: KORVA_NEXTVAL(name) and KORVA_CURRVAL(name) on a connection.
//
// Sequences are rows of "SYS.SEQUENCES" (NAME qualified and upper case, LAST_VALUE, INCREMENT_BY).
// NEXTVAL updates the row on the caller's connection, so it belongs to the caller's transaction:
// a rollback gives the same number again (Oracle never reuses one; nothing here relies on that).
// A name without schema resolves to the sequence of the session user's schema, else to the one
// sequence of that name in any schema. "NAME@MASTER" uses the central database's sequences. A name
// listed in "SYS.SEQUENCE_SYNONYMS" stands for its TARGET sequence (one counter, two names).
#pragma once

#include <QString>

struct sqlite3;
struct ServerSession;

namespace Sequences {

void install(sqlite3* db);
/// The next value; raises DbError "ORA-02289: ..." when the sequence does not exist.
qint64 nextVal(sqlite3* db, ServerSession& session, const QString& name);
/// The session's last value; raises DbError "ORA-08002: ..." before a NEXTVAL in this session.
qint64 currVal(sqlite3* db, ServerSession& session, const QString& name);

} // namespace Sequences
