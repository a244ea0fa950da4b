// Stand-alone routines the boleto selection reads: KORVA_FIN.PARCELA (installment of a title) and
// KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE (beneficiary code as printed).
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

// (title): the title's installment in three digits. The installment is its place among the titles
// of the same invoice (by due date, then key); a title without invoice is installment 1.
// Null for an unknown title.
QVariant parcela(RoutineContext& ctx, QVariantList& args)
{
    const QVariant n = ctx.scalar(R"(SELECT CASE WHEN T.SEQUENCIAL_NOTA_SAIDA IS NULL THEN 1 ELSE
                                            (SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER" O
                                             WHERE O.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA
                                               AND (O.DATA_VENCIMENTO < T.DATA_VENCIMENTO
                                                    OR (O.DATA_VENCIMENTO IS T.DATA_VENCIMENTO
                                                        AND O.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER)
                                                    OR (O.DATA_VENCIMENTO IS NULL AND T.DATA_VENCIMENTO IS NOT NULL)))
                                            END
                                     FROM "KORVA_FIN.TITULO_RECEBER" T WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1)",
                                  {integer(args[0])});
    if (isNull(n))
        return {};
    return QString::number(integer(n)).rightJustified(3, QLatin1Char('0'));
}

// (bank, code followed by its digit): the beneficiary code as the boleto prints it, the code and
// its digit apart: "code-digit". Non-digits of the code are dropped, leading zeros too; a text of
// one character or none comes back as it is.
QVariant formataCodigoCedente(RoutineContext&, QVariantList& args)
{
    const QString codigo = text(args[1]).trimmed();
    if (codigo.size() <= 1)
        return codigo;
    QString corpo;
    for (const QChar c : codigo.left(codigo.size() - 1))
        if (c.isDigit())
            corpo += c;
    while (corpo.size() > 1 && corpo.startsWith(QLatin1Char('0')))
        corpo.remove(0, 1);
    return corpo + QLatin1Char('-') + codigo.right(1);
}

} // namespace

const RoutineTable kRotinasBoleto = {
    {.name = "KORVA_FIN.PARCELA", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function, .impl = &parcela},
    {.name = "KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &formataCodigoCedente},
};
