/*
 * Replaces a payable title's cost lines by splitting a total over weighted entries. Old lines are
 * deleted and new ones inserted through the caller's context, with no commit here, so the caller's
 * transaction must hold both steps.
 */
#include "dbserver/CustoTituloPagar.h"

#include "dbserver/OraError.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

namespace CustoTituloPagar {

double valorTitulo(const RoutineContext& ctx, qint64 titulo)
{
    const auto rows = ctx.rows(R"(SELECT VALOR FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?)",
                               {titulo});
    // An unknown title raises an error, so it cannot be mistaken for a value of zero.
    if (rows.isEmpty())
        throw OraError(20001, QStringLiteral("Título a pagar %1 não encontrado!").arg(titulo));
    return RoutineArgs::number(rows.first()[0]);
}

void reescreve(const RoutineContext& ctx, qint64 titulo, const QList<Linha>& linhas, double total)
{
    if (linhas.isEmpty())
        return; // nothing to distribute by: the title keeps the lines it has
    ctx.exec(R"(DELETE FROM "KORVA_FIN.CUSTO_TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?)", {titulo});
    double pesoTotal = 0;
    for (const Linha& l : linhas)
        pesoTotal += l.peso;
    double distribuido = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const bool ultima = i == linhas.size() - 1;
        // The last line takes the remainder, which keeps the sum exact: 100.00 over weights 1, 1,
        // 1 gives 33.33, 33.33 and 33.34. Weights adding up to zero avoid the division; the first
        // line then takes the whole total and later ones get 0.
        const double valor = ultima || pesoTotal == 0 ? RoutineArgs::money(total - distribuido)
                                                      : RoutineArgs::money(total * linhas[i].peso / pesoTotal);
        distribuido += valor;
        ctx.exec(R"(INSERT INTO "KORVA_FIN.CUSTO_TITULO_PAGAR"
                        (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
                    VALUES (KORVA_NEXTVAL('KORVA_FIN.SQ_CUSTO_TITULO_PAGAR'), ?, ?, ?, ?))",
                 {titulo, linhas[i].empenho, linhas[i].objetoCusto, valor});
    }
}

} // namespace CustoTituloPagar
