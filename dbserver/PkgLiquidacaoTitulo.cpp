// The provisional liquidation transaction of receivable titles that the liquidation editor builds,
// restates in another receipt currency and drops, and the balances and amounts it shows.
//
// Each routine works in the caller's transaction; the editor's anonymous blocks commit after it.
//
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.GERA_TRANSACAO_LIQUIDACAO (id, codigo_empresa, codigo_empresa_local,
//   data_base): the header KORVA_FIN.TRANSACAO_LIQUIDACAO id (session user, SYSDATE, DATA_BAIXA = the
//   base date or the server's today, CODIGO_EMPRESA 0 = all, CODIGO_INDICE = the currency recorded in
//   KORVA_FIN.TEMP_MOEDA_LIQUIDACAO for the first title of KORVA.CLAUSULA_IN key 2 that has one, else
//   the national currency, TC_VALOR 1) and one KORVA_FIN.TRANSACAO_TITULO_RECEBER per distinct key of
//   that list, in the order the keys were listed (see linhaDoTitulo). A key that is no open title
//   (none, or DATA_BAIXA filled) raises ORA-20001 and writes nothing.
//   With a fifth argument, the model of a partial cancellation, the header is written in the model's
//   currency, and a title row (as above) only for each key of list 2 that is no title of the model:
//   the cancellation window copies the model's own rows into it, so nothing is written twice. A title
//   brought in that way that is not open raises ORA-20001 and writes nothing.
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.CANCELA_TRANSACAO_LIQUIDACAO (id): drops a provisional transaction:
//   the items (KORVA_FIN.TRANSACAO_RECEBIMENTO) of its payment-type rows, those rows, its title rows
//   and its header. 0, an unknown key or a transaction already posted or made by an offsetting
//   (it has effected rows or ORIGEM) change nothing. (The two-argument form undoes an offsetting,
//   PkgTransacaoLiquidacao.cpp.)
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.ATUALIZA_CONVERSAO_VALORES (id, indice, data_base, empresa_local):
//   the receipt currency becomes indice; every title row is built again in it (see linhaDoTitulo),
//   each title's amounts converted from the title's own currency by KORVA_FIN.CONVERSAO_MOEDAS of
//   data_base. Values typed in the rows before are replaced.
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.ATUALIZA_CONVERSAO (id, valor_conversao, data_base, empresa_local):
//   the same with a typed exchange value: TC_VALOR := valor_conversao, and the rows of titles in a
//   currency other than the header's are their own amounts times that value (the rows in the header's
//   currency keep a factor of 1).
// KORVA_FIN.SALDO_ANTERIOR (conta, data): the account's balance before that day (credits less debits
//   of its bank movements, KORVA_FIN.SALDO_CONTA); 0 when none.
// KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL (titulo): the gross amount received so far,
//   in the title's currency; null for an unknown title.
#include "dbserver/Indices.h"
#include "dbserver/LiquidacaoProvisoria.h"
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "dbserver/TituloValores.h"
#include "platform/core/DateValue.h"

#include <optional>

using namespace RoutineArgs;

namespace {

struct Contas
{
    QVariant acrescimo1;
    QVariant desconto1;
};

// The default addition 1 and discount 1 accounts of the company's finance parameters.
Contas contasPadrao(const RoutineContext& ctx, const QVariant& empresa)
{
    const auto r = ctx.rows(R"(SELECT REC_ACRESCIMO1, REC_DESCONTO1 FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = ?1)",
                            {integer(empresa)});
    if (r.isEmpty())
        return {};
    return {r.first()[0], r.first()[1]};
}

// A title row's amounts: gross = the open value, net = the updated value, both at the day and times
// fator; the difference lands in addition 1 or discount 1 with the default account.
void linhaDoTitulo(const RoutineContext& ctx, qint64 linha, qint64 titulo, double fator, const QDate& dia,
                   const Contas& contas)
{
    const auto v = ctx.rows(R"(SELECT "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(?1, ?2),
                                      "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"(?1, ?2))",
                            {titulo, julian(dia)})
                        .first();
    const double bruto = money(number(v[0]) * fator);
    const double liquido = money(number(v[1]) * fator);
    const double diferenca = money(liquido - bruto);
    const bool acrescimo = diferenca > 0, desconto = diferenca < 0;
    ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_TITULO_RECEBER"
                   SET VALOR_BRUTO = ?2, VALOR_LIQUIDO = ?3, ACRESCIMO1 = ?4, ACRESCIMO2 = 0, DESCONTO1 = ?5,
                       DESCONTO2 = 0, CONTA_ACRESCIMO1 = ?6, CONTA_ACRESCIMO2 = NULL, CONTA_DESCONTO1 = ?7,
                       CONTA_DESCONTO2 = NULL, VALOR_COTACAO = ?8
                 WHERE ID_TRANSACAO_TITULO_RECEBER = ?1)",
             {linha, bruto, liquido, acrescimo ? diferenca : 0.0, desconto ? -diferenca : 0.0,
              acrescimo ? contas.acrescimo1 : QVariant(), desconto ? contas.desconto1 : QVariant(), fator});
}

qint64 moedaDoTitulo(const RoutineContext& ctx, qint64 titulo)
{
    return integer(ctx.scalar(R"(SELECT CODIGO_INDICE FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                              {titulo}),
                   Indices::nacional(ctx));
}

QVariant geraTransacaoLiquidacao(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const QDate dia = date(args[3]).value_or(serverToday());
    if (args.size() == 5 && !isNull(args[4])) {
        // A mirror of a posted transaction: its titles are not open until the model is cancelled, and
        // the caller copies the model's rows itself.
        const qint64 modelo = integer(args[4]);
        const QVariant moeda = ctx.scalar(R"(SELECT CODIGO_INDICE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                                             WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                          {modelo});
        const qint64 indice = isNull(moeda) ? Indices::nacional(ctx) : integer(moeda);
        const auto novos = ctx.rows(R"(SELECT CAST(NUMERO AS INTEGER) FROM "KORVA.CLAUSULA_IN" C WHERE CHAVE = 2
                                         AND NOT EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L
                                                          WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1
                                                            AND L.SEQUENCIAL_TITULO_RECEBER = CAST(C.NUMERO AS INTEGER))
                                       GROUP BY CAST(NUMERO AS INTEGER) ORDER BY MIN(rowid))",
                                    {modelo});
        for (const QVariantList& c : novos) {
            const QVariant baixa = ctx.scalar(R"(SELECT COALESCE(DATA_BAIXA, 0) FROM "KORVA_FIN.TITULO_RECEBER"
                                                 WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                                              {c[0]});
            if (isNull(baixa) || number(baixa) != 0)
                throw OraError(20001, QStringLiteral("O título %1 não está em aberto.").arg(integer(c[0])));
        }
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                      (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO, DATA, DATA_BAIXA, CODIGO_INDICE, TC_VALOR)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1))",
                 {id, integer(args[1]), args[2], ctx.session.user, DateValue::toJulian(serverClock().now()), julian(dia), indice});
        const Contas contas = contasPadrao(ctx, args[2]);
        for (const QVariantList& c : novos) {
            const qint64 titulo = integer(c[0]);
            const qint64 linha = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TRANSACAO_TITULO_RECEBER"));
            ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_RECEBER" (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO,
                          SEQUENCIAL_TITULO_RECEBER) VALUES (?1, ?2, ?3))",
                     {linha, id, titulo});
            linhaDoTitulo(ctx, linha, titulo, Indices::fator(ctx, moedaDoTitulo(ctx, titulo), indice, dia), dia, contas);
        }
        return {};
    }
    const auto chaves = ctx.rows(R"(SELECT CAST(NUMERO AS INTEGER) FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 2
                                    GROUP BY CAST(NUMERO AS INTEGER) ORDER BY MIN(rowid))");
    for (const QVariantList& c : chaves) {
        const QVariant baixa = ctx.scalar(R"(SELECT COALESCE(DATA_BAIXA, 0) FROM "KORVA_FIN.TITULO_RECEBER"
                                             WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                                          {c[0]});
        if (isNull(baixa) || number(baixa) != 0)
            throw OraError(20001, QStringLiteral("O título %1 não está em aberto.").arg(integer(c[0])));
    }
    QVariant moeda = ctx.scalar(R"(SELECT M.MOEDA FROM "KORVA.CLAUSULA_IN" C
                                     JOIN "KORVA_FIN.TEMP_MOEDA_LIQUIDACAO" M ON M.CHAVE = C.NUMERO
                                    WHERE C.CHAVE = 2 AND M.MOEDA IS NOT NULL ORDER BY C.rowid LIMIT 1)");
    const qint64 indice = isNull(moeda) ? Indices::nacional(ctx) : integer(moeda);
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                  (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO, DATA, DATA_BAIXA, CODIGO_INDICE, TC_VALOR)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1))",
             {id, integer(args[1]), args[2], ctx.session.user, DateValue::toJulian(serverClock().now()), julian(dia), indice});
    const Contas contas = contasPadrao(ctx, args[2]);
    for (const QVariantList& c : chaves) {
        const qint64 titulo = integer(c[0]);
        const qint64 linha = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TRANSACAO_TITULO_RECEBER"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_RECEBER" (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO,
                      SEQUENCIAL_TITULO_RECEBER) VALUES (?1, ?2, ?3))",
                 {linha, id, titulo});
        linhaDoTitulo(ctx, linha, titulo, Indices::fator(ctx, moedaDoTitulo(ctx, titulo), indice, dia), dia, contas);
    }
    return {};
}

// Builds every title row of the transaction again; fator gives a title's factor from its currency.
template <typename Fator>
void reconstroiLinhas(const RoutineContext& ctx, qint64 id, const QDate& dia, const QVariant& empresa, Fator fator)
{
    const Contas contas = contasPadrao(ctx, empresa);
    const auto linhas = ctx.rows(R"(SELECT ID_TRANSACAO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER
                                    FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                 {id});
    for (const QVariantList& l : linhas) {
        const qint64 titulo = integer(l[1]);
        linhaDoTitulo(ctx, integer(l[0]), titulo, fator(moedaDoTitulo(ctx, titulo)), dia, contas);
    }
}

QVariant atualizaConversaoValores(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const qint64 indice = integer(args[1], Indices::nacional(ctx));
    const QDate dia = date(args[2]).value_or(serverToday());
    ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_LIQUIDACAO" SET CODIGO_INDICE = ?2 WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
             {id, indice});
    reconstroiLinhas(ctx, id, dia, args[3],
                     [&](qint64 moeda) { return Indices::fator(ctx, moeda, indice, dia); });
    return {};
}

QVariant atualizaConversao(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const double taxa = number(args[1]);
    const QDate dia = date(args[2]).value_or(serverToday());
    const QVariant cab = ctx.scalar(R"(SELECT CODIGO_INDICE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                    {id});
    const qint64 indice = integer(cab, Indices::nacional(ctx));
    ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_LIQUIDACAO" SET TC_VALOR = ?2 WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {id, taxa});
    reconstroiLinhas(ctx, id, dia, args[3], [&](qint64 moeda) { return moeda == indice ? 1.0 : taxa; });
    return {};
}

QVariant saldoAnterior(RoutineContext& ctx, QVariantList& args)
{
    const QDate dia = date(args[1]).value_or(serverToday());
    return number(ctx.scalar(R"(SELECT COALESCE(SUM(VALOR_CREDITO - VALOR_DEBITO), 0) FROM "KORVA_FIN.SALDO_CONTA"
                                WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 AND DATA < ?2)",
                             {integer(args[0]), julian(dia)}));
}

QVariant valorRecebidoNominal(RoutineContext& ctx, QVariantList& args)
{
    const auto v = TituloValores::liquidado(ctx, TituloValores::kReceber, integer(args[0]), serverToday());
    return v ? QVariant(*v) : QVariant();
}

} // namespace

void cancelaTransacaoProvisoria(const RoutineContext& ctx, qint64 id)
{
    const QVariant origem = ctx.scalar(R"(SELECT COALESCE(ORIGEM, '-') FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                                          WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                       {id});
    if (isNull(origem) || text(origem) != QLatin1String("-"))
        return;
    const QVariant efetuadas = ctx.scalar(R"(SELECT 1 FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                                             JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA" T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA
                                            WHERE T.ID_TRANSACAO_LIQUIDACAO = ?1 LIMIT 1)",
                                          {id});
    if (!isNull(efetuadas))
        return;
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE ID_TRANSACAO_TIPO_BAIXA IN
                  (SELECT ID_TRANSACAO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO_LIQUIDACAO = ?1))",
             {id});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {id});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {id});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {id});
}

const RoutineTable kPkgLiquidacaoTitulo = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.GERA_TRANSACAO_LIQUIDACAO", .minArgs = 4, .maxArgs = 5,
     .kind = RoutineKind::Procedure, .impl = &geraTransacaoLiquidacao},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.ATUALIZA_CONVERSAO_VALORES", .minArgs = 4, .maxArgs = 4,
     .kind = RoutineKind::Procedure, .impl = &atualizaConversaoValores},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.ATUALIZA_CONVERSAO", .minArgs = 4, .maxArgs = 4,
     .kind = RoutineKind::Procedure, .impl = &atualizaConversao},
    {.name = "KORVA_FIN.SALDO_ANTERIOR", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &saldoAnterior},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &valorRecebidoNominal},
};
