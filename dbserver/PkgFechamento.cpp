// KORVA_FIS.PKG_FECHAMENTO.FECHADO (codigo_empresa, data, tabela, chave, tipo): raises ORA-20001 when
// the company's accounting month of data is closed (a row of KORVA_FIS.PERIODO_FECHADO for that
// company and month), naming the month; otherwise does nothing. tabela, chave and tipo name the
// record being changed and are accepted for the message only. A null date is never closed.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QVariant fechado(RoutineContext& ctx, QVariantList& args)
{
    const std::optional<QDate> dia = date(args[1]);
    if (!dia)
        return {};
    const QDate mes(dia->year(), dia->month(), 1);
    const QVariant fechadoEm = ctx.scalar(R"(SELECT 1 FROM "KORVA_FIS.PERIODO_FECHADO"
                                              WHERE CODIGO_EMPRESA = ?1 AND MES = ?2)",
                                           {integer(args[0]), julian(mes)});
    if (!isNull(fechadoEm))
        throw OraError(20001, QStringLiteral("O período contábil %1 está fechado para a empresa %2 (%3 %4).")
                                  .arg(mes.toString(QStringLiteral("MM/yyyy")))
                                  .arg(integer(args[0]))
                                  .arg(text(args[2]), text(args[3])));
    return {};
}

} // namespace

const RoutineTable kPkgFechamento = {
    {.name = "KORVA_FIS.PKG_FECHAMENTO.FECHADO", .minArgs = 5, .maxArgs = 5, .kind = RoutineKind::Procedure,
     .impl = &fechado},
};
