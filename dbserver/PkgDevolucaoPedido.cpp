// KORVA_VEN.PKG_DEVOLUCAO_PEDIDO: the record of a goods return and what it writes on the returned order.
//
// INCLUI_DEVOLUCAO(P_SEQUENCIAL_PEDIDO, P_SEQUENCIAL_NOTA_SAIDA, P_CODIGO_MOTIVO_DEVOLUCAO,
//                  P_TIPO_DEVOLUCAO, P_SEQUENCIAL_PEDIDO_ABATIMENTO, P_ID_DEVOLUCAO_PEDIDO OUT)
//   Inserts one row into KORVA_VEN.DEVOLUCAO_PEDIDO, keyed by KORVA_VEN.SQ_DEVOLUCAO_PEDIDO, with the
//   values given (a null abatement order stays null), today's date and the session's user, and returns
//   its key in P_ID_DEVOLUCAO_PEDIDO.
// ATUALIZA_PEDIDO(id_devolucao_pedido, sequencial_pedido, codigo_motivo_devolucao, sequencial_produto,
//                 tipo_devolucao, desconto, quantidade_devolvida, sequencial_pedido_abatimento)
//   Adds the returned quantity and the discount to one item of the product in the returned order (the
//   first with that much sold and not yet returned) and sets its TIPO_DEVOLUCAO and
//   CODIGO_MOTIVO_DEVOLUCAO. An order without an item of that product raises ORA-20001 "Item do pedido
//   não encontrado para o produto N"; a quantity no item has left to return, or a negative one, raises
//   ORA-20001 too.
// RELACIONA_INSTRUCAO and DESCRICAO_TITULO_RECEBER serve the instruction batch (below).
#include "dbserver/Packages.h"
#include "dbserver/OraError.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerSession.h"

#include <QLocale>

#include <algorithm>

using namespace RoutineArgs;

namespace {

QVariant incluiDevolucao(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_VEN.SQ_DEVOLUCAO_PEDIDO"));
    ctx.exec(R"(INSERT INTO "KORVA_VEN.DEVOLUCAO_PEDIDO" (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO,
                    SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO,
                    DATA_DEVOLUCAO, USUARIO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, "SYSDATE"(), ?7))",
             {id, args[0], args[1], args[2], args[3], args[4], ctx.session.user});
    args[5] = id;
    return {};
}

QVariant atualizaPedido(RoutineContext& ctx, QVariantList& args)
{
    const qint64 produto = integer(args[3]);
    const double quantidade = number(args[6]);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto qtd = [&br](double q) { return br.toString(q, 'f', QLocale::FloatingPointShortest); };
    if (quantidade < 0)
        throw OraError(20001, QStringLiteral("A quantidade devolvida do produto %1 não pode ser negativa (%2).")
                                  .arg(produto)
                                  .arg(qtd(quantidade)));
    // The goods come back once: the return goes on one item that still has them, never on every item
    // of the product, and adds to what earlier returns of the invoice wrote there.
    const QList<QVariantList> itens = ctx.rows(R"(SELECT SEQUENCIAL_ITEM_PEDIDO,
                                                         COALESCE(QUANTIDADE, 0) - COALESCE(QUANTIDADE_DEVOLVIDA, 0)
                                                    FROM "KORVA_VEN.ITEM_PEDIDO"
                                                   WHERE SEQUENCIAL_PEDIDO = ?1 AND SEQUENCIAL_PRODUTO = ?2
                                                   ORDER BY SEQUENCIAL_ITEM_PEDIDO)",
                                               {integer(args[1]), produto});
    if (itens.isEmpty())
        throw OraError(20001, QStringLiteral("Item do pedido não encontrado para o produto %1").arg(produto));
    QVariant item;
    double resta = 0;
    for (const QVariantList& i : itens) {
        const double saldo = number(i[1]);
        if (saldo >= quantidade - 1e-9) {
            item = i[0];
            break;
        }
        resta = std::max(resta, saldo);
    }
    if (!item.isValid())
        throw OraError(20001, QStringLiteral("A quantidade devolvida do produto %1 (%2) é maior que a quantidade vendida "
                                             "e ainda não devolvida no pedido (%3).")
                                  .arg(produto)
                                  .arg(qtd(quantidade), qtd(std::max(resta, 0.0))));
    ctx.exec(R"(UPDATE "KORVA_VEN.ITEM_PEDIDO"
                   SET QUANTIDADE_DEVOLVIDA = ROUND(COALESCE(QUANTIDADE_DEVOLVIDA, 0) + ?2, 6),
                       DESCONTO = ROUND(COALESCE(DESCONTO, 0) + ?3, 2), TIPO_DEVOLUCAO = ?4, CODIGO_MOTIVO_DEVOLUCAO = ?5
                 WHERE SEQUENCIAL_ITEM_PEDIDO = ?1)",
             {item, quantidade, money(number(args[5])), args[4], args[2]});
    return {};
}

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
    {.name = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", .minArgs = 6, .maxArgs = 6,
     .kind = RoutineKind::Procedure, .outArgs = {5}, .impl = &incluiDevolucao},
    {.name = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", .minArgs = 8, .maxArgs = 8,
     .kind = RoutineKind::Procedure, .impl = &atualizaPedido},
    {.name = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &relacionaInstrucao},
    {.name = "KORVA_FIN.DESCRICAO_TITULO_RECEBER", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &descricaoTituloReceber},
};
