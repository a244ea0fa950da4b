// Stand-alone routines of schema KORVA.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/ServerSession.h"

namespace {

// SQLite has no national-language settings; dates and numbers are converted by the built-ins.
QVariant setNlsParameters(RoutineContext&, QVariantList&)
{
    return {};
}

// 1 when the session's user may work for the company: the schema owner always, any other user
// when KORVA.USUARIO_EMPRESA lists the company for it.
QVariant permissaoEmpresa(RoutineContext& ctx, QVariantList& args)
{
    if (ctx.session.user == QLatin1String("KORVA"))
        return 1;
    const QVariant n = ctx.scalar(R"(SELECT count(*) FROM "KORVA.USUARIO_EMPRESA"
                                     WHERE upper(USUARIO) = ? AND CODIGO_EMPRESA = ?)",
                                  {ctx.session.user, RoutineArgs::integer(args[0])});
    return n.toLongLong() > 0 ? 1 : 0;
}

QString digitsOf(const QVariant& v)
{
    QString d;
    for (const QChar c : RoutineArgs::text(v))
        if (c.isDigit())
            d += c;
    return d;
}

/// Fills the digits (zero-padded to the mask's digit count) into mask's "9" places; a value with
/// more digits than the mask, or none, is returned as it came.
QVariant applyMask(const QVariant& v, const QString& mask)
{
    const QString d = digitsOf(v);
    const qsizetype width = mask.count(QLatin1Char('9'));
    if (d.isEmpty() || d.size() > width)
        return RoutineArgs::isNull(v) ? QVariant() : QVariant(RoutineArgs::text(v).trimmed());
    const QString padded = d.rightJustified(width, QLatin1Char('0'));
    QString out;
    qsizetype i = 0;
    for (const QChar c : mask)
        out += c == QLatin1Char('9') ? padded[i++] : c;
    return out;
}

// (registration, person type, state): a person's identity card of 8 digits and a check character
// as "99.999.999-X"; a company's state registration (its mask differs by state) as it was typed.
QVariant formataRgInscricao(RoutineContext&, QVariantList& args)
{
    const QString value = RoutineArgs::text(args[0]).trimmed();
    if (value.isEmpty())
        return {};
    QString compact = value;
    compact.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    const bool rg = RoutineArgs::text(args[1]).trimmed().toUpper() == QLatin1String("F") && compact.size() == 9;
    if (!rg)
        return value;
    return compact.left(2) + QLatin1Char('.') + compact.mid(2, 3) + QLatin1Char('.') + compact.mid(5, 3)
           + QLatin1Char('-') + compact.right(1).toUpper();
}

} // namespace

const RoutineTable kKorvaRoutines = {
    {.name = "KORVA.SET_NLS_PARAMETERS", .kind = RoutineKind::Procedure, .impl = &setNlsParameters},
    {.name = "KORVA.PERMISSAO_EMPRESA", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &permissaoEmpresa},
    {.name = "KORVA.FORMATA_CNPJ", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = [](RoutineContext&, QVariantList& a) { return applyMask(a[0], QStringLiteral("99.999.999/9999-99")); }},
    {.name = "KORVA.FORMATA_CPF", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = [](RoutineContext&, QVariantList& a) { return applyMask(a[0], QStringLiteral("999.999.999-99")); }},
    {.name = "KORVA.FORMATA_RG_INSCRICAO", .minArgs = 1, .maxArgs = 3, .kind = RoutineKind::Function,
     .impl = &formataRgInscricao},
};
