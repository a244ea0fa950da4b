// Offsetting a supplier's receivable titles against the payable titles being paid, and its undo.
//
// Both run in the caller's transaction and commit nothing: the posting of the write-off commits or
// rolls back the offsetting with everything else it does.
//
// KORVA_FIN.PKG_TITULO_PAGAR.TITULOPAGARENCONTROCONTAS (modo, codigo_empresa_local): mode 'I' (the
//   only one) offsets the receivable titles of KORVA.CLAUSULA_IN key 7 against the payable titles of
//   key 10 up to the smaller of the two open totals; another mode is refused (ORA-20001).
//   - Each payable title of key 10 must have a working line of the session
//     (KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR), all of one payment transaction: that transaction is
//     the one settled (ORA-20001 otherwise, nothing written). Its header's DATA_BAIXA is the date of
//     every row written (the server's today when empty); the write-off type is the line's.
//   - Open amounts are read at that date, in the titles' own currency (the chooser offers only
//     receivables in the payables' currency). Receivables are used in due-date order, payables in
//     line order; a title with nothing open takes no part; nothing open on either side writes nothing.
//   - Receivable side: one KORVA_FIN.TRANSACAO_LIQUIDACAO (SQ_TRANSACAO_LIQUIDACAO, ORIGEM 'LTP', the
//     local company, date, user) with one KORVA_FIN.TRANSACAO_TIPO_BAIXA naming it (ID_TRANSACAO) and
//     the type; per receivable one line KORVA_FIN.TRANSACAO_TITULO_RECEBER, one receipt
//     KORVA_FIN.RECEBIMENTO_FATURA (gross = net = the amount offset; its trigger settles or reduces
//     the title) and one KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS tying line, receipt and type row.
//   - Payable side: per payable one KORVA_FIN.PAGAMENTO_FATURA of ORIGEM_LANCAMENTO 'LTP' (gross =
//     net = the amount offset; its trigger settles or reduces the title, so the title lines' open
//     value afterwards is what is left to pay) and one KORVA_FIN.TRANSACAO_PAGAR_EFETUADA naming the
//     transaction, the title, its working line and the payment, without a movement.
//   - Per receipt one KORVA_FIN.TRANSACAO_RECEBER_PAGAR (liquidation, payment transaction, receipt):
//     what the paid tab's detail and its cancellation follow.
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.CANCELA_TRANSACAO_LIQUIDACAO (liquidation, origem): form 'LTP'
//   undoes the receivable side of an offsetting: its receipts (the titles reopen), effected rows,
//   type rows, lines, links and the liquidation row. A liquidation already undone changes nothing
//   (the paid tab calls it once per payment of the offsetting). The one-argument form and form 'LTR'
//   undo a posted liquidation (LiquidacaoCancelamento.cpp) or drop a provisional one
//   (PkgLiquidacaoTitulo.cpp); other forms are refused (ORA-20001).
#include "dbserver/LiquidacaoCancelamento.h"
#include "dbserver/LiquidacaoProvisoria.h"
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "dbserver/TituloValores.h"
#include "platform/core/DateValue.h"

#include <algorithm>
#include <cmath>

using namespace RoutineArgs;

namespace {

qint64 proximo(RoutineContext& ctx, const char* sequencia)
{
    return Sequences::nextVal(ctx.db, ctx.session, QString::fromLatin1(sequencia));
}

qint64 centavos(double v)
{
    return std::llround(v * 100);
}

double reais(qint64 c)
{
    return static_cast<double>(c) / 100;
}

// A title and what of it takes part in the offsetting, in cents.
struct Parte
{
    qint64 titulo;
    qint64 aberto;
    QVariant linha;
};

QVariant encontroContas(RoutineContext& ctx, QVariantList& args)
{
    const QString modo = text(args[0]).trimmed().toUpper();
    if (modo != QLatin1String("I"))
        throw OraError(20001, QStringLiteral("Modo de encontro de contas inválido: %1.").arg(modo));
    const QVariant local = args[1];

    const auto titulos = ctx.rows(R"(SELECT DISTINCT CAST(NUMERO AS INTEGER) FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 10)");
    QList<QVariantList> linhas;
    QVariant transacao;
    for (const QVariantList& t : titulos) {
        const auto l = ctx.rows(R"(SELECT ID_TRANSACAO_PAGAMENTO, ID_TRANSACAO_TITULO_PAGAR, CODIGO_TIPO_BAIXA
                                   FROM "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?1
                                   ORDER BY ID_TRANSACAO_TITULO_PAGAR DESC LIMIT 1)",
                                {t[0]});
        if (l.isEmpty())
            throw OraError(20001, QStringLiteral("O título a pagar %1 não está na transação de pagamento.").arg(integer(t[0])));
        if (transacao.isValid() && integer(transacao) != integer(l.first()[0]))
            throw OraError(20001, QStringLiteral("Os títulos a pagar não são de uma só transação de pagamento."));
        transacao = l.first()[0];
        linhas << QVariantList{t[0], l.first()[1], l.first()[2]};
    }
    if (linhas.isEmpty())
        return {};
    std::sort(linhas.begin(), linhas.end(),
              [](const QVariantList& a, const QVariantList& b) { return integer(a[1]) < integer(b[1]); });
    const auto cab = ctx.rows(R"(SELECT DATA_BAIXA, CODIGO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_PAGAMENTO"
                                 WHERE ID_TRANSACAO_PAGAMENTO = ?1)",
                              {transacao});
    if (cab.isEmpty())
        throw OraError(20001, QStringLiteral("Transação de pagamento %1 não encontrada.").arg(integer(transacao)));
    const QDate dia = date(cab.first()[0]).value_or(serverToday());
    const QVariant data = julian(dia);
    const QVariant tipo = isNull(linhas.first()[2]) ? cab.first()[1] : linhas.first()[2];

    QList<Parte> pagar, receber;
    qint64 totalPagar = 0, totalReceber = 0;
    for (const QVariantList& l : linhas) {
        const qint64 aberto = centavos(TituloValores::aberto(ctx, TituloValores::kPagar, integer(l[0]), dia).value_or(0));
        if (aberto > 0) {
            pagar << Parte{integer(l[0]), aberto, l[1]};
            totalPagar += aberto;
        }
    }
    const auto recebiveis = ctx.rows(R"(SELECT SEQUENCIAL_TITULO_RECEBER FROM "KORVA_FIN.TITULO_RECEBER"
                                        WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 7)
                                        ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_RECEBER)");
    for (const QVariantList& r : recebiveis) {
        const qint64 titulo = integer(r[0]);
        const qint64 aberto = centavos(TituloValores::aberto(ctx, TituloValores::kReceber, titulo, dia).value_or(0));
        if (aberto > 0) {
            receber << Parte{titulo, aberto, {}};
            totalReceber += aberto;
        }
    }
    const qint64 total = std::min(totalPagar, totalReceber);
    if (total <= 0)
        return {};

    const QVariant agora = DateValue::toJulian(serverClock().now());
    const QString& usuario = ctx.session.user;
    const qint64 liquidacao = proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_LIQUIDACAO");
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_LIQUIDACAO" (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, DATA, USUARIO, ORIGEM)
                VALUES (?1, ?2, ?3, ?4, 'LTP'))",
             {liquidacao, local, data, usuario});
    const qint64 tipoLiquidacao = proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_TIPO_BAIXA");
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TIPO_BAIXA" (ID_TRANSACAO_TIPO_BAIXA, CODIGO_TIPO_BAIXA, ID_TRANSACAO)
                VALUES (?1, ?2, ?3))",
             {tipoLiquidacao, tipo, liquidacao});

    qint64 resta = total;
    for (const Parte& r : receber) {
        if (resta <= 0)
            break;
        const double valor = reais(std::min(r.aberto, resta));
        resta -= std::min(r.aberto, resta);
        const qint64 linha = proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_TITULO_RECEBER");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_RECEBER"
                      (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,
                       DATA, VALOR_BRUTO, VALOR_LIQUIDO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6))",
                 {linha, liquidacao, r.titulo, tipo, data, valor});
        const qint64 recebimento = proximo(ctx, "KORVA_FIN.SQ_RECEBIMENTO_FATURA");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA"
                      (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO,
                       VALOR_LIQUIDO, USUARIO, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7))",
                 {recebimento, r.titulo, tipo, data, valor, usuario, agora});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS"
                      (ID_TRANSACAO_BAIXAS_EFETUADAS, SEQUENCIAL_TITULO_RECEBER, ID_TRANSACAO_TIPO_BAIXA,
                       ID_TRANSACAO_TITULO_RECEBER, SEQUENCIAL_RECEBIMENTO_FATURA)
                    VALUES (?1, ?2, ?3, ?4, ?5))",
                 {proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_BAIXAS_EFETUADAS"), r.titulo, tipoLiquidacao, linha, recebimento});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_RECEBER_PAGAR"
                      (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_RECEBIMENTO_FATURA)
                    VALUES (?1, ?2, ?3))",
                 {liquidacao, transacao, recebimento});
    }

    resta = total;
    for (const Parte& p : pagar) {
        if (resta <= 0)
            break;
        const double valor = reais(std::min(p.aberto, resta));
        resta -= std::min(p.aberto, resta);
        const qint64 pagamento = proximo(ctx, "KORVA_FIN.SQ_PAGAMENTO_FATURA");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.PAGAMENTO_FATURA"
                      (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO,
                       ORIGEM_LANCAMENTO, USUARIO, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?5, 'LTP', ?6, ?7))",
                 {pagamento, p.titulo, tipo, data, valor, usuario, agora});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"
                      (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, ID_PAGAMENTO_FATURA,
                       SEQUENCIAL_TITULO_PAGAR, ID_TRANSACAO_TITULO_PAGAR, DATA_CRIACAO)
                    VALUES (?1, ?2, NULL, ?3, ?4, ?5, ?6))",
                 {proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_PAGAR_EFETUADA"), transacao, pagamento, p.titulo, p.linha, agora});
    }
    return {};
}

QVariant cancelaTransacaoLiquidacao(RoutineContext& ctx, QVariantList& args)
{
    const QString origem = args.size() == 1 ? QString() : text(args[1]).trimmed().toUpper();
    if (origem.isEmpty() || origem == QLatin1String("LTR")) {
        const qint64 id = integer(args[0]);
        if (transacaoEfetuada(ctx, id) && isNull(ctx.scalar(R"(SELECT ORIGEM FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO"
                                                                 WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                                                              {id})))
            cancelaTransacaoEfetuada(ctx, id);
        else
            cancelaTransacaoProvisoria(ctx, id);
        return {};
    }
    if (origem != QLatin1String("LTP"))
        throw OraError(20001, QStringLiteral("Cancelamento de liquidação de origem %1 não disponível.").arg(origem));
    const qint64 liquidacao = integer(args[0]);
    // Through the liquidation's own lines: a type row of another transaction may carry the same number.
    static const char* const kEfetuadas = R"((SELECT E.ID_TRANSACAO_BAIXAS_EFETUADAS
                                               FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                                               JOIN "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L
                                                 ON L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER
                                              WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1))";
    ctx.exec((QByteArray(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_RECEBIMENTO_FATURA IN
                             (SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS"
                               WHERE ID_TRANSACAO_BAIXAS_EFETUADAS IN )") + kEfetuadas + ")")
                 .constData(),
             {liquidacao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO = ?1 AND ID_TRANSACAO_TIPO_BAIXA IN
                  (SELECT E.ID_TRANSACAO_TIPO_BAIXA FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                     JOIN "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L ON L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER
                    WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1))",
             {liquidacao});
    ctx.exec((QByteArray(R"(DELETE FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" WHERE ID_TRANSACAO_BAIXAS_EFETUADAS IN )")
              + kEfetuadas)
                 .constData(),
             {liquidacao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {liquidacao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_RECEBER_PAGAR" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)", {liquidacao});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1 AND ORIGEM = 'LTP')",
             {liquidacao});
    return {};
}

} // namespace

const RoutineTable kPkgTransacaoLiquidacao = {
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.TITULOPAGARENCONTROCONTAS", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &encontroContas},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.CANCELA_TRANSACAO_LIQUIDACAO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Procedure, .impl = &cancelaTransacaoLiquidacao},
};
