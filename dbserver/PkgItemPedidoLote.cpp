// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE: shipped boxes (KORVA_VEN.ITEM_PEDIDO_LOTE) of order items.
//
// ATUALIZA_ITEM_PEDIDO(sequencial_item_pedido)
//   Recomputes the item's shipped quantity (QUANTIDADE_EXPEDIDO) and weight (QUANTIDADE_PESO) as the
//   sums of QUANTIDADE and PESO of its boxes; an item without boxes gets 0 and 0.
// ATUALIZA_CONSIST_ITEM_RECEPCAO(id_item_pedido_lote)
//   Called after a box was re-attached: refuses an unknown box with ORA-20001
//   "Caixa N não encontrada", so that a move of a box that is gone fails as a whole.
// Both run on the central database when called as NAME@MASTER.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QVariant atualizaItemPedido(RoutineContext& ctx, QVariantList& args)
{
    ctx.exec(R"(UPDATE "KORVA_VEN.ITEM_PEDIDO"
                   SET QUANTIDADE_EXPEDIDO = (SELECT coalesce(sum(QUANTIDADE), 0) FROM "KORVA_VEN.ITEM_PEDIDO_LOTE"
                                               WHERE SEQUENCIAL_ITEM_PEDIDO = ?1),
                       QUANTIDADE_PESO = (SELECT coalesce(sum(PESO), 0) FROM "KORVA_VEN.ITEM_PEDIDO_LOTE"
                                           WHERE SEQUENCIAL_ITEM_PEDIDO = ?1)
                 WHERE SEQUENCIAL_ITEM_PEDIDO = ?1)",
             {integer(args[0])});
    return {};
}

QVariant atualizaConsistItemRecepcao(RoutineContext& ctx, QVariantList& args)
{
    if (ctx.scalar(R"(SELECT 1 FROM "KORVA_VEN.ITEM_PEDIDO_LOTE" WHERE ID_ITEM_PEDIDO_LOTE = ?1)", {integer(args[0])})
            .isNull())
        throw OraError(20001, QStringLiteral("Caixa %1 não encontrada").arg(integer(args[0])));
    return {};
}

} // namespace

const RoutineTable kPkgItemPedidoLote = {
    {.name = "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &atualizaItemPedido},
    {.name = "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &atualizaConsistItemRecepcao},
};
