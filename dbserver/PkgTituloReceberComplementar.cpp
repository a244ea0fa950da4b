// KORVA_FIN.PKG_TITULO_RECEBER: complementary and substitute titles, made from a title that already
// has a boleto, and their undo.
//
// GERA_TITULO_COMPLEMENTAR (p_sequencial_titulo_receber, p_numero_titulo, p_conta_contabil,
//   p_especie_cobranca, p_banco, p_conta_corrente, p_data_vencimento, p_origem_processo "C"/"S",
//   p_tipo_valor "VT"/"VA"):
//   - the new title is a copy of the source's row (every column, so columns added later follow) with
//     a new key (KORVA_FIN.SQ_TITULO_RECEBER), the given number, ledger account, collection species,
//     bank and account (no correspondent bank: the bank given is the one that charges), both due
//     dates, issue date today, SEQUENCIAL_TITULO_ANTERIOR = the source, and as VALOR the source's
//     value today: updated ("VT", VALOR_ATUALIZADO) or open ("VA", VALOR_ABERTO). It starts without
//     boleto: no our-number, typable line, service id, abatement nor settlement, and without the
//     source's history (amount received, who settled or reopened it); an updated value has the
//     discount already off, so the new title takes no discount then.
//   - a conversion (KORVA_FIN.CONVERSAO_TITULO_RECEBER, today, the client) with an origin item (the
//     source) and a destination item (the new title), both of ORIGEM "B";
//   - the source's open value is settled by the conversion as a receipt conversion settles its
//     origins: a KORVA_FIN.RECEBIMENTO_FATURA row of today for the open value whose
//     SEQUENCIAL_CONVERSAO holds the conversion key, with the first receivable write-off
//     type of TIPO "V" (none when there is none), and DATA_BAIXA today on the source.
//   Refused (ORA-20001) for an unknown source, one with nothing open, an unknown process or value kind,
//   or without a due date.
// EXCLUI_TITULO_COMPLEMENTAR (p_sequencial_titulo_receber): removes every boleto conversion whose
//   origin is the source: the destination titles, the items, the conversion and its receipt rows, and
//   reopens the source (DATA_BAIXA and CODIGO_TIPO_BAIXA emptied). Refused (ORA-20001) while a
//   destination title has a generated boleto.
// Neither commits: the calling block does.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"
#include "dbserver/TituloValores.h"

#include <QStringList>

using namespace RoutineArgs;

namespace {

// Columns the new title does not copy from the source.
const QStringList kNaoCopiadas = {
    QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"), QStringLiteral("CODIGO_EMPENHO"),
    QStringLiteral("ID_ESPECIE_COBRANCA"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
    QStringLiteral("BANCO_CORRESPONDENTE"), QStringLiteral("SEQ_CONTA_CORRESPONDENTE"),
    QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA_EMISSAO"),
    QStringLiteral("VALOR"), QStringLiteral("ABATIMENTO"), QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR"),
    QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("LINHA_DIGITAVEL_BOLETO"),
    QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"), QStringLiteral("TIPO_REMESSA"), QStringLiteral("DATA_BAIXA"),
    QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("SITUACAO"),
    // The source's history: what was received on it and who settled or reopened it.
    QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("USUARIO_BAIXA"), QStringLiteral("CODIGO_REPRESENTANTE_BAIXA"),
    QStringLiteral("USUARIO_REABERTURA")};

// Not copied when the new value is the updated one: that value already has the discount taken off.
const QStringList kDescontoDoAtualizado = {QStringLiteral("DESCONTO"), QStringLiteral("DATA_DESCONTO")};

QStringList colunasTitulo(const RoutineContext& ctx)
{
    QStringList colunas;
    for (const QVariantList& r : ctx.rows(R"(SELECT name FROM pragma_table_info('KORVA_FIN.TITULO_RECEBER'))"))
        colunas << text(r[0]).toUpper();
    return colunas;
}

QVariant geraTituloComplementar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 origem = integer(args[0]);
    const QString processo = text(args[7]).trimmed().toUpper();
    const QString tipoValor = text(args[8]).trimmed().toUpper();
    if (processo != QLatin1String("C") && processo != QLatin1String("S"))
        throw OraError(20001, QStringLiteral("Processo de boleto inválido: %1").arg(processo));
    if (tipoValor != QLatin1String("VT") && tipoValor != QLatin1String("VA"))
        throw OraError(20001, QStringLiteral("Tipo de valor inválido: %1").arg(tipoValor));
    const auto vencimento = date(args[6]);
    if (!vencimento)
        throw OraError(20001, QStringLiteral("Informe a data de vencimento do novo título."));
    const QVariant cliente = ctx.scalar(R"(SELECT CODIGO_CLIENTE FROM "KORVA_FIN.TITULO_RECEBER"
                                           WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                                        {origem});
    const QDate hoje = serverToday();
    const auto aberto = TituloValores::aberto(ctx, TituloValores::kReceber, origem, hoje);
    if (!aberto)
        throw OraError(20001, QStringLiteral("Título a receber %1 não encontrado").arg(origem));
    if (*aberto <= 0)
        throw OraError(20001, QStringLiteral("O título a receber %1 não tem valor em aberto").arg(origem));
    const double valor = tipoValor == QLatin1String("VA")
        ? *aberto
        : number(ctx.scalar(R"(SELECT "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"(?1, ?2))",
                            {origem, julian(hoje)}));

    const qint64 novo = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TITULO_RECEBER"));
    QStringList copiadas;
    for (const QString& c : colunasTitulo(ctx))
        if (!kNaoCopiadas.contains(c) && !(tipoValor == QLatin1String("VT") && kDescontoDoAtualizado.contains(c)))
            copiadas << c;
    const QString lista = copiadas.join(QLatin1String(", "));
    const QByteArray insere =
        QStringLiteral(R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (%1, SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO,
                              CODIGO_EMPENHO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,
                              DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, DATA_EMISSAO, VALOR, ABATIMENTO,
                              SEQUENCIAL_TITULO_ANTERIOR)
                          SELECT %1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, ?10, 0, ?1
                            FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)")
            .arg(lista)
            .toUtf8();
    auto opcional = [](const QVariant& v) { return isNull(v) ? QVariant() : QVariant(number(v)); };
    ctx.exec(insere.constData(),
             {origem, novo, text(args[1]).isEmpty() ? QVariant() : QVariant(text(args[1])), opcional(args[2]),
              opcional(args[3]), opcional(args[4]), opcional(args[5]),
              julian(*vencimento), julian(hoje), valor});

    const qint64 conversao =
        Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER"));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.CONVERSAO_TITULO_RECEBER" (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)
                VALUES (?1, ?2, ?3))",
             {conversao, julian(hoje), cliente});
    const char* item = R"(INSERT INTO "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (SEQUENCIAL_ITEM_CONVERSAO,
                              SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, ORIGEM)
                          VALUES (?1, ?2, ?3, ?4, 'B'))";
    ctx.exec(item, {Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER")),
                    conversao, origem, QVariant()});
    ctx.exec(item, {Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER")),
                    conversao, QVariant(), novo});

    const QVariant tipoBaixa = ctx.scalar(R"(SELECT MIN(CODIGO_TIPO_BAIXA) FROM "KORVA_FIN.TIPO_BAIXA"
                                             WHERE TIPO = 'V' AND COALESCE(RECEBER, 0) = 1)");
    ctx.exec(R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,
                    CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, SEQUENCIAL_CONVERSAO)
                VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6))",
             {Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_RECEBIMENTO_FATURA")), origem,
              tipoBaixa, julian(hoje), *aberto, conversao});
    ctx.exec(R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET DATA_BAIXA = ?2, CODIGO_TIPO_BAIXA = ?3
                WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
             {origem, julian(hoje), tipoBaixa});
    return {};
}

QVariant excluiTituloComplementar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 origem = integer(args[0]);
    const auto conversoes = ctx.rows(R"(SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER"
                                        WHERE SEQUENCIAL_TITULO_ORIGEM = ?1 AND ORIGEM = 'B')",
                                     {origem});
    for (const QVariantList& c : conversoes) {
        const QVariant conversao = c[0];
        const QVariant impresso = ctx.scalar(R"(SELECT MIN(B.SEQUENCIAL_TITULO_RECEBER)
                                                  FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" I
                                                  JOIN "KORVA_FIN.TITULO_RECEBER_BOLETO" B
                                                    ON B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO
                                                 WHERE I.SEQUENCIAL_CONVERSAO = ?1)",
                                             {conversao});
        if (!isNull(impresso))
            throw OraError(20001,
                           QStringLiteral("O título a receber %1 já tem boleto gerado").arg(integer(impresso)));
        // The items and receipts go before the new titles: the database keeps a title of a conversion.
        const QList<QVariantList> destinos =
            ctx.rows(R"(SELECT SEQUENCIAL_TITULO_DESTINO FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER"
                         WHERE SEQUENCIAL_CONVERSAO = ?1 AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL)",
                     {conversao});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
        for (const QVariantList& d : destinos)
            ctx.exec(R"(DELETE FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = ?1)", {d[0]});
        ctx.exec(R"(DELETE FROM "KORVA_FIN.CONVERSAO_TITULO_RECEBER" WHERE SEQUENCIAL_CONVERSAO = ?1)", {conversao});
    }
    if (!conversoes.isEmpty())
        ctx.exec(R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL
                    WHERE SEQUENCIAL_TITULO_RECEBER = ?1)",
                 {origem});
    return {};
}

} // namespace

const RoutineTable kPkgTituloReceberComplementar = {
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR", .minArgs = 9, .maxArgs = 9,
     .kind = RoutineKind::Procedure, .impl = &geraTituloComplementar},
    {.name = "KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Procedure, .impl = &excluiTituloComplementar},
};
