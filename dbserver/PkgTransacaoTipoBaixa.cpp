// The payment-type rows of a provisional liquidation, written one by one as the editor posts them.
//
// Runs in the caller's transaction; the editor's anonymous block commits after it.
//
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.GERA_TRANSACAO_TIPO_BAIXA (id_transacao_tipo_baixa,
//   id_transacao_liquidacao, codigo_tipo_baixa, valor, valor_troco_cheque, numero_comprovante_retencao,
//   data_pagamento, numero_fatura):
//   - valor 0 (or null, compared in whole cents): the row id and its items (KORVA_FIN.TRANSACAO_RECEBIMENTO
//     of that row) are deleted; an id without a row changes nothing;
//   - otherwise the row id is updated with the seven values when it exists, else inserted under that
//     id; an empty payment date is stored as null.
//   A liquidation holds at most one row per payment type: a new id for a type the liquidation already
//   has, or an id that belongs to another liquidation or type, raises ORA-20001 and writes nothing.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QVariant geraTransacaoTipoBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const qint64 liquidacao = integer(args[1]);
    const qint64 tipo = integer(args[2]);
    const double valor = money(number(args[3]));
    const auto atual = ctx.rows(R"(SELECT ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA"
                                   WHERE ID_TRANSACAO_TIPO_BAIXA = ?1)",
                                {id});
    if (!atual.isEmpty() && (integer(atual.first()[0]) != liquidacao || integer(atual.first()[1]) != tipo))
        throw OraError(20001, QStringLiteral("O tipo de baixa %1 pertence a outra liquidação ou a outro tipo.").arg(id));

    if (valor == 0) {
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE ID_TRANSACAO_TIPO_BAIXA = ?1)", {id});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO_TIPO_BAIXA = ?1)", {id});
        return {};
    }
    const auto pagamento = date(args[6]);
    const QVariantList valores{id,
                               number(args[3]),
                               number(args[4]),
                               text(args[5]).isEmpty() ? QVariant() : args[5],
                               pagamento ? QVariant(julian(*pagamento)) : QVariant(),
                               text(args[7]).isEmpty() ? QVariant() : args[7]};
    if (!atual.isEmpty()) {
        ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_TIPO_BAIXA"
                       SET VALOR = ?2, VALOR_TROCO_CHEQUE = ?3, NUMERO_COMPROVANTE_RETENCAO = ?4, DATA_PAGAMENTO = ?5,
                           NUMERO_FATURA = ?6
                     WHERE ID_TRANSACAO_TIPO_BAIXA = ?1)",
                 valores);
        return {};
    }
    const QVariant outro = ctx.scalar(R"(SELECT ID_TRANSACAO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA"
                                         WHERE ID_TRANSACAO_LIQUIDACAO = ?1 AND CODIGO_TIPO_BAIXA = ?2)",
                                      {liquidacao, tipo});
    if (!isNull(outro))
        throw OraError(20001, QStringLiteral("A liquidação %1 já possui o tipo de baixa %2.").arg(liquidacao).arg(tipo));
    QVariantList novos = valores;
    novos << liquidacao << tipo;
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TIPO_BAIXA" (ID_TRANSACAO_TIPO_BAIXA, VALOR, VALOR_TROCO_CHEQUE,
                  NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO, NUMERO_FATURA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8))",
             novos);
    return {};
}

} // namespace

const RoutineTable kPkgTransacaoTipoBaixa = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.GERA_TRANSACAO_TIPO_BAIXA", .minArgs = 8, .maxArgs = 8,
     .kind = RoutineKind::Procedure, .impl = &geraTransacaoTipoBaixa},
};
