#include "dbserver/TituloValores.h"

#include "dbserver/Indices.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"

#include <algorithm>

using namespace RoutineArgs;

namespace TituloValores {

const Tabelas kPagar = {
    .titulo = {.one = R"(SELECT VALOR, ABATIMENTO, DATA_BAIXA, CODIGO_INDICE, MULTA, MORA_DIARIA, VALOR_JUROS, DESCONTO,
                                TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO, DATA_VENCIMENTO_ORIGINAL
                         FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
               .all = R"(SELECT SEQUENCIAL_TITULO_PAGAR, VALOR, ABATIMENTO, DATA_BAIXA, CODIGO_INDICE, MULTA, MORA_DIARIA,
                                VALOR_JUROS, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO,
                                DATA_VENCIMENTO_ORIGINAL
                         FROM "KORVA_FIN.TITULO_PAGAR")",
               .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_PAGAR")"},
    .liquidacoes = {.one = R"(SELECT DATA, VALOR_BRUTO, MOEDA_PAGAMENTO, NULL FROM "KORVA_FIN.PAGAMENTO_TITULO"
                              WHERE SEQUENCIAL_TITULO_PAGAR = ?1
                              UNION ALL
                              SELECT DATA, VALOR_BRUTO, NULL, NULL FROM "KORVA_FIN.PAGAMENTO_FATURA"
                              WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
                    .all = R"(SELECT SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, MOEDA_PAGAMENTO, NULL
                              FROM "KORVA_FIN.PAGAMENTO_TITULO"
                              UNION ALL
                              SELECT SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, NULL, NULL FROM "KORVA_FIN.PAGAMENTO_FATURA")",
                    .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_PAGAR")"},
};

const Tabelas kReceber = {
    .titulo = {.one = R"(SELECT VALOR, ABATIMENTO, DATA_BAIXA, CODIGO_INDICE, MULTA, MORA_DIARIA, DESCONTO,
                                DATA_DESCONTO, DATA_VENCIMENTO
                         FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
               .all = R"(SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO, DATA_BAIXA, CODIGO_INDICE, MULTA,
                                MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_VENCIMENTO
                         FROM "KORVA_FIN.TITULO_RECEBER")",
               .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_RECEBER")"},
    .liquidacoes = {.one = R"(SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "KORVA_FIN.RECEBIMENTO_TITULO"
                              WHERE SEQUENCIAL_TITULO_RECEBER = ?1
                              UNION ALL
                              SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "KORVA_FIN.RECEBIMENTO_FATURA"
                              WHERE SEQUENCIAL_TITULO_RECEBER = ?1
                              UNION ALL
                              SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"
                              WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                    .all = R"(SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "KORVA_FIN.RECEBIMENTO_TITULO"
                              UNION ALL
                              SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM "KORVA_FIN.RECEBIMENTO_FATURA"
                              UNION ALL
                              SELECT SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_COTACAO
                              FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE")",
                    .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_RECEBER")"},
};

namespace {

struct Titulo
{
    double valor = 0;
    double abatimento = 0;
    std::optional<QDate> baixa;
    qint64 indice = 0;
};

Titulo tituloDe(const RoutineContext& ctx, const QVariantList& r)
{
    // The national index is looked up only for a title without one: this runs for every row of a register.
    const qint64 indice = isNull(r[3]) ? Indices::nacional(ctx) : integer(r[3]);
    return Titulo{number(r[0]), number(r[1]), date(r[2]), indice};
}

std::optional<Titulo> leTitulo(const RoutineContext& ctx, const Tabelas& t, qint64 titulo)
{
    const auto& rows = ctx.memoRowsOfKey(t.titulo, titulo);
    if (rows.isEmpty())
        return std::nullopt;
    return tituloDe(ctx, rows.first());
}

double somaLiquidacoes(const RoutineContext& ctx, const Tabelas& t, qint64 titulo, const QDate& ate,
                       qint64 indiceTitulo, qint64 indice)
{
    // Dated before the next day, as DATA < that day's number compares: a missing or text date never is.
    const double limite = julian(ate.addDays(1));
    double total = 0;
    for (const QVariantList& r : ctx.memoRowsOfKey(t.liquidacoes, titulo)) {
        const int tipo = r[0].typeId();
        if ((tipo != QMetaType::Double && tipo != QMetaType::LongLong) || r[0].toDouble() >= limite)
            continue;
        const qint64 moeda = integer(r[2], indiceTitulo);
        const QDate dia = date(r[0]).value_or(ate);
        // In the title's currency as the settlement counted it, then in the currency asked for.
        const double noTitulo = Indices::naMoedaDoTitulo(ctx, number(r[1]), moeda, r[3], indiceTitulo, dia, false);
        total += Indices::converte(ctx, noTitulo, indiceTitulo, indice, dia);
    }
    return total;
}

} // namespace

std::optional<double> liquidado(const RoutineContext& ctx, const Tabelas& t, qint64 titulo, const QDate& ate,
                                std::optional<qint64> indice)
{
    const auto tit = leTitulo(ctx, t, titulo);
    if (!tit)
        return std::nullopt;
    return money(somaLiquidacoes(ctx, t, titulo, ate, tit->indice, indice.value_or(tit->indice)));
}

std::optional<double> aberto(const RoutineContext& ctx, const Tabelas& t, qint64 titulo, const QDate& em,
                             bool emNacional)
{
    const auto tit = leTitulo(ctx, t, titulo);
    if (!tit)
        return std::nullopt;
    if (tit->baixa && *tit->baixa <= em)
        return 0.0;
    const double pago = somaLiquidacoes(ctx, t, titulo, em, tit->indice, tit->indice);
    double open = std::max(0.0, tit->valor - std::max(0.0, tit->abatimento) - pago);
    if (emNacional)
        open *= Indices::valor(ctx, tit->indice, em).value_or(1.0);
    return money(open);
}

// The detail window's amount payable today, computed at any day and on the amount still open:
// - 0 once the title is settled by that day;
// - base B = the open amount (VALOR − ABATIMENTO − gross payments up to the day);
// - a title due on a Saturday or Sunday bears no charge when paid on the following Monday;
// - paid after the original due date: + MULTA + days late × MORA_DIARIA;
// - + VALOR_JUROS (a fixed interest) always;
// - discount X up to DATA_DESCONTO (a percentage of VALOR when TIPO_DESCONTO is "P");
//   daily discount Y = DESCONTO_DIARIO × days before the original due date;
//   without abatement both apply, with an abatement only X (or Y when there is no X);
// - + TAXA_BOLETO; the result is rounded to the cent.
std::optional<double> atualizadoPagar(const RoutineContext& ctx, qint64 titulo, const QDate& em)
{
    // The same read of the title as the other amounts: a register row asks for several of them.
    const auto& rows = ctx.memoRowsOfKey(kPagar.titulo, titulo);
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList r = rows.first().mid(4);
    const Titulo tit = tituloDe(ctx, rows.first());
    if (tit.baixa && *tit.baixa <= em)
        return 0.0;
    const double multa = number(r[0]), mora = number(r[1]), juros = number(r[2]), desconto = number(r[3]);
    const bool percentual = text(r[4]) == QLatin1String("P");
    const auto dataDesconto = date(r[5]);
    const double descontoDiario = number(r[6]), taxa = number(r[7]);
    const auto vencimento = date(r[8]);

    double bruto = std::max(0.0, tit.valor - std::max(0.0, tit.abatimento)
                                     - somaLiquidacoes(ctx, kPagar, titulo, em, tit.indice, tit.indice));
    if (vencimento) {
        QDate referencia = *vencimento;
        if (em.dayOfWeek() == Qt::Monday && vencimento->dayOfWeek() == Qt::Saturday)
            referencia = vencimento->addDays(2);
        else if (em.dayOfWeek() == Qt::Monday && vencimento->dayOfWeek() == Qt::Sunday)
            referencia = vencimento->addDays(1);
        if (em > referencia) {
            bruto += std::max(0.0, multa);
            if (mora > 0)
                bruto += static_cast<double>(referencia.daysTo(em)) * mora;
        }
    }
    bruto += std::max(0.0, juros);

    double x = 0;
    if (dataDesconto && *dataDesconto >= em && desconto > 0)
        x = percentual ? desconto / 100.0 * tit.valor : desconto;
    double y = 0;
    if (vencimento && *vencimento > em && descontoDiario > 0)
        y = descontoDiario * static_cast<double>(em.daysTo(*vencimento));
    const double liquido = tit.abatimento > 0 ? bruto - (x > 0 ? x : y) : bruto - x - y;
    return money(liquido + taxa);
}

double pagoPagar(const RoutineContext& ctx, qint64 titulo)
{
    const QVariant v = ctx.scalar(R"(SELECT coalesce(sum(VALOR_LIQUIDO), 0) FROM (
                                         SELECT VALOR_LIQUIDO FROM "KORVA_FIN.PAGAMENTO_TITULO"
                                         WHERE SEQUENCIAL_TITULO_PAGAR = ?1
                                         UNION ALL
                                         SELECT VALOR_LIQUIDO FROM "KORVA_FIN.PAGAMENTO_FATURA"
                                         WHERE SEQUENCIAL_TITULO_PAGAR = ?1))",
                                  {titulo});
    return money(number(v));
}

} // namespace TituloValores
