// KORVA_GER.PKG_TABELA_RATEIO_ITEM: applies a distribution table to a payable title.
#include "dbserver/CustoTituloPagar.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// (table, title): the title's cost lines become the table's items, each PERCENTUAL % of the title's
// VALOR (the lines replace the ones the title had).
QVariant incluirCustoTituloPagar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[1]);
    const double valor = CustoTituloPagar::valorTitulo(ctx, titulo);
    QList<CustoTituloPagar::Linha> linhas;
    double percentual = 0;
    for (const QVariantList& r : ctx.rows(R"(SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL
                                             FROM "KORVA_GER.TABELA_RATEIO_ITEM" WHERE ID_TABELA_RATEIO = ?
                                             ORDER BY ID_TABELA_RATEIO_ITEM)",
                                          {integer(args[0])})) {
        linhas << CustoTituloPagar::Linha{r[0], r[1], number(r[2])};
        percentual += number(r[2]);
    }
    CustoTituloPagar::reescreve(ctx, titulo, linhas, money(valor * percentual / 100.0));
    return {};
}

} // namespace

const RoutineTable kPkgTabelaRateioItem = {
    {.name = "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &incluirCustoTituloPagar},
};
