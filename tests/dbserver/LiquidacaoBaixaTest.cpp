// The posting of a liquidation of receivable titles: its validation, the receipts and bank rows it
// writes, and that the caller's rollback leaves nothing of it.
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "platform/core/Clock.h"
#include "platform/db/Param.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Posts, validates, cancels and mirrors liquidation 77 through PL/SQL blocks run by db.Execute,
// then compares the resulting rows. SetUp seeds the liquidation; compensa or converte may turn its
// cheque row into an offset or a conversion, and this must happen before posta or chama. posta
// leaves its transaction open, so the caller has to commit or roll back, even after a refusal.
// escrito and transacao take row counts in a fixed table order, and comparing them before and
// after shows that a refusal or a cancellation left nothing behind.
const QString kValida = u"BEGIN korva_fin.pkg_transacao_liquidacao.valida_transacao_liquidacao(:id_transacao_liquidacao); END;"_s;
const QString kLiquida = u"BEGIN korva_fin.pkg_transacao_liquidacao.liquidacao_titulos(:id_transacao_liquidacao, "
                         ":codigo_empresa, 1, :origem_lancamento); END;"_s;
const QString kCancela = u"BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao); END;"_s;
// Differs from the short form by its second argument, 'LTR', the same value the offset test finds
// in ORIGEM_LANCAMENTO of the payments.
const QString kCancelaLtr =
    u"BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao, 'LTR'); END;"_s;

// Goes straight to SQLite, where a name such as "KORVA_FIN.RECEBIMENTO_TITULO" is one quoted
// identifier with a dot in it. ASSERT_EQ returns from this helper alone, so the calling test
// carries on after a failure here.
void rawExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// Liquidation 77 on account 10 at 10/12/2026, as the editor leaves it when "&OK" is pressed:
// R1 (500,00, 10,00 late: net 510,00) and R2 (400,00, 310,00 of it paid with 300,00 after a 10,00
// discount); type 1 (bank) 600,00 of
// which the receipt adds 50,00 of undefined credit; type 2 (cheques) 210,00 in two cheques.
class LiquidacaoBaixa : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Registers the address of a fixture member, so TearDown has to withdraw it before the
        // fixture is destroyed.
        setServerClockForTesting(&relogio);
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA) "
             "VALUES (10, 1, '1234-5')"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C')"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
             "(1, 'Banco', 'B', 1), (2, 'Cheques', 'C', 1), (3, 'Retenção', 'R', 1), (4, 'Compensação', 'CD', 1), (5, 'Conversão', 'V', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, "
             "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, DATA_VENCIMENTO) VALUES "
             "(1, 'R1', 42, 500, 1, 1, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY')), "
             "(2, 'R2', 42, 400, 1, 1, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY'))"_s);
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA_BAIXA, CODIGO_INDICE, TC_VALOR, USUARIO) VALUES (77, 1, 10, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1, 1, 'ANA')"_s);
        // Net is gross plus additions less discounts: 500 + 10 = 510 and 310 - 10 = 300. Their
        // total, 810, has to equal the type rows below, 600 + 210, or validation refuses the
        // liquidation.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
             "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1) "
             "VALUES (201, 77, 1, 500, 510, 10, 0, 0, 0, 501), (202, 77, 2, 310, 300, 0, 0, 10, 0, NULL)"_s);
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, "
             "VALOR, VALOR_TROCO_CHEQUE) VALUES (301, 77, 1, 600, 0), (302, 77, 2, 210, 0)"_s);
        // The undefined credit comes on top of the receipt's value, so the bank movement is
        // expected at 600 + 50 = 650.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, "
             "SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, VALOR_CREDITO_INDEFINIDO) "
             "VALUES (401, 301, 10, 'DEP', 'DOC-9', 600, 50)"_s);
        // The two cheques add up to their type row, 110 + 100 = 210, with no change given.
        // Validation checks this sum.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, DATA_VENCIMENTO) "
             "VALUES (402, 302, 237, '0001', '555', '000101', 110, TO_DATE('10/01/2027', 'DD/MM/YYYY')), "
             "(403, 302, 237, '0001', '555', '000102', 100, TO_DATE('10/02/2027', 'DD/MM/YYYY'))"_s);
    }
    void TearDown() override
    {
        // Must come before the fixture and its relogio go away, otherwise the server clock would
        // keep a dangling pointer.
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // Bound to liquidation 77; tests that use another key build their own ParamList. The two extra
    // parameters are added just for kLiquida, whose text is the one that names them.
    void chama(const QString& bloco)
    {
        ParamList p;
        p.CreateParam(u"id_transacao_liquidacao"_s).setValue(77);
        if (bloco == kLiquida) {
            p.CreateParam(u"codigo_empresa"_s).setValue(1);
            // Passes a null origin. The offset test still expects 'LTR' on the payments, so the
            // package supplies it.
            p.CreateParam(u"origem_lancamento"_s).setValue(QVariant());
        }
        db.Execute(bloco, p);
    }
    /// The cheque row becomes an offset (CD) of payables 7 (150,00) and 8 (100,00), both chosen.
    void compensa()
    {
        exec(u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET CODIGO_TIPO_BAIXA = 4 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
        // The cheques have to go because the type row is no longer a cheque row. Its value stays
        // 210, so the totals of the liquidation still close.
        exec(u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
        // Payable 8 is inserted and listed before 7 although 7 was issued earlier, so paying 7
        // first can come neither from insertion order nor from list order. Together they hold 250,
        // enough for the 210.
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_INDICE, DATA_EMISSAO) VALUES "
             "(8, 'DV-8', 100, 1, TO_DATE('05/11/2026', 'DD/MM/YYYY')), (7, 'DV-7', 150, 1, TO_DATE('01/11/2026', 'DD/MM/YYYY'))"_s);
        exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 8), (99, 7)"_s);
    }
    /// The editor's "&OK": validation and settlement in the caller's transaction.
    void posta()
    {
        // Neither commits nor rolls back. When one of the two calls throws, the transaction is
        // still open and the caller must end it.
        db.StartTransaction();
        chama(kValida);
        chama(kLiquida);
    }
    /// DATA_BAIXA, CODIGO_TIPO_BAIXA, USUARIO_BAIXA, VALOR_RECEBIDO and open value of a title.
    QVariantList titulo(int t)
    {
        // Callers pick columns by position: [0] is the settlement date and [4] the open value. The
        // title must exist, as first() needs a row.
        return rows(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), CODIGO_TIPO_BAIXA, USUARIO_BAIXA, VALOR_RECEBIDO, "
                    "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s,
                    {{u"t"_s, t}})
            .first();
    }
    /// Row counts of everything a posting writes.
    QList<int> escrito()
    {
        // The order of this list gives the positions in the literal counts expected below, so a
        // table added or moved here changes those lists too.
        QList<int> r;
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "RECEBIMENTO_FATURA", "MOVIMENTO_BANCARIO",
                              "CREDITO_INDEFINIDO", "CHEQUE_PRE", "LINK_RECEBIMENTO_CHEQUE", "TRANSACAO_BAIXAS_EFETUADAS"})
            r << rowCount(u"KORVA_FIN."_s + QLatin1String(t));
        return r;
    }
    /// Row counts of the transaction's own tables and of what an offset or a conversion writes.
    QList<int> transacao()
    {
        // The first four positions are header, title lines, type rows and items; the cancellation
        // test lowers them by index. TITULO_RECEBER comes last and shows whether titles made by a
        // conversion are gone again.
        QList<int> r;
        for (const char* t : {"TRANSACAO_LIQUIDACAO", "TRANSACAO_TITULO_RECEBER", "TRANSACAO_TIPO_BAIXA", "TRANSACAO_RECEBIMENTO",
                              "TRANSACAO_RECEBER_PAGAR", "TRANSACAO_PAGAMENTO", "PAGAMENTO_FATURA", "TRANSACAO_PAGAR_EFETUADA",
                              "TITULO_RECEBER"})
            r << rowCount(u"KORVA_FIN."_s + QLatin1String(t));
        return r;
    }
    /// The cheque row becomes a conversion into titles 900 (120,00) and 901 (90,00).
    void converte()
    {
        exec(u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET CODIGO_TIPO_BAIXA = 5 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
        exec(u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
        // The planned rows already carry the keys 900 and 901, though no such titles exist until
        // the posting creates them. Their values, 120 + 90, make up the 210 of the type row.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, SEQUENCIAL_TITULO_RECEBER, "
             "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO) VALUES "
             "(404, 302, 900, 'CV-900', 120, TO_DATE('10/01/2027', 'DD/MM/YYYY'), 3), "
             "(405, 302, 901, 'CV-901', 90, TO_DATE('10/02/2027', 'DD/MM/YYYY'), 3)"_s);
    }

    // The same day as the DATA_BAIXA seeded for liquidation 77, so the dates expected in the tests
    // do not depend on the day they run.
    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
};

TEST_F(LiquidacaoBaixa, PostsReceiptsMovementUndefinedCreditAndChequesSettlingOneTitleAndReducingTheOther)
{
    posta();
    db.Commit();

    // R1 takes 510,00 of the bank type with its addition; R2 the bank type's last 90,00 with its
    // discount, then the cheques.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, "
                   "CONTA_ACRESCIMO1, SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY 1"_s),
              (QList<QVariantList>{{1, 1, 500.0, 510.0, 10.0, 0.0, 501, 1}, {2, 1, 100.0, 90.0, 0.0, 10.0, QVariant(), 1}}));
    // R2's gross of 310 is split over two receipts: 100 through the bank (90 net plus the 10
    // discount) and 210 through the cheques, which carry no discount.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO "
                   "FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s),
              (QList<QVariantList>{{2, 2, 210.0, 210.0}}));
    // This table receives the offset and conversion receipts, as the next tests show, so bank and
    // cheque types leave it empty.
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);

    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, TO_CHAR(DATA, 'DD/MM/YYYY'), VALOR, "
                   "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s),
              (QList<QVariantList>{{1, 10, u"10/12/2026"_s, 650.0, u"DEP"_s, u"DOC-9"_s}}));
    // The balance equals the one movement, so the undefined credit counts towards the account just
    // like the part that settled titles.
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(10) FROM DUAL"_s), 650.0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR, TIPO, CODIGO_CLIENTE, "
                   "DATA_IDENTIFICACAO, USUARIO_ESTORNO FROM KORVA_FIN.CREDITO_INDEFINIDO"_s),
              (QList<QVariantList>{{1, 1, 50.0, u"I"_s, 42, QVariant(), QVariant()}}));

    EXPECT_EQ(rows(u"SELECT NUMERO_CHEQUE, CODIGO_BANCO, VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), CODIGO_CLIENTE, "
                   "CODIGO_TIPO_BAIXA FROM KORVA_FIN.CHEQUE_PRE ORDER BY 1"_s),
              (QList<QVariantList>{{u"000101"_s, 237, 110.0, u"10/01/2027"_s, 42, 2},
                                   {u"000102"_s, 237, 100.0, u"10/02/2027"_s, 42, 2}}));
    // One link for each cheque, both leading to R2's single cheque receipt.
    EXPECT_EQ(rowCount(u"KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"_s), 2);
    // One row for each pair of title line and type row that met: R1 with the bank, R2 with the
    // bank and R2 with the cheques. Exactly one of the two receipt keys is filled, depending on
    // the table the receipt went to.
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_TIPO_BAIXA, ID_RECEBIMENTO_TITULO IS NOT NULL, "
                   "ID_RECEBIMENTO_TITULO_CHEQUE IS NOT NULL FROM KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS ORDER BY 1, 2"_s),
              (QList<QVariantList>{{201, 301, 1, 0}, {202, 301, 1, 0}, {202, 302, 0, 1}}));

    // What was settled is summed over the receipts: R2's 300 is 90 from the bank and 210 from the
    // cheques.
    EXPECT_EQ(rows(u"SELECT VALOR_LIQUIDADO, ACRESCIMO1_DADO, DESCONTO1_DADO FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                   "ORDER BY ID_TRANSACAO_TITULO_RECEBER"_s),
              (QList<QVariantList>{{510.0, 10.0, 0.0}, {300.0, 0.0, 10.0}}));
    EXPECT_EQ(titulo(1), (QVariantList{u"10/12/2026"_s, 1, u"ANA"_s, 510.0, 0.0}));
    // R2 stays open at 400 - 310 = 90: the discount reduces the debt along with the 300 received.
    // While something is open, the settlement date, type and user stay null.
    EXPECT_EQ(titulo(2), (QVariantList{QVariant(), QVariant(), QVariant(), 300.0, 90.0}));
    // Account 10 has no register opening in this test, and the posting accepts that and leaves the
    // column null.
    EXPECT_EQ(scalar(u"SELECT ID_CAIXA_ABERTURA FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = 77"_s),
              QVariant());
}

TEST_F(LiquidacaoBaixa, AnOffsetPaysTheChosenPayablesInEmissionOrderUpToItsValue)
{
    compensa();
    posta();
    db.Commit();

    // The offset of 210 pays payable 7 in full with 150 and leaves 210 - 150 = 60 for payable 8.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, TO_CHAR(DATA, 'DD/MM/YYYY'), VALOR_BRUTO, VALOR_LIQUIDO, "
                   "ORIGEM_LANCAMENTO FROM KORVA_FIN.PAGAMENTO_FATURA ORDER BY 1"_s),
              (QList<QVariantList>{{7, 4, u"10/12/2026"_s, 150.0, 150.0, u"LTR"_s}, {8, 4, u"10/12/2026"_s, 60.0, 60.0, u"LTR"_s}}));
    // Payable 8 got 60 of its 100, so it is not settled and keeps a null date.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR ORDER BY 1"_s),
              (QList<QVariantList>{{7, u"10/12/2026"_s}, {8, QVariant()}}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E JOIN KORVA_FIN.TRANSACAO_PAGAMENTO T "
                     "ON T.ID_TRANSACAO_PAGAMENTO = E.ID_TRANSACAO_PAGAMENTO"_s),
              2);
    // The receivable side is a single receipt of 210 on R2, tied to the payment side by
    // TRANSACAO_RECEBER_PAGAR. The joins also prove that the keys on both ends exist.
    EXPECT_EQ(rows(u"SELECT R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.VALOR_LIQUIDO, V.ID_TRANSACAO_LIQUIDACAO "
                   "FROM KORVA_FIN.RECEBIMENTO_FATURA R JOIN KORVA_FIN.TRANSACAO_RECEBER_PAGAR V "
                   "ON V.SEQUENCIAL_RECEBIMENTO_FATURA = R.SEQUENCIAL_RECEBIMENTO_FATURA "
                   "JOIN KORVA_FIN.TRANSACAO_PAGAMENTO T ON T.ID_TRANSACAO_PAGAMENTO = V.ID_TRANSACAO_PAGAMENTO"_s),
              (QList<QVariantList>{{2, 4, 210.0, 77}}));
    // The same result as with cheques: the kind of type row changes where the receipt is booked,
    // not what the title still owes.
    EXPECT_EQ(titulo(2), (QVariantList{QVariant(), QVariant(), QVariant(), 300.0, 90.0}));
}

TEST_F(LiquidacaoBaixa, AConversionCreatesItsPlannedTitlesUnderTheirReservedKeys)
{
    converte();
    posta();
    db.Commit();

    // The planned rows hold no client and no issue date. The new titles are expected with client
    // 42, the client of the settled titles, and with the liquidation's date as their issue date.
    // They start open.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPRESA, VALOR, "
                   "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), DATA_BAIXA "
                   "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 900 ORDER BY 1"_s),
              (QList<QVariantList>{{900, u"CV-900"_s, 42, 1, 120.0, u"10/01/2027"_s, u"10/12/2026"_s, QVariant()},
                                   {901, u"CV-901"_s, 42, 1, 90.0, u"10/02/2027"_s, u"10/12/2026"_s, QVariant()}}));
    // Creating the new titles also pays the old one: R2 receives the full 210 through type 5.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_FATURA"_s),
              (QList<QVariantList>{{2, 5, 210.0}}));
    EXPECT_EQ(titulo(2), (QVariantList{QVariant(), QVariant(), QVariant(), 300.0, 90.0}));
}

TEST_F(LiquidacaoBaixa, TheRegisterOpeningIsTheAccountsLatestOpeningRow)
{
    rawExec(handle, R"(CREATE TABLE IF NOT EXISTS "KORVA_FIN.CAIXA_FINANCEIRA" (ID_CAIXA_FINANCEIRA NUMBER PRIMARY KEY,
                       SEQUENCIAL_CONTA_CORRENTE NUMBER, VALOR NUMBER, TIPO VARCHAR2(1), LINHA_IMPRESSA VARCHAR2(200),
                       SEQUENCIAL NUMBER))");
    // Picking the wrong row would show: 1 is an older opening of account 10, 2 and 5 have other
    // types, and 4 is an opening with a higher key but on account 11. Row 3 is the one expected.
    rawExec(handle, R"(INSERT INTO "KORVA_FIN.CAIXA_FINANCEIRA" (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO,
                       SEQUENCIAL) VALUES (1, 10, 0, 'A', 0), (2, 10, 0, 'F', 0), (3, 10, 0, 'A', 0), (4, 11, 0, 'A', 0),
                       (5, 10, 20, '+', 1))");
    posta();
    db.Commit();
    EXPECT_EQ(scalar(u"SELECT ID_CAIXA_ABERTURA FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = 77"_s), 3);
}

TEST_F(LiquidacaoBaixa, AFailureAtTheSecondReceiptLeavesNothingAfterTheCallersRollbackAndARetryPostsOnce)
{
    const QList<int> antes = escrito();
    // Fires once one receipt exists, so R1's receipt goes in and R2's fails midway through the
    // posting. ABORT undoes just the failing statement and keeps the transaction, so the earlier
    // rows remain until the caller rolls back.
    rawExec(handle, R"(CREATE TEMP TRIGGER falha_segundo_recebimento BEFORE INSERT ON "KORVA_FIN.RECEBIMENTO_TITULO"
                       WHEN (SELECT COUNT(*) FROM "KORVA_FIN.RECEBIMENTO_TITULO") = 1
                       BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)");
    EXPECT_THROW(posta(), std::exception);
    // The package must leave ending the transaction to its caller; without an open one, the
    // rollback below would prove nothing.
    ASSERT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(escrito(), antes);
    // R1 had already been given its receipt when the failure came, so its null date, null received
    // value and 500 open show that updates are undone as well as inserts.
    EXPECT_EQ(titulo(1), (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), 500.0}));
    EXPECT_EQ(scalar(u"SELECT SUM(VALOR_LIQUIDADO) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s), 0.0);

    // The trigger was created outside the rolled-back transaction, so it is still there and would
    // stop the retry.
    rawExec(handle, "DROP TRIGGER falha_segundo_recebimento");
    posta();
    db.Commit();
    // In escrito's order: two bank receipts, one cheque receipt, none for offset or conversion,
    // one movement, one undefined credit, two cheques, two links and three line-and-type pairs.
    EXPECT_EQ(escrito(), (QList<int>{2, 1, 0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(titulo(1)[0], u"10/12/2026"_s);

    // Posted once: a second run is refused rather than settling R2 again.
    try {
        // R2 still has 90 open, so an open title alone would not stop a second posting; the
        // liquidation itself has to be recognised as done.
        posta();
        ADD_FAILURE() << "posted twice";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(u"A liquidação 77 já foi efetuada"_s), -1) << e.what();
    }
    // posta opened a transaction before it was refused, and it has to be closed before the counts
    // are read again.
    db.Rollback();
    EXPECT_EQ(escrito(), (QList<int>{2, 1, 0, 1, 1, 2, 2, 3}));
}

TEST_F(LiquidacaoBaixa, ValidationRefusesNamingTheCauseAndWritesNothing)
{
    struct Caso
    {
        const char* nome;
        QStringList preparo;
        // A fragment that must occur somewhere in the error message, so text around it does not
        // matter.
        const char* recusa;
    };
    // The amounts in the messages follow from the seed: 600 + 209,99 = 809,99 against 510 + 300 =
    // 810, and 510 + 300,01 = 810,01 against 810. For the offset of 210, dropping payable 8 leaves
    // 150, and settling payable 7 leaves the 100 of payable 8.
    const QList<Caso> casos{
        {"title settled meanwhile", {u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 2"_s},
         "O título 2 não está mais em aberto"},
        // The database keeps a title on a liquidation line: only a title gone around that guard.
        {"title gone",
         {u"DROP TRIGGER KORVA_FIN.TITULO_RECEBER_EXCLUSAO"_s,
          u"DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s},
         "O título 1 não está mais em aberto"},
        {"types a cent short", {u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET VALOR = 209.99 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s},
         "Os tipos de baixa (809,99) não fecham com o total dos títulos (810,00)"},
        {"titles a cent over", {u"UPDATE KORVA_FIN.TRANSACAO_TITULO_RECEBER SET VALOR_LIQUIDO = 300.01 WHERE ID_TRANSACAO_TITULO_RECEBER = 202"_s},
         "Os tipos de baixa (810,00) não fecham com o total dos títulos (810,01)"},
        {"bank receipt without account",
         {u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE ID_TRANSACAO_RECEBIMENTO = 401"_s},
         "O tipo de baixa 1 não tem conta corrente informada"},
        {"bank type without receipt", {u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_RECEBIMENTO = 401"_s},
         "O tipo de baixa 1 não tem conta corrente informada"},
        {"offset beyond the chosen payables", {u"DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99 AND NUMERO = 8"_s},
         "Os títulos a pagar escolhidos (150,00) não cobrem a compensação do tipo de baixa 4 (210,00)"},
        {"offset of a payable settled meanwhile",
         {u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = 7"_s},
         "Os títulos a pagar escolhidos (100,00) não cobrem a compensação do tipo de baixa 4 (210,00)"},
    };
    const QList<int> antes = escrito();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Settlement is also called without validation before it, so it has to refuse by itself
        // and not rely on the caller having validated.
        for (const QString& bloco : {kValida, kLiquida}) {
            db.StartTransaction();
            // The case name decides this: names starting with "offset" get the offset set up
            // first, so renaming such a case changes what it tests.
            if (QString::fromLatin1(c.nome).startsWith(u"offset"_s))
                compensa();
            for (const QString& sql : c.preparo)
                exec(sql);
            try {
                chama(bloco);
                ADD_FAILURE() << "accepted";
            } catch (const std::exception& e) {
                EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(c.recusa)), -1) << e.what();
            }
            // Read before the rollback, so it shows that the refusal itself wrote nothing;
            // afterwards the rollback would hide any leftovers.
            EXPECT_EQ(escrito(), antes);
            // Undoes the preparation too, including the dropped trigger, since SQLite's schema
            // changes are transactional. The next block then starts from the seeded state.
            db.Rollback();
        }
    }
    // After all the refusals the untouched liquidation still posts, so none of the cases left a
    // mark on it.
    posta();
    db.Commit();
    EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_TITULO"_s), 2);
}

// A row settles its whole value: cheques (less the change) or planned titles short of it, or none
// at all after a cancelled dialog, are refused before anything is written and the titles stay open.
TEST_F(LiquidacaoBaixa, ACheckOrConversionRowWhoseItemsAreNotItsValueIsRefusedAndLeavesTheTitlesOpen)
{
    struct Caso
    {
        const char* nome;
        bool conversao;
        QStringList preparo;
        const char* recusa;
    };
    // In the conversion case the totals are made to agree, 600 + 1000 = 510 + 1090, so the refusal
    // can come only from the planned titles adding up to 400 instead of 1000.
    const QList<Caso> casos{
        {"one cheque of two", false, {u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_RECEBIMENTO = 403"_s},
         "Tipo de baixa 2 - Cheques: os cheques, menos o troco, somam 110,00, mas o valor do tipo de baixa é 210,00."},
        {"no cheque", false, {u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s},
         "Tipo de baixa 2 - Cheques: os cheques, menos o troco, somam 0,00, mas o valor do tipo de baixa é 210,00."},
        {"change taken off the cheques",
         false,
         {u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET VALOR_TROCO_CHEQUE = 10 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s},
         "Tipo de baixa 2 - Cheques: os cheques, menos o troco, somam 200,00, mas o valor do tipo de baixa é 210,00."},
        // A conversion of 1.000,00 into one title of 400,00 (R2's line grown so that the totals close).
        {"conversion short",
         true,
         {u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET VALOR = 1000 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s,
          u"UPDATE KORVA_FIN.TRANSACAO_TITULO_RECEBER SET VALOR_LIQUIDO = 1090 WHERE ID_TRANSACAO_TITULO_RECEBER = 202"_s,
          u"DELETE FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_RECEBIMENTO = 405"_s,
          u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET VALOR = 400 WHERE ID_TRANSACAO_RECEBIMENTO = 404"_s},
         "Tipo de baixa 5 - Conversão: os títulos a gerar somam 400,00, mas o valor do tipo de baixa é 1.000,00."},
    };
    const QList<int> antes = escrito();
    // Holds all the titles, so it catches both a changed title and a new one left behind by a
    // conversion.
    const QList<QVariantList> titulos = rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_RECEBIDO, DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& bloco : {kValida, kLiquida}) {
            db.StartTransaction();
            // Has to precede the preparation, which updates and deletes the planned rows 404 and
            // 405 that converte inserts.
            if (c.conversao)
                converte();
            for (const QString& sql : c.preparo)
                exec(sql);
            try {
                chama(bloco);
                ADD_FAILURE() << "accepted";
            } catch (const std::exception& e) {
                EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(c.recusa)), -1) << e.what();
            }
            EXPECT_EQ(escrito(), antes);
            EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_RECEBIDO, DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER"_s), titulos);
            db.Rollback();
        }
    }

    // Cheques of 220,00 with 10,00 of change make the row's 210,00: posted.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_TIPO_BAIXA SET VALOR_TROCO_CHEQUE = 10 WHERE ID_TRANSACAO_TIPO_BAIXA = 302"_s);
    // 120 + 100 - 10 of change = 210, the value of the type row.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET VALOR = 120 WHERE ID_TRANSACAO_RECEBIMENTO = 402"_s);
    posta();
    db.Commit();
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s),
              (QList<QVariantList>{{2, 210.0}}));
    // The cheques are kept at their full 220 although R2 is credited with 210; the change lowers
    // the receipt, not the cheques.
    EXPECT_EQ(scalar(u"SELECT SUM(VALOR) FROM KORVA_FIN.CHEQUE_PRE"_s), 220.0);
    EXPECT_EQ(titulo(2), (QVariantList{QVariant(), QVariant(), QVariant(), 300.0, 90.0}));
}

// A line whose discount takes its whole gross (net 0,00) settles its title with the discount on a
// receipt of its own, on the type the lines have reached, and a cancellation opens it again.
TEST_F(LiquidacaoBaixa, ALineOfNetZeroSettlesItsTitleWithItsDiscountBooked)
{
    // Inserted outside the loop's transactions, so title 3 survives each rollback and also serves
    // the last part of the test.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, "
         "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, DATA_VENCIMENTO) "
         "VALUES (3, 'R3', 42, 80, 1, 1, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY'))"_s);
    struct Caso
    {
        const char* nome;
        int linha;
        const char* recebimentos; // the receipt table the line's receipt goes to
        int tipo;
    };
    // First, it takes the bank type that R1 takes next; last, after every type is spent, the last one.
    for (const Caso& c : {Caso{"first line", 200, "RECEBIMENTO_TITULO", 1}, Caso{"last line", 203, "RECEBIMENTO_TITULO_CHEQUE", 2}}) {
        SCOPED_TRACE(c.nome);
        db.StartTransaction();
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
             "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, CONTA_DESCONTO1) "
             "VALUES (:l, 77, 3, 80, 0, 0, 0, 80, 0, 411)"_s,
             {{u"l"_s, c.linha}});
        chama(kValida);
        chama(kLiquida);

        const QString tabela = u"KORVA_FIN."_s + QLatin1String(c.recebimentos);
        EXPECT_EQ(rows(u"SELECT CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DESCONTO1, CONTA_DESCONTO1 FROM "_s + tabela
                       + u" WHERE SEQUENCIAL_TITULO_RECEBER = 3"_s),
                  (QList<QVariantList>{{c.tipo, 80.0, 0.0, 80.0, 411}}));
        // Settled with 0 received: the discount of 80 alone brings the open value from 80 to 0,
        // and the title still gets its date, type and user.
        EXPECT_EQ(titulo(3), (QVariantList{u"10/12/2026"_s, c.tipo, u"ANA"_s, 0.0, 0.0}));
        // The seeded type rows have the keys 301 and 302 for types 1 and 2, so 300 + tipo names
        // the row that the line was booked on.
        EXPECT_EQ(rows(u"SELECT E.ID_TRANSACAO_TIPO_BAIXA, L.VALOR_LIQUIDADO, L.DESCONTO1_DADO FROM KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS E, "
                       "KORVA_FIN.TRANSACAO_TITULO_RECEBER L WHERE L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER "
                       "AND E.SEQUENCIAL_TITULO_RECEBER = 3"_s),
                  (QList<QVariantList>{{300 + c.tipo, 0.0, 80.0}}));
        // The rest of the posting is as without the line: R1 settled, R2 at 90,00 open, the movement 650,00.
        EXPECT_EQ(titulo(1)[4], 0.0);
        EXPECT_EQ(titulo(2)[4], 90.0);
        EXPECT_EQ(scalar(u"SELECT SUM(VALOR) FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), 650.0);

        chama(kCancela);
        // The received value comes back as 0 and not as the null it had before posting, whereas a
        // title never posted keeps its null, as the end of this test shows.
        EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), 0.0, 80.0}));
        db.Rollback();
    }

    // With no payment type there is nothing to settle it through: refused, nothing written.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, "
         "DATA_BAIXA, CODIGO_INDICE, TC_VALOR, USUARIO) VALUES (78, 1, 10, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1, 1, 'ANA')"_s);
    // The line's net of 0 equals the total of no type rows, so the totals agree and the refusal
    // has to come from the lack of a type to book on.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
         "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DESCONTO1, CONTA_DESCONTO1) VALUES (210, 78, 3, 80, 0, 80, 411)"_s);
    const QList<int> antes = escrito();
    // chama is fixed to liquidation 77, so the parameters for 78 are built here. Validation is
    // skipped: settlement alone has to refuse.
    ParamList p;
    p.CreateParam(u"id_transacao_liquidacao"_s).setValue(78);
    p.CreateParam(u"codigo_empresa"_s).setValue(1);
    p.CreateParam(u"origem_lancamento"_s).setValue(QVariant());
    db.StartTransaction();
    try {
        db.Execute(kLiquida, p);
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(
                      u"O título 3 tem valor líquido 0,00 e a liquidação não tem tipo de baixa com valor pelo qual baixá-lo."_s),
                  -1)
            << e.what();
    }
    db.Rollback();
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), 80.0}));
}

// Cancelling a posted liquidation: the bank case (with its undefined credit and cheques), the offset
// and the conversion, each under both call forms, give back exactly what was there before posting.
TEST_F(LiquidacaoBaixa, CancellingAPostedLiquidationUndoesItsPostingAndDropsTheTransaction)
{
    enum Preparo { Nenhum, Compensacao, Conversao };
    struct Caso
    {
        const char* nome;
        Preparo preparo;
        QString bloco;
    };
    const QList<Caso> casos{{"bank and cheques, one argument", Nenhum, kCancela},
                            {"bank and cheques, LTR", Nenhum, kCancelaLtr},
                            {"offset", Compensacao, kCancelaLtr},
                            {"conversion", Conversao, kCancela}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.StartTransaction();
        if (c.preparo == Compensacao)
            compensa();
        else if (c.preparo == Conversao)
            converte();
        // Taken after compensa or converte, because cancelling has to lead back to the prepared
        // state and not to the seeded one.
        const QList<int> antes = escrito();
        QList<int> transacaoAntes = transacao();
        const QVariantList r1 = titulo(1), r2 = titulo(2);
        const QList<QVariantList> pagar = rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR_PAGO FROM KORVA_FIN.TITULO_PAGAR ORDER BY 1"_s);
        chama(kValida);
        chama(kLiquida);
        // Makes sure the posting wrote something; otherwise equal counts after the cancellation
        // would prove nothing.
        ASSERT_NE(escrito(), antes);

        chama(c.bloco);
        EXPECT_EQ(escrito(), antes);
        // The header, its lines, type rows and items go with it.
        transacaoAntes[0] -= 1;
        transacaoAntes[1] -= 2;
        transacaoAntes[2] -= 2;
        // Items left to drop: the bank receipt plus two cheques or two planned titles make 3.
        // compensa deleted the cheques and works from the list of payables, so just the bank
        // receipt remains.
        transacaoAntes[3] -= c.preparo == Compensacao ? 1 : 3;
        // The positions not lowered must match as they are: no payments or links remain, and
        // titles 900 and 901 of a conversion are gone again.
        EXPECT_EQ(transacao(), transacaoAntes);
        // Just the open value and the date are compared, since a cancelled title may hold a
        // received value of 0 where it had null before.
        EXPECT_EQ(titulo(1)[4], r1[4]);
        EXPECT_EQ(titulo(2)[4], r2[4]);
        EXPECT_EQ(titulo(1)[0], QVariant());
        // In the offset case this covers payables 7 and 8, which must lose the settlement date and
        // the paid value that the posting gave them.
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA, VALOR_PAGO FROM KORVA_FIN.TITULO_PAGAR ORDER BY 1"_s), pagar);
        // The cancellation deleted liquidation 77, so the rollback is what brings it back for the
        // next case.
        db.Rollback();
    }
}

TEST_F(LiquidacaoBaixa, CancellingRefusesWhatWasBuiltOnThePostingAndChangesNothing)
{
    struct Caso
    {
        const char* nome;
        bool conversao;
        // Runs between posting and cancelling and stands for later work built on what the posting
        // created.
        QString depois;
        const char* recusa;
    };
    // Settling 10 of a cheque's 110 is enough to block the cancellation. The message for the
    // undefined credit is matched without its beginning, unlike the others, which name the cheque
    // or title.
    const QList<Caso> casos{
        {"a cheque settled since", false, u"UPDATE KORVA_FIN.CHEQUE_PRE SET DATA_BAIXA = SYSDATE WHERE NUMERO_CHEQUE = '000102'"_s,
         "O cheque 000102 recebido nesta liquidação já foi baixado"},
        {"a cheque settled in part", false, u"UPDATE KORVA_FIN.CHEQUE_PRE SET VALOR_BAIXADO = 10 WHERE NUMERO_CHEQUE = '000101'"_s,
         "O cheque 000101 recebido nesta liquidação já foi baixado"},
        {"the undefined credit identified", false,
         u"INSERT INTO KORVA_FIN.CREDITO_IDENTIFICADO (ID_CREDITO_IDENTIFICADO, ID_CREDITO_INDEFINIDO, ID_RECEBIMENTO_TITULO) "
         "SELECT 1, ID_CREDITO_INDEFINIDO, 999 FROM KORVA_FIN.CREDITO_INDEFINIDO"_s,
         "desta liquidação já foi identificado"},
        {"a created title received", true,
         u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (9001, 901, 3, 10, 10)"_s,
         "O título CV-901, gerado por esta liquidação, já tem recebimentos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.StartTransaction();
        if (c.conversao)
            converte();
        chama(kValida);
        chama(kLiquida);
        exec(c.depois);
        // Counted after the later change, so a row it adds, such as the receipt on title 901, is
        // part of what must stay.
        const QList<int> postado = escrito();
        const QList<int> transacaoPostada = transacao();
        // Both call forms run in the same transaction, so the second also shows that the first
        // refusal left the posting whole.
        for (const QString& bloco : {kCancela, kCancelaLtr}) {
            try {
                chama(bloco);
                ADD_FAILURE() << "cancelled";
            } catch (const std::exception& e) {
                EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(c.recusa)), -1) << e.what();
            }
            EXPECT_EQ(escrito(), postado);
            EXPECT_EQ(transacao(), transacaoPostada);
        }
        db.Rollback();
    }
}

TEST_F(LiquidacaoBaixa, AMirrorOfAPostedTransactionGetsOnlyItsHeaderInTheModelsCurrency)
{
    posta();
    db.Commit();
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')"_s);
    // Moves the model away from the national currency, 1, so the 2 expected on the mirror can only
    // come from the model.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_LIQUIDACAO SET CODIGO_INDICE = 2 WHERE ID_TRANSACAO_LIQUIDACAO = 77"_s);
    // The model's settled titles in list 2 are no reason to refuse.
    exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 1), (2, 2)"_s);
    ParamList p;
    p.CreateParam(u"id"_s).setValue(78);
    // Company 0 and local company 1 differ on purpose: swapping the two arguments would show in
    // the header read below.
    p.CreateParam(u"empresa"_s).setValue(0);
    p.CreateParam(u"local"_s).setValue(1);
    p.CreateParam(u"data_base"_s).setValue(QDate(2026, 12, 10));
    p.CreateParam(u"modelo"_s).setValue(77);
    // The block commits by itself, so the test opens no transaction around it.
    db.Execute(u"BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_liquidacao(:id, :empresa, :local, :data_base, :modelo); "
               "COMMIT; END;"_s,
               p);
    EXPECT_EQ(rows(u"SELECT CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), CODIGO_INDICE "
                   "FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = 78"_s),
              (QList<QVariantList>{{0, 1, u"ANA"_s, u"10/12/2026"_s, 2}}));
    // Titles 1 and 2 are in the list but are also lines of the model, so they give the mirror no
    // rows of its own.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE ID_TRANSACAO_LIQUIDACAO = 78"_s), 0);
}

// A title the settlement dialog adds in a partial cancellation is in list 2 but not in the model: the
// mirror gets its row from the package; one that is not open refuses the whole mirror.
TEST_F(LiquidacaoBaixa, AMirrorGetsARowForEachOpenTitleOfListTwoTheModelLacks)
{
    posta();
    db.Commit();
    // R3 is open and R4 already settled; that date is the difference the two mirrors below turn
    // on.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, "
         "CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, DATA_VENCIMENTO, DATA_BAIXA) VALUES "
         "(3, 'R3', 42, 120, 1, 1, 1, TO_DATE('30/12/2026', 'DD/MM/YYYY'), NULL), "
         "(4, 'R4', 42, 60, 1, 1, 1, TO_DATE('30/12/2026', 'DD/MM/YYYY'), TO_DATE('01/12/2026', 'DD/MM/YYYY'))"_s);
    const auto espelho = [this](int id, const QList<int>& lista) {
        // Clears the whole list table first, so titles from an earlier call cannot slip into the
        // next mirror.
        exec(u"DELETE FROM KORVA.CLAUSULA_IN"_s);
        for (int k : lista)
            exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :k)"_s, {{u"k"_s, k}});
        ParamList p;
        p.CreateParam(u"id"_s).setValue(id);
        p.CreateParam(u"empresa"_s).setValue(0);
        p.CreateParam(u"local"_s).setValue(1);
        p.CreateParam(u"data_base"_s).setValue(QDate(2026, 12, 10));
        p.CreateParam(u"modelo"_s).setValue(77);
        db.Execute(u"BEGIN korva_fin.pkg_transacao_liquidacao.gera_transacao_liquidacao(:id, :empresa, :local, :data_base, "
                   ":modelo); COMMIT; END;"_s,
                   p);
    };
    espelho(78, {1, 3, 2});
    // Of the list 1, 3, 2 the model lacks just 3, which gets a row with the title's full 120 as
    // its gross.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                   "WHERE ID_TRANSACAO_LIQUIDACAO = 78"_s),
              (QList<QVariantList>{{3, 120}}));
    // Title 4 is settled, so the mirror is refused. The header count that follows must be 0: a
    // mirror without its missing line may not stay behind.
    EXPECT_THROW(espelho(79, {1, 4}), std::exception);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO WHERE ID_TRANSACAO_LIQUIDACAO = 79"_s), 0);
}

TEST_F(LiquidacaoBaixa, AClosedAccountingMonthRefusesItsCompanyAndDatesOnly)
{
    // The closed month is stored as its first day, and the check has to apply it to all of
    // November.
    exec(u"INSERT INTO KORVA_FIS.PERIODO_FECHADO (CODIGO_EMPRESA, MES) VALUES (1, TO_DATE('01/11/2026', 'DD/MM/YYYY'))"_s);
    struct Caso
    {
        int empresa;
        QDate dia;
        bool recusa;
    };
    // Tests both edges of the month: 30/11 and 01/11 are refused, while 31/10 and 01/12 pass. The
    // last case is a November date of company 2, which has no closed month.
    for (const Caso& c : {Caso{1, QDate(2026, 11, 30), true}, Caso{1, QDate(2026, 11, 1), true}, Caso{1, QDate(2026, 12, 1), false},
                          Caso{1, QDate(2026, 10, 31), false}, Caso{2, QDate(2026, 11, 15), false}}) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString() + " company " + std::to_string(c.empresa));
        ParamList p;
        p.CreateParam(u"codigo_empresa"_s).setValue(c.empresa);
        p.CreateParam(u"data"_s).setValue(c.dia);
        p.CreateParam(u"id_transacao_liquidacao"_s).setValue(77);
        try {
            db.Execute(u"BEGIN korva_fis.pkg_fechamento.fechado(:codigo_empresa, :data, 'TRANSACAO_LIQUIDACAO', "
                       ":id_transacao_liquidacao, 'F'); END;"_s,
                       p);
            // Reached when the call returns normally, so it fails the cases that should have been
            // refused; the catch block covers the opposite mistake.
            EXPECT_FALSE(c.recusa);
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.recusa) << e.what();
            // The month and company can be written out because both refused cases are November
            // 2026 of company 1.
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(u"O período contábil 11/2026 está fechado para a empresa 1"_s), -1)
                << e.what();
        }
    }
}

} // namespace
