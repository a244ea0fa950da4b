// The payment-type rows of a provisional liquidation as the editor writes them through the package:
// inserted under the given id, updated, and deleted with their items at value 0; one row per type.
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The COMMIT is part of the block, so an accepted call is permanent at once, while an exception
// from the procedure leaves the block before reaching it.
const QString kGera = u"BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_tipo_baixa(:id, :liquidacao, :tipo, :valor, "
                      ":troco, :comprovante, :pagamento, :fatura); COMMIT; END;"_s;

class TransacaoTipoBaixa : public DbTest
{
protected:
    // Payment date comes before receipt number here but after it in the statement; that is
    // harmless because the binds go by name. Change is 0 and invoice null in each call.
    void gera(int id, int liquidacao, int tipo, double valor, const QVariant& pagamento = {},
              const QVariant& comprovante = {})
    {
        exec(kGera, {{u"id"_s, id},
                     {u"liquidacao"_s, liquidacao},
                     {u"tipo"_s, tipo},
                     {u"valor"_s, valor},
                     {u"troco"_s, 0},
                     {u"comprovante"_s, comprovante},
                     {u"pagamento"_s, pagamento},
                     {u"fatura"_s, QVariant()}});
    }
    // Sorted by id so that the comparison does not depend on storage order. The date is read as
    // text to compare it without a time part.
    QList<QVariantList> linhas()
    {
        return rows(u"SELECT ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR, "
                    "NUMERO_COMPROVANTE_RETENCAO, TO_CHAR(DATA_PAGAMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA "
                    "ORDER BY 1"_s);
    }
};

TEST_F(TransacaoTipoBaixa, InsertsUpdatesAndAtZeroDeletesWithItsItems)
{
    gera(10, 1, 7, 100);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{10, 1, 7, 100.0, QVariant(), QVariant()}}));

    // The same id again updates the row in place: linhas still shows one row, now with the new
    // value, date and receipt number.
    gera(10, 1, 7, 80.5, QDate(2026, 12, 11), u"CR-1"_s);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{10, 1, 7, 80.5, u"CR-1"_s, u"11/12/2026"_s}}));

    // One item belongs to row 10, which is deleted below, and one to row 11, which must keep its
    // item.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR) "
         "VALUES (1, 10, 80.5), (2, 11, 20)"_s);
    gera(11, 1, 8, 20);
    // Value 0 is the request to delete: row 10 goes together with item 1.
    gera(10, 1, 7, 0);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{11, 1, 8, 20.0, QVariant(), QVariant()}}));
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_RECEBIMENTO FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), (QList<QVariantList>{{2}}));

    // An id that has no row and no value changes nothing.
    EXPECT_NO_THROW(gera(12, 1, 9, 0));
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), 1);
}

// Type 7 may appear in both liquidations, since the rule of one row per type holds within a
// liquidation.
TEST_F(TransacaoTipoBaixa, OneRowPerTypeAndAnIdStaysWithItsLiquidationAndType)
{
    gera(10, 1, 7, 100);
    gera(20, 2, 7, 100);
    EXPECT_THROW(gera(11, 1, 7, 50), std::exception) << "a second row of type 7 in liquidation 1";
    EXPECT_THROW(gera(10, 2, 7, 50), std::exception) << "id 10 is liquidation 1's";
    EXPECT_THROW(gera(10, 1, 8, 50), std::exception) << "id 10 is of type 7";
    // The owner is checked for a deletion too, so value 0 with the wrong liquidation is refused
    // instead of ignored.
    EXPECT_THROW(gera(10, 2, 7, 0), std::exception) << "nor may another liquidation clear it";
    // Both rows are unchanged after the four refusals.
    EXPECT_EQ(linhas(), (QList<QVariantList>{{10, 1, 7, 100.0, QVariant(), QVariant()}, {20, 2, 7, 100.0, QVariant(), QVariant()}}));
}

} // namespace
