// KORVA.PKG_RPL: the replication mode of a session.
//
// ENABLE_REPLICATION_MODE / DISABLE_REPLICATION_MODE
//   Switch, for this connection only, the replication mode of the database the call runs on: the
//   local one, or the central one when called as NAME@MASTER. The mode has no other effect here: a
//   box moved between databases switches it on around its copy and delete, and tests read the modes
//   and the trace of every switch through Server::ReplicationMode / Server::ReplicationTrace. Package
//   state is not transactional: a rollback leaves the modes as the last switch set them.
#include "dbserver/Packages.h"
#include "dbserver/Server.h"
#include "dbserver/ServerSession.h"

namespace {

void switchMode(RoutineContext& ctx, bool on)
{
    const QString database = ctx.master ? QStringLiteral("MASTER") : QStringLiteral("LOCAL");
    ctx.session.replicationMode[database] = on;
    ctx.session.replicationTrace << (on ? QStringLiteral("ENABLE ") : QStringLiteral("DISABLE ")) + database;
}

QVariant enable(RoutineContext& ctx, QVariantList&)
{
    switchMode(ctx, true);
    return {};
}

QVariant disable(RoutineContext& ctx, QVariantList&)
{
    switchMode(ctx, false);
    return {};
}

} // namespace

const RoutineTable kPkgRpl = {
    {.name = "KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", .kind = RoutineKind::Procedure, .impl = &enable},
    {.name = "KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", .kind = RoutineKind::Procedure, .impl = &disable},
};

namespace Server {

bool ReplicationMode(sqlite3* db, const QString& database)
{
    const ServerSession* session = sessionOf(db);
    return session && session->replicationMode.value(database);
}

QStringList ReplicationTrace(sqlite3* db)
{
    const ServerSession* session = sessionOf(db);
    return session ? session->replicationTrace : QStringList();
}

} // namespace Server
