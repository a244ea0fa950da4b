#include "platform/db/DbError.h"

#include <sqlite3.h>

QString DbError::Ocupado()
{
    return QStringLiteral("Outro usuário está gravando neste momento. Tente novamente.");
}

QString DbError::messageOf(sqlite3* db, const char* error)
{
    // The embedded database locks the whole file: a bare "database is locked" tells the clerk nothing.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return Ocupado();
    return QString::fromUtf8(error ? error : sqlite3_errmsg(db));
}
