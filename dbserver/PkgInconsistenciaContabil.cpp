// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting inconsistencies of a failed online posting.
// The posting adds them to the session before it raises its CTB_ONLINE error, so they survive the
// rollback; GRAVA_INCONSISTENCIA then writes them to the session's own rows of
// KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (a per-connection table) for the error window to list.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/ServerSession.h"

namespace {

const QString kPendentes = QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES");

// (codigo_empresa, data, chave, especie, documento, descricao_erro)
QVariant adicionaInconsistencia(RoutineContext& ctx, QVariantList& args)
{
    const auto data = RoutineArgs::date(args[1]);
    QVariantList row{args[0], data ? QVariant(RoutineArgs::julian(*data)) : QVariant(), args[2], args[3], args[4],
                     args[5]};
    QVariantList pending = ctx.session.state.value(kPendentes).toList();
    pending << QVariant(row);
    ctx.session.state.insert(kPendentes, pending);
    return {};
}

QVariant gravaInconsistencia(RoutineContext& ctx, QVariantList&)
{
    const QVariantList pending = ctx.session.state.take(kPendentes).toList();
    for (const QVariant& row : pending)
        ctx.exec(R"(INSERT INTO "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"
                        (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
                    VALUES (?, ?, ?, ?, ?, ?))",
                 row.toList());
    return {};
}

QVariant zeraInconsistencia(RoutineContext& ctx, QVariantList&)
{
    ctx.session.state.remove(kPendentes);
    ctx.exec(R"(DELETE FROM "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")");
    return {};
}

} // namespace

const RoutineTable kPkgInconsistenciaContabil = {
    {.name = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA", .minArgs = 6, .maxArgs = 6,
     .kind = RoutineKind::Procedure, .impl = &adicionaInconsistencia},
    {.name = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", .kind = RoutineKind::Procedure,
     .impl = &gravaInconsistencia},
    {.name = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", .kind = RoutineKind::Procedure,
     .impl = &zeraInconsistencia},
};
