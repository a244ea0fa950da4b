// The routines the paid-titles tab of the payment window calls while cancelling a write-off.
//
// KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.CANCELA_COMPROVANTE_RETENCAO (title): the IVA retention
//   receipts of the payment transactions that posted a line of the title are marked cancelled
//   (SITUACAO 'C'); a title without posted lines or receipts changes nothing. In the caller's
//   transaction.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QVariant cancelaComprovanteRetencao(RoutineContext& ctx, QVariantList& args)
{
    ctx.exec(R"(UPDATE "KORVA_FIS.COMPROVANTE_RETENCAO_IVA" SET SITUACAO = 'C'
                WHERE ID_TRANSACAO_PAGAMENTO IN (SELECT ID_TRANSACAO_PAGAMENTO FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR"
                                                  WHERE SEQUENCIAL_TITULO_PAGAR = ?1))",
             {integer(args[0])});
    return {};
}

} // namespace

const RoutineTable kPkgTitulosPagos = {
    {.name = "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.CANCELA_COMPROVANTE_RETENCAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &cancelaComprovanteRetencao},
};
