// The posting of a liquidation of receivable titles that the liquidation editor's "&OK" runs.
//
// Both routines work in the caller's transaction and commit nothing: the editor commits the posting
// as a whole or rolls it back, so a failure anywhere leaves nothing of it.
//
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.VALIDA_TRANSACAO_LIQUIDACAO (id): raises ORA-20001 naming the
//   cause when the transaction was already posted (it has effected rows), when a title of it is no longer open (unknown or DATA_BAIXA filled), when the
//   payment-type rows and the titles' net total are a cent or more apart, when a 'C' row's cheques
//   less its change or a 'V' or 'P' row's planned titles are not its value, when a title line of
//   net 0 has no payment-type row to be settled through, when a payment type of kind 'B' has no
//   bank receipt with an account, or when the open payables of KORVA.CLAUSULA_IN key 99 do not
//   cover a 'CD' row.
// KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.LIQUIDACAO_TITULOS (id, codigo_empresa, 1, origem_lancamento):
//   validates as above, then settles the titles at the header's DATA_BAIXA in the receipt currency:
//   - the title lines in key order take the payment-type rows in type-code order; a title whose net
//     value straddles two types is split in parts, its additions and discounts on the first part; a
//     line whose discounts take its whole gross (net 0) is one part of 0 on the type reached so far
//     (the last one after all are taken), so that its title settles with the discount booked;
//   - per part one receipt by the type's kind: RECEBIMENTO_TITULO on the type's bank movement (B),
//     RECEBIMENTO_TITULO_CHEQUE tied to every cheque of the row (C), RECEBIMENTO_FATURA (any other
//     kind, with the row's retention receipt, payment date, invoice and observation; a 'CD' receipt
//     is also named, per offset payment transaction, in TRANSACAO_RECEBER_PAGAR); and one
//     TRANSACAO_BAIXAS_EFETUADAS tying line, type row and receipt. The receipt triggers move the
//     title (VALOR_RECEBIDO; DATA_BAIXA, USUARIO_BAIXA, CODIGO_TIPO_BAIXA once nothing is open);
//   - per bank receipt of a B row one credit MOVIMENTO_BANCARIO of its value plus its
//     VALOR_CREDITO_INDEFINIDO (under its reserved key when it has one); that excess becomes a
//     pending CREDITO_INDEFINIDO ('I', origin 'R') on the movement;
//   - a 'CD' row pays the payables of KORVA.CLAUSULA_IN key 99 (emission date, key order) up to its
//     value: one KORVA_FIN.TRANSACAO_PAGAMENTO and, per payable, a PAGAMENTO_FATURA of origin 'LTR'
//     (its trigger settles or reduces the payable) with its TRANSACAO_PAGAR_EFETUADA;
//   - per cheque item of a C row one CHEQUE_PRE; per planned title of a V or P row the receivable
//     title under its reserved key;
//   - each title line gets VALOR_LIQUIDADO and the additions and discounts given (*_DADO); the header
//     ID_CAIXA_ABERTURA, the account's latest opening ('A') of KORVA_FIN.CAIXA_FINANCEIRA when that
//     journal exists.
//   codigo_empresa is the company of the liquidation; origem_lancamento is accepted and unused.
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

qint64 proximo(RoutineContext& ctx, const char* sequencia)
{
    return Sequences::nextVal(ctx.db, ctx.session, QString::fromLatin1(sequencia));
}

qint64 centavos(const QVariant& v)
{
    return std::llround(number(v) * 100);
}

double reais(qint64 c)
{
    return static_cast<double>(c) / 100;
}

QString dinheiro(qint64 c)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(reais(c), 'f', 2);
}

struct Titulo
{
    qint64 linha;
    qint64 titulo;
    qint64 liquido; // cents
    QVariantList extras; // ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2 and their four accounts
    QVariant cliente;
    QVariant cotacao; // the rate the line was restated at (VALOR_COTACAO of its receipts)
    qint64 moeda;     // the title's currency

    /// The gross the line settles (its net less its additions plus its discounts), in cents.
    qint64 bruto() const
    {
        return liquido - centavos(extras[0]) - centavos(extras[1]) + centavos(extras[2]) + centavos(extras[3]);
    }
};

struct Tipo
{
    qint64 id;
    qint64 codigo;
    qint64 valor; // cents
    QString tipo;
    QVariantList fatura; // NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO, NUMERO_FATURA, OBSERVACAO
    QString descricao;
    qint64 troco; // cents of change given back on the cheques
};

QList<Titulo> titulos(const RoutineContext& ctx, qint64 id)
{
    QList<Titulo> r;
    for (const QVariantList& l : ctx.rows(R"(SELECT L.ID_TRANSACAO_TITULO_RECEBER, L.SEQUENCIAL_TITULO_RECEBER, L.VALOR_LIQUIDO,
                                                    COALESCE(L.ACRESCIMO1, 0), COALESCE(L.ACRESCIMO2, 0),
                                                    COALESCE(L.DESCONTO1, 0), COALESCE(L.DESCONTO2, 0),
                                                    L.CONTA_ACRESCIMO1, L.CONTA_ACRESCIMO2, L.CONTA_DESCONTO1,
                                                    L.CONTA_DESCONTO2, T.CODIGO_CLIENTE, T.SEQUENCIAL_TITULO_RECEBER,
                                                    T.DATA_BAIXA, L.VALOR_COTACAO, T.CODIGO_INDICE
                                               FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L
                                               LEFT JOIN "KORVA_FIN.TITULO_RECEBER" T
                                                 ON T.SEQUENCIAL_TITULO_RECEBER = L.SEQUENCIAL_TITULO_RECEBER
                                              WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1
                                              ORDER BY L.ID_TRANSACAO_TITULO_RECEBER)",
                                           {id})) {
        if (isNull(l[12]) || !isNull(l[13]))
            throw OraError(20001, QStringLiteral("O título %1 não está mais em aberto.").arg(integer(l[1])));
        r << Titulo{integer(l[0]), integer(l[1]), centavos(l[2]), l.mid(3, 8), l[11], l[14],
                    integer(l[15], Indices::nacional(ctx))};
    }
    return r;
}

QList<Tipo> tipos(const RoutineContext& ctx, qint64 id)
{
    QList<Tipo> r;
    for (const QVariantList& l : ctx.rows(R"(SELECT R.ID_TRANSACAO_TIPO_BAIXA, R.CODIGO_TIPO_BAIXA, R.VALOR,
                                                    UPPER(TRIM(COALESCE(B.TIPO, ''))), R.NUMERO_COMPROVANTE_RETENCAO,
                                                    R.DATA_PAGAMENTO, R.NUMERO_FATURA, R.OBSERVACAO, B.DESCRICAO,
                                                    R.VALOR_TROCO_CHEQUE
                                               FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" R
                                               LEFT JOIN "KORVA_FIN.TIPO_BAIXA" B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
                                              WHERE R.ID_TRANSACAO_LIQUIDACAO = ?1
                                              ORDER BY R.CODIGO_TIPO_BAIXA)",
                                           {id})) {
        const qint64 valor = centavos(l[2]);
        if (valor != 0)
            r << Tipo{integer(l[0]), integer(l[1]), valor, text(l[3]), l.mid(4, 4), text(l[8]), centavos(l[9])};
    }
    return r;
}

// The bank receipt of a B row: account, species, historico, document, reserved movement, value, excess.
QList<QVariantList> recebimentoBanco(const RoutineContext& ctx, qint64 tipo)
{
    return ctx.rows(R"(SELECT SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO,
                              SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, COALESCE(VALOR_CREDITO_INDEFINIDO, 0)
                         FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE ID_TRANSACAO_TIPO_BAIXA = ?1
                        ORDER BY ID_TRANSACAO_RECEBIMENTO)",
                    {tipo});
}

// The open payables chosen for an offset (key list 99), in emission date and key order: key, open cents.
QList<std::pair<qint64, qint64>> pagaveis(const RoutineContext& ctx, const QDate& dia)
{
    QList<std::pair<qint64, qint64>> r;
    for (const QVariantList& l : ctx.rows(R"(SELECT SEQUENCIAL_TITULO_PAGAR FROM "KORVA_FIN.TITULO_PAGAR"
                                              WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 99)
                                                AND DATA_BAIXA IS NULL
                                              ORDER BY DATA_EMISSAO, SEQUENCIAL_TITULO_PAGAR)")) {
        const double aberto = TituloValores::aberto(ctx, TituloValores::kPagar, integer(l[0]), dia).value_or(0);
        if (const qint64 c = std::llround(aberto * 100); c > 0)
            r << std::pair{integer(l[0]), c};
    }
    return r;
}

QDate diaDaBaixa(const RoutineContext& ctx, qint64 id)
{
    return date(ctx.scalar(R"(SELECT DATA_BAIXA FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                           {id}))
        .value_or(serverToday());
}

void valida(const RoutineContext& ctx, qint64 id)
{
    // A second run would settle the titles of a posted transaction again.
    if (!isNull(ctx.scalar(R"(SELECT 1 FROM "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" E
                                JOIN "KORVA_FIN.TRANSACAO_TITULO_RECEBER" L ON L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER
                               WHERE L.ID_TRANSACAO_LIQUIDACAO = ?1 LIMIT 1)",
                           {id})))
        throw OraError(20001, QStringLiteral("A liquidação %1 já foi efetuada.").arg(id));
    const QList<Titulo> ts = titulos(ctx, id);
    const QList<Tipo> tps = tipos(ctx, id);
    qint64 totalTitulos = 0, totalTipos = 0;
    for (const Titulo& t : ts)
        totalTitulos += t.liquido;
    for (const Tipo& t : tps)
        totalTipos += t.valor;
    if (totalTitulos != totalTipos)
        throw OraError(20001, QStringLiteral("Os tipos de baixa (%1) não fecham com o total dos títulos (%2).")
                                  .arg(dinheiro(totalTipos), dinheiro(totalTitulos)));
    // A row settles its value whatever items it carries: cheques or new titles short of it would
    // leave the difference received nowhere.
    for (const Tipo& t : tps) {
        const bool cheque = t.tipo == QLatin1String("C");
        if (!cheque && t.tipo != QLatin1String("V") && t.tipo != QLatin1String("P"))
            continue;
        const qint64 itens = centavos(ctx.scalar(R"(SELECT COALESCE(SUM(VALOR), 0) FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO"
                                                   WHERE ID_TRANSACAO_TIPO_BAIXA = ?1
                                                     AND (?2 = 1 OR SEQUENCIAL_TITULO_RECEBER IS NOT NULL))",
                                                {t.id, cheque ? 1 : 0}))
                             - (cheque ? t.troco : 0);
        if (itens != t.valor)
            throw OraError(20001, (cheque ? QStringLiteral("Tipo de baixa %1 - %2: os cheques, menos o troco, somam %3, "
                                                           "mas o valor do tipo de baixa é %4.")
                                          : QStringLiteral("Tipo de baixa %1 - %2: os títulos a gerar somam %3, mas o valor "
                                                           "do tipo de baixa é %4."))
                                      .arg(t.codigo)
                                      .arg(t.descricao, dinheiro(itens), dinheiro(t.valor)));
    }
    // A line of net 0 is settled through a row like the others; with no row its discount has nowhere to go.
    if (tps.isEmpty())
        for (const Titulo& t : ts)
            if (t.liquido == 0 && t.bruto() > 0)
                throw OraError(20001, QStringLiteral("O título %1 tem valor líquido 0,00 e a liquidação não tem tipo de baixa "
                                                     "com valor pelo qual baixá-lo.")
                                          .arg(t.titulo));
    for (const Tipo& t : tps) {
        if (t.tipo != QLatin1String("B"))
            continue;
        const auto banco = recebimentoBanco(ctx, t.id);
        if (banco.isEmpty() || isNull(banco.first()[0]))
            throw OraError(20001, QStringLiteral("O tipo de baixa %1 não tem conta corrente informada.").arg(t.codigo));
    }
    for (const Tipo& t : tps) {
        if (t.tipo != QLatin1String("CD"))
            continue;
        qint64 aberto = 0;
        for (const auto& pg : pagaveis(ctx, diaDaBaixa(ctx, id)))
            aberto += pg.second;
        if (aberto < t.valor)
            throw OraError(20001, QStringLiteral("Os títulos a pagar escolhidos (%1) não cobrem a compensação do tipo de baixa %2 (%3).")
                                      .arg(dinheiro(aberto)).arg(t.codigo).arg(dinheiro(t.valor)));
    }
}

QVariant validaTransacaoLiquidacao(RoutineContext& ctx, QVariantList& args)
{
    valida(ctx, integer(args[0]));
    return {};
}

// What every receipt of one posting shares.
struct Posting
{
    qint64 id;
    QVariant empresa;
    QVariant local;
    QVariant conta;
    QDate dia;
    QVariant data; // dia as stored
    QVariant indice;
    QVariant cliente; // the customer when all titles have one, else null
    QVariant agora;
    QString usuario;
};

// The movement of a B row's bank receipt, with its undefined credit; returns the movement key.
qint64 movimentoBanco(RoutineContext& ctx, const Posting& p, const Tipo& t)
{
    const QVariantList b = recebimentoBanco(ctx, t.id).first();
    const qint64 movimento = isNull(b[4]) ? proximo(ctx, "KORVA_FIN.SQ_MOVIMENTO_BANCARIO") : integer(b[4]);
    const qint64 excesso = centavos(b[6]);
    ctx.exec(R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO"
                  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, CODIGO_ESPECIE_MOVIMENTO,
                   CODIGO_HISTORICO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, NUMERO_DOCUMENTO, CODIGO_EMPRESA,
                   USUARIO, USUARIO_CRIACAO, DATA_CRIACAO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, ?7, ?7, ?8, ?9, ?9, ?10))",
             {movimento, b[0], p.data, reais(centavos(b[5]) + excesso), b[1], b[2], b[3], p.empresa, p.usuario, p.agora});
    if (excesso > 0)
        ctx.exec(R"(INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO"
                      (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR, ORIGEM, TIPO,
                       TIPO_CRIACAO, CODIGO_CLIENTE)
                    VALUES (?1, ?2, ?3, ?4, 'R', 'I', 'I', ?5))",
                 {proximo(ctx, "KORVA_FIN.SQ_CREDITO_INDEFINIDO"), movimento, t.codigo, reais(excesso), p.cliente});
    return movimento;
}

// One CHEQUE_PRE per cheque item of a C row; returns their keys.
QList<qint64> cheques(RoutineContext& ctx, const Posting& p, const Tipo& t)
{
    QList<qint64> r;
    for (const QVariantList& c : ctx.rows(R"(SELECT NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NUMERO_CONTA,
                                                    VALOR, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_CLIENTE_EMITENTE,
                                                    PORTADOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA, CODIGO_INDICE
                                               FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" WHERE ID_TRANSACAO_TIPO_BAIXA = ?1
                                              ORDER BY ID_TRANSACAO_RECEBIMENTO)",
                                           {t.id})) {
        const qint64 cheque = proximo(ctx, "KORVA_FIN.SQ_CHEQUE_PRE");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.CHEQUE_PRE"
                      (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NUMERO_CONTA,
                       VALOR, DATA_VENCIMENTO, VENCIMENTO, VENCIMENTO_ORIGINAL, CODIGO_CLIENTE, PORTADOR,
                       SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA, CODIGO_INDICE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                       CODIGO_TIPO_BAIXA, DATA, SEQUENCIAL_CONTA_CORRENTE)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, COALESCE(?9, ?8), ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,
                            ?18, ?19))",
                 {cheque, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], isNull(c[8]) ? p.cliente : c[8], c[9], c[10],
                  c[11], isNull(c[12]) ? p.indice : c[12], p.empresa, p.local, t.codigo, p.data, p.conta});
        r << cheque;
    }
    return r;
}

// The new titles a V or P row planned, under the keys reserved for them.
void titulosPlanejados(RoutineContext& ctx, const Posting& p, const Tipo& t)
{
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER"
                  (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE,
                   CODIGO_CLIENTE_EMITENTE, CODIGO_REPRESENTANTE, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO,
                   SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, CODIGO_INDICE, DATA_EMISSAO,
                   DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DESPESAS,
                   NUMERO_TITULO_BANCO)
                SELECT R.SEQUENCIAL_TITULO_RECEBER, COALESCE(R.CODIGO_EMPRESA, ?2), COALESCE(R.CODIGO_EMPRESA_LOCAL, ?3),
                       R.NUMERO_TITULO, ?4, R.CODIGO_CLIENTE_EMITENTE, R.CODIGO_REPRESENTANTE, R.CODIGO_EMPENHO,
                       R.CODIGO_OBJETO_CUSTO, R.SEQUENCIAL_ESPECIE_TITULO, R.ID_ESPECIE_COBRANCA, R.CODIGO_BANCO,
                       COALESCE(R.CODIGO_INDICE, ?5), COALESCE(R.DATA_EMISSAO, ?6),
                       COALESCE(R.DATA_VENCIMENTO_ORIGINAL, R.DATA_VENCIMENTO), R.DATA_VENCIMENTO, R.VALOR, R.MULTA,
                       R.MORA_DIARIA, R.DESCONTO, R.DATA_DESCONTO, R.DESPESAS, R.NUMERO_TITULO_BANCO
                  FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" R
                 WHERE R.ID_TRANSACAO_TIPO_BAIXA = ?1 AND R.SEQUENCIAL_TITULO_RECEBER IS NOT NULL
                 ORDER BY R.ID_TRANSACAO_RECEBIMENTO)",
             {t.id, p.empresa, p.local, p.cliente, p.indice, p.data});
}

// The payables a CD row offsets, paid up to its value; returns the payment transaction.
qint64 compensacao(RoutineContext& ctx, const Posting& p, const Tipo& t)
{
    const qint64 transacao = proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_PAGAMENTO");
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAMENTO" (ID_TRANSACAO_PAGAMENTO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO,
                  DATA, DATA_BAIXA) VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
             {transacao, p.empresa, p.local, p.usuario, p.agora, p.data});
    qint64 resta = t.valor;
    for (const auto& [titulo, aberto] : pagaveis(ctx, p.dia)) {
        if (resta <= 0)
            break;
        const double valor = reais(std::min(aberto, resta));
        resta -= std::min(aberto, resta);
        const qint64 pagamento = proximo(ctx, "KORVA_FIN.SQ_PAGAMENTO_FATURA");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.PAGAMENTO_FATURA" (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, DATA,
                      VALOR_BRUTO, VALOR_LIQUIDO, ORIGEM_LANCAMENTO, USUARIO, DATA_CRIACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?5, 'LTR', ?6, ?7))",
                 {pagamento, titulo, t.codigo, p.data, valor, p.usuario, p.agora});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" (ID_TRANSACAO_PAGAR_EFETUADA, ID_TRANSACAO_PAGAMENTO,
                      ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA_CRIACAO) VALUES (?1, ?2, ?3, ?4, ?5))",
                 {proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_PAGAR_EFETUADA"), transacao, pagamento, titulo, p.agora});
    }
    return transacao;
}

// A part of a title settled through one type: its net value and, on the first part, the extras.
// vinculo is the type's bank movement (B) or offset payment transaction (CD).
void parte(RoutineContext& ctx, const Posting& p, const Titulo& ti, const Tipo& tp, qint64 liquido, bool primeira,
           const QVariant& vinculo, const QList<qint64>& chequesDoTipo)
{
    QVariantList extras = primeira ? ti.extras : QVariantList{0.0, 0.0, 0.0, 0.0, {}, {}, {}, {}};
    // A title received in another currency records the rate its line was restated at.
    const QVariant cotacao = ti.moeda != integer(p.indice, Indices::nacional(ctx)) ? ti.cotacao : QVariant();
    const qint64 acrescimo = centavos(extras[0]) + centavos(extras[1]);
    const qint64 desconto = centavos(extras[2]) + centavos(extras[3]);
    const double bruto = reais(liquido - acrescimo + desconto);
    QVariantList valores{ti.titulo, tp.codigo, p.data, bruto, reais(liquido)};
    valores << extras << p.indice << p.usuario << p.agora;
    const qint64 efetuada = proximo(ctx, "KORVA_FIN.SQ_TRANSACAO_BAIXAS_EFETUADAS");
    if (tp.tipo == QLatin1String("B")) {
        const qint64 recebimento = proximo(ctx, "KORVA_FIN.SQ_RECEB_TITULO");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO"
                      (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
                       DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
                       MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO, ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                       VALOR_COTACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19))",
                 valores + QVariantList{recebimento, vinculo, cotacao});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" (ID_TRANSACAO_BAIXAS_EFETUADAS, SEQUENCIAL_TITULO_RECEBER,
                      ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) VALUES (?1, ?2, ?3, ?4, ?5))",
                 {efetuada, ti.titulo, tp.id, ti.linha, recebimento});
    } else if (tp.tipo == QLatin1String("C")) {
        const qint64 recebimento = proximo(ctx, "KORVA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"
                      (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
                       DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
                       MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO, ID_RECEBIMENTO_TITULO_CHEQUE, ACRESCIMO, DESCONTO,
                       VALOR_COTACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20))",
                 valores + QVariantList{recebimento, reais(acrescimo), reais(desconto), cotacao});
        for (qint64 cheque : chequesDoTipo)
            ctx.exec(R"(INSERT INTO "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE,
                          SEQUENCIAL_CHEQUE_PRE) VALUES (?1, ?2, ?3))",
                     {proximo(ctx, "KORVA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE"), recebimento, cheque});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" (ID_TRANSACAO_BAIXAS_EFETUADAS, SEQUENCIAL_TITULO_RECEBER,
                      ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_TITULO_RECEBER, ID_RECEBIMENTO_TITULO_CHEQUE) VALUES (?1, ?2, ?3, ?4, ?5))",
                 {efetuada, ti.titulo, tp.id, ti.linha, recebimento});
    } else {
        const qint64 recebimento = proximo(ctx, "KORVA_FIN.SQ_RECEBIMENTO_FATURA");
        ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA"
                      (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2,
                       DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
                       MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO, SEQUENCIAL_RECEBIMENTO_FATURA, ACRESCIMO, DESCONTO,
                       NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO, NUMERO_FATURA, OBSERVACAO, VALOR_COTACAO)
                    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,
                            ?22, ?23, ?24))",
                 valores + QVariantList{recebimento, reais(acrescimo), reais(desconto)} + tp.fatura
                     + QVariantList{cotacao});
        ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS" (ID_TRANSACAO_BAIXAS_EFETUADAS, SEQUENCIAL_TITULO_RECEBER,
                      ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_TITULO_RECEBER, SEQUENCIAL_RECEBIMENTO_FATURA) VALUES (?1, ?2, ?3, ?4, ?5))",
                 {efetuada, ti.titulo, tp.id, ti.linha, recebimento});
        if (tp.tipo == QLatin1String("CD"))
            ctx.exec(R"(INSERT INTO "KORVA_FIN.TRANSACAO_RECEBER_PAGAR" (ID_TRANSACAO_LIQUIDACAO, ID_TRANSACAO_PAGAMENTO,
                          SEQUENCIAL_RECEBIMENTO_FATURA) VALUES (?1, ?2, ?3))",
                     {p.id, vinculo, recebimento});
    }
}

QVariant aberturaDoCaixa(const RoutineContext& ctx, const QVariant& conta)
{
    if (isNull(ctx.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'KORVA_FIN.CAIXA_FINANCEIRA'")))
        return {};
    return ctx.scalar(R"(SELECT MAX(ID_CAIXA_FINANCEIRA) FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                         WHERE SEQUENCIAL_CONTA_CORRENTE = ?1 AND TIPO = 'A')",
                      {conta});
}

QVariant liquidacaoTitulos(RoutineContext& ctx, QVariantList& args)
{
    const qint64 id = integer(args[0]);
    const auto cab = ctx.rows(R"(SELECT SEQUENCIAL_CONTA_CORRENTE, DATA_BAIXA, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL
                                 FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
                              {id});
    if (cab.isEmpty())
        throw OraError(20001, QStringLiteral("Transação de liquidação %1 não encontrada.").arg(id));
    valida(ctx, id);
    const QList<Titulo> ts = titulos(ctx, id);
    const QList<Tipo> tps = tipos(ctx, id);

    Posting p{.id = id,
              .empresa = args[1],
              .local = cab.first()[3],
              .conta = cab.first()[0],
              .dia = date(cab.first()[1]).value_or(serverToday()),
              .data = {},
              .indice = cab.first()[2],
              .cliente = {},
              .agora = DateValue::toJulian(serverClock().now()),
              .usuario = ctx.session.user};
    if (!ts.isEmpty() && std::all_of(ts.begin(), ts.end(), [&](const Titulo& t) {
            return !isNull(t.cliente) && integer(t.cliente) == integer(ts.first().cliente);
        }))
        p.cliente = ts.first().cliente;
    p.data = julian(p.dia);

    QList<QVariant> movimentos;
    QList<QList<qint64>> chequesPorTipo;
    for (const Tipo& t : tps) {
        // The bank movement of a B row, the payment transaction of a CD row.
        if (t.tipo == QLatin1String("B"))
            movimentos << QVariant(movimentoBanco(ctx, p, t));
        else if (t.tipo == QLatin1String("CD"))
            movimentos << QVariant(compensacao(ctx, p, t));
        else
            movimentos << QVariant();
        chequesPorTipo << (t.tipo == QLatin1String("C") ? cheques(ctx, p, t) : QList<qint64>{});
        if (t.tipo == QLatin1String("V") || t.tipo == QLatin1String("P"))
            titulosPlanejados(ctx, p, t);
    }

    qsizetype k = 0;
    qint64 restoTipo = tps.isEmpty() ? 0 : tps.first().valor;
    for (const Titulo& ti : ts) {
        qint64 resto = ti.liquido;
        bool primeira = true;
        while (resto > 0 && k < tps.size()) {
            const qint64 valor = std::min(resto, restoTipo);
            parte(ctx, p, ti, tps[k], valor, primeira, movimentos[k], chequesPorTipo[k]);
            primeira = false;
            resto -= valor;
            restoTipo -= valor;
            if (restoTipo == 0 && ++k < tps.size())
                restoTipo = tps[k].valor;
        }
        // Discounts that take the whole gross: a receipt of net 0 still settles the title and books them.
        if (ti.liquido == 0 && ti.bruto() > 0) {
            const qsizetype j = std::min(k, tps.size() - 1);
            parte(ctx, p, ti, tps[j], 0, true, movimentos[j], chequesPorTipo[j]);
        }
        ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_TITULO_RECEBER"
                       SET VALOR_LIQUIDADO = ?2, ACRESCIMO1_DADO = ?3, ACRESCIMO2_DADO = ?4, DESCONTO1_DADO = ?5,
                           DESCONTO2_DADO = ?6, DATA = ?7
                     WHERE ID_TRANSACAO_TITULO_RECEBER = ?1)",
                 {ti.linha, reais(ti.liquido), ti.extras[0], ti.extras[1], ti.extras[2], ti.extras[3], p.data});
    }
    ctx.exec(R"(UPDATE "KORVA_FIN.TRANSACAO_LIQUIDACAO" SET ID_CAIXA_ABERTURA = ?2 WHERE ID_TRANSACAO_LIQUIDACAO = ?1)",
             {id, aberturaDoCaixa(ctx, p.conta)});
    return {};
}

} // namespace

const RoutineTable kPkgLiquidacaoBaixa = {
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.VALIDA_TRANSACAO_LIQUIDACAO", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &validaTransacaoLiquidacao},
    {.name = "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.LIQUIDACAO_TITULOS", .minArgs = 4, .maxArgs = 4,
     .kind = RoutineKind::Procedure, .impl = &liquidacaoTitulos},
};
