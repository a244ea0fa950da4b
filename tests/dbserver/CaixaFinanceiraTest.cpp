// Cash registers on the database side: state, balance and sequence of a register from its journal
// and movements, transfers, and the journal's triggers.
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Drives a register's journal and transfers through SQL and reads the effects back from tables and
// package functions. The fixture fixes clock and user and seeds two accounts: key 10 with number
// 100, the register, and key 20 with number 200, the bank. Tests append journal rows with diario
// or call the package with transfere, then compare estado and table contents with literal rows.
// Expected journal ids count from 1 within a test, so adding or reordering diario calls shifts
// them.
const QString kTransferencia =
    u"BEGIN korva_fin.pkg_caixa_financeira.transferencia(:origem, :destino, :historico, :documento, :complemento, "
    ":valor, :tipo); END;"_s;

class CaixaFinanceira : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The server is handed a pointer to a fixture member, so TearDown has to take it back
        // before relogio is destroyed.
        setServerClockForTesting(&relogio);
        // diario names no user, so this is the value USUARIO must show in journal rows.
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (1, 'Crédito', 'C'), "
             "(2, 'Débito', 'D')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, TRANSFERENCIA) VALUES (7, 'Sangria', 1)"_s);
        // transfere takes account numbers (100, 200), while diario and estado take keys (10, 20).
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA) "
             "VALUES (10, 1, '100', 'Caixa 1', 'S'), (20, 1, '200', 'Banco', 'S')"_s);
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }
    // Date and user are left out for the database to fill in. The id comes from the sequence,
    // which a reopening also advances.
    void diario(const char* tipo, double valor, int sequencial)
    {
        exec(u"INSERT INTO korva_fin.caixa_financeira (id_caixa_financeira, sequencial_conta_corrente, valor, tipo, "
             "linha_impressa, sequencial) VALUES (korva_fin.sq_caixa_financeira.NEXTVAL, 10, :v, :t, 'x', :s)"_s,
             {{u"v"_s, valor}, {u"t"_s, QString::fromLatin1(tipo)}, {u"s"_s, sequencial}});
    }
    QVariantList estado(int conta = 10)
    {
        return rows(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO(:c), KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(:c), "
                    "KORVA_FIN.PKG_CAIXA_FINANCEIRA.ULTIMO_SEQUENCIAL(:c) FROM DUAL"_s,
                    {{u"c"_s, conta}})
            .value(0);
    }
    // The register is fixed as :origem, and tipo sets the direction: 1 moves money from destino
    // into the register, 0 from the register to destino. QVariant parameters let a case pass NULL.
    void transfere(const QVariant& destino, const QVariant& valor, const QVariant& tipo)
    {
        exec(kTransferencia, {{u"origem"_s, 100}, {u"destino"_s, destino}, {u"historico"_s, 7}, {u"documento"_s, u"D1"_s},
                              {u"complemento"_s, u"troco"_s}, {u"valor"_s, valor}, {u"tipo"_s, tipo}});
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
};

TEST_F(CaixaFinanceira, StateFollowsTheLatestOpeningOrClosingAndSequenceIsTheGreatest)
{
    // An empty journal reads as closed, with zero balance and sequence rather than NULL.
    EXPECT_EQ(estado(), (QVariantList{u"F"_s, 0.0, 0}));
    struct Passo
    {
        const char* tipo;
        int sequencial;
        const char* situacao;
        int ultimo;
    };
    // Rows pile up from step to step. Sequence 3 after 4 leaves 4, so the greatest counts and not
    // the latest, and a new opening with 0 does not restart it.
    const Passo passos[] = {{"A", 0, "A", 0}, {"+", 4, "A", 4}, {"P", 0, "A", 4}, {"-", 3, "A", 4}, {"F", 4, "F", 4},
                            {"A", 0, "A", 4}};
    for (const Passo& p : passos) {
        diario(p.tipo, 1, p.sequencial);
        EXPECT_EQ(estado().value(0), QString::fromLatin1(p.situacao)) << p.tipo;
        EXPECT_EQ(estado().value(2), p.ultimo) << p.tipo;
    }
    // DISTINCT folds the six rows into one only if they share user and day; the difference 0.0
    // means the day is that of relogio.
    EXPECT_EQ(rows(u"SELECT DISTINCT USUARIO, TRUNC(DATA) - TO_DATE('17/12/2026', 'DD/MM/YYYY') FROM KORVA_FIN.CAIXA_FINANCEIRA"_s),
              (QList<QVariantList>{{u"ANA"_s, 0.0}}));
}

TEST_F(CaixaFinanceira, TotalClosingClosesTheLiquidationsOfItsOpeningOnly)
{
    diario("A", 0, 0); // 1
    diario("F", 0, 0); // 2
    diario("A", 0, 0); // 3
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_ABERTURA, ID_CAIXA_FECHAMENTO) "
         "VALUES (1, 1, 2), (2, 3, NULL), (3, 3, NULL), (4, NULL, NULL)"_s);
    diario("P", 5, 0); // 4: a partial closing closes nothing
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_CAIXA_FECHAMENTO IS NOT NULL"_s), 1);
    diario("F", 5, 0); // 5
    // Closing 5 reaches liquidations 2 and 3 through opening 3; liquidation 1 keeps its earlier
    // closing 2, and 4, which has no opening, stays NULL.
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_FECHAMENTO FROM KORVA_FIN.TRANSACAO_LIQUIDACAO ORDER BY 1"_s),
              (QList<QVariantList>{{1, 2}, {2, 5}, {3, 5}, {4, QVariant()}}));
}

// Reopening through a liquidation of the latest closing: its liquidations lose the closing, the
// register reads open on a row that is no opening, and the next total closing closes them again
// together with what the register received meanwhile.
TEST_F(CaixaFinanceira, ReopeningClearsTheClosingAndTheNextClosingTakesAllBack)
{
    diario("A", 0, 0); // 1
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_ABERTURA) VALUES (1, 1), (2, 1)"_s);
    diario("+", 30, 7); // 2
    diario("F", 30, 7); // 3
    // The argument is a liquidation id, not a journal id: liquidation 2 leads to closing 3, and
    // liquidation 1 of the same closing is released with it.
    exec(u"BEGIN KORVA_FIN.PKG_CAIXA_FINANCEIRA.REABERTURA_CAIXA(:id); END;"_s, {{u"id"_s, 2}});
    // The balance stays 0.0 despite the 30 in the journal, since no bank movement exists here. The
    // sequence stays 7 although the reopening row carries 0.
    EXPECT_EQ(estado(), (QVariantList{u"A"_s, 0.0, 7}));
    EXPECT_EQ(rows(u"SELECT ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, LINHA_IMPRESSA, SEQUENCIAL, USUARIO "
                   "FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 3"_s),
              (QList<QVariantList>{{4, 10, 0.0, u"R"_s, QVariant(), 0, u"ANA"_s}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_CAIXA_FECHAMENTO IS NOT NULL"_s), 0);
    // This names opening 1, not the reopening row 4, so the next closing has to look past row 4 to
    // find the opening it belongs to.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_ABERTURA) VALUES (3, 1)"_s);
    diario("F", 30, 7); // 5
    EXPECT_EQ(estado().value(0), u"F"_s);
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_FECHAMENTO FROM KORVA_FIN.TRANSACAO_LIQUIDACAO ORDER BY 1"_s),
              (QList<QVariantList>{{1, 5}, {2, 5}, {3, 5}}));
}

TEST_F(CaixaFinanceira, ReopeningRefusesWhatItCannotReopenAndWritesNothing)
{
    diario("A", 0, 0); // 1
    diario("F", 0, 0); // 2
    diario("A", 0, 0); // 3
    diario("F", 0, 0); // 4
    // 1 of the older closing, 2 of the latest, 3 of no closing yet.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, ID_CAIXA_ABERTURA, ID_CAIXA_FECHAMENTO) "
         "VALUES (1, 1, 2), (2, 3, 4), (3, 3, NULL)"_s);
    // The refusals cover a liquidation that does not exist, one with no closing, and one whose
    // closing 2 is older than the latest, 4.
    const struct
    {
        QVariant transacao;
        const char* causa;
    } casos[] = {{99, "Transação de liquidação 99 não encontrada."},
                 {3, "A transação 3 não pertence a um caixa fechado."},
                 {1, "somente o último fechamento do caixa pode ser reaberto"}};
    auto reabre = [this](const QVariant& id) {
        exec(u"BEGIN KORVA_FIN.PKG_CAIXA_FINANCEIRA.REABERTURA_CAIXA(:id); END;"_s, {{u"id"_s, id}});
    };
    const auto antes = rows(u"SELECT * FROM KORVA_FIN.TRANSACAO_LIQUIDACAO ORDER BY 1"_s);
    for (const auto& c : casos) {
        try {
            reabre(c.transacao);
            ADD_FAILURE() << c.causa;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.causa))) << e.what();
        }
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.CAIXA_FINANCEIRA"_s), 4);
    EXPECT_EQ(rows(u"SELECT * FROM KORVA_FIN.TRANSACAO_LIQUIDACAO ORDER BY 1"_s), antes);
    // Once reopened, the register is open: a second reopening is refused.
    reabre(2);
    EXPECT_THROW(reabre(2), std::exception);
    // The successful reopening added one row to the four; the refused one added none.
    EXPECT_EQ(rowCount(u"KORVA_FIN.CAIXA_FINANCEIRA"_s), 5);
}

TEST_F(CaixaFinanceira, TransferWritesItsRowAndTwoMovementsThatMoveBothBalances)
{
    transfere(200, 150.5, 1); // received from the bank
    transfere(200, 40, 0);    // sent to the bank
    // For the register 150.5 - 40 = 110.5; the bank gets the same amounts with opposite signs.
    EXPECT_EQ(estado(10).value(1), 110.5);
    EXPECT_EQ(estado(20).value(1), -110.5);
    // With tipo 1 the stored origin is the bank, key 20, though the call passed the register as
    // :origem; with tipo 0 the sides stay as passed.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_ORIGEM, SEQUENCIAL_CONTA_DESTINO, CODIGO_HISTORICO_ORIGEM, VALOR, DOCUMENTO, "
                   "COMPLEMENTO, TRUNC(DATA) - TO_DATE('17/12/2026', 'DD/MM/YYYY') FROM KORVA_FIN.TRANSFERENCIA_BANCARIA "
                   "ORDER BY ID_TRANSFERENCIA_BANCARIA"_s),
              (QList<QVariantList>{{20, 10, 7, 150.5, u"D1"_s, u"troco"_s, 0.0}, {10, 20, 7, 40.0, u"D1"_s, u"troco"_s, 0.0}}));
    // The payer's debit (kind 2) comes before the receiver's credit (kind 1), and the ORDER BY
    // makes that order part of the check.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, VALOR, CODIGO_HISTORICO_BANCARIO "
                   "FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
              (QList<QVariantList>{{20, 2, 150.5, 7}, {10, 1, 150.5, 7}, {10, 2, 40.0, 7}, {20, 1, 40.0, 7}}));
}

TEST_F(CaixaFinanceira, RefusedTransferWritesNothing)
{
    struct Caso
    {
        QVariant destino, valor, tipo;
        const char* causa;
    };
    // NULL must be refused like 0, which a plain SQL comparison does not do by itself, as it is
    // not true for NULL.
    const Caso casos[] = {{999, 10, 0, "999 não cadastrada"},
                          {100, 10, 0, "próprio caixa"},
                          {200, 0, 0, "maior que zero"},
                          {200, QVariant(), 1, "maior que zero"},
                          {200, 10, 2, "Tipo de transferência"}};
    for (const Caso& c : casos) {
        try {
            transfere(c.destino, c.valor, c.tipo);
            ADD_FAILURE() << c.causa;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.causa))) << e.what();
        }
    }
    // Removes the kind that the receiver's movement needs. It has to follow the loop, whose cases
    // must fail for their own reasons.
    exec(u"DELETE FROM KORVA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'"_s);
    EXPECT_ANY_THROW(transfere(200, 10, 0));
    // Counts cannot be negative, so a sum of 0 means both tables are empty, with no transfer row
    // or lone debit left behind.
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s) + rowCount(u"KORVA_FIN.TRANSFERENCIA_BANCARIA"_s), 0);
}

} // namespace
