// Runs a script of SQL statements on a benchmark's database, raising on the first error.
#pragma once

#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

inline void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(message);
    }
}

} // namespace bench
