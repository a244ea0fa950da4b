// The liquidation editor's provisional transaction on the database side: built from the chosen titles,
// restated in another receipt currency, dropped when the editor closes unposted.
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The bind names must match the keys that gera() passes. COMMIT follows the call inside the block,
// so an error raised by the procedure skips it.
const QString kGera = u"BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_liquidacao(:id_transacao_liquidacao, "
                      ":codigo_empresa, :codigo_empresa_local, :data_base); COMMIT; END;"_s;
const QString kCancela = u"BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao); "
                         "COMMIT; END;"_s;

// The tests share a frozen clock, a signed-in user, two currencies and five receivable titles. A
// typical test lists title keys with lista2(), may record a receipt currency with moeda(), runs
// gera() and compares the resulting rows through linhas().
class LiquidacaoTitulo : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The server receives the address of a fixture member, so TearDown has to take it back
        // before the fixture is destroyed.
        setServerClockForTesting(&relogio);
        // This name is expected back in the USUARIO column of the transaction header.
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"_s);
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')"_s);
        // The single dollar quotation is dated nine days before the base date and still serves it:
        // the tests expect 80 reais to become 16 dollars.
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5)"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2"_s);
        // Accounts 501 and 502 are expected on a title row only where it has an addition or a
        // discount respectively; otherwise the account column stays null.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_DESCONTO1) VALUES (1, 501, 502)"_s);
        // 1: 100,00 ten days late, fine 2 % and 0,50 a day (updated 107,00). 2: 50,00 with 10 % off
        // until 15/12 (updated 45,00). 3: 80,00 not due. 4: US$ 100,00 not due. 5: settled.
        titulo(1, u"R1"_s, 1, 100, u"30/11/2026"_s, u"MULTA, MORA_DIARIA"_s, u"2, 0.5"_s);
        titulo(2, u"R2"_s, 1, 50, u"20/12/2026"_s, u"DESCONTO, DATA_DESCONTO"_s, u"10, TO_DATE('15/12/2026', 'DD/MM/YYYY')"_s);
        titulo(3, u"R3"_s, 1, 80, u"20/12/2026"_s);
        titulo(4, u"U4"_s, 2, 100, u"20/12/2026"_s);
        titulo(5, u"R5"_s, 1, 30, u"20/12/2026"_s, u"DATA_BAIXA"_s, u"TO_DATE('01/12/2026', 'DD/MM/YYYY')"_s);
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // The extra columns and values are spliced into the SQL as text, so both lists need the same
    // length and order, and a date must be written as an SQL expression. The leading comma is
    // added only when a list is not empty. The other values are bound.
    void titulo(int chave, const QString& numero, int indice, double valor, const QString& vencimento,
                const QString& colunas = {}, const QString& valores = {})
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_INDICE, DATA_VENCIMENTO, VALOR%1) VALUES (:k, 1, 1, :n, :i, TO_DATE(:v, 'DD/MM/YYYY'), :valor%2)"_s
                 .arg(colunas.isEmpty() ? QString() : u", "_s + colunas, valores.isEmpty() ? QString() : u", "_s + valores),
             {{u"k"_s, chave}, {u"n"_s, numero}, {u"i"_s, indice}, {u"v"_s, vencimento}, {u"valor"_s, valor}});
    }
    // The build procedure takes no title keys as parameters; it finds them in this table under
    // CHAVE 2. Rows accumulate from call to call, so a test that needs a fresh list deletes the
    // old one first.
    void lista2(const QList<int>& chaves)
    {
        for (int k : chaves)
            exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :k)"_s, {{u"k"_s, k}});
    }
    // Here chave is the title's key, not the list number that CHAVE holds in CLAUSULA_IN.
    void moeda(int chave, int indice)
    {
        exec(u"INSERT INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) VALUES (:k, :m)"_s, {{u"k"_s, chave}, {u"m"_s, indice}});
    }
    // The base date is the same day as the frozen clock. The company goes in as 0 although the
    // titles carry 1, and they are still expected to be found.
    void gera(int id)
    {
        exec(kGera, {{u"id_transacao_liquidacao"_s, id}, {u"codigo_empresa"_s, 0}, {u"codigo_empresa_local"_s, 1},
                     {u"data_base"_s, QDate(2026, 12, 10)}});
    }
    /// Per title row in key order: title, gross, net, addition 1, discount 1, their two accounts.
    QList<QVariantList> linhas(int id)
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, "
                    "CONTA_ACRESCIMO1, CONTA_DESCONTO1 FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                    "WHERE ID_TRANSACAO_LIQUIDACAO = :id ORDER BY SEQUENCIAL_TITULO_RECEBER"_s,
                    {{u"id"_s, id}});
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
};

TEST_F(LiquidacaoTitulo, BuildsOneRowPerListedTitleWithTheDifferenceInAdditionOrDiscountOne)
{
    // Title 2 is listed twice and out of order, yet must produce one row.
    lista2({2, 1, 2, 3});
    moeda(2, 1);
    gera(40);

    EXPECT_EQ(rows(u"SELECT USUARIO, TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI'), TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), CODIGO_INDICE, "
                   "TC_VALOR, CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s),
              (QList<QVariantList>{{u"ANA"_s, u"10/12/2026 09:30"_s, u"10/12/2026"_s, 1, 1, 1}}));
    const QVariant n;
    // Title 1 owes a fine of 2 % of 100, which is 2, plus ten days at 0,50, which is 5, hence 107
    // and an addition of 7. Title 2 loses 10 % of 50, hence 45 and a discount of 5.
    EXPECT_EQ(linhas(40), (QList<QVariantList>{
                              {1, 100.0, 107.0, 7.0, 0.0, 501, n}, // late: fine and interest
                              {2, 50.0, 45.0, 0.0, 5.0, n, 502},   // discount in time
                              {3, 80.0, 80.0, 0.0, 0.0, n, n},
                          }));
}

// Key 5 is a settled title and 999 does not exist. Both are paired with open title 1, so one bad
// key has to reject the whole list, leaving neither header nor title rows.
TEST_F(LiquidacaoTitulo, AKeyThatIsNoOpenTitleRaisesAndWritesNothing)
{
    for (int chave : {5, 999}) {
        SCOPED_TRACE(chave);
        // Without this, key 5 from the first round would still be listed and would make the second
        // round throw whatever happened with 999.
        exec(u"DELETE FROM KORVA.CLAUSULA_IN"_s);
        lista2({1, chave});
        EXPECT_ANY_THROW(gera(41));
        EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 0);
        EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s), 0);
    }
}

TEST_F(LiquidacaoTitulo, RowsAreRestatedInTheReceiptCurrencyOrAtATypedRate)
{
    // The first listed title with a recorded currency gives the receipt currency: dollars.
    lista2({3, 4});
    // Title 3 has no recorded currency, so the choice falls to title 4.
    moeda(4, 2);
    gera(42);
    EXPECT_EQ(scalar(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).toInt(), 2);
    const QVariant n;
    // Title 3 is restated as 80 / 5 = 16 dollars, while title 4 is already in dollars and keeps
    // its 100.
    EXPECT_EQ(linhas(42), (QList<QVariantList>{{3, 16.0, 16.0, 0.0, 0.0, n, n}, {4, 100.0, 100.0, 0.0, 0.0, n, n}}));

    const QVariantMap p{{u"id"_s, 42}, {u"data_base"_s, QDate(2026, 12, 10)}, {u"empresa_local"_s, 1}};
    QVariantMap reais = p;
    reais[u"indice"_s] = 1;
    exec(u"BEGIN korva_fin.pkg_transacao_liquidacao.atualiza_conversao_valores(:id, :indice, :data_base, :empresa_local); "
         "COMMIT; END;"_s,
         reais);
    EXPECT_EQ(scalar(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).toInt(), 1);
    // Back in reais, title 3 returns to its original 80 and title 4 becomes 100 x 5 = 500.
    EXPECT_EQ(linhas(42), (QList<QVariantList>{{3, 80.0, 80.0, 0.0, 0.0, n, n}, {4, 500.0, 500.0, 0.0, 0.0, n, n}}));

    // A typed rate applies to the titles in another currency than the header's only.
    QVariantMap taxa = p;
    // The header is in reais by now, so title 4 becomes 100 x 5,25 = 525 and title 3 stays at 80.
    taxa[u"valor"_s] = 5.25;
    exec(u"BEGIN korva_fin.pkg_transacao_liquidacao.atualiza_conversao(:id, :valor, :data_base, :empresa_local); "
         "COMMIT; END;"_s,
         taxa);
    EXPECT_EQ(scalar(u"SELECT TC_VALOR FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).toDouble(), 5.25);
    EXPECT_EQ(linhas(42), (QList<QVariantList>{{3, 80.0, 80.0, 0.0, 0.0, n, n}, {4, 525.0, 525.0, 0.0, 0.0, n, n}}));
}

// A dollar title liquidated in reais at a typed exchange value: its receipt is in reais and records that
// value, and the title is settled by exactly the dollars the line was restated from (the settlement
// used to convert back at the table's 5,00, counting US$ 105,00 received for US$ 100,00). A title in a
// currency without quotation is refused when the transaction is built.
TEST_F(LiquidacaoTitulo, ADollarTitleLiquidatedInReaisIsSettledAtTheRateItWasRestatedAt)
{
    lista2({4});
    moeda(4, 1);
    gera(43);
    // This must run before the settlement: it raises the line from 500 to 525, the amount paid
    // below.
    exec(u"BEGIN korva_fin.pkg_transacao_liquidacao.atualiza_conversao(43, 5.25, :d, 1); COMMIT; END;"_s,
         {{u"d"_s, QDate(2026, 12, 10)}});
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'Dinheiro', 'D', 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, "
         "VALOR) VALUES (1, 43, 7, 525)"_s);
    exec(u"BEGIN korva_fin.pkg_transacao_liquidacao.liquidacao_titulos(43, 1, 1, 'LTR'); COMMIT; END;"_s);
    EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO FROM KORVA_FIN.RECEBIMENTO_FATURA "
                   "WHERE SEQUENCIAL_TITULO_RECEBER = 4"_s),
              (QList<QVariantList>{{525.0, 525.0, 1, 5.25}}));
    // The received value is kept in the title's own currency: 525 / 5,25 = 100 dollars, which
    // leaves nothing open and sets the settlement date.
    EXPECT_EQ(rows(u"SELECT VALOR_RECEBIDO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(4), DATA_BAIXA IS NOT NULL "
                   "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4"_s),
              (QList<QVariantList>{{100.0, 0.0, 1}}));

    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'Guarani')"_s);
    titulo(6, u"G6"_s, 3, 700000, u"20/12/2026"_s);
    // Title 4 is settled by now; left in the list, it would itself make the build fail and hide
    // the missing quotation.
    exec(u"DELETE FROM KORVA.CLAUSULA_IN"_s);
    lista2({6});
    // The exception is caught by hand because its text is checked too: it must name the currency,
    // its code and the base date.
    try {
        gera(44);
        ADD_FAILURE() << "a title without quotation was restated";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"Não há cotação do índice Guarani (3) em 10/12/2026."_s)) << e.what();
    }
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = 44"_s).toInt(), 0);
}

TEST_F(LiquidacaoTitulo, CancellingDropsOnlyThatProvisionalTransaction)
{
    lista2({1, 3});
    gera(43);
    gera(44);
    for (int id : {43, 44}) {
        // The payment of 187 equals the net total of titles 1 and 3, 107 + 80.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, "
             "VALOR) VALUES (:id, :id, 7, 187)"_s,
             {{u"id"_s, id}});
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR) "
             "VALUES (:id, :id, 187)"_s,
             {{u"id"_s, id}});
    }
    // An offsetting's liquidation is not the editor's to drop.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ORIGEM) VALUES (45, 'LTP')"_s);

    // The counts come in the order headers, title rows, payments, receipts.
    const auto quantos = [this] {
        return QList<int>{rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s),
                          rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s)};
    };
    // Keys 0 and 999 match no header, and 45 has origin LTP. Cancelling them must neither raise
    // nor change the three headers, four title rows, two payments and two receipts.
    for (int nenhuma : {0, 999, 45}) {
        exec(kCancela, {{u"id_transacao_liquidacao"_s, nenhuma}});
        EXPECT_EQ(quantos(), (QList<int>{3, 4, 2, 2})) << nenhuma;
    }
    exec(kCancela, {{u"id_transacao_liquidacao"_s, 43}});
    EXPECT_EQ(quantos(), (QList<int>{2, 2, 1, 1}));
    // The totals alone would not show whose rows went, so the two title rows of 44 are checked by
    // key.
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE ID_TRANSACAO_LIQUIDACAO = 44"_s).toInt(), 2);
}

TEST_F(LiquidacaoTitulo, BalanceBeforeADayAndTheWholeBalance)
{
    // Kind C adds to the balance and D subtracts; the movement of kind M must leave it unchanged.
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES (1, 'C'), (2, 'D'), (3, 'M')"_s);
    const char* movimentos[][3] = {{"08/12/2026", "1", "300"}, {"09/12/2026", "2", "120"}, {"09/12/2026", "3", "50"},
                                   {"10/12/2026", "1", "40"},  {"10/12/2026", "2", "15"}};
    int k = 0;
    for (const auto& m : movimentos)
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (:k, 9, TO_DATE(:d, 'DD/MM/YYYY'), :e, :v)"_s,
             {{u"k"_s, ++k}, {u"d"_s, QString::fromLatin1(m[0])}, {u"e"_s, QString::fromLatin1(m[1]).toInt()},
              {u"v"_s, QString::fromLatin1(m[2]).toDouble()}});
    // The balance before the 10th excludes that day: 300 - 120 = 180. The whole balance adds the
    // day's 40 and takes off 15, giving 205. Account 8 has no movements and must yield 0 rather
    // than null.
    EXPECT_EQ(rows(u"SELECT KORVA_FIN.Saldo_Anterior(9, TO_DATE('10/12/2026', 'DD/MM/YYYY')), "
                   "KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(9), KORVA_FIN.Saldo_Anterior(8, SYSDATE), "
                   "VALOR_DEBITO, VALOR_CREDITO FROM KORVA_FIN.Saldo_Conta WHERE SEQUENCIAL_CONTA_CORRENTE = 9 "
                   "AND DATA = TO_DATE('10/12/2026', 'DD/MM/YYYY')"_s),
              (QList<QVariantList>{{180.0, 205.0, 0.0, 15.0, 40.0}}));
}

} // namespace
