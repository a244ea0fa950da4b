// Routines of the server itself (schema SYS).
#include "dbserver/Packages.h"
#include "dbserver/ServerSession.h"
#include "dbserver/Users.h"

namespace {

// SET ROLE role IDENTIFIED BY password: enables a password-protected role for the session.
QVariant setRole(RoutineContext& ctx, QVariantList& args)
{
    const QString role = args[0].toString().trimmed().toUpper();
    Users::checkRole(ctx.db, role, args[1].toString());
    QStringList roles = ctx.session.state.value(QStringLiteral("SYS.ROLES")).toStringList();
    if (!roles.contains(role))
        roles << role;
    ctx.session.state.insert(QStringLiteral("SYS.ROLES"), roles);
    return {};
}

} // namespace

const RoutineTable kSysRoutines = {
    {.name = "SYS.SET_ROLE", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Procedure, .impl = &setRole},
};
