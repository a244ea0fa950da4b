/*
 * Ties a unit of database work to an object's lifetime: the constructor opens it, Commit keeps it,
 * and the destructor undoes whatever Commit did not finish.
 */
#include "platform/db/SavepointScope.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {

constexpr char kSavepoint[] = "KORVA_UNIDADE";

void exec(Database& db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = DbError::messageOf(db.Handle(), error);
        sqlite3_free(error);
        throw DbError(text);
    }
}

} // namespace

SavepointScope::SavepointScope(Database& db) : m_db(db), m_owner(!db.InTransaction())
{
    if (m_owner)
        m_db.StartTransaction();
    else
        exec(m_db, QStringLiteral("SAVEPOINT %1").arg(QLatin1String(kSavepoint)));
}

SavepointScope::~SavepointScope()
{
    if (m_done)
        return;
    try {
        if (m_owner) {
            if (m_db.InTransaction())
                m_db.Rollback();
        } else if (m_db.InTransaction()) {
            // ROLLBACK TO undoes the writes but leaves the savepoint itself open in SQLite, so
            // RELEASE has to follow to remove it.
            exec(m_db, QStringLiteral("ROLLBACK TO %1").arg(QLatin1String(kSavepoint)));
            exec(m_db, QStringLiteral("RELEASE %1").arg(QLatin1String(kSavepoint)));
        }
    } catch (const DbError&) {
        // The error that brought us here is the one to report.
    }
}

void SavepointScope::Commit()
{
    if (m_owner)
        m_db.Commit();
    else
        exec(m_db, QStringLiteral("RELEASE %1").arg(QLatin1String(kSavepoint)));
    // Reached only when the commit or release did not throw; after a failure the destructor still
    // undoes the work.
    m_done = true;
}
