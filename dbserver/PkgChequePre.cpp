// KORVA_FIN.PKG_CHEQUE_PRE: the amounts of a received pre-dated cheque, its settlement following its
// movements, and taking a cheque back out of the books.
//
// A cheque is settled by its movements (KORVA_FIN.MOVIMENTO_CHEQUE_PRE). A movement's VALOR_BRUTO is
// the part of the cheque's value it settles; its additions (interest) and discounts only make its
// net (VALOR_LIQUIDO), so they never change what is open of the cheque.
//
// VALOR_ABERTO (cheque [, date]): VALOR less the gross of the movements dated up to the day (today when
//   no day is given), never below 0, rounded to the cent; null for an unknown cheque. A cheque without
//   movements that was settled otherwise (VALOR_BAIXADO / DATA_BAIXA written by hand or before
//   movements were kept) reads VALOR − VALOR_BAIXADO, or 0 when settled without an amount.
// VALOR_ATUALIZADO (cheque [, date]): VALOR_ABERTO plus the interest of the days after the cheque's
//   due date (VENCIMENTO, else DATA_VENCIMENTO) up to the day: simple interest at the daily rate
//   JUROS_MORA (% per day) of the finance parameters (KORVA_FIN.PARAMETROS) of the cheque's local
//   company (its company when it has none), on the open amount, rounded to the cent. No rate, no due
//   date, nothing open or a day on or before the due date: no interest.
// ATUALIZA_BAIXA (cheque): called by the movement triggers; VALOR_BAIXADO := the gross of all the
//   cheque's movements (null without movements) and DATA_BAIXA := the latest movement date once
//   nothing is open, else null. Nothing for an unknown cheque.
// EXCLUIR (cheque): cancels the cheque's whole receipt; see excluir below.
#include "dbserver/ChequePre.h"
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

#include <QSet>

#include <algorithm>

using namespace RoutineArgs;

namespace ChequePre {

std::optional<double> aberto(const RoutineContext& ctx, qint64 cheque, const std::optional<QDate>& em)
{
    const auto c = ctx.rows(R"(SELECT VALOR, VALOR_BAIXADO, DATA_BAIXA,
                                      (SELECT COUNT(*) FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" M
                                        WHERE M.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE),
                                      (SELECT COALESCE(SUM(M.VALOR_BRUTO), 0) FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" M
                                        WHERE M.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE
                                          AND (?2 IS NULL OR M.DATA < ?2 + 1))
                                 FROM "KORVA_FIN.CHEQUE_PRE" C WHERE C.SEQUENCIAL_CHEQUE_PRE = ?1)",
                            {cheque, em ? QVariant(julian(*em)) : QVariant()});
    if (c.isEmpty())
        return std::nullopt;
    const QVariantList& r = c.first();
    if (integer(r[3]) == 0) {
        if (!isNull(r[2]) && isNull(r[1]))
            return 0.0;
        return std::max(0.0, money(number(r[0]) - number(r[1])));
    }
    return std::max(0.0, money(number(r[0]) - number(r[4])));
}

} // namespace ChequePre

namespace {

std::optional<QDate> diaDe(const QVariantList& args)
{
    return args.size() > 1 && !isNull(args[1]) ? date(args[1]) : serverToday();
}

QVariant valorAberto(RoutineContext& ctx, QVariantList& args)
{
    const auto v = ChequePre::aberto(ctx, integer(args[0]), diaDe(args));
    return v ? QVariant(*v) : QVariant();
}

QVariant valorAtualizado(RoutineContext& ctx, QVariantList& args)
{
    const qint64 cheque = integer(args[0]);
    const std::optional<QDate> em = diaDe(args);
    const auto aberto = ChequePre::aberto(ctx, cheque, em);
    if (!aberto)
        return {};
    const auto c = ctx.rows(R"(SELECT COALESCE(C.VENCIMENTO, C.DATA_VENCIMENTO),
                                      (SELECT P.JUROS_MORA FROM "KORVA_FIN.PARAMETROS" P
                                        WHERE P.CODIGO_EMPRESA = COALESCE(C.CODIGO_EMPRESA_LOCAL, C.CODIGO_EMPRESA))
                                 FROM "KORVA_FIN.CHEQUE_PRE" C WHERE C.SEQUENCIAL_CHEQUE_PRE = ?1)",
                            {cheque});
    const std::optional<QDate> vencimento = date(c.first()[0]);
    const double taxa = number(c.first()[1]);
    if (!vencimento || !em || *em <= *vencimento || taxa <= 0 || *aberto <= 0)
        return *aberto;
    const double juros = money(*aberto * taxa / 100.0 * static_cast<double>(vencimento->daysTo(*em)));
    return money(*aberto + juros);
}

QVariant atualizaBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 cheque = integer(args[0]);
    const auto c = ctx.rows(R"(SELECT C.VALOR, COUNT(M.SEQUENCIAL_CHEQUE_PRE), SUM(M.VALOR_BRUTO), MAX(M.DATA)
                                 FROM "KORVA_FIN.CHEQUE_PRE" C
                                 LEFT JOIN "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" M ON M.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE
                                WHERE C.SEQUENCIAL_CHEQUE_PRE = ?1
                                GROUP BY C.SEQUENCIAL_CHEQUE_PRE, C.VALOR)",
                            {cheque});
    if (c.isEmpty())
        return {};
    const QVariantList& r = c.first();
    const bool comMovimento = integer(r[1]) > 0;
    const double baixado = money(number(r[2]));
    const bool quitado = comMovimento && money(number(r[0]) - baixado) <= 0;
    ctx.exec(R"(UPDATE "KORVA_FIN.CHEQUE_PRE" SET VALOR_BAIXADO = ?2, DATA_BAIXA = ?3 WHERE SEQUENCIAL_CHEQUE_PRE = ?1)",
             {cheque, comMovimento ? QVariant(baixado) : QVariant(), quitado ? r[3] : QVariant()});
    return {};
}

// (cheque): cancels the receipt the cheque paid, whole: every title receipt it paid, and every cheque
// that paid those receipts with their links (one title paid by several cheques, or several titles by
// one cheque), so that no cheque is left in custody without its receipt and no title keeps a part of
// a receipt. Refused (ORA-20001, nothing deleted) when any of those cheques was already cleared:
// movements, an amount or a date of settlement. The receipts' delete triggers resettle each title from
// the receipts it has left. Neither commits nor rolls back.
QVariant excluir(RoutineContext& ctx, QVariantList& args)
{
    QSet<qint64> cheques{integer(args[0])};
    QSet<qint64> recebimentos;
    // The receipt's closure: the cheques of its title receipts, the title receipts of those cheques.
    for (qsizetype antes = -1; antes != cheques.size() + recebimentos.size();) {
        antes = cheques.size() + recebimentos.size();
        for (const qint64 c : QSet<qint64>(cheques))
            for (const QVariantList& r : ctx.rows(R"(SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"
                                                      WHERE SEQUENCIAL_CHEQUE_PRE = ?1)",
                                                   {c}))
                recebimentos.insert(integer(r[0]));
        for (const qint64 r : QSet<qint64>(recebimentos))
            for (const QVariantList& c : ctx.rows(R"(SELECT SEQUENCIAL_CHEQUE_PRE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"
                                                      WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1)",
                                                   {r}))
                cheques.insert(integer(c[0]));
    }
    for (const qint64 c : cheques) {
        const QVariant baixado = ctx.scalar(R"(SELECT NUMERO_CHEQUE FROM "KORVA_FIN.CHEQUE_PRE" C
                                                WHERE C.SEQUENCIAL_CHEQUE_PRE = ?1
                                                  AND (C.DATA_BAIXA IS NOT NULL OR COALESCE(C.VALOR_BAIXADO, 0) <> 0
                                                       OR EXISTS (SELECT 1 FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" M
                                                                   WHERE M.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE)))",
                                             {c});
        if (!isNull(baixado))
            throw OraError(20001, QStringLiteral("O cheque %1 já foi baixado: o recebimento não pode ser cancelado.")
                                      .arg(text(baixado)));
    }
    for (const qint64 r : recebimentos) {
        ctx.exec(R"(DELETE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1)", {r});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE = ?1)", {r});
    }
    for (const qint64 c : cheques) {
        ctx.exec(R"(DELETE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE SEQUENCIAL_CHEQUE_PRE = ?1)", {c});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.CHEQUE_PRE" WHERE SEQUENCIAL_CHEQUE_PRE = ?1)", {c});
    }
    return {};
}

} // namespace

const RoutineTable kPkgChequePre = {
    {.name = "KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorAberto},
    {.name = "KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorAtualizado},
    {.name = "KORVA_FIN.PKG_CHEQUE_PRE.ATUALIZA_BAIXA", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = &atualizaBaixa},
    {.name = "KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = &excluir},
};
