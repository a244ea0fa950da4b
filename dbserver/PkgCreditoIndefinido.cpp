// KORVA_FIN.PKG_CREDITO_INDEFINIDO: the bank movement of an undefined credit entered by hand.
//
// CLEAR_MOVIMENTO_BANCARIO
//   Forgets the movement data given on this connection.
// SET_MOVIMENTO_BANCARIO(conta, data, historico, especie, documento, empresa)
//   Keeps the movement data for this connection until it is cleared or given again.
// CRIA_MOVIMENTO_CREDITO(id_credito_indefinido)
//   Run by the insert trigger of KORVA_FIN.CREDITO_INDEFINIDO for a credit without bank movement:
//   writes the credit's MOVIMENTO_BANCARIO (next KORVA_FIN.SQ_MOVIMENTO_BANCARIO; the account, date
//   without time, history, species, document and company given; the credit's value; origin 'B') and
//   gives the credit that movement and TIPO_CRIACAO = TIPO. It runs inside the statement that inserts
//   the credit, so the movement stands or falls with the caller's transaction. Without movement data
//   the insert is refused: a credit with no movement would be listed nowhere.
//
// Package state is per connection and not transactional: a rollback leaves the data last given.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"
#include "dbserver/ServerSession.h"

using namespace RoutineArgs;

namespace {

const QString kEstado = QStringLiteral("KORVA_FIN.PKG_CREDITO_INDEFINIDO.MOVIMENTO");

QVariant limpa(RoutineContext& ctx, QVariantList&)
{
    ctx.session.state.remove(kEstado);
    return {};
}

QVariant define(RoutineContext& ctx, QVariantList& args)
{
    ctx.session.state.insert(kEstado, QVariant(args));
    return {};
}

QVariant criaMovimento(RoutineContext& ctx, QVariantList& args)
{
    const qint64 credito = integer(args[0]);
    const QVariantList dados = ctx.session.state.value(kEstado).toList();
    if (dados.size() < 6 || isNull(dados[0]) || !date(dados[1]))
        throw OraError(20001, QStringLiteral("Movimento bancário do crédito indefinido %1 não informado.").arg(credito));
    const auto linha = ctx.rows(R"(SELECT VALOR, TIPO FROM "KORVA_FIN.CREDITO_INDEFINIDO" WHERE ID_CREDITO_INDEFINIDO = ?1)",
                                {credito});
    if (linha.isEmpty())
        return {};
    const qint64 movimento = ctx.nextVal(QStringLiteral("KORVA_FIN.SQ_MOVIMENTO_BANCARIO"));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO"
                  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO,
                   CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'B', ?8))",
             {movimento, dados[0], julian(*date(dados[1])), dados[2], dados[3], dados[4], linha[0][0], dados[5]});
    ctx.exec(R"(UPDATE "KORVA_FIN.CREDITO_INDEFINIDO" SET SEQUENCIAL_MOVIMENTO_BANCARIO = ?2, TIPO_CRIACAO = TIPO
                 WHERE ID_CREDITO_INDEFINIDO = ?1)",
             {credito, movimento});
    return {};
}

} // namespace

const RoutineTable kPkgCreditoIndefinido = {
    {.name = "KORVA_FIN.PKG_CREDITO_INDEFINIDO.CLEAR_MOVIMENTO_BANCARIO", .kind = RoutineKind::Procedure, .impl = &limpa},
    {.name = "KORVA_FIN.PKG_CREDITO_INDEFINIDO.SET_MOVIMENTO_BANCARIO", .minArgs = 6, .maxArgs = 6,
     .kind = RoutineKind::Procedure, .impl = &define},
    {.name = "KORVA_FIN.PKG_CREDITO_INDEFINIDO.CRIA_MOVIMENTO_CREDITO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &criaMovimento},
};
