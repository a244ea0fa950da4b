// The payment of payable titles: currency conversion, write-off type rights and the advance amounts
// the payment window reads (what write-offs took from an advance: PkgAdiantamentoPagamento.cpp).
#include "dbserver/Indices.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/ServerSession.h"

using namespace RoutineArgs;

namespace {

// (from index, to index, date, side): the factor that turns an amount in the first currency into the
// second at that day's rates (1 when both are the same or a rate is unknown). Payables ('P') and
// receivables read the same rates.
QVariant conversaoMoedas(RoutineContext& ctx, QVariantList& args)
{
    const QDate dia = date(args[2]).value_or(serverToday());
    const qint64 nacional = Indices::nacional(ctx);
    const qint64 de = isNull(args[0]) ? nacional : integer(args[0]);
    const qint64 para = isNull(args[1]) ? nacional : integer(args[1]);
    return Indices::converte(ctx, 1.0, de, para, dia);
}

// (write-off type): 1 when the type lists no users in KORVA_FIN.TIPO_BAIXA_USUARIO (open to every
// user) or lists the session's user (compared in upper case); else 0.
QVariant permissaoUsuario(RoutineContext& ctx, QVariantList& args)
{
    const auto row = ctx.rows(R"(SELECT count(*), coalesce(sum(upper(USUARIO) = ?2), 0)
                                 FROM "KORVA_FIN.TIPO_BAIXA_USUARIO" WHERE CODIGO_TIPO_BAIXA = ?1)",
                              {integer(args[0]), ctx.session.user.toUpper()})
                         .first();
    return row[0].toLongLong() == 0 || row[1].toLongLong() > 0 ? 1 : 0;
}

// (write-off type, account): 1 when the type lists no accounts in KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE
// (it may pay from any) or lists that account; else 0.
QVariant permissaoContaCorrente(RoutineContext& ctx, QVariantList& args)
{
    const auto row = ctx.rows(R"(SELECT count(*), coalesce(sum(SEQUENCIAL_CONTA_CORRENTE = ?2), 0)
                                 FROM "KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE" WHERE CODIGO_TIPO_BAIXA = ?1)",
                              {integer(args[0]), integer(args[1])})
                         .first();
    return row[0].toLongLong() == 0 || row[1].toLongLong() > 0 ? 1 : 0;
}

// (advance): what reimbursements of the advance returned. None are recorded yet.
QVariant valorRessarcimento(RoutineContext&, QVariantList&)
{
    return 0.0;
}

// (title, base date, payment transaction, flag): the IVA retention of the title, as the fiscal side
// recorded it in KORVA_FIS.RETENCAO_IVA_TITULO; 0 when none was recorded.
QVariant valorRetencaoTitulo(RoutineContext& ctx, QVariantList& args)
{
    const QVariant v = ctx.scalar(R"(SELECT sum(VALOR) FROM "KORVA_FIS.RETENCAO_IVA_TITULO"
                                     WHERE SEQUENCIAL_TITULO_PAGAR = ?)",
                                  {integer(args[0])});
    return isNull(v) ? 0.0 : number(v);
}

} // namespace

const RoutineTable kPkgPagamento = {
    {.name = "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.VALOR_RETENCAO_TITULO", .minArgs = 1, .maxArgs = 4,
     .kind = RoutineKind::Function, .impl = &valorRetencaoTitulo},
    {.name = "KORVA_FIN.CONVERSAO_MOEDAS", .minArgs = 3, .maxArgs = 4, .kind = RoutineKind::Function,
     .impl = &conversaoMoedas},
    {.name = "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &permissaoUsuario},
    {.name = "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &permissaoContaCorrente},
    {.name = "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &valorRessarcimento},
};
