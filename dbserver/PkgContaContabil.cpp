// KORVA_FIS.PKG_CONTA_CONTABIL: the chart of accounts.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

namespace {

// The number of accounts directly below the account (0 for an account of the last level).
QVariant possuiFilhos(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT count(*) FROM "KORVA_FIS.CONTA_CONTABIL" WHERE CODIGO_CONTA_PAI = ?)",
                      {RoutineArgs::integer(args[0])});
}

} // namespace

const RoutineTable kPkgContaContabil = {
    {.name = "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &possuiFilhos},
};
