/*
 * Opens the host's database connection and leaves the session values in KORVA.KORVA_SESSION for
 * the library. parameters builds the name and value pairs, writeHandOff replaces the marked rows
 * with them, and rows reads the whole table back as text. The order of the pairs is kept in
 * N_VALUE, which rows sorts by.
 */
#include "hostsim/HostSession.h"

#include "dbserver/Server.h"
#include "hostsim/HostOptions.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <sqlite3.h>

// The host writes through its own database client, in SQLite's own dialect.
namespace {
// Asterisks are literal in LIKE, where % is the wildcard, so this pattern has to agree with
// kMarker. The quotes make the dotted name a single SQLite table name.
constexpr auto kDeleteStale = R"(DELETE FROM "KORVA.KORVA_SESSION" WHERE NAME LIKE '*BDE*%')";
constexpr auto kInsertRow = R"(INSERT INTO "KORVA.KORVA_SESSION" (NAME, C_VALUE, N_VALUE) VALUES (:NOME, :VALOR, :ORDEM))";
constexpr auto kSelectRows = R"(SELECT NAME, C_VALUE FROM "KORVA.KORVA_SESSION" ORDER BY N_VALUE, NAME)";
constexpr auto kMarker = "*BDE*";
} // namespace

namespace HostSession {

sqlite3* open(const QString& path)
{
    sqlite3* db = Server::Open(path);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

void CloseHandle::operator()(sqlite3* h) const
{
    // The v2 call accepts a connection that still has unfinalized statements and frees it after
    // the last one goes.
    sqlite3_close_v2(h);
}

QList<QPair<QString, QString>> parameters(const HostOptions& o, const QString& databasePath)
{
    return {
        {QStringLiteral("LANGUAGE"), o.idioma},
        {QStringLiteral("DEFAULT COMPANY"), o.empresa},
        {QStringLiteral("USER NAME"), o.usuario},
        {QStringLiteral("SERVER NAME"), databasePath},
    };
}

void writeHandOff(sqlite3* db, const QList<QPair<QString, QString>>& params)
{
    {
        // Rows a run that never reached DBSync left behind are the host's to replace.
        Statement stale(db, QString::fromLatin1(kDeleteStale));
        stale.step();
    }
    Statement insert(db, QString::fromLatin1(kInsertRow));
    int order = 0;
    for (const auto& [name, value] : params) {
        // SQLite refuses new bindings on a stepped statement until it is reset.
        insert.reset();
        insert.bind(QStringLiteral("NOME"), QLatin1String(kMarker) + name);
        insert.bind(QStringLiteral("VALOR"), value);
        // Counts from 1: with the list from parameters, LANGUAGE gets 1 and SERVER NAME 4.
        insert.bind(QStringLiteral("ORDEM"), ++order);
        while (insert.step()) {
        }
    }
}

QStringList rows(sqlite3* db)
{
    Statement select(db, QString::fromLatin1(kSelectRows));
    QStringList out;
    while (select.step())
        out << select.value(0).toString() + QLatin1Char('=') + select.value(1).toString();
    return out;
}

} // namespace HostSession
