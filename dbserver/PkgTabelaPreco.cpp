// KORVA_VEN.PKG_TABELA_PRECO: the prices of a product in a price table.
//
// PPL_TABELA_PRECO(SEQ_TABELA_PRECO, SEQ_PRODUTO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO,
//                  DATA, SEQUENCIAL_LINHA, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE,
//                  SEQ_ESPECIE_COBRANCA, ID_SECAO_COMERCIAL, PESO)       table function, always one row
//   From the product's KORVA_VEN.ITEM_PRECO row of the table: PRECO_MINIMO, PRECO_TABELA,
//   PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO (null without a row). TABELA_PRECO_BASE is
//   the table's SEQUENCIAL_TABELA_BASE (0 without a base table); with a base table, NUMERO_TABELA_BASE
//   is its number, and SEQUENCIAL_PRODUTO_BASE and PRECO_BASE (its PRECO_TABELA) come from the
//   product's row there (null when the base table lacks the product). Only the first two arguments
//   are read: no price here depends on the client, condition, date, line, region, agent, species,
//   section or weight.
// VALOR_UNITARIO_TABELA(SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA,
//                       SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA)
//   The product's PRECO_TABELA in the table; null when the table does not list it. Only the first two
//   arguments are read.
//
// KORVA_FIN.PKG_CLIENTE:
// PEDIDOS_PENDENTES(CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)
//   The total of the client's other open orders in the company: orders other than the one given
//   (a null order excludes none), not cancelled (SITUACAO 'C' or a cancel date) and without an
//   invoice (KORVA_MAT.NOTA_SAIDA). An order's total sums quantity × unit price over its items, times
//   the product's net weight for items counted in units ('U'), as the order screens show it; rounded
//   to the cent, 0 without such orders.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

using namespace RoutineArgs;

namespace {

QList<QVariantList> pplTabelaPreco(RoutineContext& ctx, const QVariantList& args)
{
    QList<QVariantList> rows = ctx.rows(
        R"(SELECT ip.PRECO_MINIMO, COALESCE(t.SEQUENCIAL_TABELA_BASE, 0), ip.PRECO_TABELA,
                  ipb.SEQUENCIAL_PRODUTO, tb.NUMERO_TABELA, ipb.PRECO_TABELA, ip.PRECO_LIBERADO,
                  ip.PRECO_PROMOCAO, ip.PESO_MINIMO_NEGOCIADO
             FROM "KORVA_VEN.TABELA_PRECO" t
             LEFT JOIN "KORVA_VEN.ITEM_PRECO" ip
               ON ip.SEQUENCIAL_TABELA_PRECO = t.SEQUENCIAL_TABELA_PRECO AND ip.SEQUENCIAL_PRODUTO = ?2
             LEFT JOIN "KORVA_VEN.TABELA_PRECO" tb ON tb.SEQUENCIAL_TABELA_PRECO = t.SEQUENCIAL_TABELA_BASE
             LEFT JOIN "KORVA_VEN.ITEM_PRECO" ipb
               ON ipb.SEQUENCIAL_TABELA_PRECO = tb.SEQUENCIAL_TABELA_PRECO AND ipb.SEQUENCIAL_PRODUTO = ?2
            WHERE t.SEQUENCIAL_TABELA_PRECO = ?1)",
        {args.value(0), args.value(1)});
    if (rows.isEmpty())
        rows.append(QVariantList{QVariant(), 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                 QVariant(), QVariant()});
    return rows.mid(0, 1);
}

QVariant valorUnitarioTabela(RoutineContext& ctx, QVariantList& args)
{
    return ctx.scalar(R"(SELECT PRECO_TABELA FROM "KORVA_VEN.ITEM_PRECO"
                          WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2)",
                      {args[0], args[1]});
}

QVariant pedidosPendentes(RoutineContext& ctx, QVariantList& args)
{
    const QVariant total = ctx.scalar(
        R"(SELECT SUM(CASE WHEN i.TIPO_UNIDADE_MEDIDA = 'U' THEN i.QUANTIDADE * p.PESO_LIQUIDO * i.VALOR_UNITARIO
                           ELSE i.QUANTIDADE * i.VALOR_UNITARIO END)
             FROM "KORVA_VEN.PEDIDO" pe
             JOIN "KORVA_VEN.ITEM_PEDIDO" i ON i.SEQUENCIAL_PEDIDO = pe.SEQUENCIAL_PEDIDO
             LEFT JOIN "KORVA_VEN.PRODUTO" p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO
            WHERE pe.CODIGO_CLIENTE = ?1 AND pe.CODIGO_EMPRESA = ?2 AND pe.SEQUENCIAL_PEDIDO IS NOT ?3
              AND COALESCE(pe.SITUACAO, 'A') <> 'C' AND pe.DATA_CANCELAMENTO IS NULL
              AND NOT EXISTS (SELECT 1 FROM "KORVA_MAT.NOTA_SAIDA" n WHERE n.SEQUENCIAL_PEDIDO = pe.SEQUENCIAL_PEDIDO))",
        {args[0], args[1], isNull(args[2]) ? QVariant() : QVariant(integer(args[2]))});
    return money(number(total));
}

} // namespace

const TableFunction kPplTabelaPreco = {
    .name = "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
    .columns = {"PRECO_MINIMO", "TABELA_PRECO_BASE", "PRECO_TABELA", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE",
                "PRECO_BASE", "PRECO_LIBERADO", "PRECO_PROMOCAO", "PESO_MINIMO_NEGOCIADO"},
    .args = 12,
    .impl = &pplTabelaPreco,
};

const RoutineTable kPkgTabelaPreco = {
    {.name = "KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", .minArgs = 6, .maxArgs = 6,
     .kind = RoutineKind::Function, .impl = &valorUnitarioTabela},
    {.name = "KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", .minArgs = 3, .maxArgs = 3, .kind = RoutineKind::Function,
     .impl = &pedidosPendentes},
};
