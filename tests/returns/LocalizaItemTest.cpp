// The item lookup of the return readers: one statement answers every record of a reading, each
// record on its own (no value, row or failure carried over to the next one).
#include "returns/LocalizaItem.h"
#include "tests/returns/ReturnsTest.h"
#include "tests/support/RawSql.h"

using namespace Qt::StringLiterals;

namespace {
class LocalizaItemTest : public ReturnsTest
{
};
} // namespace

TEST_F(LocalizaItemTest, EveryRecordOfAReadingIsMatchedOnItsOwn)
{
    item(11);
    item(12, u"O"_s);
    item(13, u"E"_s);
    LocalizaItem localiza(SqlRetorno::itemEletronico("/*PRG #7973*/"));
    struct Busca
    {
        QVariant sequencial;
        int titulo; // 0: no match
    };
    const Busca buscas[] = {
        {11, 1011},
        {99, 0},              // no such item
        {12, 0},              // already settled
        {13.0, 1013},         // a number read from the file
        {u"abc"_s, 0},        // not a number
        {QVariant(), 0},      // nothing bound
        {u""_s, 0},           // an empty text is null
        {u"11"_s, 1011},      // the text of a number
        {11, 1011},           // the same item again
    };
    for (const Busca& b : buscas) {
        SCOPED_TRACE(b.sequencial.toString().toStdString());
        const auto achado = localiza.busca(b.sequencial);
        ASSERT_EQ(achado.has_value(), b.titulo != 0);
        if (!achado)
            continue;
        ASSERT_EQ(achado->size(), 3);
        EXPECT_EQ(achado->value(0).toInt(), 1); // rownum
        EXPECT_DOUBLE_EQ(achado->value(1).toDouble(), b.titulo);
        EXPECT_DOUBLE_EQ(achado->value(2).toDouble(), b.titulo + 1000);
    }

    // What the database holds at each record counts, not what it held at the first one.
    rowsOf(handle, u"UPDATE \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 11"_s);
    item(14);
    EXPECT_FALSE(localiza.busca(11).has_value());
    EXPECT_TRUE(localiza.busca(14).has_value());
}

TEST_F(LocalizaItemTest, AStatementThatCannotRunMatchesNothingAndRaisesNothing)
{
    item(11);
    LocalizaItem semTabela(u"Select rownum, sequencial_titulo_pagar from korva_fin.nao_existe where x = :sequencial"_s);
    LocalizaItem semParametro(u"Select rownum, sequencial_titulo_pagar from korva_fin.item_pagamento_eletronico"_s);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(semTabela.busca(11).has_value());
        EXPECT_FALSE(semParametro.busca(11).has_value());
    }
    // A reader's other lookups are not disturbed.
    EXPECT_TRUE(LocalizaItem(SqlRetorno::itemEletronico("")).busca(11).has_value());
}

TEST_F(LocalizaItemTest, TheNumberLookupGivesTheRowAsNumbersAndANullAsNone)
{
    item(21);
    item(22);
    rowsOf(handle, u"UPDATE \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" SET ID_TITULO_PAGAR_MODALIDADE = NULL WHERE SEQUENCIAL_ITEM_PAGAMENTO = 22"_s);
    LocalizaItem localiza(SqlRetorno::itemEletronico("/*PRG #7973*/"));
    const auto* achado = localiza.buscaNumero(21);
    ASSERT_NE(achado, nullptr);
    ASSERT_EQ(achado->size(), 3u);
    EXPECT_EQ((*achado)[0], 1.0); // rownum
    EXPECT_EQ((*achado)[1], 1021.0);
    EXPECT_EQ((*achado)[2], 2021.0);
    achado = localiza.buscaNumero(22);
    ASSERT_NE(achado, nullptr);
    EXPECT_EQ((*achado)[1], 1022.0);
    EXPECT_FALSE((*achado)[2].has_value());
    EXPECT_EQ(localiza.buscaNumero(99), nullptr);
    // The next match does not keep the null of the one before.
    achado = localiza.buscaNumero(21);
    ASSERT_NE(achado, nullptr);
    EXPECT_EQ((*achado)[2], 2021.0);
}
