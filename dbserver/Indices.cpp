/*
 * Converts amounts between currency indices by way of the national currency: multiply by the
 * source's value, divide by the target's. Both conversion paths take their rates from valor, whose
 * queries go through the context's row memo. They differ on a missing rate: converte hands the
 * amount back unchanged, while fator throws. naMoedaDoTitulo chooses between them only when the
 * row carries no positive rate of its own.
 */
#include "dbserver/Indices.h"

#include "dbserver/OraError.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"
#include "platform/core/SemCotacao.h"

namespace Indices {

qint64 nacional(const RoutineContext& ctx)
{
    // Asked for every row of a register: read again only after a write.
    const auto& rows = ctx.memoRows(R"(SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA")");
    return RoutineArgs::integer(rows.isEmpty() ? QVariant() : rows.first().value(0), 1);
}

std::optional<double> valor(const RoutineContext& ctx, qint64 indice, const QDate& day)
{
    if (indice == nacional(ctx))
        return 1.0;
    // The strict bound on the following day also takes in a quotation stamped with a time during
    // the day itself.
    const auto& rows = ctx.memoRows(R"(SELECT VALOR FROM "KORVA_FIN.COTACAO_INDICE"
                                       WHERE CODIGO_INDICE = ? AND DATA < ? ORDER BY DATA DESC LIMIT 1)",
                                    {indice, RoutineArgs::julian(day.addDays(1))});
    const QVariant v = rows.isEmpty() ? QVariant() : rows.first().value(0);
    // Only the latest row counts: if its VALOR is null the index has no value, even when older
    // rows hold one.
    if (RoutineArgs::isNull(v))
        return std::nullopt;
    return v.toDouble();
}

double converte(const RoutineContext& ctx, double amount, qint64 from, qint64 to, const QDate& day)
{
    if (from == to)
        return amount;
    const auto rateFrom = valor(ctx, from, day);
    const auto rateTo = valor(ctx, to, day);
    // A target worth 0 is treated like a missing rate, as it would be the divisor below.
    if (!rateFrom || !rateTo || *rateTo == 0)
        return amount;
    // With from worth 5 and to worth 2, 100 becomes 100 * 5 / 2 = 250.
    return amount * *rateFrom / *rateTo;
}

double fator(const RoutineContext& ctx, qint64 from, qint64 to, const QDate& day)
{
    if (from == to)
        return 1.0;
    // Checks both rates before the division below dereferences them; when both are missing, the
    // error names from.
    for (const qint64 indice : {from, to}) {
        const auto v = valor(ctx, indice, day);
        if (!v || *v == 0) {
            const QVariant nome = ctx.scalar(R"(SELECT DESCRICAO FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = ?1)", {indice});
            const QString texto = RoutineArgs::isNull(nome) ? QString::number(indice)
                                                            : QStringLiteral("%1 (%2)").arg(nome.toString().trimmed()).arg(indice);
            throw OraError(20001, SemCotacao(texto, day));
        }
    }
    return *valor(ctx, from, day) / *valor(ctx, to, day);
}

double naMoedaDoTitulo(const RoutineContext& ctx, double amount, qint64 moeda, const QVariant& cotacao, qint64 moedaTitulo,
                       const QDate& day, bool estrito)
{
    if (moeda == moedaTitulo)
        return amount;
    // The recorded rate divides: 500 at a cotacao of 5 gives 100. Null, zero or negative falls
    // through to the day's rates.
    if (!RoutineArgs::isNull(cotacao) && RoutineArgs::number(cotacao) > 0)
        return amount / RoutineArgs::number(cotacao);
    return estrito ? amount * fator(ctx, moeda, moedaTitulo, day) : converte(ctx, amount, moeda, moedaTitulo, day);
}

} // namespace Indices
