// A receivable title's settlement on the database side: the three receipt tables settle and reopen
// it, the open value counts every one of them, and the charges of a late title.
#include "dbserver/Server.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RecebimentoBaixa : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setServerClockForTesting(&relogio);
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Frigorífico')"_s);
        // Title 1: 100,00 due 30/11 (10 days late), fine 2 %, interest 0,50 a day. Title 2: 50,00 due
        // 20/12 with a 10 % discount until 15/12.
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_INDICE, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA) "
             "VALUES (1, 1, 1, 'R1', 7, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY'), 100, 2, 0.5)"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_INDICE, DATA_VENCIMENTO, VALOR, DESCONTO, DATA_DESCONTO) "
             "VALUES (2, 1, 1, 'R2', 7, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 50, 10, TO_DATE('15/12/2026', 'DD/MM/YYYY'))"_s);
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    /// DATA_BAIXA, CODIGO_TIPO_BAIXA, USUARIO_BAIXA, VALOR_RECEBIDO, open value, listed as open.
    QVariantList estado(int t)
    {
        QVariantList r = rows(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), CODIGO_TIPO_BAIXA, USUARIO_BAIXA, VALOR_RECEBIDO, "
                              "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER, "
                              "TO_DATE('31/12/2026', 'DD/MM/YYYY')) FROM KORVA_FIN.TITULO_RECEBER "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s,
                              {{u"t"_s, t}})
                             .first();
        r << scalar(u"SELECT count(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s,
                    {{u"t"_s, t}})
                 .toInt();
        return r;
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
};

TEST_F(RecebimentoBaixa, EveryReceiptTableSettlesTheTitleAndDeletingOneReopensIt)
{
    // A bank receipt of 40,00 gross (42,00 net with interest) leaves 60,00 open.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (9, 1, 3, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 40, 42)"_s);
    EXPECT_EQ(estado(1), (QVariantList{QVariant(), QVariant(), QVariant(), 42.0, 60.0, 1}));

    // A cheque receipt of the rest settles it with the cheque's date, type and the session's user.
    sessionOf(handle)->user = u"BETO"_s;
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, 4, TO_DATE('08/12/2026', 'DD/MM/YYYY'), 60, 58)"_s);
    EXPECT_EQ(estado(1), (QVariantList{u"08/12/2026"_s, 4, u"BETO"_s, 100.0, 0.0, 0}));

    // Deleting the cheque receipt reopens the title.
    exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = 1"_s);
    EXPECT_EQ(estado(1), (QVariantList{QVariant(), QVariant(), QVariant(), 42.0, 60.0, 1}));

    // A direct write-off inserted without its key gets one from the sequence and settles the rest.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (1, 2, TO_DATE('09/12/2026', 'DD/MM/YYYY'), 60, 60)"_s);
    EXPECT_EQ(estado(1), (QVariantList{u"09/12/2026"_s, 2, u"BETO"_s, 102.0, 0.0, 0}));
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA IS NULL"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT USUARIO FROM KORVA_FIN.RECEBIMENTO_FATURA"_s).toString(), u"BETO"_s);
    exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO"_s);
    EXPECT_EQ(estado(1), (QVariantList{QVariant(), QVariant(), QVariant(), 60.0, 40.0, 1}));
}

TEST_F(RecebimentoBaixa, FineAndInterestOnlyWhenLateAndTheDiscountUpToItsDate)
{
    struct Caso
    {
        int titulo;
        const char* dia;
        double multa, mora, atualizado;
    };
    const Caso casos[] = {
        {1, "30/11/2026", 0, 0, 100},      // on the due date: nothing
        {1, "10/12/2026", 2, 5, 107},      // 10 days late: 2 % once and 0,50 a day
        {2, "15/12/2026", 0, 0, 45},       // the discount's last day
        {2, "16/12/2026", 0, 0, 50},       // the day after: none
    };
    for (const Caso& c : casos) {
        const auto r = rows(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(:t, TO_DATE(:d, 'DD/MM/YYYY')), "
                            "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(:t, TO_DATE(:d, 'DD/MM/YYYY')), "
                            "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:t, TO_DATE(:d, 'DD/MM/YYYY')) FROM DUAL"_s,
                            {{u"t"_s, c.titulo}, {u"d"_s, QString::fromLatin1(c.dia)}})
                           .first();
        EXPECT_EQ(r, (QVariantList{c.multa, c.mora, c.atualizado})) << c.titulo << " " << c.dia;
    }
    // Settled: no charges.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
         "VALUES (1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 100, 100)"_s);
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(1, TO_DATE('10/12/2026', 'DD/MM/YYYY')) FROM DUAL"_s)
                  .toDouble(),
              0.0);
}

TEST_F(RecebimentoBaixa, TheOpenListShowsDaysLateAndTheOpenValueCountingChequeReceipts)
{
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
         "DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 30, 30)"_s);
    const auto r = rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, DESCRICAO, DIAS_ATRASO, VALOR_RECEBIDO, VALOR_ABERTO "
                        "FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO ORDER BY 1"_s);
    EXPECT_EQ(r, (QList<QVariantList>{{1, u"Frigorífico"_s, 10, 0.0, 100.0}, {2, u"Frigorífico"_s, 0, 30.0, 20.0}}));
}

} // namespace
