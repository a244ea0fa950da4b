// Write-offs of kind 'A': payable titles paid by offsetting the supplier's open advances.
//
// KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULO_ADIANTAMENTO (id): posts the transaction id
//   against the session's advances (KORVA_FIN.TEMP_PAG_ADIANTAMENTOS), in the caller's transaction:
//   - refused (ORA-20001, nothing written) without advance rows, when their VALOR total differs from
//     the lines' net total to the cent, or when what the rows take from one advance exceeds its
//     open value (below);
//   - then exactly LIQUIDACAO_TITULOS: one KORVA_FIN.MOVIMENTO_BANCARIO with the header's species,
//     which for this kind is a demonstrative one (TIPO 'M': no effect on the account's balance), and
//     per line its PAGAMENTO_TITULO and TRANSACAO_PAGAR_EFETUADA;
//   - per advance row with an amount, one KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (VALOR_PAGO = the
//     row's VALOR) naming the payment row of the row's title line (ID_PAGAMENTO_TITULO); deleting that
//     payment deletes the record (trigger of 96_adiantamento_cheque_terceiro.sql), freeing the advance;
//   - the session's advance rows are consumed (deleted).
// KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO (advance title): the sum of VALOR_PAGO of
//   the advance's records: what write-offs of kind 'A' still take from it.
// An advance's open value: its VALOR minus what its invoice maturities paid
// (KORVA_MAT.VENCIMENTOS_NOTA), minus VALORCOMPENSACAOADIANTAMENTO, minus its reimbursements
// (KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO) — what the advances list shows.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerSession.h"

#include <QLocale>

#include <cmath>
#include <map>

using namespace RoutineArgs;

namespace {

qint64 centavos(double v)
{
    return std::llround(v * 100);
}

QString valorTexto(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QVariant valorCompensacaoAdiantamento(RoutineContext& ctx, QVariantList& args)
{
    const QVariant v = ctx.scalar(R"(SELECT sum(VALOR_PAGO) FROM "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"
                                     WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = ?1)",
                                  {integer(args[0])});
    return isNull(v) ? 0.0 : money(number(v));
}

QVariant liquidacaoTituloAdiantamento(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const auto adiantamentos = ctx.rows(R"(SELECT SEQUENCIAL_TITULO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR
                                           FROM "KORVA_FIN.TEMP_PAG_ADIANTAMENTOS"
                                           ORDER BY ID_TEMP_PAG_ADIANTAMENTOS)");
    if (adiantamentos.isEmpty())
        throw OraError(20001, QStringLiteral("A transação de pagamento %1 não tem adiantamentos a compensar.").arg(id));
    const double liquido = number(ctx.scalar(R"(SELECT sum(VALOR_LIQUIDO) FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR"
                                                WHERE ID_TRANSACAO_PAGAMENTO = ?1
                                                  AND ID_TRANSACAO_TITULO_PAGAR_ORIG IS NULL)",
                                             {id}));
    double soma = 0;
    std::map<qint64, double> porAdiantamento;
    for (const QVariantList& a : adiantamentos) {
        soma += number(a[2]);
        porAdiantamento[integer(a[0])] += number(a[2]);
    }
    if (centavos(soma) != centavos(liquido))
        throw OraError(20001, QStringLiteral("O valor dos adiantamentos (R$ %1) difere do valor líquido dos títulos (R$ %2).")
                                  .arg(valorTexto(soma), valorTexto(liquido)));
    for (const auto& [adiantamento, tomado] : porAdiantamento) {
        const auto r = ctx.rows(R"(SELECT T.NUMERO_TITULO,
                                          T.VALOR - coalesce((SELECT sum(VN.VALOR_PAGO) FROM "KORVA_MAT.VENCIMENTOS_NOTA" VN
                                                               WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                                                  - "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO"(T.SEQUENCIAL_TITULO_PAGAR)
                                                  - coalesce((SELECT sum("KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO"(
                                                                          AF.ID_ADIANTAMENTO_FORNECEDOR))
                                                                FROM "KORVA_FIN.ADIANTAMENTO_FORNECEDOR" AF
                                                               WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                                   FROM "KORVA_FIN.TITULO_PAGAR" T
                                   WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1 AND T.ORIGEM = 'A')",
                                {adiantamento});
        if (r.isEmpty())
            throw OraError(20001, QStringLiteral("Título de adiantamento %1 não encontrado.").arg(adiantamento));
        const double aberto = number(r.first()[1]);
        if (centavos(tomado) > centavos(aberto))
            throw OraError(20001, QStringLiteral("O valor tomado do adiantamento %1 (R$ %2) ultrapassa o seu saldo de R$ %3.")
                                      .arg(text(r.first()[0]).trimmed(), valorTexto(tomado), valorTexto(aberto)));
    }

    ctx.exec(R"(SELECT "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS"(?1))", {id});

    for (const QVariantList& a : adiantamentos) {
        if (centavos(number(a[2])) <= 0)
            continue;
        // The payment of the row's title line in this transaction; the transaction's first one when
        // the row names no title of it.
        const QVariant pagamento = ctx.scalar(R"(SELECT p.ID_PAGAMENTO_TITULO
                                                 FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" e
                                                 JOIN "KORVA_FIN.PAGAMENTO_TITULO" p
                                                   ON p.SEQUENCIAL_MOVIMENTO_BANCARIO = e.SEQUENCIAL_MOVIMENTO_BANCARIO
                                                  AND p.SEQUENCIAL_TITULO_PAGAR = e.SEQUENCIAL_TITULO_PAGAR
                                                 WHERE e.ID_TRANSACAO_PAGAMENTO = ?1
                                                 ORDER BY p.SEQUENCIAL_TITULO_PAGAR = ?2 DESC, p.ID_PAGAMENTO_TITULO
                                                 LIMIT 1)",
                                              {id, a[1]});
        const qint64 chave =
            Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_PAGAMENTO_TIT_COM_ADIANTAMENTO"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"
                      (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO,
                       VALOR_PAGO, ID_TRANSACAO_PAGAMENTO, ID_PAGAMENTO_TITULO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
                 {chave, a[1], a[0], money(number(a[2])), id, pagamento});
    }
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TEMP_PAG_ADIANTAMENTOS")");
    return {};
}

} // namespace

const RoutineTable kPkgAdiantamentoPagamento = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULO_ADIANTAMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &liquidacaoTituloAdiantamento},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &valorCompensacaoAdiantamento},
};
