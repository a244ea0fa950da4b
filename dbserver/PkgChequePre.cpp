// KORVA_FIN.PKG_CHEQUE_PRE: taking a received post-dated cheque back out of the books.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

using namespace RoutineArgs;

namespace {

// (cheque): deletes the cheque, its links and the title receipts it paid. A receipt paid by several
// cheques goes as a whole, and its links to the other cheques with it, so that no link is left
// pointing at a deleted receipt. The receipts' delete triggers resettle each title from the receipts
// it has left, so a title paid by this cheque alone is open again. Neither commits nor rolls back.
QVariant excluir(RoutineContext& ctx, QVariantList& args)
{
    const qint64 cheque = integer(args[0]);
    const auto recebimentos = ctx.rows(R"(SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE
                                            FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE SEQUENCIAL_CHEQUE_PRE = ?1)",
                                       {cheque});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE SEQUENCIAL_CHEQUE_PRE = ?1)", {cheque});
    for (const QVariantList& r : recebimentos) {
        ctx.exec(R"(DELETE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1)", {r[0]});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1)", {r[0]});
    }
    ctx.exec(R"(DELETE FROM "KORVA_FIN.CHEQUE_PRE" WHERE SEQUENCIAL_CHEQUE_PRE = ?1)", {cheque});
    return {};
}

} // namespace

const RoutineTable kPkgChequePre = {
    {.name = "KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = &excluir},
};
