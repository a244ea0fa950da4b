#include "dbserver/Indices.h"

#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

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
    const auto& rows = ctx.memoRows(R"(SELECT VALOR FROM "KORVA_FIN.COTACAO_INDICE"
                                       WHERE CODIGO_INDICE = ? AND DATA < ? ORDER BY DATA DESC LIMIT 1)",
                                    {indice, RoutineArgs::julian(day.addDays(1))});
    const QVariant v = rows.isEmpty() ? QVariant() : rows.first().value(0);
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
    if (!rateFrom || !rateTo || *rateTo == 0)
        return amount;
    return amount * *rateFrom / *rateTo;
}

} // namespace Indices
