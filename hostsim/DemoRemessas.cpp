/*
 * Keeps a list of remittance entries filled during static initialisation, and runs seed SQL
 * through one helper that turns SQLite failures into DbError.
 */
#include "hostsim/DemoRemessas.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <algorithm>

namespace {
std::vector<DemoRemessa>& registry()
{
    // A function-local static is constructed on first use, so registrars in other translation
    // units can run in whatever order they initialise.
    static std::vector<DemoRemessa> all;
    return all;
}
} // namespace

std::vector<DemoRemessa> demoRemessas()
{
    std::vector<DemoRemessa> all = registry();
    // Stable, so entries with equal payment keys keep their registration order.
    std::stable_sort(all.begin(), all.end(),
                     [](const DemoRemessa& a, const DemoRemessa& b) { return a.pagamento < b.pagamento; });
    return all;
}

DemoRemessaRegistrar::DemoRemessaRegistrar(DemoRemessa remessa)
{
    registry().push_back(remessa);
}

void execDemoSql(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before sqlite3_free releases the text.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw DbError(msg, QString::fromUtf8(sql));
    }
}

QStringList runDemoSeedRows(sqlite3* db, std::span<const DemoSeedRow> rows)
{
    QStringList done;
    for (const DemoSeedRow& row : rows) {
        execDemoSql(db, row.sql);
        done << QString::fromUtf8(row.what);
    }
    return done;
}
