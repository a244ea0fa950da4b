// A received cheque's amounts and settlement follow its movements: the open and updated values at a
// day, DATA_BAIXA / VALOR_BAIXADO after inserting, changing and deleting movements, and the payment
// liquidation that settles cheques through a movement its cancellation deletes.
#include "dbserver/ServerClock.h"
#include "platform/core/Clock.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test writes movements for a cheque through SQL and reads the outcome back either from
// PKG_CHEQUE_PRE or from the cheque's own row. No test code recalculates VALOR_BAIXADO or
// DATA_BAIXA after a movement changes, so those expectations check what the database does in
// response to the statement. The fixture seeds two cheques of 1000.00 with one due date, in
// companies that differ in their late rate, and fixes the server's day. Movement numbers such as
// 50 and 60 are chosen by the tests and serve as handles for later updates and deletes.
const QDate kVencimento(2026, 12, 1);

class ChequePre : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Hands out a pointer to a member of this fixture, so TearDown has to withdraw it before
        // the fixture is destroyed.
        setServerClockForTesting(&relogio);
        // Company 1 charges 0.1 % a day on late cheques; company 2 has no rate.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, JUROS_MORA) VALUES (1, 0.1), (2, NULL)"_s);
        cheque(41, 1000, 1);
        cheque(42, 1000, 2);
    }
    void TearDown() override
    {
        // Without this the server clock would keep pointing at relogio after the fixture is gone,
        // and a later test could read a dead object.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // The one :E bind fills both company columns, so the company that owns the cheque and the
    // local one never differ here.
    void cheque(int chave, double valor, int empresa)
    {
        exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, VALOR, VENCIMENTO, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL) VALUES (:C, '0000' || :C, :V, :D, :E, :E)"_s,
             {{u"C"_s, chave}, {u"V"_s, valor}, {u"D"_s, kVencimento}, {u"E"_s, empresa}});
    }
    // A negative net stands for "same as the gross"; an explicit net of 0 is kept as 0. Tests pass
    // a different net to show that the open value and the settlement are driven by the gross.
    void movimento(int banco, int cheque, double bruto, const QDate& dia, double liquido = -1)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, TIPO, "
             "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:B, :C, 1, :V, :L, :D)"_s,
             {{u"B"_s, banco}, {u"C"_s, cheque}, {u"V"_s, bruto}, {u"L"_s, liquido < 0 ? bruto : liquido}, {u"D"_s, dia}});
    }
    // Selecting from DUAL yields one row even for an unknown cheque, so first() is valid and the
    // missing cheque shows up as null values in that row.
    QVariantList valores(int cheque, const QDate& dia)
    {
        return rows(u"SELECT KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(:C, :D), KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(:C, :D) "
                    "FROM DUAL"_s,
                    {{u"C"_s, cheque}, {u"D"_s, dia}})
            .first();
    }
    /// VALOR_BAIXADO and DATA_BAIXA ("DD/MM/YYYY") of a cheque.
    QVariantList baixa(int cheque)
    {
        // Reads the table itself, so the cheque must exist: with no row, first() would be called
        // on an empty list.
        return rows(u"SELECT VALOR_BAIXADO, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM KORVA_FIN.CHEQUE_PRE "
                    "WHERE SEQUENCIAL_CHEQUE_PRE = :C"_s,
                    {{u"C"_s, cheque}})
            .first();
    }

    // 20/12/2026 is 19 days after the due date and later than both movements of the first test, so
    // the call without a day must give the 500 left after them.
    FixedClock relogio{QDateTime(QDate(2026, 12, 20), QTime(10, 0))};
};

TEST_F(ChequePre, OpenAndUpdatedValuesAtADay)
{
    // Cheque 41: 300.00 settled on 05/12 (net 310.00 with interest), 200.00 on 15/12.
    movimento(50, 41, 300, QDate(2026, 12, 5), 310);
    movimento(60, 41, 200, QDate(2026, 12, 15));
    struct Caso
    {
        const char* nome;
        int cheque;
        QDate dia;
        double aberto;
        double atualizado;
    };
    // Interest is simple, on the value open at that day: 05/12 gives 700 x 0.1 % x 4 = 2.80, 10/12
    // gives 700 x 0.1 % x 9 = 6.30 and 20/12 gives 500 x 0.1 % x 19 = 9.50. A movement counts from
    // its own day on.
    const QList<Caso> casos{
        {"before any movement, on the due date", 41, kVencimento, 1000, 1000},
        {"the day of the first movement: its gross is off, 4 days late", 41, QDate(2026, 12, 5), 700, 702.80},
        {"between the movements", 41, QDate(2026, 12, 10), 700, 706.30},
        {"after both, 19 days late", 41, QDate(2026, 12, 20), 500, 509.50},
        {"a company without rate bears no interest", 42, QDate(2026, 12, 20), 1000, 1000},
        {"unknown cheque", 99, QDate(2026, 12, 20), 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariantList v = valores(c.cheque, c.dia);
        // A null QVariant converts to 0.0, so comparing with the zeros in the table would not tell
        // "no such cheque" from "nothing open". The null check does.
        if (c.cheque == 99) {
            EXPECT_TRUE(v[0].isNull() && v[1].isNull());
            continue;
        }
        EXPECT_DOUBLE_EQ(v[0].toDouble(), c.aberto);
        EXPECT_DOUBLE_EQ(v[1].toDouble(), c.atualizado);
    }
    // Without a day: today.
    EXPECT_DOUBLE_EQ(scalar(u"SELECT KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(41) FROM DUAL"_s).toDouble(), 500);
    // Settled in full: nothing open and no interest.
    movimento(70, 41, 500, QDate(2026, 12, 20));
    // The gross amounts 300 + 200 + 500 reach 1000. The day asked for is 30 days late, yet with
    // nothing open there is no base for interest.
    EXPECT_EQ(valores(41, QDate(2026, 12, 31)), (QVariantList{0.0, 0.0}));
}

TEST_F(ChequePre, SettlementFollowsItsMovements)
{
    EXPECT_EQ(baixa(41), (QVariantList{QVariant(), QVariant()}));
    movimento(50, 41, 400, QDate(2026, 12, 5));
    // A partial settlement records the amount and leaves the date null, because 400 is still below
    // the cheque's 1000.
    EXPECT_EQ(baixa(41), (QVariantList{400.0, QVariant()}));
    movimento(60, 41, 600, QDate(2026, 12, 15), 612.5);
    // The gross total 400 + 600 meets the value and sets the date. The net of 612.50 does not
    // enter VALOR_BAIXADO.
    EXPECT_EQ(baixa(41), (QVariantList{1000.0, u"15/12/2026"_s}));
    // Changing only an account keeps the settlement; changing the date moves it.
    exec(u"UPDATE KORVA_FIN.MOVIMENTO_CHEQUE_PRE SET CONTA_ACRESCIMO1 = 7 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 60"_s);
    EXPECT_EQ(baixa(41), (QVariantList{1000.0, u"15/12/2026"_s}));
    exec(u"UPDATE KORVA_FIN.MOVIMENTO_CHEQUE_PRE SET DATA = :D WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50"_s,
         {{u"D"_s, QDate(2026, 12, 18)}});
    // Movement 50 was inserted first but now has the latest date, so DATA_BAIXA follows the
    // greatest movement date, not the last row written.
    EXPECT_EQ(baixa(41), (QVariantList{1000.0, u"18/12/2026"_s}));
    // Deleting a movement reopens the cheque; deleting the last clears both.
    exec(u"DELETE FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 60"_s);
    EXPECT_EQ(baixa(41), (QVariantList{400.0, QVariant()}));
    exec(u"DELETE FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE"_s);
    EXPECT_EQ(baixa(41), (QVariantList{QVariant(), QVariant()}));
    // The delete above had no WHERE clause; cheque 42 never had a movement and must still be
    // untouched.
    EXPECT_EQ(baixa(42), (QVariantList{QVariant(), QVariant()}));
}

TEST_F(ChequePre, AChequeSettledWithoutMovementsKeepsItsRecordedAmount)
{
    exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET VALOR_BAIXADO = 250 WHERE SEQUENCIAL_CHEQUE_PRE = 41"_s);
    exec(u"UPDATE KORVA_FIN.CHEQUE_PRE SET DATA_BAIXA = :D WHERE SEQUENCIAL_CHEQUE_PRE = 42"_s, {{u"D"_s, kVencimento}});
    // With no movement to add up, the amount on the cheque itself is deducted: 1000 - 250.
    EXPECT_DOUBLE_EQ(valores(41, kVencimento)[0].toDouble(), 750);
    // A settlement date alone, with VALOR_BAIXADO still null, closes the whole value.
    EXPECT_DOUBLE_EQ(valores(42, kVencimento)[0].toDouble(), 0);
}

// The payment liquidation settles a cheque by a movement of its own; the cancellation deletes it
// and the cheque is open again.
TEST_F(ChequePre, ThePaymentLiquidationWritesAMovementItsCancellationDeletes)
{
    // Leaves 700 open, which is the amount the liquidation below settles.
    movimento(50, 41, 300, QDate(2026, 12, 5));
    exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 41), (10, 77)"_s);
    exec(u"BEGIN KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.GERA_TRANSACAO_LIQUIDACAO_CHQ(5, 1, 1, :D); "
         "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.GERA_TRANSACAO_TIPO_BAIXA_CHQ(6, 5, 8, 700, 0); "
         "KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.LIQUIDACAO_CHEQUES(5); END;"_s,
         {{u"D"_s, QDate(2026, 12, 19)}});
    // The join on the receipt leaves out movement 50, which has none, so one row is expected. The
    // generated movement carries bank movement 0 and type 2, unlike the type 1 rows of
    // movimento().
    EXPECT_EQ(rows(u"SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.TIPO, M.CODIGO_TIPO_BAIXA, M.VALOR_BRUTO, M.VALOR_LIQUIDO, "
                   "TO_CHAR(M.DATA, 'DD/MM/YYYY'), R.VALOR_BAIXADO FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE M, "
                   "KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA R WHERE R.ID_RECEBIMENTO_CHEQUE_FATURA = M.ID_RECEBIMENTO_CHEQUE_FATURA"_s),
              (QList<QVariantList>{{0, 2, 8, 700.0, 700.0, u"19/12/2026"_s, 700.0}}));
    // 300 from movement 50 plus the 700 just settled makes 1000, dated by the liquidation's own
    // day.
    EXPECT_EQ(baixa(41), (QVariantList{1000.0, u"19/12/2026"_s}));

    exec(u"BEGIN KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.CANCEL_TRANSACAOLIQUIDACAO_CHQ(5); END;"_s);
    // The cancellation removes its own movement and must leave the earlier one, so the cheque
    // falls back to 300 settled and no date.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE"_s), (QList<QVariantList>{{50}}));
    EXPECT_EQ(baixa(41), (QVariantList{300.0, QVariant()}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_CHEQUE_FATURA"_s), 0);
}

} // namespace
