// KORVA_FIN.PKG_TITULO_RECEBER: the receipt conversion's settlement of its origins, and its undo.
//
// BAIXA_ORIGEM_CONVERSAO (p_sequencial_conversao, p_sequencial_titulo_receber): run by the trigger of
//   an origin item. The title's row in the session's WORK_RECEBIMENTO becomes one
//   KORVA_FIN.RECEBIMENTO_FATURA (type, gross, net, additions, discounts, their accounts, date and
//   observation as typed) with SEQUENCIAL_CONVERSAO = the conversion; the receipt's trigger settles
//   the title. An item written with no receipt under way for its title (no work row) settles nothing;
//   a work row whose type is not of TIPO "V" is refused (ORA-20001).
// EXCLUI_CONVERSAO (p_sequencial_conversao): undoes a conversion. The receipts naming it are deleted
//   (their origins reopen), then the destination titles, the items and the header. Refused (ORA-20001)
//   before anything is changed while a destination title has a receipt of its own.
// Neither commits: the caller's transaction does.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QVariant baixaOrigemConversao(RoutineContext& ctx, QVariantList& args)
{
    const QVariant conversao = args[0];
    const qint64 titulo = integer(args[1]);
    const auto work = ctx.rows(R"(SELECT W.CODIGO_TIPO_BAIXA, B.TIPO
                                    FROM WORK_RECEBIMENTO W
                                    LEFT JOIN "KORVA_FIN.TIPO_BAIXA" B ON B.CODIGO_TIPO_BAIXA = W.CODIGO_TIPO_BAIXA
                                   WHERE W.SEQUENCIAL_TITULO_RECEBER = ?1)",
                               {titulo});
    if (work.isEmpty())
        return {};
    if (text(work.first()[1]) != QLatin1String("V"))
        throw OraError(20001, QStringLiteral("O tipo de baixa %1 não é de conversão").arg(text(work.first()[0])));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO,
                    VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2,
                    CONTA_DESCONTO1, CONTA_DESCONTO2, DATA, OBSERVACAO, SEQUENCIAL_CONVERSAO, MOEDA_RECEBIMENTO,
                    VALOR_COTACAO)
                SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
                       DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, DATA,
                       OBSERVACAO, ?2, MOEDA_RECEBIMENTO, VALOR_COTACAO
                  FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = ?1 LIMIT 1)",
             {titulo, conversao});
    return {};
}

QVariant excluiConversao(RoutineContext& ctx, QVariantList& args)
{
    const QVariant conversao = args[0];
    const QVariant recebido = ctx.scalar(R"(SELECT MIN(T.NUMERO_TITULO)
                                              FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" I
                                              JOIN "KORVA_FIN.TITULO_RECEBER" T
                                                ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO
                                             WHERE I.SEQUENCIAL_CONVERSAO = ?1
                                               AND (EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO" R
                                                             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                                                 OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_FATURA" R
                                                             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                                                 OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" R
                                                             WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)))",
                                          {conversao});
    if (!isNull(recebido))
        throw OraError(20001, QStringLiteral("O título %1 da conversão já tem recebimentos").arg(text(recebido)));
    ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
    // The items go before the new titles: the database keeps a title of a conversion.
    const QList<QVariantList> destinos = ctx.rows(R"(SELECT SEQUENCIAL_TITULO_DESTINO FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER"
                                                      WHERE SEQUENCIAL_CONVERSAO = ?1 AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL)",
                                                  {conversao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
    for (const QVariantList& d : destinos)
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)", {d[0]});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.CONVERSAO_TITULO_RECEBER" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
    return {};
}

} // namespace

const RoutineTable kPkgConversaoRecebimento = {
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.BAIXA_ORIGEM_CONVERSAO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &baixaOrigemConversao},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_CONVERSAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &excluiConversao},
};
