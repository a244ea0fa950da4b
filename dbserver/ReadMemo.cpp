#include "dbserver/ReadMemo.h"

#include <sqlite3.h>

ReadMemo::Stamp ReadMemo::stamp(sqlite3* db)
{
    Stamp s;
    // The version is brought up to date as a read of the main database begins: a call from a
    // statement that reads no table of its own comes before that and cannot trust it.
    if (sqlite3_txn_state(db, "main") == SQLITE_TXN_NONE)
        return s;
    s.known = true;
    // Counts every row this connection changed (triggers included); a rollback never lowers it.
    s.changes = sqlite3_total_changes64(db);
    // Changes as another connection commits them to the main database.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &s.version);
    return s;
}
