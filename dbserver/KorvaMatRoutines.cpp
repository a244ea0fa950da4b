// Schema KORVA_MAT: the supplier's situation, virtual compositions and KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// "B" for a blocked supplier, else its SITUACAO ("A" active, "I" inactive); null when unknown.
QVariant situacaoFornecedor(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT CASE WHEN BLOQUEADO = 1 THEN 'B' ELSE SITUACAO END
                         FROM "KORVA_MAT.FORNECEDOR" WHERE CODIGO_FORNECEDOR = ?)",
                      {integer(args[0])});
}

// 1 when the material is a virtual composition (sold as a kit of other materials), else 0.
QVariant composicaoVirtual(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT COMPOSICAO_VIRTUAL FROM "KORVA_MAT.MATERIAL" WHERE CODIGO_MATERIAL = ?1)",
                      {integer(args[0])})
                   .toInt() == 1
        ? 1
        : 0;
}

// The purchase orders a note delivered, ascending, joined by ", ".
QVariant concatenaOrdemCompra(RoutineContext& ctx, QVariantList& args)
{
    QStringList ordens;
    for (const QVariantList& r : ctx.rows(R"(SELECT DISTINCT NUMERO_ORDEM_COMPRA FROM "KORVA_MAT.ORDEM_COMPRA_ENTREGUE"
                                             WHERE SEQUENCIAL_NOTA_ENTRADA = ? ORDER BY NUMERO_ORDEM_COMPRA)",
                                          {integer(args[0])}))
        ordens << QString::number(integer(r[0]));
    return ordens.join(QStringLiteral(", ")).left(4000);
}

} // namespace

const RoutineTable kKorvaMatRoutines = {
    {.name = "KORVA_MAT.SITUACAO_FORNECEDOR", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &situacaoFornecedor},
    {.name = "KORVA_MAT.COMPOSICAO_VIRTUAL", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &composicaoVirtual},
};

const RoutineTable kPkgOrdemCompraEntregue = {
    {.name = "KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &concatenaOrdemCompra},
};
