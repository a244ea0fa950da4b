// What the instruction batch asks of the database about goods returns and title payees.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// (goods return, instruction key): links the instruction to the goods return in
// KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO; a link made twice stays one row. Neither commits nor rolls
// back: the goods return's transaction holds it with the instruction.
QVariant relacionaInstrucao(RoutineContext& ctx, QVariantList& args)
{
    if (isNull(args[0]) || isNull(args[1]))
        throw OraError(20001, QStringLiteral("Devolução e instrução são obrigatórias"));
    ctx.exec(R"(INSERT OR IGNORE INTO "KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO" (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)
                VALUES (?1, ?2))",
             {integer(args[0]), integer(args[1])});
    return {};
}

// (receivable title): its payee, the client's name or, without client, its commitment's
// description; null for an unknown title.
QVariant descricaoTituloReceber(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT CASE WHEN t.CODIGO_CLIENTE IS NULL THEN e.DESCRICAO ELSE c.RAZAO_SOCIAL END
                         FROM "KORVA_FIN.TITULO_RECEBER" t
                         LEFT JOIN "KORVA_FIN.CLIENTE" c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE
                         LEFT JOIN "KORVA_GER.EMPENHO" e ON e.CODIGO_EMPENHO = t.CODIGO_EMPENHO
                         WHERE t.SEQUENCIAL_TITULO_RECEBER = ?1)",
                      {integer(args[0])});
}

} // namespace

const RoutineTable kPkgDevolucaoPedido = {
    {.name = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &relacionaInstrucao},
    {.name = "KORVA_FIN.DESCRICAO_TITULO_RECEBER", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &descricaoTituloReceber},
};
