// The price-table routines the re-invoiced order reads, and the client's pending orders.
#include "tests/support/DbTest.h"

#include <sqlite3.h>

namespace {

// Table 10 (number 100) derives from base table 20 (number 200); table 30 has no base.
// Product 1 is in all three, product 2 only in table 10.
constexpr const char* kPrecos = R"(
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, SEQUENCIAL_TABELA_BASE)
        VALUES (10, 100, 20);
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA) VALUES (20, 200);
    INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA) VALUES (30, 300);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO,
        PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO) VALUES (10, 1, 15, 12, 11, 10, 5);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
        VALUES (10, 2, 25, 22);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
        VALUES (20, 1, 13, 9);
    INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
        VALUES (30, 1, 31, 30);
)";

// Turns one result row into a single line of text, so a whole row can be compared at once: a null
// becomes "-", a number its shortest form (15.0 reads "15"), and the fields are joined by blanks.
QString texto(const QVariantList& row)
{
    QStringList out;
    for (const QVariant& v : row)
        out << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()));
    return out.join(QLatin1Char(' '));
}

} // namespace

// Each test starts with the rows of kPrecos loaded; the tests of this class read them through a
// raw SQLite statement or through scalar.
class TabelaPrecoTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the inserts below run through its exec.
        DbTest::SetUp();
        // Each statement goes to exec on its own. Splitting at the semicolon works because no
        // literal in kPrecos contains one. The piece after the last semicolon is a bare line
        // break, which SkipEmptyParts keeps, so the trimmed test below drops it.
        for (const QString& s : QString::fromUtf8(kPrecos).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                exec(s);
    }

    // The function's rows read the way SQLite calls a table function, all twelve arguments given.
    QStringList ppl(int tabela, int produto)
    {
        // The double quotes make the dotted name one identifier; without them SQLite would read
        // the parts as schema and table. The order of the selected columns is the order of the
        // fields in Caso::linha, so the two must change together. The arguments are pasted in as
        // text, which needs no quoting since both are ints.
        const QByteArray sql = QStringLiteral(
            "SELECT PRECO_MINIMO, TABELA_PRECO_BASE, PRECO_TABELA, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE, "
            "PRECO_BASE, PRECO_LIBERADO, PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO "
            "FROM \"KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO\"(%1, %2, 1, 5, 7, 2461000, 0, 3, 4, 8, NULL, 99)")
                                   .arg(tabela)
                                   .arg(produto)
                                   .toUtf8();
        // Stays null when the prepare fails, so the loop below is skipped and the caller gets an
        // empty list besides the reported error. EXPECT is used because an ASSERT cannot return
        // from a function that has a result.
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        QStringList out;
        // Collects each row returned, not just the first, so a duplicate row would show up in the
        // comparison.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            // The type is asked before the value, because sqlite3_column_double gives 0 for a
            // null. The cases need the difference: table 30 expects "0" for its base table but "-"
            // for its base price.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << (sqlite3_column_type(st, i) == SQLITE_NULL ? QVariant() : QVariant(sqlite3_column_double(st, i)));
            out << texto(row);
        }
        // Also correct after a failed prepare, as finalizing a null statement does nothing.
        sqlite3_finalize(st);
        return out;
    }
};

// A row is expected even when the table or the product does not exist; what is missing shows as
// null fields, not as an empty result.
TEST_F(TabelaPrecoTest, ThePriceFunctionGivesOneRowOfTheTableAndItsBase)
{
    struct Caso
    {
        int tabela;
        int produto;
        const char* linha; // minimum, base table, table price, base product, base number, base price,
                           // released, promotional, negotiated weight
    };
    // In the first case 12, 15, 11, 10 and 5 come from the item of table 10, while 20, 1, 200 and
    // 13 describe the base table and its item. A table without a base gives 0 as base table but
    // null as base number and base price.
    for (const Caso& c : {
             Caso{10, 1, "12 20 15 1 200 13 11 10 5"},
             Caso{10, 2, "22 20 25 - 200 - - - -"}, // the base table lacks the product
             Caso{30, 1, "30 0 31 - - - - - -"},     // no base table
             Caso{10, 9, "- 20 - - 200 - - - -"},    // the table lacks the product
             Caso{99, 1, "- 0 - - - - - - -"},       // no such table
         }) {
        // Table and product make one label, so 10 and 1 show as 1001 and 99 and 1 as 9901. It
        // stays unique while product numbers are below 100.
        SCOPED_TRACE(c.tabela * 100 + c.produto);
        // Comparing with a list of one line checks the number of rows together with their content.
        EXPECT_EQ(ppl(c.tabela, c.produto), QStringList{QString::fromUtf8(c.linha)});
    }
}

// For product 1 in table 10 the expected 15 differs from the minimum 12, the released 11, the
// promotional 10 and the base price 13, so a wrong column or table would be noticed.
TEST_F(TabelaPrecoTest, TheTableValueIsTheTablesPrice)
{
    const QString sql = QStringLiteral(
        "SELECT KORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:T, :P, 0, 7, 5, 3) valor_tabela FROM DUAL");
    EXPECT_DOUBLE_EQ(scalar(sql, {{"T", 10}, {"P", 1}}).toDouble(), 15);
    EXPECT_DOUBLE_EQ(scalar(sql, {{"T", 30}, {"P", 1}}).toDouble(), 31);
    EXPECT_TRUE(scalar(sql, {{"T", 10}, {"P", 9}}).isNull());
}

// Each order below has the same two items worth 38.777 together, so the expected total tells how
// many orders were counted. Apart from order 100, each one that must be left out differs from a
// counted order in a single property.
TEST_F(TabelaPrecoTest, PendingOrdersAreTheClientsOtherOpenOrdersInTheCompany)
{
    // Product 1 is counted in units of 2.5 kg net; product 2 is weighed.
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (1, 2.5)");
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (2, 1)");
    struct Pedido
    {
        int pedido, cliente, empresa;
        const char* situacao;
        // cancelado becomes a cancel date in the order row, while faturado adds an invoice row
        // that points to the order.
        bool cancelado, faturado;
    };
    for (const Pedido& p : {
             Pedido{100, 5, 1, "A", false, false}, // the order being entered
             Pedido{101, 5, 1, "A", false, false}, // counted
             Pedido{102, 5, 1, nullptr, false, false}, // counted
             Pedido{103, 5, 1, "A", false, true},  // invoiced
             Pedido{104, 5, 1, "C", false, false}, // cancelled
             Pedido{105, 5, 1, "A", true, false},  // cancel date
             Pedido{106, 5, 2, "A", false, false}, // another company
             Pedido{107, 6, 1, "A", false, false}, // another client
         }) {
        // A null situacao is bound as a database null, not as an empty text. Order 102 depends on
        // this: a plain comparison such as "differs from C" is not true for a null and would lose
        // the order.
        exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO, "
             "DATA_CANCELAMENTO) VALUES (:P, :C, :E, :S, :D)",
             {{"P", p.pedido}, {"C", p.cliente}, {"E", p.empresa},
              {"S", p.situacao ? QVariant(QString::fromUtf8(p.situacao)) : QVariant()},
              {"D", p.cancelado ? QVariant(QDate(2026, 1, 2)) : QVariant()}});
        if (p.faturado)
            exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:P, :P)",
                 {{"P", p.pedido}});
        // 4 boxes of 2.5 kg at 3.10 and 7 kg at 1.111: 31 + 7.777
        exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:I, :P, 1, 4, 3.10, 'U')",
             {{"I", p.pedido * 10}, {"P", p.pedido}});
        // The item key is the order number times 10, plus 1 for the second item: order 101 gets
        // 1010 and 1011, so keys never collide between orders.
        exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:I, :P, 2, 7, 1.111, 'P')",
             {{"I", p.pedido * 10 + 1}, {"P", p.pedido}});
    }
    const QString sql = QStringLiteral(
        "SELECT korva_fin.pkg_cliente.pedidos_pendentes(:codigo_cliente, :codigo_empresa, :sequencial_pedido) "
        "PEDIDOS_PENDENTES FROM DUAL");
    // Orders 101 and 102 remain: 2 x 38.777 = 77.554, which rounds to 77.55. Rounding each order
    // first would give 2 x 38.78 = 77.56, so the total must be rounded once, at the end.
    EXPECT_DOUBLE_EQ(scalar(sql, {{"codigo_cliente", 5}, {"codigo_empresa", 1}, {"sequencial_pedido", 100}}).toDouble(),
                     77.55);
    // With a null order number nothing is left out as the order being entered, so order 100 counts
    // too: 3 x 38.777 = 116.331, rounded to 116.33.
    EXPECT_DOUBLE_EQ(scalar(sql, {{"codigo_cliente", 5}, {"codigo_empresa", 1}, {"sequencial_pedido", QVariant()}})
                         .toDouble(),
                     116.33);
    // Client 8 has no orders at all, and the total reads as 0.
    EXPECT_DOUBLE_EQ(scalar(sql, {{"codigo_cliente", 8}, {"codigo_empresa", 1}, {"sequencial_pedido", 100}}).toDouble(),
                     0);
}
