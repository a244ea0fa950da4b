// KORVA_FIN.PKG_TITULO_PAGAR: amounts of a payable title, due-date releases and the receipt texts.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/TituloValores.h"

#include <QStringList>

#include <algorithm>

using namespace RoutineArgs;

namespace {

QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

/// The day argument at position i; today on the server when it is missing or null.
QDate dayArg(const QVariantList& args, int i)
{
    // The clock is read only when the day is missing: reading it costs more than the lookup.
    if (i < args.size())
        if (const auto day = date(args[i]))
            return *day;
    return serverToday();
}

// (title, date)
QVariant valorAtualizado(RoutineContext& ctx, QVariantList& args)
{
    return orNull(TituloValores::atualizadoPagar(ctx, integer(args[0]), dayArg(args, 1)));
}

// (title, date, index): the gross amount settled up to the day, in that currency index.
QVariant valorLiquidado(RoutineContext& ctx, QVariantList& args)
{
    std::optional<qint64> indice;
    if (args.size() > 2 && !isNull(args[2]))
        indice = integer(args[2]);
    return orNull(TituloValores::liquidado(ctx, TituloValores::kPagar, integer(args[0]), dayArg(args, 1), indice));
}

// (title, date[, flag]): flag 1 gives the amount in the national currency, else the title's currency.
QVariant valorAberto(RoutineContext& ctx, QVariantList& args)
{
    const bool nacional = args.size() > 2 && integer(args[2]) == 1;
    return orNull(TituloValores::aberto(ctx, TituloValores::kPagar, integer(args[0]), dayArg(args, 1), nacional));
}

QVariant valorPago(RoutineContext& ctx, QVariantList& args)
{
    return TituloValores::pagoPagar(ctx, integer(args[0]));
}

// (company, supplier, title number, released user, due date): 1 when that due date was released to
// that user for the title, else 0. Numbers and user names are compared trimmed, users in upper case.
QVariant liberacaoVencimentoPagar(RoutineContext& ctx, QVariantList& args)
{
    const auto vencimento = date(args[4]);
    if (!vencimento)
        return 0;
    const QVariant n = ctx.scalar(R"(SELECT count(*) FROM "KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR"
                                     WHERE CODIGO_EMPRESA = ? AND CODIGO_FORNECEDOR = ?
                                       AND trim(NUMERO_TITULO) = ? AND upper(trim(USUARIO_LIBERADO)) = ?
                                       AND DATA_VENCIMENTO >= ? AND DATA_VENCIMENTO < ?)",
                                  {integer(args[0]), integer(args[1]), text(args[2]).trimmed(),
                                   text(args[3]).trimmed().toUpper(), julian(*vencimento),
                                   julian(vencimento->addDays(1))});
    return n.toLongLong() > 0 ? 1 : 0;
}

// The receipt texts of a payee: the titles of the receipt's list (IN-clause key 0) owed to that
// payee (the client when the title has one, else the supplier), in key order, distinct values
// joined. The list already holds the receipt's titles, so the date argument selects nothing more.
enum class Coluna { Numero, Emissao, Vencimento, Observacao };

QVariant concatena(RoutineContext& ctx, const QVariantList& args, Coluna coluna)
{
    const auto rows = ctx.rows(R"(SELECT NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO
                                  FROM "KORVA_FIN.TITULO_PAGAR"
                                  WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM "KORVA.CLAUSULA_IN" WHERE CHAVE = 0)
                                    AND CASE WHEN coalesce(CODIGO_CLIENTE, 0) > 0 THEN CODIGO_CLIENTE
                                             ELSE CODIGO_FORNECEDOR END = ?
                                  ORDER BY SEQUENCIAL_TITULO_PAGAR)",
                               {integer(args[0])});
    QStringList parts;
    for (const QVariantList& r : rows) {
        QString v;
        switch (coluna) {
        case Coluna::Numero:
            v = text(r[0]).trimmed();
            break;
        case Coluna::Emissao:
        case Coluna::Vencimento: {
            const auto d = date(r[coluna == Coluna::Emissao ? 1 : 2]);
            v = d ? dayText(*d) : QString();
            break;
        }
        case Coluna::Observacao:
            v = text(r[3]).trimmed();
            break;
        }
        if (!v.isEmpty() && !parts.contains(v))
            parts << v;
    }
    const QString joiner = coluna == Coluna::Observacao ? QStringLiteral("; ") : QStringLiteral(", ");
    return parts.join(joiner).left(4000);
}

// (title, list): the distinct sales orders ('O'), slaughterhouse references ('F') or client
// references ('C') of the title (KORVA_FIN.V_TITULO_PAGAR_ORDEM_VENDA), in order, joined by ", " and
// cut at 100 characters; null when there are none. A register row asks for all three lists of its
// title, so the orders are read once for them (through the session's memo; for a long register, of
// all titles at once) and each list is made here as SELECT DISTINCT ... ORDER BY 1 would make it. Since each list removes its own duplicates,
// the view's two halves are read here without the view's DISTINCT (a temporary table per call):
// dropping whole duplicate rows never changes the set of values of any one column.
const ReadMemo::Keyed kOrdensVenda = {
    .one = R"(SELECT O.NUMERO_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO, O.NUMERO_REFERENCIA_CLIENTE
                FROM "KORVA_FIN.TITULO_PAGAR" T
                JOIN "KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA" N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
                JOIN "KORVA_VEN.ORDEM_VENDA" O ON O.NUMERO_ORDEM_VENDA = N.NUMERO_ORDEM_VENDA
               WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1
                 AND NOT EXISTS (SELECT 1 FROM "KORVA_MAT.VENCIMENTOS_NOTA" V WHERE V.SEQUENCIAL_TITULO_PAGAR = ?1)
              UNION ALL
              SELECT O.NUMERO_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO, O.NUMERO_REFERENCIA_CLIENTE
                FROM "KORVA_MAT.VENCIMENTOS_NOTA" V
                JOIN "KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA" N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
                JOIN "KORVA_VEN.ORDEM_VENDA" O ON O.NUMERO_ORDEM_VENDA = N.NUMERO_ORDEM_VENDA
               WHERE V.SEQUENCIAL_TITULO_PAGAR = ?1)",
    .all = R"(SELECT T.SEQUENCIAL_TITULO_PAGAR, O.NUMERO_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO,
                     O.NUMERO_REFERENCIA_CLIENTE
                FROM "KORVA_FIN.TITULO_PAGAR" T
                JOIN "KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA" N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
                JOIN "KORVA_VEN.ORDEM_VENDA" O ON O.NUMERO_ORDEM_VENDA = N.NUMERO_ORDEM_VENDA
               WHERE NOT EXISTS (SELECT 1 FROM "KORVA_MAT.VENCIMENTOS_NOTA" V
                                  WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
              UNION ALL
              SELECT V.SEQUENCIAL_TITULO_PAGAR, O.NUMERO_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO,
                     O.NUMERO_REFERENCIA_CLIENTE
                FROM "KORVA_MAT.VENCIMENTOS_NOTA" V
                JOIN "KORVA_MAT.NOTA_ENTRADA_ORDEM_VENDA" N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
                JOIN "KORVA_VEN.ORDEM_VENDA" O ON O.NUMERO_ORDEM_VENDA = N.NUMERO_ORDEM_VENDA)",
    .keys = R"(SELECT count(*) FROM "KORVA_FIN.TITULO_PAGAR")",
};

/// SQLite's order of values under the binary collation: numbers (by value), then texts (by their
/// UTF-8 bytes), then blobs.
int comparaComoSqlite(const QVariant& a, const QVariant& b)
{
    const auto classe = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return 0;
        case QMetaType::QString:
            return 1;
        default:
            return 2;
        }
    };
    const int ca = classe(a), cb = classe(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 0) {
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const long double x = a.typeId() == QMetaType::LongLong ? static_cast<long double>(a.toLongLong()) : a.toDouble();
        const long double y = b.typeId() == QMetaType::LongLong ? static_cast<long double>(b.toLongLong()) : b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const QByteArray x = ca == 1 ? a.toString().toUtf8() : a.toByteArray();
    const QByteArray y = cb == 1 ? b.toString().toUtf8() : b.toByteArray();
    return x < y ? -1 : x > y ? 1 : 0;
}

QVariant listaOrdemVenda(RoutineContext& ctx, QVariantList& args)
{
    // Most titles come from no sales order: their lists are null without looking at the list asked for.
    const auto& ordens = ctx.memoRowsOfKey(kOrdensVenda, integer(args[0]));
    if (ordens.isEmpty())
        return {};
    const QString lista = text(args[1]).trimmed().toUpper();
    const int coluna = lista == QLatin1String("F") ? 1 : lista == QLatin1String("C") ? 2 : 0;
    QVariantList valores;
    for (const QVariantList& r : ordens)
        if (!isNull(r[coluna]))
            valores << r[coluna];
    std::sort(valores.begin(), valores.end(),
              [](const QVariant& a, const QVariant& b) { return comparaComoSqlite(a, b) < 0; });
    valores.erase(std::unique(valores.begin(), valores.end(),
                              [](const QVariant& a, const QVariant& b) { return comparaComoSqlite(a, b) == 0; }),
                  valores.end());
    QStringList partes;
    for (const QVariant& v : valores) {
        const QString t = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0) : text(v).trimmed();
        if (!t.isEmpty())
            partes << t;
    }
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(", ")).left(100));
}

} // namespace

const RoutineTable kPkgTituloPagar = {
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &valorAtualizado, .recall = true, .todayArg = 1},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", .minArgs = 1, .maxArgs = 3,
     .kind = RoutineKind::Function, .impl = &valorLiquidado, .recall = true, .todayArg = 1},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", .minArgs = 1, .maxArgs = 3, .kind = RoutineKind::Function,
     .impl = &valorAberto, .recall = true, .todayArg = 1},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &valorPago},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", .minArgs = 5, .maxArgs = 5,
     .kind = RoutineKind::Function, .impl = &liberacaoVencimentoPagar},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return concatena(c, a, Coluna::Numero); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return concatena(c, a, Coluna::Emissao); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return concatena(c, a, Coluna::Vencimento); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", .minArgs = 1, .maxArgs = 2,
     .kind = RoutineKind::Function,
     .impl = [](RoutineContext& c, QVariantList& a) { return concatena(c, a, Coluna::Observacao); }},
    {.name = "KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA", .minArgs = 2, .maxArgs = 2,
     .kind = RoutineKind::Function, .impl = &listaOrdemVenda},
};
