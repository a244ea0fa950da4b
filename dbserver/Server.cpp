#include "dbserver/Server.h"

#include "dbserver/Registry.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerSession.h"
#include "dbserver/SessionTables.h"
#include "dbserver/TableFunction.h"
#include "dbserver/Users.h"
#include "dbserver/builtins/OracleFunctions.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <string_view>
#include <utility>
#include <vector>

extern const std::vector<std::pair<std::string_view, std::string_view>> kSchemaFiles;

namespace Server {

void attachConfiguredMaster(sqlite3* db); // ServerMaster.cpp

namespace {
void execScript(sqlite3* db, std::string_view name, std::string_view script)
{
    char* err = nullptr;
    const std::string text(script);
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw DbError(QStringLiteral("%1: %2").arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())), msg));
    }
}
} // namespace

void CreateSchema(sqlite3* db)
{
    for (const auto& [name, script] : kSchemaFiles)
        execScript(db, name, script);
}

void Install(sqlite3* db, const QString& user)
{
    ServerSession& session = attachSession(db);
    session.user = user.trimmed().toUpper();
    session.uid = Users::uidOf(db, session.user);
    registerOracleFunctions(db);
    // Oracle never reads a double-quoted name as a text literal: a misspelt column must fail.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    execScript(db, "pragmas", "PRAGMA case_sensitive_like = ON; PRAGMA foreign_keys = ON;");
    SessionTables::create(db);
    Sequences::install(db);
    Registry::install(db);
    TableFunctions::install(db);
    attachConfiguredMaster(db);
}

void ReleaseStatements(sqlite3* db)
{
    if (ServerSession* session = sessionOf(db))
        session->statements.clear();
}

sqlite3* Open(const QString& path, const QString& user)
{
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    // A session's connection is used by the host's one thread only; without the per-call lock every
    // column read of a large query is cheaper.
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        throw DbError(msg);
    }
    try {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
        const bool fresh = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
        sqlite3_finalize(st);
        // Large item queries sort and buffer window rows in temporary storage: keep it in memory, with
        // a page cache that holds them, instead of spilling to temporary files.
        execScript(db, "pragmas", "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -65536;");
        if (fresh)
            CreateSchema(db);
        Install(db, user);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

} // namespace Server
