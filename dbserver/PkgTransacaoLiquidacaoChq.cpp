// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ: the liquidation of received customer cheques (CHEQUE_PRE)
// handed over to pay payable titles (write-off kind 'T').
//
// Every routine runs in the caller's transaction and commits nothing: the write-off posts its
// payments and liquidates its cheques in one transaction, so a failure leaves neither.
//
// GERA_TRANSACAO_LIQUIDACAO_CHQ (id, codigo_empresa, codigo_empresa_local, data_base): the
//   KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE row id (base date today when null, the session's user).
// GERA_TRANSACAO_TIPO_BAIXA_CHQ (id_tipo_baixa, id, codigo_tipo_baixa, valor, valor_troco_cheque): the
//   liquidation's write-off type row KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE; refused (ORA-20001)
//   when the liquidation id does not exist.
// LIQUIDACAO_CHEQUES (id): liquidates the cheques of IN-clause key 2 (KORVA.CLAUSULA_IN, NUMERO) for
//   the payment transaction of key 10, under the liquidation's first type row. Per cheque: one
//   KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA (KORVA_FIN.SQ_RECEBIMENTO_CHEQUE_FATURA; the type, the base
//   date, VALOR_LIQUIDO = VALOR_BAIXADO = the cheque's open value), its
//   KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE (type row ↔ receipt), its
//   KORVA_FIN.TRANSACAO_PAGAR_CHEQUES (payment transaction, cheque, receipt) and its cheque movement
//   (KORVA_FIN.MOVIMENTO_CHEQUE_PRE, TIPO 2, bank movement 0, gross = net = the open value, dated the
//   base date, tied to the receipt), whose trigger settles the cheque. Refused (ORA-20001, nothing
//   written) without cheques, without a type row or payment transaction, or when a cheque is unknown
//   or has nothing open.
// CANCEL_TRANSACAOLIQUIDACAO_CHQ (id): undoes all of the above for id: each receipt's movement is
//   deleted (its trigger reopens the cheque; a liquidation recorded before movements were kept takes
//   the receipt's amount off VALOR_BAIXADO and clears DATA_BAIXA); the links, receipts, type rows and
//   the liquidation row are deleted. Key 0 or an unknown key changes nothing.
#include "dbserver/ChequePre.h"
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/DateValue.h"

using namespace RoutineArgs;

namespace {

QVariant geraTransacaoLiquidacao(RoutineContext& ctx, QVariantList& args)
{
    const QDate base = date(args[3]).value_or(serverToday());
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE"
                  (ID_TRANSACAO_LIQUIDACAO_CHEQUE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_BASE, USUARIO, DATA_CRIACAO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
             {integer(args[0]), args[1], args[2], julian(base), ctx.session.user,
              DateValue::toJulian(serverClock().now())});
    return {};
}

QVariant geraTransacaoTipoBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 liquidacao = integer(args[1]);
    if (isNull(ctx.scalar(R"(SELECT 1 FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE" WHERE ID_TRANSACAO_LIQUIDACAO_CHEQUE = ?1)",
                          {liquidacao})))
        throw OraError(20001, QStringLiteral("Transação de liquidação de cheques %1 não encontrada.").arg(liquidacao));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE"
                  (ID_TRANSACAO_TIPO_BAIXA_CHEQUE, ID_TRANSACAO_LIQUIDACAO_CHEQUE, CODIGO_TIPO_BAIXA, VALOR, VALOR_TROCO_CHEQUE)
                VALUES (?1, ?2, ?3, ?4, ?5))",
             {integer(args[0]), liquidacao, args[2], args[3], args[4]});
    return {};
}

QVariant liquidacaoCheques(RoutineContext& ctx, QVariantList& args)
{
    const qint64 liquidacao = integer(args[0]);
    const auto tipo = ctx.rows(R"(SELECT t.ID_TRANSACAO_TIPO_BAIXA_CHEQUE, t.CODIGO_TIPO_BAIXA, l.DATA_BASE
                                  FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE" t
                                  JOIN "KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE" l
                                    ON l.ID_TRANSACAO_LIQUIDACAO_CHEQUE = t.ID_TRANSACAO_LIQUIDACAO_CHEQUE
                                  WHERE t.ID_TRANSACAO_LIQUIDACAO_CHEQUE = ?1
                                  ORDER BY t.ID_TRANSACAO_TIPO_BAIXA_CHEQUE LIMIT 1)",
                               {liquidacao});
    if (tipo.isEmpty())
        throw OraError(20001, QStringLiteral("A liquidação de cheques %1 não tem tipo de baixa.").arg(liquidacao));
    const QVariant pagamento = ctx.scalar(R"(SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 10 AND NUMERO IS NOT NULL LIMIT 1)");
    if (isNull(pagamento))
        throw OraError(20001, QStringLiteral("A liquidação de cheques %1 não tem transação de pagamento.").arg(liquidacao));
    const auto cheques = ctx.rows(R"(SELECT DISTINCT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 2 AND NUMERO IS NOT NULL
                                     ORDER BY NUMERO)");
    if (cheques.isEmpty())
        throw OraError(20001, QStringLiteral("A liquidação de cheques %1 não tem cheques.").arg(liquidacao));
    const QVariant tipoBaixa = tipo.first()[0];
    const QVariant data = tipo.first()[2];
    for (const QVariantList& c : cheques) {
        const qint64 cheque = integer(c[0]);
        const std::optional<double> aberto = ChequePre::aberto(ctx, cheque, std::nullopt);
        if (!aberto || *aberto <= 0)
            throw OraError(20001, QStringLiteral("Cheque %1 inexistente ou já liquidado.").arg(cheque));
        const qint64 recebimento =
            Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_RECEBIMENTO_CHEQUE_FATURA"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA"
                      (ID_RECEBIMENTO_CHEQUE_FATURA, SEQUENCIAL_CHEQUE_PRE, CODIGO_TIPO_BAIXA, DATA_BAIXA, VALOR_LIQUIDO,
                       VALOR_BAIXADO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?5))",
                 {recebimento, cheque, tipo.first()[1], data, *aberto});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE" (ID_TRANSACAO_TIPO_BAIXA_CHEQUE, ID_RECEBIMENTO_CHEQUE_FATURA)
                    VALUES (?1, ?2))",
                 {tipoBaixa, recebimento});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAR_CHEQUES" (ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_CHEQUE_PRE,
                                                                    ID_RECEBIMENTO_CHEQUE_FATURA)
                    VALUES (?1, ?2, ?3))",
                 {integer(pagamento), cheque, recebimento});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"
                      (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, CODIGO_TIPO_BAIXA, TIPO, VALOR_BRUTO,
                       VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, ID_RECEBIMENTO_CHEQUE_FATURA)
                    VALUES (0, ?1, ?2, 2, ?3, ?3, 0, 0, 0, 0, ?4, ?5))",
                 {cheque, tipo.first()[1], *aberto, data, recebimento});
    }
    return {};
}

QVariant cancelaLiquidacao(RoutineContext& ctx, QVariantList& args)
{
    const qint64 liquidacao = integer(args[0]);
    const auto recebimentos = ctx.rows(R"(SELECT r.ID_RECEBIMENTO_CHEQUE_FATURA, r.SEQUENCIAL_CHEQUE_PRE, r.VALOR_BAIXADO
                                          FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE" t
                                          JOIN "KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE" b
                                            ON b.ID_TRANSACAO_TIPO_BAIXA_CHEQUE = t.ID_TRANSACAO_TIPO_BAIXA_CHEQUE
                                          JOIN "KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA" r
                                            ON r.ID_RECEBIMENTO_CHEQUE_FATURA = b.ID_RECEBIMENTO_CHEQUE_FATURA
                                          WHERE t.ID_TRANSACAO_LIQUIDACAO_CHEQUE = ?1)",
                                       {liquidacao});
    for (const QVariantList& r : recebimentos) {
        if (ctx.exec(R"(DELETE FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" WHERE ID_RECEBIMENTO_CHEQUE_FATURA = ?1)", {r[0]}) == 0)
            ctx.exec(R"(UPDATE "KORVA_FIN.CHEQUE_PRE"
                        SET VALOR_BAIXADO = nullif(round(coalesce(VALOR_BAIXADO, 0) - ?2, 2), 0), DATA_BAIXA = NULL
                        WHERE SEQUENCIAL_CHEQUE_PRE = ?1)",
                     {r[1], number(r[2])});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_PAGAR_CHEQUES" WHERE ID_RECEBIMENTO_CHEQUE_FATURA = ?1)", {r[0]});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE" WHERE ID_RECEBIMENTO_CHEQUE_FATURA = ?1)", {r[0]});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA" WHERE ID_RECEBIMENTO_CHEQUE_FATURA = ?1)", {r[0]});
    }
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE" WHERE ID_TRANSACAO_LIQUIDACAO_CHEQUE = ?1)", {liquidacao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO_CHEQUE" WHERE ID_TRANSACAO_LIQUIDACAO_CHEQUE = ?1)", {liquidacao});
    return {};
}

} // namespace

const RoutineTable kPkgTransacaoLiquidacaoChq = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.GERA_TRANSACAO_LIQUIDACAO_CHQ", .minArgs = 4, .maxArgs = 4,
     .kind = RoutineKind::Procedure, .impl = &geraTransacaoLiquidacao},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.GERA_TRANSACAO_TIPO_BAIXA_CHQ", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Procedure, .impl = &geraTransacaoTipoBaixa},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.LIQUIDACAO_CHEQUES", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &liquidacaoCheques},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.CANCEL_TRANSACAOLIQUIDACAO_CHQ", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &cancelaLiquidacao},
};
