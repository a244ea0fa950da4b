// KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER: the titles of a liquidation transaction as one line of
// text, for the receipts that list them.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

#include <QStringList>

using namespace RoutineArgs;

namespace {

// The customer's titles of the transaction, by title key: number and issue date.
QList<QVariantList> titulos(const RoutineContext& ctx, const QVariantList& args)
{
    return ctx.rows(R"(SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO
                         FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" X
                         JOIN "KORVA_FIN.TITULO_RECEBER" T ON T.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER
                        WHERE X.ID_TRANSACAO_LIQUIDACAO = ?1 AND T.CODIGO_CLIENTE = ?2
                        ORDER BY T.SEQUENCIAL_TITULO_RECEBER)",
                    {integer(args[0]), integer(args[1])});
}

// (transaction, customer): the title numbers joined by ", "; null when there is none.
QVariant concatenaNumero(RoutineContext& ctx, QVariantList& args)
{
    QStringList partes;
    for (const QVariantList& r : titulos(ctx, args))
        partes << text(r[1]).trimmed();
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(", ")));
}

// (transaction, customer): the issue dates "dd/mm/yyyy" joined by ", "; null when there is none.
QVariant concatenaData(RoutineContext& ctx, QVariantList& args)
{
    QStringList partes;
    for (const QVariantList& r : titulos(ctx, args))
        if (const std::optional<QDate> d = date(r[2]))
            partes << d->toString(QStringLiteral("dd/MM/yyyy"));
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(", ")));
}

} // namespace

const RoutineTable kPkgTransacaoTituloReceber = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER.CONCATENA_NUMERO_TITULO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &concatenaNumero},
    {.name = "KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER.CONCATENA_DATA_TITULO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &concatenaData},
};
