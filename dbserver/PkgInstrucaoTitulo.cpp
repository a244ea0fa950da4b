// KORVA_FIN.PKG_INSTRUCAO_TITULO: the automatic withdrawal instruction of a title settled outside
// the bank that holds it.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"
#include "dbserver/ServerSession.h"

using namespace RoutineArgs;

namespace {

// (title): writes an instruction of the title company's withdrawal code
// (KORVA_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), dated today and not yet remitted, so that the
// next remittance asks the bank to drop the title. A withdrawal still waiting for its remittance is
// not written twice. A company without a withdrawal code raises: the bank would otherwise go on
// collecting a title that is already paid. Runs in the caller's transaction.
QVariant gerarInstrucaoRetiradaAuto(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const QVariant codigo = ctx.scalar(R"(SELECT P.CODIGO_INSTRUCAO_CANCELAMENTO
                                            FROM "KORVA_FIN.TITULO_RECEBER" T
                                            JOIN "KORVA_VEN.PARAMETROS" P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                                           WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1)",
                                       {titulo});
    if (isNull(codigo))
        throw OraError(20001, QStringLiteral("A empresa do título %1 não tem instrução de retirada do banco "
                                             "configurada nos parâmetros de vendas!")
                                  .arg(titulo));
    const QVariant pendente = ctx.scalar(R"(SELECT 1 FROM "KORVA_FIN.INSTRUCAO_TITULO"
                                             WHERE SEQUENCIAL_TITULO_RECEBER = ?1 AND CODIGO_INSTRUCAO_COBRANCA = ?2
                                               AND SEQUENCIAL_REMESSA IS NULL)",
                                         {titulo, codigo});
    if (!isNull(pendente))
        return {};
    ctx.exec(R"(INSERT INTO "KORVA_FIN.INSTRUCAO_TITULO" (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,
                    SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM)
                VALUES (?1, ?2, ?3, ?4, ?5, "SYSDATE"(), 'A'))",
             {ctx.nextVal(QStringLiteral("KORVA_FIN.SQ_INSTRUCAO_TITULO")), codigo, titulo, julian(serverToday()),
              ctx.session.user});
    return {};
}

} // namespace

const RoutineTable kPkgInstrucaoTitulo = {
    {.name = "KORVA_FIN.PKG_INSTRUCAO_TITULO.GERAR_INSTRUCAO_RETIRADA_AUTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &gerarInstrucaoRetiradaAuto},
};
