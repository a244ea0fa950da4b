// KORVA_FIN.PKG_FINANCEIRO: dates of the finance side.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

#include <QSet>

using namespace RoutineArgs;

namespace {

// (company, date): the first day from that date on that is neither a Saturday, a Sunday nor a
// holiday of KORVA_FIN.FERIADO for every company or for that company; the date itself when it is
// one. Null for a null date. The time of day is dropped. Reads only; writes nothing.
QVariant vencimentoProrrogado(RoutineContext& ctx, QVariantList& args)
{
    const auto dia = date(args[1]);
    if (!dia)
        return {};
    const QVariant empresa = isNull(args[0]) ? QVariant() : QVariant(integer(args[0]));
    // The holidays from the date on, for one look-up: a run of closed days is short.
    QSet<QString> feriados;
    for (const QVariantList& r : ctx.rows(R"(SELECT DISTINCT date(DATA) FROM "KORVA_FIN.FERIADO"
                                             WHERE DATA >= ? AND DATA < ? + 370
                                               AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = ?))",
                                          {julian(*dia), julian(*dia), empresa}))
        feriados.insert(r[0].toString());
    QDate d = *dia;
    while (d.dayOfWeek() >= Qt::Saturday || feriados.contains(d.toString(Qt::ISODate)))
        d = d.addDays(1);
    return julian(d);
}

} // namespace

const RoutineTable kPkgFinanceiro = {
    {.name = "KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &vencimentoProrrogado},
};
