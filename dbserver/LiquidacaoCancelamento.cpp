// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.CANCELA_TRANSACAO_LIQUIDACAO of a posted liquidation: undoes
// what LIQUIDACAO_TITULOS wrote (PkgLiquidacaoBaixa.cpp), in the caller's transaction.
//
// Refused (ORA-20001, nothing changed) when the posting was built on since:
//   - a cheque it received was settled (CHEQUE_PRE.DATA_BAIXA or VALOR_BAIXADO);
//   - a title it created from a planned item (V or P rows) has receipts;
//   - the undefined credit of one of its bank movements was identified.
// Otherwise, through the effected rows of its title lines:
//   - the receipts go (RECEBIMENTO_TITULO, RECEBIMENTO_TITULO_CHEQUE with its cheque links,
//     RECEBIMENTO_FATURA); their delete triggers give each title back its open state;
//   - the bank movements of its bank receipts go with their undefined credits; the cheques it
//     received (CHEQUE_PRE) go, and the titles it created once the items that planned them are gone;
//   - an offset's payment transaction goes with its payments (their triggers reopen the payables);
//   - then the transaction's own rows: effected rows, offset links, items, payment-type rows, title
//     lines and header, so it leaves every list.
// The register journal keeps its rows: the cancellation writes its own "-" rows beside them.
#include "dbserver/LiquidacaoCancelamento.h"

#include "dbserver/OraError.h"
#include "dbserver/RoutineArgs.h"

#include <QByteArray>

using namespace RoutineArgs;

namespace {

// The effected rows of the transaction ?1, through its own title lines.
const QByteArray kEfetuadas = R"((SELECT E.ID_TRANSACAO_BAIXAS_EFETUADAS FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                                    JOIN "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L
                                      ON L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER
                                   WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1))";

QByteArray deEfetuadas(const char* coluna)
{
    return QByteArray("(SELECT ") + coluna + R"( FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" WHERE ID_TRANSACAO_BAIXAS_EFETUADAS IN )"
           + kEfetuadas + " AND " + coluna + " IS NOT NULL)";
}

const QByteArray kMovimentos = R"((SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM "KORVA_FIN.RECEBIMENTO_TITULO"
                                    WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IS NOT NULL AND ID_RECEBIMENTO_TITULO IN )"
                               + deEfetuadas("ID_RECEBIMENTO_TITULO") + ")";

const QByteArray kCheques = R"((SELECT SEQUENCIAL_CHEQUE_PRE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"
                                 WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN )"
                            + deEfetuadas("ID_RECEBIMENTO_TITULO_CHEQUE") + ")";

// The titles the transaction created from the planned items of its V and P rows.
const QByteArray kCriados = R"((SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" R
                                  JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA" T ON T.ID_TRANSACAO_TIPO_BAIXA = R.ID_TRANSACAO_TIPO_BAIXA
                                  JOIN "KORVA_FIN.TIPO_BAIXA" B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
                                 WHERE T.ID_TRANSACAO_LIQUIDACAO = ?1 AND R.SEQUENCIAL_TITULO_RECEBER IS NOT NULL
                                   AND UPPER(TRIM(B.TIPO)) IN ('V', 'P')))";

const QByteArray kPagamentos = R"((SELECT ID_TRANSACAO_PAGAMENTO FROM "KORVA_FIN.TRANSACAO_RECEBER_PAGAR"
                                    WHERE ID_TRANSACAO_LIQUIDACAO = ?1 AND ID_TRANSACAO_PAGAMENTO IS NOT NULL))";

const QByteArray kTiposDaTransacao = R"((SELECT ID_TRANSACAO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA"
                                          WHERE ID_TRANSACAO_LIQUIDACAO = ?1))";

void executa(const RoutineContext& ctx, const QByteArray& sql, qint64 id)
{
    ctx.exec(sql.constData(), {id});
}

QVariant primeiro(const RoutineContext& ctx, const QByteArray& sql, qint64 id)
{
    return ctx.scalar(sql.constData(), {id});
}

void recusaSeConstruidoSobre(const RoutineContext& ctx, qint64 id)
{
    const QVariant cheque = primeiro(ctx,
                                     R"(SELECT NUMERO_CHEQUE FROM "KORVA_FIN.CHEQUE_PRE" WHERE SEQUENCIAL_CHEQUE_PRE IN )" + kCheques
                                         + " AND (DATA_BAIXA IS NOT NULL OR COALESCE(VALOR_BAIXADO, 0) <> 0) LIMIT 1",
                                     id);
    if (!isNull(cheque))
        throw OraError(20001, QStringLiteral("O cheque %1 recebido nesta liquidação já foi baixado.").arg(text(cheque)));
    const QVariant criado = primeiro(ctx,
                                     R"(SELECT T.NUMERO_TITULO FROM "KORVA_FIN.TITULO_RECEBER" T
                                         WHERE T.SEQUENCIAL_TITULO_RECEBER IN )" + kCriados + R"(
                                           AND (COALESCE(T.VALOR_RECEBIDO, 0) <> 0
                                                OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO" R
                                                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                                                OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_FATURA" R
                                                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                                                OR EXISTS (SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" R
                                                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER))
                                         LIMIT 1)",
                                     id);
    if (!isNull(criado))
        throw OraError(20001, QStringLiteral("O título %1, gerado por esta liquidação, já tem recebimentos.").arg(text(criado)));
    const QVariant credito = primeiro(ctx,
                                      R"(SELECT C.ID_CREDITO_INDEFINIDO FROM "KORVA_FIN.CREDITO_INDEFINIDO" C
                                          WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO IN )" + kMovimentos + R"(
                                            AND EXISTS (SELECT 1 FROM "KORVA_FIN.CREDITO_IDENTIFICADO" I
                                                         WHERE I.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO)
                                          LIMIT 1)",
                                      id);
    if (!isNull(credito))
        throw OraError(20001, QStringLiteral("O crédito indefinido %1 desta liquidação já foi identificado.").arg(integer(credito)));
}

} // namespace

bool transacaoEfetuada(const RoutineContext& ctx, qint64 id)
{
    return !isNull(primeiro(ctx, "SELECT 1 FROM " + kEfetuadas + " LIMIT 1", id));
}

void cancelaTransacaoEfetuada(const RoutineContext& ctx, qint64 id)
{
    recusaSeConstruidoSobre(ctx, id);

    // What the receipts and the offset links lead to goes first, while they still name it.
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.CREDITO_INDEFINIDO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN )" + kMovimentos, id);
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN )" + kMovimentos, id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.CHEQUE_PRE" WHERE SEQUENCIAL_CHEQUE_PRE IN )" + kCheques, id);
    // The offset's payments: their triggers give the payables back what they paid.
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.PAGAMENTO_FATURA" WHERE ID_PAGAMENTO_FATURA IN
                 (SELECT ID_PAGAMENTO_FATURA FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" WHERE ID_TRANSACAO_PAGAMENTO IN )"
                + kPagamentos + ")",
            id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" WHERE ID_TRANSACAO_PAGAMENTO IN )" + kPagamentos, id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_PAGAMENTO" WHERE ID_TRANSACAO_PAGAMENTO IN )" + kPagamentos, id);

    // The receipts: their delete triggers give each title back its open state.
    executa(ctx, R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE ID_RECEBIMENTO_TITULO IN )" + deEfetuadas("ID_RECEBIMENTO_TITULO"),
            id);
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN )"
                + deEfetuadas("ID_RECEBIMENTO_TITULO_CHEQUE"),
            id);
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN )"
                + deEfetuadas("ID_RECEBIMENTO_TITULO_CHEQUE"),
            id);
    executa(ctx,
            R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_RECEBIMENTO_FATURA IN )"
                + deEfetuadas("SEQUENCIAL_RECEBIMENTO_FATURA"),
            id);
    // The created titles go once the items that made them are gone: the database keeps a title a
    // posted liquidation made.
    const QList<QVariantList> criados = ctx.rows(("SELECT * FROM " + kCriados).constData(), {id});

    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" WHERE ID_TRANSACAO_BAIXAS_EFETUADAS IN )" + kEfetuadas, id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_RECEBER_PAGAR" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE ID_TRANSACAO_TIPO_BAIXA IN )" + kTiposDaTransacao, id);
    for (const QVariantList& c : criados)
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)", {c[0]});
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", id);
    executa(ctx, R"(DELETE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", id);
}
