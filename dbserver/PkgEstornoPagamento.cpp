// KORVA_FIN.PKG_TITULO_PAGAR: the reversal of a bank payment of payable titles and its undo.
//
// Both run in the caller's transaction and commit nothing (the calling block does; a failing call
// leaves nothing of its own).
//
// ESTORNAR_PAGAMENTO (movimento, titulo, data, historico, valor, id_pagamento_titulo, especie):
//   - the payments reversed: the title's KORVA_FIN.PAGAMENTO_TITULO rows on the movement, or every
//     title's when the movement's species is "CHE" (a cheque pays its titles together); refused
//     (ORA-20001) when the movement or such a payment does not exist;
//   - each is copied whole into KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (DATA = the reversal's date, the
//     payment's own date in DATA_PAGAMENTO) and deleted: the payment triggers reopen the title;
//   - one counter-movement (KORVA_FIN.SQ_MOVIMENTO_BANCARIO) on the reversed movement's account, dated
//     data, with the history and the species (the history's species when especie is empty), for the
//     sum of the reversed nets (valor is not used: a cheque reverses more than the cursor's title);
//   - one KORVA_FIN.ESTORNO_PAGAMENTO (KORVA_FIN.SQ_ESTORNO_PAGAMENTO) naming both movements.
// DESFAZER_ESTORNO_PAGAMENTO (id_estorno_pagamento): writes each reversed payment back as it was,
//   then deletes the reversal's title rows, its counter-movement and the reversal. Refused when the
//   reversal does not exist, when a title of it was paid again after the reversal (a bank or an
//   invoice payment, of any date), or when a title's open value today, counting every payment,
//   no longer takes its payment back.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "dbserver/TituloValores.h"
#include "platform/core/DateValue.h"

using namespace RoutineArgs;

namespace {

// The payment columns a reversal keeps, in the order both tables are written with.
constexpr const char* kColunas = "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
                                 "ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, "
                                 "CONTA_DESCONTO2, MOEDA_PAGAMENTO, VALOR_COTACAO, ID_TITULO_PAGAR_MODALIDADE, "
                                 "ID_INTEGRACAO_CONTABIL, ID_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, OBSERVACAO, "
                                 "USUARIO, DATA_CRIACAO";

QVariant estornarPagamento(RoutineContext& ctx, QVariantList& args)
{
    const qint64 movimento = integer(args[0]);
    const qint64 titulo = integer(args[1]);
    const QDate data = date(args[2]).value_or(serverToday());
    const QVariant historico = args[3];
    QString especie = text(args[6]).trimmed();

    const auto mov = ctx.rows(R"(SELECT SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL
                                 FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1)",
                              {movimento});
    if (mov.isEmpty())
        throw OraError(20001, QStringLiteral("Movimento bancário %1 não encontrado.").arg(movimento));
    const bool cheque = text(mov.first()[1]).trimmed() == QLatin1String("CHE");

    const QString selecao = QStringLiteral("SELECT %1, DATA FROM \"KORVA_FIN.PAGAMENTO_TITULO\" "
                                           "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1 %2 ORDER BY ID_PAGAMENTO_TITULO")
                                .arg(QLatin1String(kColunas),
                                     cheque ? QString() : QStringLiteral("AND SEQUENCIAL_TITULO_PAGAR = ?2"));
    const auto pagamentos = ctx.rows(selecao.toUtf8().constData(), cheque ? QVariantList{movimento} : QVariantList{movimento, titulo});
    if (pagamentos.isEmpty())
        throw OraError(20001, QStringLiteral("O título %1 não tem pagamento no movimento %2.").arg(titulo).arg(movimento));

    if (especie.isEmpty())
        especie = text(ctx.scalar(R"(SELECT CODIGO_ESPECIE_MOVIMENTO FROM "KORVA_FIN.HISTORICO_BANCARIO"
                                     WHERE CODIGO_HISTORICO_BANCARIO = ?1)",
                                  {historico}))
                      .trimmed();
    double liquido = 0;
    for (const QVariantList& p : pagamentos)
        liquido += number(p[3]);

    const QVariant agora = DateValue::toJulian(serverClock().now());
    const qint64 gerado = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_MOVIMENTO_BANCARIO"));
    const auto& m = mov.first();
    ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO"
                  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO_BANCARIO,
                   CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, USUARIO, DATA_CRIACAO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10))",
             {gerado, m[0], julian(data), historico, especie.isEmpty() ? QVariant() : QVariant(especie), m[2], m[3],
              money(liquido), ctx.session.user, agora});
    const qint64 estorno = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_ESTORNO_PAGAMENTO"));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.ESTORNO_PAGAMENTO"
                  (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA, USUARIO_CRIACAO, DATA_CRIACAO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
             {estorno, movimento, gerado, julian(data), ctx.session.user, agora});

    const QByteArray insere = QStringLiteral("INSERT INTO \"KORVA_FIN.ESTORNO_PAGAMENTO_TITULO\" (%1, DATA_PAGAMENTO, "
                                             "ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, DATA) VALUES (%2)")
                                  .arg(QLatin1String(kColunas),
                                       QStringLiteral("?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
                                                      "?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25"))
                                  .toUtf8();
    for (const QVariantList& p : pagamentos) {
        QVariantList valores = p;
        valores << Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_ESTORNO_PAGAMENTO_TITULO"))
                << estorno << julian(data);
        ctx.exec(insere.constData(), valores);
    }
    ctx.exec(cheque ? R"(DELETE FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1)"
                    : R"(DELETE FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1
                           AND SEQUENCIAL_TITULO_PAGAR = ?2)",
             cheque ? QVariantList{movimento} : QVariantList{movimento, titulo});
    return {};
}

QVariant desfazerEstornoPagamento(RoutineContext& ctx, QVariantList& args)
{
    const qint64 estorno = integer(args[0]);
    const QVariant gerado = ctx.scalar(R"(SELECT ID_MOVIMENTO_GERADO FROM "KORVA_FIN.ESTORNO_PAGAMENTO"
                                          WHERE ID_ESTORNO_PAGAMENTO = ?1)",
                                       {estorno});
    if (!ctx.scalar(R"(SELECT 1 FROM "KORVA_FIN.ESTORNO_PAGAMENTO" WHERE ID_ESTORNO_PAGAMENTO = ?1)", {estorno}).isValid())
        throw OraError(20001, QStringLiteral("Estorno %1 não encontrado.").arg(estorno));
    const QByteArray le = QStringLiteral("SELECT %1, DATA_PAGAMENTO FROM \"KORVA_FIN.ESTORNO_PAGAMENTO_TITULO\" "
                                         "WHERE ID_ESTORNO_PAGAMENTO = ?1 ORDER BY ID_ESTORNO_PAGAMENTO_TITULO")
                              .arg(QLatin1String(kColunas))
                              .toUtf8();
    const auto titulos = ctx.rows(le.constData(), {estorno});
    const QVariant feito = ctx.scalar(R"(SELECT DATA_CRIACAO FROM "KORVA_FIN.ESTORNO_PAGAMENTO" WHERE ID_ESTORNO_PAGAMENTO = ?1)",
                                      {estorno});
    for (const QVariantList& t : titulos) {
        const qint64 titulo = integer(t[0]);
        // Paid again since the reversal, by a bank or an invoice payment: putting the old payment back
        // would pay the title twice, whatever the dates. A payment is newer than the reversed ones when
        // its key (one sequence for both tables) is greater, unless it is known to predate the reversal.
        const QVariant novo = ctx.scalar(R"(SELECT 1 FROM (
                                                SELECT ID_PAGAMENTO_TITULO ID, DATA_CRIACAO FROM "KORVA_FIN.PAGAMENTO_TITULO"
                                                 WHERE SEQUENCIAL_TITULO_PAGAR = ?1
                                                UNION ALL
                                                SELECT ID_PAGAMENTO_FATURA, DATA_CRIACAO FROM "KORVA_FIN.PAGAMENTO_FATURA"
                                                 WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
                                             WHERE (?2 IS NOT NULL AND DATA_CRIACAO >= ?2)
                                                OR ((DATA_CRIACAO IS NULL OR ?2 IS NULL)
                                                    AND ID > coalesce((SELECT max(ID_PAGAMENTO_TITULO)
                                                                         FROM "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO"
                                                                        WHERE ID_ESTORNO_PAGAMENTO = ?3
                                                                          AND SEQUENCIAL_TITULO_PAGAR = ?1), 0))
                                             LIMIT 1)",
                                         {titulo, feito, estorno});
        // And never beyond what is open now, counting every payment whatever its date.
        const double aberto =
            TituloValores::aberto(ctx, TituloValores::kPagar, titulo, QDate(9999, 12, 31)).value_or(0.0);
        if (novo.isValid() || money(aberto) < money(number(t[2]))) {
            const QString numero = text(ctx.scalar(R"(SELECT NUMERO_TITULO FROM "KORVA_FIN.TITULO_PAGAR"
                                                       WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
                                                    {titulo}))
                                       .trimmed();
            throw OraError(20001, QStringLiteral("O título %1 foi pago depois do estorno; o estorno não pode ser desfeito.")
                                      .arg(numero.isEmpty() ? QString::number(titulo) : numero));
        }
    }
    const QByteArray insere = QStringLiteral("INSERT INTO \"KORVA_FIN.PAGAMENTO_TITULO\" (%1, DATA) VALUES (%2)")
                                  .arg(QLatin1String(kColunas),
                                       QStringLiteral("?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
                                                      "?17, ?18, ?19, ?20, ?21, ?22"))
                                  .toUtf8();
    for (const QVariantList& t : titulos)
        ctx.exec(insere.constData(), t);
    ctx.exec(R"(DELETE FROM "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO" WHERE ID_ESTORNO_PAGAMENTO = ?1)", {estorno});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1)", {gerado});
    ctx.exec(R"(DELETE FROM "KORVA_FIN.ESTORNO_PAGAMENTO" WHERE ID_ESTORNO_PAGAMENTO = ?1)", {estorno});
    return {};
}

} // namespace

const RoutineTable kPkgEstornoPagamento = {
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.ESTORNAR_PAGAMENTO", .minArgs = 7, .maxArgs = 7, .kind = RoutineKind::Procedure,
     .impl = &estornarPagamento},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.DESFAZER_ESTORNO_PAGAMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &desfazerEstornoPagamento},
};
