/*
 * Gives a SQLite connection the functions KORVA_CONCAT and NVL, registering each only when a probe
 * calling it fails to compile, so a definition already on the connection stays in force.
 */
#include "tests/platform_db/OracleStandIns.h"

#include <QByteArray>

#include <sqlite3.h>

namespace {

void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray out;
    for (int i = 0; i < argc; ++i)
        if (const unsigned char* t = sqlite3_value_text(argv[i]))
            out += reinterpret_cast<const char*>(t);
    // Null arguments are skipped and an empty result becomes null, as in Oracle: null with 'a'
    // gives 'a', null with '' gives null.
    if (out.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

bool exists(sqlite3* db, const char* probe)
{
    sqlite3_stmt* st = nullptr;
    // Preparing is enough to resolve the function name; nothing is run.
    const bool ok = sqlite3_prepare_v2(db, probe, -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    return ok;
}

} // namespace

void registerOracleStandIns(sqlite3* db)
{
    if (!exists(db, "SELECT KORVA_CONCAT('a', 'b')"))
        sqlite3_create_function_v2(db, "KORVA_CONCAT", -1, SQLITE_UTF8, nullptr, concat, nullptr, nullptr, nullptr);
    if (!exists(db, "SELECT NVL(1, 2)"))
        sqlite3_create_function_v2(db, "NVL", 2, SQLITE_UTF8, nullptr, nvl, nullptr, nullptr, nullptr);
}
