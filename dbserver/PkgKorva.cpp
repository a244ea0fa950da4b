// KORVA.PKG_KORVA: the session's current company and the user's insert/update/delete rights.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/ServerSession.h"

#include <cmath>

namespace {

const QString kEmpresa = QStringLiteral("KORVA.PKG_KORVA.EMPRESA");

/// Oracle NUMBER argument: numeric texts converted, whole numbers kept as integers (a company
/// bound as 5.0 reads back as 5), anything else refused.
QVariant toNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong)
        return v;
    bool ok = true;
    const double real = v.typeId() == QMetaType::Double ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw OraError(6502, QStringLiteral("PL/SQL: erro numérico ou de valor"));
    if (std::isfinite(real) && real == std::trunc(real) && std::abs(real) < 9.0e15)
        return static_cast<qlonglong>(real);
    return real;
}

QVariant getEmpresa(RoutineContext& ctx, QVariantList&)
{
    return ctx.session.state.value(kEmpresa);
}

QVariant setEmpresa(RoutineContext& ctx, QVariantList& args)
{
    ctx.session.state.insert(kEmpresa, toNumber(args[0]));
    return {};
}

// A right set for the session wins; otherwise the user's row of KORVA.DIREITO_USUARIO; otherwise 0.
QVariant getRight(RoutineContext& ctx, const char* column)
{
    const QString key = QStringLiteral("KORVA.PKG_KORVA.") + QLatin1String(column);
    if (ctx.session.state.contains(key))
        return ctx.session.state.value(key);
    // column comes from the routine table, never from a caller
    const QByteArray sql =
        QByteArray("SELECT coalesce(") + column + ", 0) FROM \"KORVA.DIREITO_USUARIO\" WHERE USUARIO = ?1";
    const QVariant v = ctx.scalar(sql.constData(), {ctx.session.user});
    return v.isNull() ? QVariant(0LL) : v;
}

QVariant setRight(RoutineContext& ctx, const char* column, const QVariant& value)
{
    ctx.session.state.insert(QStringLiteral("KORVA.PKG_KORVA.") + QLatin1String(column), toNumber(value));
    return {};
}

} // namespace

const RoutineTable kPkgKorva = {
    {.name = "KORVA.PKG_KORVA.GET_EMPRESA", .minArgs = 0, .maxArgs = 0, .kind = RoutineKind::Function,
     .impl = &getEmpresa},
    {.name = "KORVA.PKG_KORVA.SET_EMPRESA", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = &setEmpresa},
    {.name = "KORVA.PKG_KORVA.GET_NO_INSERT", .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList&) { return getRight(c, "NO_INSERT"); }},
    {.name = "KORVA.PKG_KORVA.GET_NO_UPDATE", .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList&) { return getRight(c, "NO_UPDATE"); }},
    {.name = "KORVA.PKG_KORVA.GET_NO_DELETE", .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList&) { return getRight(c, "NO_DELETE"); }},
    // The session-only overrides of the rights (1 = forbidden).
    {.name = "KORVA.PKG_KORVA.SET_NO_INSERT", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return setRight(c, "NO_INSERT", a[0]); }},
    {.name = "KORVA.PKG_KORVA.SET_NO_UPDATE", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return setRight(c, "NO_UPDATE", a[0]); }},
    {.name = "KORVA.PKG_KORVA.SET_NO_DELETE", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return setRight(c, "NO_DELETE", a[0]); }},
};
