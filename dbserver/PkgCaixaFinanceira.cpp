// KORVA_FIN.PKG_CAIXA_FINANCEIRA: the balance, state and document sequence of a cash register (a bank
// account) and the transfers it sends or receives. The journal KORVA_FIN.CAIXA_FINANCEIRA
// (dbserver/schema/98_caixa_financeira.sql) is written by the callers, one row per operation.
//
// Each routine works in the caller's transaction and neither commits nor rolls back.
//
// SALDO (conta): the account's balance, credits less debits of all its bank movements
//   (KORVA_FIN.SALDO_CONTA; a demonstrative species counts for nothing); 0 when it has none.
// SITUACAO (conta): "A" (open) or "F" (closed) after the account's latest "A", "F" or "R" journal row
//   ("R", a reopening, reads as open); "F" when it has none. A partial closing ("P") does not change it.
// ULTIMO_SEQUENCIAL (conta): the greatest SEQUENCIAL of the account's journal rows; 0 when none.
// TRANSFERENCIA (numero_conta_origem, numero_conta_destino, historico, documento, complemento, valor,
//   tipo): tipo 0 sends valor from the register (numero_conta_origem) to the other account, tipo 1
//   receives it from there. Writes one KORVA_FIN.TRANSFERENCIA_BANCARIA (origin = the account the money
//   leaves, CODIGO_HISTORICO_ORIGEM = historico, the server's date) and two KORVA_FIN.MOVIMENTO_BANCARIO:
//   a debit on the origin and a credit on the destination, with the history, document and
//   complement, of the first species of kind "D" and "C". Raises ORA-20001, writing nothing, for an
//   unknown account number, the same account on both sides, a value not above 0, a tipo other
//   than 0/1, or no debit/credit species.
// REABERTURA_CAIXA (id_transacao_liquidacao): reopens the total closing that closed the register of
//   that liquidation: clears ID_CAIXA_FECHAMENTO of every liquidation of that closing and writes a
//   journal row of TIPO "R" (VALOR 0, SEQUENCIAL 0, no printed line) on the register's account. The
//   register is then open on its earlier opening: the summaries and the liquidations posted next still
//   take that "A" row as the opening, and the next total closing closes them all again. Raises
//   ORA-20001, writing nothing, for an unknown transaction, a transaction of no closed register, a
//   register that is open, or a closing that is not the register's latest (an older one reopened
//   would leave its liquidations out of every later closing).
// By trigger (schema file): USUARIO and DATA of a journal row; a total closing ("F") fills
//   ID_CAIXA_FECHAMENTO of the liquidations whose ID_CAIXA_ABERTURA is the account's latest opening.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerSession.h"

#include <cmath>

using namespace RoutineArgs;

namespace {

QVariant saldo(RoutineContext& ctx, QVariantList& args)
{
    return number(ctx.scalar(R"(SELECT COALESCE(SUM(VALOR_CREDITO - VALOR_DEBITO), 0) FROM "KORVA_FIN.SALDO_CONTA"
                                WHERE SEQUENCIAL_CONTA_CORRENTE = ?1)",
                             {integer(args[0])}));
}

QVariant situacao(RoutineContext& ctx, QVariantList& args)
{
    const QVariant tipo = ctx.scalar(R"(SELECT TIPO FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                         WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 AND TIPO IN ('A', 'F', 'R')
                                         ORDER BY ID_CAIXA_FINANCEIRA DESC LIMIT 1)",
                                      {integer(args[0])});
    if (isNull(tipo))
        return QStringLiteral("F");
    return text(tipo) == QLatin1String("R") ? QStringLiteral("A") : text(tipo);
}

QVariant ultimoSequencial(RoutineContext& ctx, QVariantList& args)
{
    return integer(ctx.scalar(R"(SELECT COALESCE(MAX(SEQUENCIAL), 0) FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                 WHERE SEQUENCIAL_CONTA_CORRENTE = ?1)",
                              {integer(args[0])}));
}

qint64 contaPorNumero(const RoutineContext& ctx, const QVariant& numero)
{
    const QVariant conta = ctx.scalar(R"(SELECT SEQUENCIAL_CONTA_CORRENTE FROM "KORVA_FIN.CONTA_CORRENTE"
                                          WHERE TRIM(NUMERO_CONTA) = TRIM(?1)
                                          ORDER BY CASE WHEN ATIVA = 'S' THEN 0 ELSE 1 END, SEQUENCIAL_CONTA_CORRENTE
                                          LIMIT 1)",
                                       {isNull(numero) ? QVariant() : QVariant(text(numero))});
    if (isNull(conta))
        throw OraError(20001, QStringLiteral("Conta corrente %1 não cadastrada.").arg(isNull(numero) ? QString() : text(numero)));
    return integer(conta);
}

qint64 especie(const RoutineContext& ctx, const char* tipo)
{
    const QVariant e = ctx.scalar(R"(SELECT MIN(CODIGO_ESPECIE_MOVIMENTO) FROM "KORVA_FIN.ESPECIE_MOVIMENTO" WHERE TIPO = ?1)",
                                  {QString::fromLatin1(tipo)});
    if (isNull(e))
        throw OraError(20001, QStringLiteral("Nenhuma espécie de movimento do tipo %1 cadastrada para a transferência.")
                                  .arg(QLatin1String(tipo)));
    return integer(e);
}

QVariant transferencia(RoutineContext& ctx, QVariantList& args)
{
    const qint64 caixa = contaPorNumero(ctx, args[0]);
    const qint64 outra = contaPorNumero(ctx, args[1]);
    if (caixa == outra)
        throw OraError(20001, QStringLiteral("A conta de destino da transferência é o próprio caixa."));
    const double valor = isNull(args[5]) ? 0.0 : number(args[5]);
    if (!(valor > 0.005))
        throw OraError(20001, QStringLiteral("Informe um valor maior que zero para a transferência."));
    const qint64 tipo = isNull(args[6]) ? -1 : integer(args[6]);
    if (tipo != 0 && tipo != 1)
        throw OraError(20001, QStringLiteral("Tipo de transferência inválido (0 enviar, 1 receber)."));
    const qint64 origem = tipo == 0 ? caixa : outra;
    const qint64 destino = tipo == 0 ? outra : caixa;
    const qint64 debito = especie(ctx, "D");
    const qint64 credito = especie(ctx, "C");
    const double dia = julian(serverToday());
    const double centavos = std::round(valor * 100.0) / 100.0;

    auto movimento = [&](qint64 conta, qint64 especieMovimento) {
        const qint64 m = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_MOVIMENTO_BANCARIO"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO"
                      (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO_BANCARIO,
                       CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, USUARIO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))",
                 {m, conta, dia, args[2], especieMovimento, args[3], args[4], centavos, ctx.session.user});
        return m;
    };
    const qint64 saida = movimento(origem, debito);
    const qint64 entrada = movimento(destino, credito);
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSFERENCIA_BANCARIA"
                  (ID_TRANSFERENCIA_BANCARIA, SEQUENCIAL_CONTA_ORIGEM, SEQUENCIAL_CONTA_DESTINO, CODIGO_HISTORICO_ORIGEM,
                   DATA, VALOR, DOCUMENTO, COMPLEMENTO, SEQUENCIAL_MOVIMENTO_ORIGEM, SEQUENCIAL_MOVIMENTO_DESTINO, USUARIO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))",
             {Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TRANSFERENCIA_BANCARIA")), origem,
              destino, args[2], dia, centavos, args[3], args[4], saida, entrada, ctx.session.user});
    return {};
}

QVariant reaberturaCaixa(RoutineContext& ctx, QVariantList& args)
{
    const QString transacao = isNull(args[0]) ? QString() : text(args[0]);
    const QList<QVariantList> liquidacao = ctx.rows(R"(SELECT ID_CAIXA_FECHAMENTO FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                                                        WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                                     {isNull(args[0]) ? QVariant() : QVariant(integer(args[0]))});
    if (liquidacao.isEmpty())
        throw OraError(20001, QStringLiteral("Transação de liquidação %1 não encontrada.").arg(transacao));
    const QList<QVariantList> fechamento =
        isNull(liquidacao[0][0]) ? QList<QVariantList>{}
                                 : ctx.rows(R"(SELECT ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                                WHERE ID_CAIXA_FINANCEIRA = ?1 AND TIPO = 'F')",
                                            {integer(liquidacao[0][0])});
    if (fechamento.isEmpty())
        throw OraError(20001, QStringLiteral("A transação %1 não pertence a um caixa fechado.").arg(transacao));
    const qint64 idFechamento = integer(fechamento[0][0]);
    QVariantList conta{fechamento[0][1]};
    if (text(situacao(ctx, conta)) != QLatin1String("F"))
        throw OraError(20001, QStringLiteral("O caixa da transação %1 já está aberto.").arg(transacao));
    const qint64 ultimo = integer(ctx.scalar(R"(SELECT MAX(ID_CAIXA_FINANCEIRA) FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                                 WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 AND TIPO = 'F')",
                                              {conta[0]}));
    if (ultimo != idFechamento)
        throw OraError(20001, QStringLiteral("O caixa da transação %1 foi fechado de novo depois; somente o último "
                                             "fechamento do caixa pode ser reaberto.")
                                  .arg(transacao));
    ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_LIQUIDACAO" SET ID_CAIXA_FECHAMENTO = NULL WHERE ID_CAIXA_FECHAMENTO = ?1)",
             {idFechamento});
    ctx.exec(R"(INSERT INTO "KORVA_FIN.CAIXA_FINANCEIRA"
                  (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, LINHA_IMPRESSA, SEQUENCIAL)
                VALUES (?1, ?2, 0, 'R', NULL, 0))",
             {ctx.nextVal(QStringLiteral("KORVA_FIN.SQ_CAIXA_FINANCEIRA")), conta[0]});
    return {};
}

} // namespace

const RoutineTable kPkgCaixaFinanceira = {
    {.name = "KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &saldo},
    {.name = "KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &situacao},
    {.name = "KORVA_FIN.PKG_CAIXA_FINANCEIRA.ULTIMO_SEQUENCIAL", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &ultimoSequencial},
    {.name = "KORVA_FIN.PKG_CAIXA_FINANCEIRA.TRANSFERENCIA", .minArgs = 7, .maxArgs = 7, .kind = RoutineKind::Procedure,
     .impl = &transferencia},
    {.name = "KORVA_FIN.PKG_CAIXA_FINANCEIRA.REABERTURA_CAIXA", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &reaberturaCaixa},
};
