// KORVA_FIN.PKG_INSTRUCAO_COBRANCA: who may use a collection instruction and the number an
// instruction's complement carries; KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/ServerSession.h"

#include <QLocale>

using namespace RoutineArgs;

namespace {

// (instruction code): 0 when the session's user has a row for the instruction that forbids it, else 1
// (a user without a row may use every instruction).
QVariant permissaoUsuario(RoutineContext& ctx, QVariantList& args)
{
    const QVariant permite = ctx.scalar(R"(SELECT PERMITE FROM "KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO"
                                           WHERE CODIGO_INSTRUCAO_COBRANCA = ?1 AND UPPER(USUARIO) = ?2)",
                                        {args[0], ctx.session.user});
    return isNull(permite) || integer(permite) != 0 ? 1 : 0;
}

// (complement): the number a complement holds, null when it holds none. A comma is the decimal
// separator when there is one ("1.500,00"); otherwise a point is ("150.00").
QVariant valorComplemento(RoutineContext&, QVariantList& args)
{
    if (isNull(args[0]))
        return {};
    QString t = text(args[0]).trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || t.isEmpty() || !t.at(0).isDigit())
        return {};
    return v;
}

// (title): 1 when the title has an instruction whose code is its company's withdrawal-from-the-bank
// instruction (KORVA_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), else 0.
QVariant possuiRetiradaBanco(RoutineContext& ctx, QVariantList& args)
{
    const QVariant n = ctx.scalar(R"(SELECT COUNT(*) FROM "KORVA_FIN.INSTRUCAO_TITULO" I
                                       JOIN "KORVA_FIN.TITULO_RECEBER" T
                                         ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER
                                       JOIN "KORVA_VEN.PARAMETROS" P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                                      WHERE I.SEQUENCIAL_TITULO_RECEBER = ?1
                                        AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO)",
                                  {args[0]});
    return integer(n) > 0 ? 1 : 0;
}

} // namespace

const RoutineTable kPkgInstrucaoCobranca = {
    {.name = "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &permissaoUsuario},
    {.name = "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.VALOR_COMPLEMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &valorComplemento},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &possuiRetiradaBanco},
};
