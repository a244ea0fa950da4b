// The database side of identifying titles on an undefined credit: removing one identification
// (receipt and link, the title reopening) and the automatic withdrawal instruction of a title that
// the bank holds.
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the two package routines through the same kind of PL/SQL block a client would send, then
// inspects the tables they change. The fixture builds two settled titles that share one credit, so
// that removing one identification can be seen to spare the other, and a third title whose company
// lacks the code the withdrawal routine needs. Server clock and session user are fixed because
// both end up in the instruction rows. Each helper sends one statement, and refusals reach the
// tests as DbError.
class CreditoIdentificado : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setServerClockForTesting(&relogio);
        // The instruction routine receives no user, so the name expected in USUARIO_CRIACAO has to
        // come from the session.
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        // Titles 1 and 2 of company 1 (withdrawal code 9), title 3 of company 2 (no code).
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9), (2, NULL)"_s);
        for (int t : {1, 2, 3})
            exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                 "NUMERO_TITULO, CODIGO_INDICE, DATA_VENCIMENTO, VALOR) "
                 "VALUES (:t, :e, :e, 'T' || :t, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 100)"_s,
                 {{u"t"_s, t}, {u"e"_s, t == 3 ? 2 : 1}});
        // Credit 5 (bank movement 50) settled titles 1 and 2 with receipts 11 and 12, links 21 and 22.
        for (int t : {1, 2})
            exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                 "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
                 "VALUES (10 + :t, 50, :t, 3, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 100, 100)"_s,
                 {{u"t"_s, t}});
        // The receipt keys follow from 10 + :t above: link 21 belongs to receipt 11 of title 1,
        // link 22 to receipt 12 of title 2. The tests depend on these pairs.
        exec(u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, "
             "ID_RECEBIMENTO_TITULO) VALUES (21, 5, 11), (22, 5, 12)"_s);
    }
    void TearDown() override
    {
        // Withdraws the pointer while relogio still exists; the member dies with the fixture.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // Both keys are passed although the link already names its receipt, which lets the routine
    // refuse a pair that does not belong together.
    void exclui(int recebimento, int identificacao)
    {
        exec(u"begin korva_fin.pkg_credito_identificado.EXCLUI_IDENTIFICACAO(:id_recebimento_titulo,"
             ":id_credito_identificado); end;  "_s,
             {{u"id_recebimento_titulo"_s, recebimento}, {u"id_credito_identificado"_s, identificacao}});
    }
    void retirada(int titulo)
    {
        exec(u"begin korva_fin.pkg_instrucao_titulo.gerar_instrucao_retirada_auto(:sequencial_titulo_receber); end;  "_s,
             {{u"sequencial_titulo_receber"_s, titulo}});
    }
    bool baixado(int titulo)
    {
        return !scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s,
                       {{u"t"_s, titulo}})
                    .isNull();
    }
    // Sorted by title alone, so two instructions of one title have no defined order between them.
    // Compare their count, not their positions.
    QList<QVariantList> instrucoes()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, TO_CHAR(DATA, 'DD/MM/YYYY'), "
                    "USUARIO_CRIACAO, SEQUENCIAL_REMESSA FROM KORVA_FIN.INSTRUCAO_TITULO ORDER BY 1"_s);
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
};

TEST_F(CreditoIdentificado, RemovingAnIdentificationDeletesReceiptAndLinkAndReopensOnlyItsTitle)
{
    // SetUp never writes DATA_BAIXA; the receipts of 100 against titles of 100 settle them in the
    // database. Without this check, the later "reopened" expectation could pass on a title that
    // was never settled.
    ASSERT_TRUE(baixado(1) && baixado(2));
    exclui(11, 21);
    EXPECT_EQ(rows(u"SELECT ID_CREDITO_IDENTIFICADO, ID_RECEBIMENTO_TITULO FROM KORVA_FIN.CREDITO_IDENTIFICADO"_s),
              (QList<QVariantList>{{22, 12}}));
    // Receipt 12 hangs on the same credit and the same bank movement 50, so a delete by either of
    // those would take it too.
    EXPECT_EQ(rows(u"SELECT ID_RECEBIMENTO_TITULO FROM KORVA_FIN.RECEBIMENTO_TITULO"_s), (QList<QVariantList>{{12}}));
    EXPECT_FALSE(baixado(1));
    EXPECT_TRUE(baixado(2));
}

TEST_F(CreditoIdentificado, APairThatIsNotLinkedIsRefusedAndDeletesNothing)
{
    // The link of receipt 12 named with receipt 11: neither receipt may go.
    EXPECT_THROW(exclui(11, 22), DbError);
    // Counts and settlement are both checked because a refusal coming after a partial delete would
    // still throw.
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_IDENTIFICADO"_s), 2);
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 2);
    EXPECT_TRUE(baixado(1) && baixado(2));
}

TEST_F(CreditoIdentificado, TheWithdrawalInstructionIsWrittenOnceUntilRemitted)
{
    retirada(1);
    retirada(1); // still waiting for its remittance: not written twice
    // Code 9 comes from the parameters of title 1's company, the date from the fixed clock, and
    // the null remittance marks the instruction as still waiting.
    const QList<QVariantList> uma{{1, 9, u"10/12/2026"_s, u"ANA"_s, QVariant()}};
    EXPECT_EQ(instrucoes(), uma);

    // Giving the row a remittance number ends the wait, so the next request must add a second row
    // instead of being ignored.
    exec(u"UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 77"_s);
    retirada(1);
    EXPECT_EQ(instrucoes().size(), 2);
}

TEST_F(CreditoIdentificado, ACompanyWithoutAWithdrawalCodeRaisesInsteadOfSkippingTheInstruction)
{
    // Title 3 belongs to company 2, whose parameter row exists with a null code. The error has to
    // surface, and no instruction may be left behind.
    EXPECT_THROW(retirada(3), DbError);
    EXPECT_TRUE(instrucoes().isEmpty());
}

} // namespace
