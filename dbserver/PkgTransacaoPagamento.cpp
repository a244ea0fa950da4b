// KORVA_FIN.PKG_TRANSACAO_PAGAMENTO: the payment transaction of a write-off of payable titles, its
// posting and its cancellation; and the title state that follows the payment rows.
//
// Every routine runs in the caller's transaction and commits nothing: the calling block does (a
// failing call leaves nothing of its own, the block runner undoes it).
//
// GERA_TRANSACAO_PAGAMENTO (id, codigo_empresa, codigo_empresa_local, data_base, codigo_tipo_baixa):
//   inserts the KORVA_FIN.TRANSACAO_PAGAMENTO row id: DATA_BAIXA = the base date (today when null),
//   DATA = the server's now, USUARIO = the session's user, the company, local company and type.
// LIQUIDACAO_TITULOS (id): posts the transaction from its header and its posted lines
//   (KORVA_FIN.TRANSACAO_TITULO_PAGAR of id, which the caller inserted):
//   - refused (ORA-20001) without a header or without lines, and when a line's gross exceeds what
//     its title may still take (valorLivre: every payment whatever its date, less the bank's part
//     while a remittance item awaits its return) in the line's payment currency at the base date
//     (the message names the title and that balance), or when the base date has no quotation for
//     that conversion; nothing is written then;
//   - one KORVA_FIN.MOVIMENTO_BANCARIO (KORVA_FIN.SQ_MOVIMENTO_BANCARIO): the header's account, base
//     date, bank history, species, DOCUMENTO and NOMINAL, VALOR = the lines' net total, and the
//     header's due date when the species asks for one (SOLICITA_VENCIMENTO = 1);
//   - per line one KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO from KORVA_FIN.SQ_PAGAMENTO_TITULO)
//     on that movement with the line's type, date, amounts, accounts, currency, rate and observation,
//     and one KORVA_FIN.TRANSACAO_PAGAR_EFETUADA (KORVA_FIN.SQ_TRANSACAO_PAGAR_EFETUADA) naming the
//     movement, the title and the line; the payment rows' trigger settles the titles;
//   - the session's working lines (KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR) stay: the receipt reads them;
//   - with the header's VALOR_LIMITE_COBRANCA > 0 the one cheque is split as LIQUIDACAO_TITULOS_CHEQUES
//     splits its cheques (below).
// LIQUIDACAO_TITULOS_CHEQUES (id [, p_comprovante_retencao, p_manter_valor_cheques]): the same posting
//   paid by the session's own cheques (KORVA_FIN.TEMP_PAG_CHEQUES, key order), which must add up to
//   the lines' net total to the cent (ORA-20001 otherwise, or without cheques):
//   - one MOVIMENTO_BANCARIO per cheque row: its VALOR, DOCUMENTO, NOMINAL and (species asking for
//     one) its due date, else the header's;
//   - the lines are allocated to the cheques in key order; a line that straddles two cheques is split
//     into part lines (KORVA_FIN.TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_TITULO_PAGAR_ORIG = the line;
//     additions and discounts in proportion to the net, whole cents), each with its PAGAMENTO_TITULO
//     and TRANSACAO_PAGAR_EFETUADA under its cheque's movement; the line itself gets neither, so the
//     write-off's print query finds each cheque once;
//   - VALOR_LIMITE_COBRANCA > 0, unless p_manter_valor_cheques is 1: a cheque above the limit becomes
//     cheques of at most the limit (the last with the rest); the first keeps its number, the others
//     are numbered on from the posting's highest numeric document, or "-" for a cheque whose document
//     is not a number;
//   - p_comprovante_retencao given: the receipt's KORVA_FIS.RELACIONAMENTO_COMPROVANTE row to id.
// CANCELA_TRANSACAO_PAGAMENTO (id): deletes the session's working lines of id and, when nothing was
//   posted under id (no posted line, no effected row), the transaction row; a posted transaction
//   keeps everything it posted. CANCELA_TRANSACAO_PAGAMENTO_CH and CANCELA_TRANSACAO_PAG_COMP also
//   empty the session's own cheques (KORVA_FIN.TEMP_PAG_CHEQUES), CANCELA_TRANSACAO_PAGTO_ADTO the
//   session's advances (KORVA_FIN.TEMP_PAG_ADIANTAMENTOS).
// KORVA_FIN.PKG_TITULO_PAGAR.VALIDA_VALOR_BAIXA (title, gross, base date, currency): the same refusal
//   for the roads that write their own payment rows, run in their transaction before the row.
// KORVA_FIN.PKG_TITULO_PAGAR.ATUALIZA_BAIXA (title): called by the triggers of the payment tables
//   (see 93_baixa_pagamento.sql).
#include "dbserver/Indices.h"
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "dbserver/TituloValores.h"
#include "platform/core/DateValue.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace RoutineArgs;

namespace {

QVariant agora()
{
    return DateValue::toJulian(serverClock().now());
}

QVariant geraTransacaoPagamento(RoutineContext& ctx, QVariantList& args)
{
    const QDate base = date(args[3]).value_or(serverToday());
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAMENTO"
                  (ID_TRANSACAO_PAGAMENTO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO, DATA, DATA_BAIXA,
                   CODIGO_TIPO_BAIXA)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7))",
             {integer(args[0]), args[1], args[2], ctx.session.user, agora(), julian(base), args[4]});
    return {};
}

QString valorTexto(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The posted line's columns, in this order.
enum Linha {
    L_ID, L_TITULO, L_TIPO, L_DATA, L_BRUTO, L_LIQUIDO, L_ACR1, L_ACR2, L_DES1, L_DES2, L_CACR1, L_CACR2, L_CDES1,
    L_CDES2, L_MOEDA, L_COTACAO, L_OBS, L_NUMERO, L_INDICE_TITULO, L_EXISTE, L_ABERTO, L_BRUTO2, L_RECIBO
};

// What a write-off of the title may still take, in its own currency: VALOR − ABATIMENTO − every
// payment whatever its date (one dated after the base date has paid it too), and, while an item of
// an electronic payment awaits the bank's return, less the part the bank will pay (all but
// VALOR_CARTEIRA): so neither the clerk nor a second user nor another road pays it twice.
double valorLivre(const RoutineContext& ctx, qint64 titulo)
{
    double livre = TituloValores::aberto(ctx, TituloValores::kPagar, titulo, QDate(9999, 12, 31)).value_or(0.0);
    const auto remessa = ctx.rows(R"(SELECT t.VALOR, t.VALOR_CARTEIRA FROM "KORVA_FIN.TITULO_PAGAR" t
                                     WHERE t.SEQUENCIAL_TITULO_PAGAR = ?1
                                       AND EXISTS (SELECT 1 FROM "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" i
                                                     JOIN "KORVA_FIN.PAGAMENTO_ELETRONICO" p
                                                       ON p.SEQUENCIAL_PAGAMENTO = i.SEQUENCIAL_PAGAMENTO
                                                    WHERE i.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR
                                                      AND p.TIPO = 'E' AND i.RETORNO IS NULL))",
                                  {titulo});
    if (!remessa.isEmpty()) {
        const double noBanco = std::max(0.0, number(remessa.first()[0]) - std::max(0.0, number(remessa.first()[1])));
        livre = std::max(0.0, livre - noBanco);
    }
    return money(livre);
}

// Refuses a gross above what the title may still take, converted into the payment currency at the
// base date (no rate, no guess); the message names the title and that balance.
void verificaValorBaixa(const RoutineContext& ctx, qint64 titulo, const QString& numero, double bruto, qint64 indiceTitulo,
                        qint64 moeda, const QDate& base)
{
    const double livre = money(valorLivre(ctx, titulo) * Indices::fator(ctx, indiceTitulo, moeda, base));
    if (money(bruto) > livre)
        throw OraError(20001, QStringLiteral("O Valor da Baixa do Título %1 ultrapassa o Valor Aberto! "
                                             "O Saldo disponível é R$ %2")
                                  .arg(numero, valorTexto(livre)));
}

// VALIDA_VALOR_BAIXA (titulo, valor_bruto, data_base, moeda): the same check for the roads that
// write their payment rows themselves (received cheques, cancellation), run in their transaction
// before the row; moeda null: the title's currency.
QVariant validaValorBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const auto tit = ctx.rows(R"(SELECT NUMERO_TITULO, CODIGO_INDICE FROM "KORVA_FIN.TITULO_PAGAR"
                                 WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
                              {titulo});
    if (tit.isEmpty())
        throw OraError(20001, QStringLiteral("Título a pagar %1 não encontrado.").arg(titulo));
    const qint64 indiceTitulo = integer(tit.first()[1], Indices::nacional(ctx));
    verificaValorBaixa(ctx, titulo, text(tit.first()[0]).trimmed(), number(args[1]), indiceTitulo,
                       integer(args[3], indiceTitulo), date(args[2]).value_or(serverToday()));
    return {};
}

// One cheque of a posting: its amount, number, payee and due date.
struct Cheque
{
    double valor;
    QString documento;
    QVariant nominal;
    QVariant vencimento;
};

qint64 centavos(double v)
{
    return std::llround(v * 100);
}

// A cheque above the limit becomes cheques of at most the limit, the last with what is left. The
// first keeps its number; the others are numbered on from the highest numeric document of the
// posting (so they never repeat a number of its other cheques), or "-" when the cheque's own
// document is not a number.
QList<Cheque> fraciona(const QList<Cheque>& cheques, double limite)
{
    const qint64 teto = centavos(limite);
    qint64 ultimo = 0;
    for (const Cheque& c : cheques) {
        bool numero = false;
        const qint64 n = c.documento.trimmed().toLongLong(&numero);
        if (numero)
            ultimo = std::max(ultimo, n);
    }
    QList<Cheque> partes;
    for (const Cheque& c : cheques) {
        qint64 resta = centavos(c.valor);
        bool numero = false;
        c.documento.trimmed().toLongLong(&numero);
        bool primeiro = true;
        do {
            const qint64 parte = std::min(resta, teto);
            Cheque p = c;
            p.valor = static_cast<double>(parte) / 100;
            if (!primeiro)
                p.documento = numero ? QString::number(++ultimo) : QStringLiteral("-");
            partes << p;
            resta -= parte;
            primeiro = false;
        } while (resta > 0);
    }
    return partes;
}

// The share of a line's amount in a part of its net value, in whole cents.
double quinhao(double valor, qint64 parte, qint64 liquido)
{
    return liquido == 0 ? 0 : static_cast<double>(std::llround(valor * 100 * static_cast<double>(parte) / static_cast<double>(liquido))) / 100;
}

enum class Forma { Simples, Cheques };

// The posting of LIQUIDACAO_TITULOS and LIQUIDACAO_TITULOS_CHEQUES. The cheques of the posting are
// the header's one cheque for the lines' net total (Simples) or the session's KORVA_FIN.TEMP_PAG_CHEQUES
// in key order (Cheques), which must add up to that total to the cent; with the header's
// VALOR_LIMITE_COBRANCA > 0 (and p_manter_valor_cheques not 1) a cheque above the limit is split
// (fraciona). One MOVIMENTO_BANCARIO per cheque. The lines go to the cheques in key order, each as a
// whole while it fits in what is left of the current cheque; a line that straddles two cheques is
// split into part lines (KORVA_FIN.TRANSACAO_TITULO_PAGAR with ID_TRANSACAO_TITULO_PAGAR_ORIG = the
// line, additions and discounts shared in proportion to the net, whole cents, the last part taking
// what is left): each part has its payment and effected row under its cheque, the line itself none.
QVariant liquida(RoutineContext& ctx, const QVariantList& args, Forma forma)
{
    const qint64 id = integer(args[0]);
    const bool mantemCheques = args.size() > 2 && integer(args[2]) == 1;
    const auto cabecalho = ctx.rows(R"(SELECT t.SEQUENCIAL_CONTA_CORRENTE, t.DATA_BAIXA, t.CODIGO_HISTORICO_BANCARIO,
                                              t.CODIGO_ESPECIE_MOVIMENTO, t.DOCUMENTO, t.NOMINAL, t.DATA_VENCIMENTO,
                                              coalesce(e.SOLICITA_VENCIMENTO, 0), t.VALOR_LIMITE_COBRANCA
                                       FROM "KORVA_FIN.TRANSACAO_PAGAMENTO" t
                                       LEFT JOIN "KORVA_FIN.ESPECIE_MOVIMENTO" e
                                         ON e.CODIGO_ESPECIE_MOVIMENTO = t.CODIGO_ESPECIE_MOVIMENTO
                                       WHERE t.ID_TRANSACAO_PAGAMENTO = ?1)",
                                    {id});
    if (cabecalho.isEmpty())
        throw OraError(20001, QStringLiteral("Transação de pagamento %1 não encontrada.").arg(id));
    const QVariantList& c = cabecalho.first();
    const QDate base = date(c[1]).value_or(serverToday());
    const bool pedeVencimento = c[7].toLongLong() == 1;

    auto linhas = ctx.rows(R"(SELECT l.ID_TRANSACAO_TITULO_PAGAR, l.SEQUENCIAL_TITULO_PAGAR, l.CODIGO_TIPO_BAIXA,
                                           l.DATA, l.VALOR_BRUTO, l.VALOR_LIQUIDO, l.ACRESCIMO1, l.ACRESCIMO2,
                                           l.DESCONTO1, l.DESCONTO2, l.CONTA_ACRESCIMO1, l.CONTA_ACRESCIMO2,
                                           l.CONTA_DESCONTO1, l.CONTA_DESCONTO2, l.MOEDA_PAGAMENTO, l.VALOR_COTACAO,
                                           l.OBSERVACAO, t.NUMERO_TITULO, t.CODIGO_INDICE,
                                           t.SEQUENCIAL_TITULO_PAGAR IS NOT NULL, l.VALOR_ABERTO, l.VALOR_BRUTO2,
                                           l.NUMERO_RECIBO
                                    FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" l
                                    LEFT JOIN "KORVA_FIN.TITULO_PAGAR" t
                                      ON t.SEQUENCIAL_TITULO_PAGAR = l.SEQUENCIAL_TITULO_PAGAR
                                    WHERE l.ID_TRANSACAO_PAGAMENTO = ?1
                                      AND l.ID_TRANSACAO_TITULO_PAGAR_ORIG IS NULL
                                    ORDER BY l.ID_TRANSACAO_TITULO_PAGAR)",
                                 {id});
    if (linhas.isEmpty())
        throw OraError(20001, QStringLiteral("A transação de pagamento %1 não tem títulos a liquidar.").arg(id));
    // The payment rows and the movement carry whole cents: a line that came with fractions of a cent
    // (a percentage, a conversion) is written as the receipts and the lists will show it.
    for (QVariantList& l : linhas)
        for (const int k : {L_BRUTO, L_LIQUIDO, L_ACR1, L_ACR2, L_DES1, L_DES2})
            if (!isNull(l[k]))
                l[k] = money(number(l[k]));

    // Every line is checked before anything is written.
    const qint64 nacional = Indices::nacional(ctx);
    double liquidoTotal = 0;
    for (const QVariantList& l : linhas) {
        const qint64 titulo = integer(l[L_TITULO]);
        if (l[L_EXISTE].toLongLong() == 0)
            throw OraError(20001, QStringLiteral("Título a pagar %1 não encontrado.").arg(titulo));
        const qint64 indiceTitulo = integer(l[L_INDICE_TITULO], nacional);
        const qint64 moeda = integer(l[L_MOEDA], indiceTitulo);
        verificaValorBaixa(ctx, titulo, text(l[L_NUMERO]).trimmed(), number(l[L_BRUTO]), indiceTitulo, moeda, base);
        liquidoTotal += number(l[L_LIQUIDO]);
    }

    QList<Cheque> cheques;
    if (forma == Forma::Simples) {
        cheques << Cheque{money(liquidoTotal), text(c[4]), c[5], c[6]};
    } else {
        const auto rows = ctx.rows(R"(SELECT VALOR, DOCUMENTO, NOMINAL, DATA_VENCIMENTO FROM "KORVA_FIN.TEMP_PAG_CHEQUES"
                                      ORDER BY ID_TEMP_PAG_CHEQUES)");
        double soma = 0;
        for (const QVariantList& r : rows) {
            cheques << Cheque{money(number(r[0])), text(r[1]), r[2], isNull(r[3]) ? c[6] : r[3]};
            soma += number(r[0]);
        }
        if (cheques.isEmpty())
            throw OraError(20001, QStringLiteral("A transação de pagamento %1 não tem cheques a emitir.").arg(id));
        if (centavos(soma) != centavos(liquidoTotal))
            throw OraError(20001, QStringLiteral("A soma dos cheques (R$ %1) difere do valor líquido dos títulos (R$ %2).")
                                      .arg(valorTexto(soma), valorTexto(liquidoTotal)));
    }
    const double limite = number(c[8]);
    if (limite > 0 && !mantemCheques)
        cheques = fraciona(cheques, limite);

    const QVariant agoraServidor = agora();
    QList<qint64> movimentos;
    for (const Cheque& q : cheques) {
        const qint64 movimento = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_MOVIMENTO_BANCARIO"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO"
                      (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO_BANCARIO,
                       CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA_VENCIMENTO, USUARIO, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))",
                 {movimento, c[0], julian(base), c[2], c[3], q.documento, q.nominal, q.valor,
                  pedeVencimento ? q.vencimento : QVariant(), ctx.session.user, agoraServidor});
        movimentos << movimento;
    }

    // The payment and effected row of a line (or part) under the movement.
    const auto paga = [&](const QVariantList& l, const QVariant& linha, qint64 movimento) {
        const qint64 pagamento = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_PAGAMENTO_TITULO"));
        const QVariant data = isNull(l[L_DATA]) ? QVariant(julian(base)) : l[L_DATA];
        ctx.exec(R"(INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO"
                      (ID_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA,
                       DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2,
                       CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, MOEDA_PAGAMENTO,
                       VALOR_COTACAO, OBSERVACAO, USUARIO, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20))",
                 {pagamento, movimento, l[L_TITULO], l[L_TIPO], data, l[L_BRUTO], l[L_LIQUIDO], l[L_ACR1], l[L_ACR2],
                  l[L_DES1], l[L_DES2], l[L_CACR1], l[L_CACR2], l[L_CDES1], l[L_CDES2], l[L_MOEDA], l[L_COTACAO],
                  l[L_OBS], ctx.session.user, agoraServidor});
        const qint64 efetuada =
            Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TRANSACAO_PAGAR_EFETUADA"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"
                      (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                       SEQUENCIAL_TITULO_PAGAR, ID_TRANSACAO_TITULO_PAGAR, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
                 {efetuada, id, movimento, l[L_TITULO], linha, agoraServidor});
    };

    qsizetype atual = 0;
    qint64 livre = centavos(cheques[0].valor);
    const qsizetype ultimo = cheques.size() - 1;
    const auto avanca = [&] {
        while (livre <= 0 && atual < ultimo)
            livre = centavos(cheques[++atual].valor);
    };
    for (const QVariantList& l : linhas) {
        const qint64 liquido = centavos(number(l[L_LIQUIDO]));
        if (liquido <= livre || atual == ultimo) {
            paga(l, l[L_ID], movimentos[atual]);
            livre -= liquido;
            avanca();
            continue;
        }
        // The line straddles cheques: one part per cheque it reaches.
        QList<std::pair<qsizetype, qint64>> partes;
        for (qint64 resta = liquido; resta > 0;) {
            const qint64 parte = atual == ultimo ? resta : std::min(resta, livre);
            partes.append({atual, parte});
            resta -= parte;
            livre -= parte;
            avanca();
        }
        double acumulado[4] = {0, 0, 0, 0};
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const auto [cheque, parte] = partes[i];
            const bool fim = i == partes.size() - 1;
            QVariantList p = l;
            double soma = 0;
            const int colunas[4] = {L_ACR1, L_ACR2, L_DES1, L_DES2};
            for (int k = 0; k < 4; ++k) {
                const double total = number(l[colunas[k]]);
                const double v = fim ? money(total - acumulado[k]) : quinhao(total, parte, liquido);
                acumulado[k] += v;
                p[colunas[k]] = v;
                soma += k < 2 ? -v : v;
            }
            const double liquidoParte = static_cast<double>(parte) / 100;
            p[L_LIQUIDO] = liquidoParte;
            p[L_BRUTO] = money(liquidoParte + soma);
            const qint64 chave = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TRANSACAO_TITULO_PAGAR"));
            ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_TITULO_PAGAR"
                          (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA,
                           VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1,
                           CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, DATA, MOEDA_PAGAMENTO, VALOR_COTACAO,
                           VALOR_ABERTO, VALOR_BRUTO2, NUMERO_RECIBO, OBSERVACAO, ID_TRANSACAO_TITULO_PAGAR_ORIG)
                        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20,
                                ?21, ?22))",
                     {chave, id, l[L_TITULO], l[L_TIPO], p[L_BRUTO], p[L_LIQUIDO], p[L_ACR1], p[L_ACR2], p[L_DES1],
                      p[L_DES2], l[L_CACR1], l[L_CACR2], l[L_CDES1], l[L_CDES2], l[L_DATA], l[L_MOEDA], l[L_COTACAO],
                      l[L_ABERTO], l[L_BRUTO2], l[L_RECIBO], l[L_OBS], l[L_ID]});
            paga(p, chave, movimentos[cheque]);
        }
    }
    // A retention receipt given with the cheques is related to the transaction here.
    if (args.size() > 1 && !isNull(args[1])) {
        const qint64 relacao =
            Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIS.SQ_RELACIONAMENTO_COMPROVANTE"));
        ctx.exec(R"(INSERT INTO "KORVA_FIS.RELACIONAMENTO_COMPROVANTE" (ID_RELACIONAMENTO, ID_COMPROVANTE_RETENCAO,
                                                                        ID_TRANSACAO_PAGAMENTO)
                    VALUES (?1, ?2, ?3))",
                 {relacao, args[1], id});
    }
    return {};
}

QVariant liquidacaoTitulos(RoutineContext& ctx, QVariantList& args)
{
    return liquida(ctx, args, Forma::Simples);
}

QVariant liquidacaoTitulosCheques(RoutineContext& ctx, QVariantList& args)
{
    return liquida(ctx, args, Forma::Cheques);
}

enum class TabelaSessao { Nenhuma, Cheques, Adiantamentos };

QVariant cancela(RoutineContext& ctx, const QVariantList& args, TabelaSessao extra)
{
    const qint64 id = integer(args[0]);
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" WHERE ID_TRANSACAO_PAGAMENTO = ?1)", {id});
    if (extra == TabelaSessao::Cheques)
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TEMP_PAG_CHEQUES")");
    else if (extra == TabelaSessao::Adiantamentos)
        ctx.exec(R"(DELETE FROM "KORVA_FIN.TEMP_PAG_ADIANTAMENTOS")");
    ctx.exec(R"(DELETE FROM "KORVA_FIN.TRANSACAO_PAGAMENTO"
                WHERE ID_TRANSACAO_PAGAMENTO = ?1
                  AND NOT EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" WHERE ID_TRANSACAO_PAGAMENTO = ?1)
                  AND NOT EXISTS (SELECT 1 FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" WHERE ID_TRANSACAO_PAGAMENTO = ?1))",
             {id});
    return {};
}

// (title): DATA_BAIXA, VALOR_PAGO and CODIGO_TIPO_BAIXA from the title's payment rows. Runs inside the
// statement that wrote a payment row, whose change the session's memo cannot tell yet (it counts once
// the statement ends): the title and its payments are read directly, never through the memo.
QVariant atualizaBaixa(RoutineContext& ctx, QVariantList& args)
{
    const qint64 titulo = integer(args[0]);
    const auto tit = ctx.rows(R"(SELECT VALOR, ABATIMENTO, CODIGO_INDICE FROM "KORVA_FIN.TITULO_PAGAR"
                                 WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
                              {titulo});
    if (tit.isEmpty())
        return {};
    const qint64 indice = integer(tit.first()[2], Indices::nacional(ctx));
    // Latest first: the latest payment gives the date and type of a settled title.
    const auto pagamentos = ctx.rows(R"(SELECT DATA, VALOR_BRUTO, MOEDA_PAGAMENTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA
                                        FROM (SELECT DATA, VALOR_BRUTO, MOEDA_PAGAMENTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA,
                                                     0 AS ORIGEM, rowid AS ORDEM
                                              FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = ?1
                                              UNION ALL
                                              SELECT DATA, VALOR_BRUTO, NULL, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA,
                                                     1, rowid
                                              FROM "KORVA_FIN.PAGAMENTO_FATURA" WHERE SEQUENCIAL_TITULO_PAGAR = ?1)
                                        ORDER BY DATA DESC, ORIGEM DESC, ORDEM DESC)",
                                     {titulo});
    double liquidado = 0, pago = 0;
    for (const QVariantList& p : pagamentos) {
        const QDate dia = date(p[0]).value_or(serverToday());
        const qint64 moeda = integer(p[2], indice);
        // The rows' recorded rate is not trusted here (older rows carry 1 whatever their currency): the
        // day's rates convert, and a missing one refuses the posting instead of counting 1.
        liquidado += Indices::naMoedaDoTitulo(ctx, number(p[1]), moeda, QVariant(), indice, dia, true);
        pago += Indices::naMoedaDoTitulo(ctx, number(p[3]), moeda, QVariant(), indice, dia, true);
    }
    const double aberto = number(tit.first()[0]) - std::max(0.0, number(tit.first()[1])) - liquidado;
    const bool baixado = !pagamentos.isEmpty() && money(aberto) <= 0;
    ctx.exec(R"(UPDATE "KORVA_FIN.TITULO_PAGAR" SET DATA_BAIXA = ?2, VALOR_PAGO = ?3, CODIGO_TIPO_BAIXA = ?4
                WHERE SEQUENCIAL_TITULO_PAGAR = ?1)",
             {titulo, baixado ? pagamentos.first()[0] : QVariant(), baixado ? QVariant(money(pago)) : QVariant(),
              baixado ? pagamentos.first()[4] : QVariant()});
    return {};
}

} // namespace

const RoutineTable kPkgTransacaoPagamento = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.GERA_TRANSACAO_PAGAMENTO", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Procedure, .impl = &geraTransacaoPagamento},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &liquidacaoTitulos},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS_CHEQUES", .minArgs = 1, .maxArgs = 3,
     .kind = RoutineKind::Procedure, .impl = &liquidacaoTitulosCheques},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGAMENTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return cancela(c, a, TabelaSessao::Nenhuma); }},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGAMENTO_CH", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return cancela(c, a, TabelaSessao::Cheques); }},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAG_COMP", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return cancela(c, a, TabelaSessao::Cheques); }},
    {.name = "KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGTO_ADTO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure,
     .impl = [](RoutineContext& c, QVariantList& a) { return cancela(c, a, TabelaSessao::Adiantamentos); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALIDA_VALOR_BAIXA", .minArgs = 4, .maxArgs = 4,
     .kind = RoutineKind::Procedure, .impl = &validaValorBaixa},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.ATUALIZA_BAIXA", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Procedure,
     .impl = &atualizaBaixa},
};
