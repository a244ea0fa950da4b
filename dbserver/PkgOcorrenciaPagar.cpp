// KORVA_FIN.PKG_OCORRENCIA_PAGAR: who may use an occurrence type of payable titles.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/ServerSession.h"

namespace {

// 1 when the type lists no users (open to everybody) or lists the session's user; else 0.
QVariant permissaoUsuario(RoutineContext& ctx, QVariantList& args)
{
    const auto row = ctx.rows(R"(SELECT count(*), coalesce(sum(upper(USUARIO) = ?2), 0)
                                 FROM "KORVA_FIN.OCORRENCIA_PAGAR_USUARIO" WHERE ID_OCORRENCIA_PAGAR = ?1)",
                              {RoutineArgs::integer(args[0]), ctx.session.user})
                         .first();
    return row[0].toLongLong() == 0 || row[1].toLongLong() > 0 ? 1 : 0;
}

} // namespace

const RoutineTable kPkgOcorrenciaPagar = {
    {.name = "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &permissaoUsuario},
};
