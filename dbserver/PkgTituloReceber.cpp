// KORVA_FIN.PKG_TITULO_RECEBER: open amount and number format of a receivable title.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/TituloValores.h"

#include <cmath>

using namespace RoutineArgs;

namespace {

// (title[, date]): at the server's today when no date is given.
QVariant valorAberto(RoutineContext& ctx, QVariantList& args)
{
    const auto dia = args.size() > 1 ? date(args[1]) : std::nullopt;
    const QDate em = dia ? *dia : serverToday(); // the clock only when the day is missing
    const auto v = TituloValores::aberto(ctx, TituloValores::kReceber, integer(args[0]), em);
    return v ? QVariant(*v) : QVariant();
}

// (company, number, installment, separator, format): number + separator + installment. An empty
// separator or format takes the company's SEPARADOR_SUFIXO_PARCELA / FORMATO_SUFIXO_PARCELA of
// KORVA_FIN.PARAMETROS (separator "-" when neither has one). The format's length is the width to
// which the installment is zero-filled ("00" turns 2 into "02"); no format leaves it as it is.
// An empty number gives the installment alone.
QVariant formataNumeroTituloReceber(RoutineContext& ctx, QVariantList& args)
{
    QString separador = text(args[3]);
    QString formato = text(args[4]);
    const auto parametros = ctx.rows(R"(SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA
                                        FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = ?)",
                                     {integer(args[0])});
    if (!parametros.isEmpty()) {
        if (separador.isEmpty())
            separador = text(parametros.first()[0]);
        if (formato.isEmpty())
            formato = text(parametros.first()[1]);
    }
    if (separador.isEmpty())
        separador = QStringLiteral("-");
    QString parcela = isNull(args[2]) ? QString() : QString::number(std::llround(number(args[2])));
    if (!formato.isEmpty())
        parcela = parcela.rightJustified(formato.trimmed().size(), QLatin1Char('0'));
    const QString numero = text(args[1]).trimmed();
    if (numero.isEmpty())
        return parcela;
    return numero + separador + parcela;
}

} // namespace

const RoutineTable kPkgTituloReceber = {
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorAberto},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Function, .impl = &formataNumeroTituloReceber},
};
