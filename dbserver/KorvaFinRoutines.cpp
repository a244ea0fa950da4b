// Stand-alone routines of schema KORVA_FIN.
#include "dbserver/Indices.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/TituloValores.h"
#include "platform/core/ValorDigitado.h"

using namespace RoutineArgs;

namespace {

// (index, date): see Indices::valor; null while the index has no value up to that day.
QVariant valorIndice(RoutineContext& ctx, QVariantList& args)
{
    const auto day = date(args[1]);
    if (isNull(args[0]) || !day)
        return {};
    const auto v = Indices::valor(ctx, integer(args[0]), *day);
    return v ? QVariant(*v) : QVariant();
}

// The payee of a payable title: the client's name when the title is owed to a client, else the
// supplier's, else the description of its commitment.
const ReadMemo::Keyed kDescricaoTitulo = {
    .one = R"(SELECT coalesce(CASE WHEN coalesce(t.CODIGO_CLIENTE, 0) > 0 THEN c.RAZAO_SOCIAL END,
                              f.RAZAO_SOCIAL, e.DESCRICAO)
              FROM "KORVA_FIN.TITULO_PAGAR" t
              LEFT JOIN "KORVA_FIN.CLIENTE" c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE
              LEFT JOIN "KORVA_MAT.FORNECEDOR" f ON f.CODIGO_FORNECEDOR = t.CODIGO_FORNECEDOR
              LEFT JOIN "KORVA_GER.EMPENHO" e ON e.CODIGO_EMPENHO = t.CODIGO_EMPENHO
              WHERE t.SEQUENCIAL_TITULO_PAGAR = ?1)",
    .all = R"(SELECT t.SEQUENCIAL_TITULO_PAGAR,
                     coalesce(CASE WHEN coalesce(t.CODIGO_CLIENTE, 0) > 0 THEN c.RAZAO_SOCIAL END,
                              f.RAZAO_SOCIAL, e.DESCRICAO)
              FROM "KORVA_FIN.TITULO_PAGAR" t
              LEFT JOIN "KORVA_FIN.CLIENTE" c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE
              LEFT JOIN "KORVA_MAT.FORNECEDOR" f ON f.CODIGO_FORNECEDOR = t.CODIGO_FORNECEDOR
              LEFT JOIN "KORVA_GER.EMPENHO" e ON e.CODIGO_EMPENHO = t.CODIGO_EMPENHO)",
    .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_PAGAR")",
};

QVariant descricaoTitulo(RoutineContext& ctx, QVariantList& args)
{
    const auto& rows = ctx.memoRowsOfKey(kDescricaoTitulo, integer(args[0]));
    return rows.isEmpty() ? QVariant() : rows.first().first();
}

// (commitment, company, cost object): the ledger account number (CONTA) that KORVA_GER.EMPENHO_CONTA
// gives the commitment in that company for the cost object, or else for no cost object; null when none.
QVariant procuraContaEmpenho(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT cc.CONTA
                         FROM "KORVA_GER.EMPENHO_CONTA" ec
                         JOIN "KORVA_FIS.CONTA_CONTABIL" cc ON cc.CODIGO_CONTA_CONTABIL = ec.CODIGO_CONTA_CONTABIL
                         WHERE ec.CODIGO_EMPENHO = ?1 AND ec.CODIGO_EMPRESA = ?2
                           AND coalesce(ec.CODIGO_OBJETO_CUSTO, 0) IN (?3, 0)
                         ORDER BY coalesce(ec.CODIGO_OBJETO_CUSTO, 0) DESC LIMIT 1)",
                      {integer(args[0]), integer(args[1]), integer(args[2])});
}

// The net amount of a payable title on a receipt: what its payments paid, or, before any payment,
// its updated amount at the server's today.
QVariant valorLiquidoPagar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const double pago = TituloValores::pagoPagar(ctx, titulo);
    if (pago > 0)
        return pago;
    const auto v = TituloValores::atualizadoPagar(ctx, titulo, serverToday());
    return v ? QVariant(*v) : QVariant();
}

// (receivable title, date): the title in the currency its exchange gain or loss was booked in
// (CODIGO_INDICE_LUCRO_PERDA): VALOR converted at the day's rates, plus VALOR_LUCRO_PERDA (kept in that
// currency). Null for an unknown title or one without a profit/loss currency.
QVariant valorTituloLucroPerda(RoutineContext& ctx, QVariantList& args)
{
    const auto linhas = ctx.rows(R"(SELECT VALOR, CODIGO_INDICE, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA
                                    FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                                 {integer(args[0])});
    if (linhas.isEmpty() || isNull(linhas.first()[2]))
        return {};
    const QVariantList& t = linhas.first();
    const QDate dia = date(args[1]).value_or(serverToday());
    const qint64 indice = isNull(t[1]) ? Indices::nacional(ctx) : integer(t[1]);
    return money(Indices::converte(ctx, number(t[0]), indice, integer(t[2]), dia) + number(t[3]));
}

// (receivable title): the portfolio the title is collected in now, the one of its collection species;
// null when it has none.
QVariant carteiraAtual(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT E.ID_CARTEIRA FROM "KORVA_FIN.TITULO_RECEBER" T
                         JOIN "KORVA_FIN.ESPECIE_COBRANCA" E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
                         WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1)",
                      {integer(args[0])});
}

// (movement): the titles a bank movement paid, as the cheque receipts print them: species, "-" and
// the title number, in title-number order, separated by ", "; null when it paid none.
QVariant titulosPagosCheque(RoutineContext& ctx, QVariantList& args)
{
    if (isNull(args[0]))
        return {};
    QStringList titulos;
    for (const QVariantList& r : ctx.rows(R"(SELECT trim(E.CODIGO_ESPECIE), trim(T.NUMERO_TITULO)
                                             FROM "KORVA_FIN.PAGAMENTO_TITULO" P
                                             JOIN "KORVA_FIN.TITULO_PAGAR" T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
                                             LEFT JOIN "KORVA_FIN.ESPECIE_TITULO" E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
                                             WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = ?1
                                             ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR)",
                                          {integer(args[0])}))
        titulos << r[0].toString() + QLatin1Char('-') + r[1].toString();
    return titulos.isEmpty() ? QVariant() : QVariant(titulos.join(QStringLiteral(", ")));
}

// (text): the amount a clerk typed in Brazilian form ("1.000,00", "10,50"), null when the text is
// no amount. The one reading of an occurrence's numeric complement, for the abatement trigger and
// the title's save alike.
QVariant valorDigitado(RoutineContext&, QVariantList& args)
{
    if (isNull(args[0]))
        return {};
    const auto v = LeValorDigitado(args[0].toString());
    return v ? QVariant(*v) : QVariant();
}

} // namespace

const RoutineTable kKorvaFinRoutines = {
    {.name = "KORVA_FIN.VALOR_DIGITADO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &valorDigitado},
    {.name = "KORVA_FIN.CARTEIRA_ATUAL", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &carteiraAtual},
    {.name = "KORVA_FIN.VALOR_INDICE", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorIndice, .recall = true},
    {.name = "KORVA_FIN.F_TITULOS_PAGOS_CHEQUE", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &titulosPagosCheque},
    {.name = "KORVA_FIN.DESCRICAO_TITULO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &descricaoTitulo},
    {.name = "KORVA_FIN.PROCURA_CONTA_EMPENHO", .minArgs = 3, .maxArgs = 3, .kind = RoutineKind::Function,
     .impl = &procuraContaEmpenho},
    {.name = "KORVA_FIN.VALOR_TITULO_LUCRO_PERDA", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorTituloLucroPerda},
    {.name = "KORVA_FIN.VALOR_LIQUIDO_PAGAR", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &valorLiquidoPagar},
};
