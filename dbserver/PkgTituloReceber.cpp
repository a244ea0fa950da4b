// KORVA_FIN.PKG_TITULO_RECEBER: open and updated amounts, number format and our-number of a
// receivable title.
#include "dbserver/Packages.h"
#include "dbserver/OraError.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/RoutineContext.h"
#include "dbserver/ServerSession.h"
#include "dbserver/Indices.h"
#include "dbserver/TituloValores.h"

#include <algorithm>
#include <cmath>

using namespace RoutineArgs;

namespace {

// (title[, date]): at the server's today when no date is given.
QVariant valorAberto(RoutineContext& ctx, QVariantList& args)
{
    const auto dia = args.size() > 1 ? date(args[1]) : std::nullopt;
    const QDate em = dia ? *dia : serverToday(); // the clock only when the day is missing
    const qint64 titulo = integer(args[0]);
    return ctx.session.funcoes.valor(ctx.db, "VALOR_ABERTO", {titulo, julian(em)}, [&] {
        const auto v = TituloValores::aberto(ctx, TituloValores::kReceber, titulo, em);
        return v ? QVariant(*v) : QVariant();
    });
}

// (title[, date[, index]]): the gross amount received up to the day (the server's today when not
// given), in that currency index (the title's when not given); null for an unknown title.
QVariant valorLiquidado(RoutineContext& ctx, QVariantList& args)
{
    const auto dia = args.size() > 1 ? date(args[1]) : std::nullopt;
    std::optional<qint64> indice;
    if (args.size() > 2 && !isNull(args[2]))
        indice = integer(args[2]);
    const qint64 titulo = integer(args[0]);
    const QDate ate = dia ? *dia : serverToday();
    return ctx.session.funcoes.valor(ctx.db, "VALOR_LIQUIDADO", {titulo, julian(ate), indice ? QVariant(*indice) : QVariant()},
                                     [&] {
                                         const auto v = TituloValores::liquidado(ctx, TituloValores::kReceber, titulo, ate,
                                                                                 indice);
                                         return v ? QVariant(*v) : QVariant();
                                     });
}

// (title): the gross amount of the title's receipts whose payment type cancels the title
// (KORVA_FIN.TIPO_BAIXA.CANCELAMENTO = 1) instead of receiving it; 0 when none.
QVariant valorCancelado(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    return ctx.session.funcoes.valor(ctx.db, "VALOR_CANCELADO", {titulo}, [&] {
        return number(ctx.scalar(R"(SELECT COALESCE(SUM(R.VALOR_BRUTO), 0) FROM "KORVA_FIN.RECEBIMENTO_TITULO" R
                                JOIN "KORVA_FIN.TIPO_BAIXA" B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
                                WHERE R.SEQUENCIAL_TITULO_RECEBER = ?1 AND B.CANCELAMENTO = 1)",
                                 {titulo}));
    });
}

// (title, settlement kind): the liquidation transaction of the title's newest settlement whose type
// is of that kind (TIPO_BAIXA.TIPO), through the settlements recorded per transaction; null when the
// title has none.
QVariant codigoTransacao(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT T.ID_TRANSACAO FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                         JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA" T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA
                         JOIN "KORVA_FIN.TIPO_BAIXA" B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA
                         WHERE E.SEQUENCIAL_TITULO_RECEBER = ?1 AND B.TIPO = ?2
                         ORDER BY E.ID_TRANSACAO_BAIXAS_EFETUADAS DESC LIMIT 1)",
                      {integer(args[0]), args[1]});
}

// (company, number, installment, separator, format): number + separator + installment. An empty
// separator or format takes the company's SEPARADOR_SUFIXO_PARCELA / FORMATO_SUFIXO_PARCELA of
// KORVA_FIN.PARAMETROS (separator "-" when neither has one). The format's length is the width to
// which the installment is zero-filled ("00" turns 2 into "02"); no format leaves it as it is.
// An empty number gives the installment alone.
QVariant formataNumeroTituloReceber(RoutineContext& ctx, QVariantList& args)
{
    QString separador = text(args[3]);
    QString formato = text(args[4]);
    const auto parametros = ctx.rows(R"(SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA
                                        FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = ?)",
                                     {integer(args[0])});
    if (!parametros.isEmpty()) {
        if (separador.isEmpty())
            separador = text(parametros.first()[0]);
        if (formato.isEmpty())
            formato = text(parametros.first()[1]);
    }
    if (separador.isEmpty())
        separador = QStringLiteral("-");
    QString parcela = isNull(args[2]) ? QString() : QString::number(std::llround(number(args[2])));
    if (!formato.isEmpty())
        parcela = parcela.rightJustified(formato.trimmed().size(), QLatin1Char('0'));
    const QString numero = text(args[1]).trimmed();
    if (numero.isEmpty())
        return parcela;
    return numero + separador + parcela;
}

// The charges of a title on a day, on its open amount (see valorAtualizado).
struct Encargos
{
    double aberto = 0;
    double multa = 0;
    double mora = 0;
    double desconto = 0;
};

std::optional<Encargos> encargos(const RoutineContext& ctx, qint64 titulo, const QDate& em);

// (title, date): what the payer owes on that day. The open amount (VALOR - ABATIMENTO - settled
// up to the day), then:
// - after DATA_VENCIMENTO: the fine MULTA % once, and the daily interest for each day late;
//   with KORVA.CONFIG_KORVA.CALCULO_MULTA "METODO_C" the title's MULTA is the fine's amount (the
//   detail window and the instruction batch store it so), otherwise a percentage of VALOR; with
//   CALCULO_MORA "METODO_C" MORA_DIARIA is a percentage of the open amount per day, otherwise an
//   amount per day;
// - on or before DATA_DESCONTO: less DESCONTO % of VALOR.
// Rounded to the cent; 0 once settled by that day; null for an unknown title.
// This is the one rule of the updated amount: boletos with an updated value and the receipt windows
// read it. VALOR_MULTA and VALOR_MORA give its fine and its interest alone (0 when settled or not due).
QVariant valorAtualizado(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const QDate em = args.size() > 1 ? date(args[1]).value_or(serverToday()) : serverToday();
    return ctx.session.funcoes.valor(ctx.db, "VALOR_ATUALIZADO", {titulo, julian(em)}, [&] {
        const auto e = encargos(ctx, titulo, em);
        if (!e)
            return QVariant();
        return QVariant(money(std::max(0.0, e->aberto + e->multa + e->mora - e->desconto)));
    });
}

QVariant valorMulta(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const QDate em = args.size() > 1 ? date(args[1]).value_or(serverToday()) : serverToday();
    return ctx.session.funcoes.valor(ctx.db, "VALOR_MULTA", {titulo, julian(em)}, [&] {
        const auto e = encargos(ctx, titulo, em);
        return e ? QVariant(money(e->multa)) : QVariant();
    });
}

QVariant valorMora(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const QDate em = args.size() > 1 ? date(args[1]).value_or(serverToday()) : serverToday();
    return ctx.session.funcoes.valor(ctx.db, "VALOR_MORA", {titulo, julian(em)}, [&] {
        const auto e = encargos(ctx, titulo, em);
        return e ? QVariant(money(e->mora)) : QVariant();
    });
}

std::optional<Encargos> encargos(const RoutineContext& ctx, qint64 titulo, const QDate& em)
{
    const auto aberto = TituloValores::aberto(ctx, TituloValores::kReceber, titulo, em);
    if (!aberto)
        return std::nullopt;
    Encargos e;
    e.aberto = *aberto;
    if (*aberto <= 0)
        return Encargos{};
    // The title's row as the open amount just read it (the memo keeps it), the rules once for every title.
    const auto& titulos = ctx.memoRowsOfKey(TituloValores::kReceber.titulo, titulo);
    if (titulos.isEmpty())
        return std::nullopt;
    const QVariantList r = titulos.first(); // a copy: a central call's next read reuses the same rows
    const auto& config = ctx.memoRows(R"(SELECT CALCULO_MULTA, CALCULO_MORA FROM "KORVA.CONFIG_KORVA" LIMIT 1)");
    const QVariantList regras = config.isEmpty() ? QVariantList{QVariant(), QVariant()} : config.first();
    const double valor = number(r[0]), multa = number(r[4]), mora = number(r[5]), desconto = number(r[6]);
    const auto dataDesconto = date(r[7]);
    const auto vencimento = date(r[8]);
    const bool multaEmValor = text(regras.value(0)) == QLatin1String("METODO_C");
    const bool moraPercentual = text(regras.value(1)) == QLatin1String("METODO_C");

    if (vencimento && em > *vencimento) {
        const double dias = static_cast<double>(vencimento->daysTo(em));
        e.multa = multaEmValor ? std::max(0.0, multa) : std::max(0.0, multa) / 100.0 * valor;
        e.mora = dias * std::max(0.0, moraPercentual ? mora / 100.0 * *aberto : mora);
    }
    if (dataDesconto && em <= *dataDesconto && desconto > 0)
        e.desconto = desconto / 100.0 * valor;
    return e;
}

// (title): called by the triggers of the three receipt tables (see 95_recebimento_titulo.sql).
// VALOR_RECEBIDO := the net sum of the title's receipts in the title's currency; once nothing is open
// (VALOR - ABATIMENTO - the gross receipts, each in the title's currency) DATA_BAIXA, CODIGO_TIPO_BAIXA
// and USUARIO_BAIXA of the latest receipt, else the three emptied. A receipt in another currency
// (MOEDA_RECEBIMENTO) counts at the rate it recorded (VALOR_COTACAO), else at its day's rates; with
// neither it is refused, so the statement that wrote it fails. Read without the function memo: the
// rows just written must count. confere (1, the insert triggers): a receipt whose gross takes the
// title beyond what was open is refused (ORA-20001), whatever road wrote it; half a cent of a
// receipt's currency is the rounding it may leave. So is a receipt of a title not approved.
QVariant atualizaBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const bool confere = args.size() > 1 && integer(args[1]) == 1;
    const auto tit = ctx.rows(R"(SELECT VALOR, ABATIMENTO, CODIGO_INDICE, NUMERO_TITULO, SITUACAO_APROVACAO
                                   FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                              {titulo});
    if (tit.isEmpty())
        return {};
    // A title still in its approval flow is not final: no road receives it (the receipts window says
    // so first; this holds for the others and for a second user who changed it meanwhile).
    if (confere && QStringList{QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("R")}.contains(text(tit.first()[4])))
        throw OraError(20001, QStringLiteral("O título %1 não está aprovado (pendente, aguardando aprovação ou "
                                             "reprovado) e não pode ser recebido.")
                                  .arg(text(tit.first()[3])));
    const qint64 indice = integer(tit.first()[2], Indices::nacional(ctx));
    const auto recebimentos = ctx.rows(R"(SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA,
                                                 COALESCE(USUARIO, USER()), VALOR_COTACAO
                                            FROM (SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_LIQUIDO, VALOR_COTACAO,
                                                         CODIGO_TIPO_BAIXA, USUARIO, 0 AS ORIGEM, rowid AS ORDEM
                                                    FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER = ?1
                                                  UNION ALL
                                                  SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_LIQUIDO, VALOR_COTACAO,
                                                         CODIGO_TIPO_BAIXA, USUARIO, 1, rowid
                                                    FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_TITULO_RECEBER = ?1
                                                  UNION ALL
                                                  SELECT DATA, VALOR_BRUTO, MOEDA_RECEBIMENTO, VALOR_LIQUIDO, VALOR_COTACAO,
                                                         CODIGO_TIPO_BAIXA, USUARIO, 2, rowid
                                                    FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)
                                           ORDER BY DATA DESC, ORIGEM DESC, ORDEM DESC)",
                                       {titulo});
    double liquidado = 0, recebido = 0, arredondamento = 0;
    for (const QVariantList& p : recebimentos) {
        const QDate dia = date(p[0]).value_or(serverToday());
        const qint64 moeda = integer(p[2], indice);
        liquidado += Indices::naMoedaDoTitulo(ctx, number(p[1]), moeda, p[6], indice, dia, true);
        recebido += Indices::naMoedaDoTitulo(ctx, number(p[3]), moeda, p[6], indice, dia, true);
        if (confere)
            arredondamento = std::max(arredondamento, moeda == indice ? 0.005
                                                                      : Indices::naMoedaDoTitulo(ctx, 0.005, moeda, p[6],
                                                                                                 indice, dia, true));
    }
    const double aberto = number(tit.first()[0]) - std::max(0.0, number(tit.first()[1])) - liquidado;
    if (confere && aberto <= -arredondamento)
        throw OraError(20001, QStringLiteral("O valor recebido ultrapassa o valor em aberto do título %1.")
                                  .arg(text(tit.first()[3])));
    bool baixado = !recebimentos.isEmpty() && money(aberto) <= 0;
    if (!baixado && !recebimentos.isEmpty()) {
        // Received in another currency, the rest may be a rounding remainder below half a cent of that
        // currency (a guarani title received in reais): nothing anybody can still pay.
        const QVariantList& p = recebimentos.first();
        const qint64 moeda = integer(p[2], indice);
        if (moeda != indice) {
            const QDate dia = date(p[0]).value_or(serverToday());
            baixado = aberto < Indices::naMoedaDoTitulo(ctx, 0.005, moeda, p[6], indice, dia, true);
        }
    }
    const QVariantList* ultimo = baixado ? &recebimentos.first() : nullptr;
    ctx.exec(R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET VALOR_RECEBIDO = ?2, DATA_BAIXA = ?3, CODIGO_TIPO_BAIXA = ?4,
                       USUARIO_BAIXA = ?5
                WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
             {titulo, money(recebido), ultimo ? (*ultimo)[0] : QVariant(), ultimo ? (*ultimo)[4] : QVariant(),
              ultimo ? (*ultimo)[5] : QVariant()});
    return {};
}

// (p_sequencial_titulo_receber): gives the title its our-number in NUMERO_TITULO_BANCO.
// - A title that has one (not null, not ".") keeps it.
// - Otherwise the next number is drawn from the counter that the range check reads: the bank's
//   NUMERO_BOLETO when its TIPO_NUMERACAO_BOLETO is "B" or null (any value but "C"), the account's
//   when it is "C". Bank and account are the title's correspondent ones when it has them, else its
//   bank and its own account (the bank's default account when it has none). The counter moves in
//   one UPDATE ... RETURNING, so two sessions never draw the same number.
// - The account's PREFIXO_BOLETO (else the bank's) goes in front. Bank 001: a 7-character prefix
//   (the agreement) with the number in 10 digits makes the 17-character our-number; a 6-character
//   prefix takes 5 digits.
// The procedure neither commits nor rolls back: the caller decides.
QVariant geraNossoNumero(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const auto rows = ctx.rows(R"(SELECT T.NUMERO_TITULO_BANCO, T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE,
                                         T.BANCO_CORRESPONDENTE, T.SEQ_CONTA_CORRESPONDENTE
                                  FROM "KORVA_FIN.TITULO_RECEBER" T WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1)",
                               {titulo});
    if (rows.isEmpty())
        throw OraError(20001, QStringLiteral("Título a receber %1 não encontrado").arg(titulo));
    const QVariantList& t = rows.first();
    const QString atual = text(t[0]).trimmed();
    if (!atual.isEmpty() && atual != QLatin1String("."))
        return {};

    const bool correspondente = !isNull(t[3]);
    const QVariant banco = correspondente ? t[3] : t[1];
    QVariant conta = correspondente ? t[4] : t[2];
    const auto b = ctx.rows(R"(SELECT TIPO_NUMERACAO_BOLETO, PREFIXO_BOLETO, SEQUENCIAL_CONTA_CORRENTE
                               FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = ?1)",
                            {banco});
    if (b.isEmpty())
        throw OraError(20001, QStringLiteral("Banco %1 do título %2 não encontrado").arg(text(banco)).arg(titulo));
    if (isNull(conta))
        conta = b.first()[2];
    const bool porConta = text(b.first()[0]) == QLatin1String("C");

    QVariant numero;
    if (porConta)
        numero = ctx.scalar(R"(UPDATE "KORVA_FIN.CONTA_CORRENTE" SET NUMERO_BOLETO = COALESCE(NUMERO_BOLETO, 0) + 1
                               WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 RETURNING NUMERO_BOLETO)",
                            {conta});
    else
        numero = ctx.scalar(R"(UPDATE "KORVA_FIN.BANCO" SET NUMERO_BOLETO = COALESCE(NUMERO_BOLETO, 0) + 1
                               WHERE CODIGO_BANCO = ?1 RETURNING NUMERO_BOLETO)",
                            {banco});
    if (isNull(numero))
        throw OraError(20001, QStringLiteral("Conta corrente do título %1 não encontrada").arg(titulo));

    QString prefixo = text(ctx.scalar(R"(SELECT PREFIXO_BOLETO FROM "KORVA_FIN.CONTA_CORRENTE"
                                         WHERE SEQUENCIAL_CONTA_CORRENTE = ?1)",
                                      {conta}))
                          .trimmed();
    if (prefixo.isEmpty())
        prefixo = text(b.first()[1]).trimmed();
    QString sequencia = QString::number(integer(numero));
    if (integer(banco) == 1 && (prefixo.size() == 7 || prefixo.size() == 6))
        sequencia = sequencia.rightJustified(prefixo.size() == 7 ? 10 : 5, QLatin1Char('0'));
    ctx.exec(R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET NUMERO_TITULO_BANCO = ?2 WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
             {titulo, prefixo + sequencia});
    return {};
}

// (title, amount, currency, rate, date): an amount of one of the title's receipts in the title's
// currency, as the settlement counts it (the rate the receipt recorded, else its day's); for the
// listings that add receipts of several currencies up.
QVariant naMoedaDoTitulo(RoutineContext& ctx, QVariantList& args)
{
    if (isNull(args[1]))
        return {};
    const QVariant indiceTitulo = ctx.scalar(R"(SELECT CODIGO_INDICE FROM "KORVA_FIN.TITULO_RECEBER"
                                                WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                                             {integer(args[0])});
    const qint64 indice = integer(indiceTitulo, Indices::nacional(ctx));
    return Indices::naMoedaDoTitulo(ctx, number(args[1]), integer(args[2], indice), args[3],
                                    indice, date(args[4]).value_or(serverToday()), false);
}

} // namespace

const RoutineTable kPkgTituloReceber = {
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.NA_MOEDA_DO_TITULO", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Function, .impl = &naMoedaDoTitulo},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &valorAtualizado},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorMulta},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorMora},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Procedure,
     .impl = &atualizaBaixa},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &geraNossoNumero},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", .minArgs = 1, .maxArgs = 2, .kind = RoutineKind::Function,
     .impl = &valorAberto},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", .minArgs = 1, .maxArgs = 3,
     .kind = RoutineKind::Function, .impl = &valorLiquidado},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &valorCancelado},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &codigoTransacao},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Function, .impl = &formataNumeroTituloReceber},
};
