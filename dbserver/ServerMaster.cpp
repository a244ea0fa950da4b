// The central database behind "@MASTER": an attached database named MASTER.
#include "dbserver/Server.h"

#include "dbserver/ServerSession.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace Server {

namespace {

bool masterAttached(sqlite3* db)
{
    Statement st(db, QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = 'MASTER'"));
    return st.step();
}

bool masterEmpty(sqlite3* db)
{
    Statement st(db, QStringLiteral("SELECT count(*) FROM MASTER.sqlite_master"));
    return st.step() && st.value(0).toLongLong() == 0;
}

void exec(sqlite3* db, const QString& sql, const QVariant& arg = {})
{
    Statement st(db, sql);
    if (arg.isValid())
        Statement::bindValue(st.handle(), 1, arg);
    while (st.step()) {
    }
}

/// Builds the schema on a scratch in-memory connection and copies it page by page into MASTER,
/// since the schema scripts always create their tables in "main".
void createMasterSchema(sqlite3* db)
{
    sqlite3* scratch = nullptr;
    sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        CreateSchema(scratch);
    } catch (...) {
        sqlite3_close_v2(scratch);
        throw;
    }
    sqlite3_backup* backup = sqlite3_backup_init(db, "MASTER", scratch, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db);
    if (backup)
        rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_close_v2(scratch);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("Não foi possível criar o banco central: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void AttachMaster(sqlite3* db, const QString& path)
{
    if (masterAttached(db))
        exec(db, QStringLiteral("DETACH DATABASE MASTER"));
    exec(db, QStringLiteral("ATTACH DATABASE ?1 AS MASTER"), path);
    // A transaction over both files commits atomically only through rollback journals (a super-journal
    // ties them); a write-ahead log commits each file on its own.
    for (const char* schema : {"main", "MASTER"}) {
        QString mode;
        {
            Statement st(db, QStringLiteral("PRAGMA %1.journal_mode").arg(QLatin1String(schema)));
            if (st.step())
                mode = st.value(0).toString();
        }
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            exec(db, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(QLatin1String(schema)));
    }
    if (masterEmpty(db))
        createMasterSchema(db);
    if (ServerSession* session = sessionOf(db))
        session->masterTexts.clear();
}

/// The setting MASTER_DATABASE: a path (relative ones beside the main database file) or ":memory:".
void attachConfiguredMaster(sqlite3* db)
{
    QString path;
    try {
        Statement st(db, QStringLiteral("SELECT VALUE FROM \"SYS.SETTINGS\" WHERE NAME = 'MASTER_DATABASE'"));
        if (st.step())
            path = st.value(0).toString().trimmed();
    } catch (const DbError&) {
        return; // a database without the server tables has no central database
    }
    if (path.isEmpty() || masterAttached(db))
        return;
    if (path != QLatin1String(":memory:") && QFileInfo(path).isRelative()) {
        const char* main = sqlite3_db_filename(db, "main");
        if (main && *main)
            path = QFileInfo(QString::fromUtf8(main)).dir().filePath(path);
    }
    AttachMaster(db, path);
}

} // namespace Server
