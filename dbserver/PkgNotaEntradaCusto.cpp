// KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO: the cost lines of a title that a goods-receipt note generated.
#include "dbserver/CustoTituloPagar.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// (note, title, due date): the title's VALOR split over the note's costs by commitment and cost
// object, in proportion to their amounts (the lines replace the ones the title had). Every
// installment of a note follows the same split, so the due date does not change it.
QVariant geraCustoTituloPagar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[1]);
    const double valor = CustoTituloPagar::valorTitulo(ctx, titulo);
    QList<CustoTituloPagar::Linha> linhas;
    for (const QVariantList& r : ctx.rows(R"(SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, sum(VALOR)
                                             FROM "KORVA_MAT.NOTA_ENTRADA_CUSTO" WHERE SEQUENCIAL_NOTA_ENTRADA = ?
                                             GROUP BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO
                                             ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO)",
                                          {integer(args[0])}))
        linhas << CustoTituloPagar::Linha{r[0], r[1], number(r[2])};
    CustoTituloPagar::reescreve(ctx, titulo, linhas, valor);
    return {};
}

} // namespace

const RoutineTable kPkgNotaEntradaCusto = {
    {.name = "KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", .minArgs = 3, .maxArgs = 3,
     .kind = RoutineKind::Procedure, .impl = &geraCustoTituloPagar},
};
