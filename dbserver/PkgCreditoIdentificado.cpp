// KORVA_FIN.PKG_CREDITO_IDENTIFICADO: undoing the identification of a title on an undefined credit.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

using namespace RoutineArgs;

namespace {

// (receipt, identification): deletes the link row and then the title receipt it links. The receipt's
// delete trigger resettles the title from the receipts it has left, so a title paid by this receipt
// alone is open again. A pair that is not linked raises and deletes nothing, so a stale grid row can
// never take an unrelated receipt with it. Runs in the caller's transaction: neither commits nor
// rolls back.
QVariant excluiIdentificacao(RoutineContext& ctx, QVariantList& args)
{
    const qint64 recebimento = integer(args[0]);
    const qint64 identificacao = integer(args[1]);
    const int links = ctx.exec(R"(DELETE FROM "KORVA_FIN.CREDITO_IDENTIFICADO"
                                   WHERE ID_CREDITO_IDENTIFICADO = ?1 AND ID_RECEBIMENTO_TITULO = ?2)",
                               {identificacao, recebimento});
    if (links == 0)
        throw OraError(20001, QStringLiteral("Identificação %1 do recebimento %2 não encontrada!")
                                  .arg(identificacao)
                                  .arg(recebimento));
    ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE ID_RECEBIMENTO_TITULO = ?1)", {recebimento});
    return {};
}

} // namespace

const RoutineTable kPkgCreditoIdentificado = {
    {.name = "KORVA_FIN.PKG_CREDITO_IDENTIFICADO.EXCLUI_IDENTIFICACAO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &excluiIdentificacao},
};
