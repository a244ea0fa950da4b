// Stand-alone routines of schema KORVA_VEN.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// The numbers of the invoices issued for an order, ascending, joined by ", "; null without any.
QVariant notasPedido(RoutineContext& ctx, QVariantList& args)
{
    if (isNull(args[0]))
        return {};
    QStringList notas;
    for (const QVariantList& r : ctx.rows(R"(SELECT DISTINCT NOTA_SAIDA FROM "KORVA_MAT.NOTA_SAIDA"
                                             WHERE SEQUENCIAL_PEDIDO = ? AND NOTA_SAIDA IS NOT NULL
                                             ORDER BY NOTA_SAIDA)",
                                          {integer(args[0])}))
        notas << QString::number(integer(r[0]));
    if (notas.isEmpty())
        return {};
    return notas.join(QStringLiteral(", ")).left(4000);
}

} // namespace

const RoutineTable kKorvaVenRoutines = {
    {.name = "KORVA_VEN.NOTAS_PEDIDO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function, .impl = &notasPedido},
};
