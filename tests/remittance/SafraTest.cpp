// The Safra 400-position remittance: records field by field, kinds of payment, sums, the mends.
#include "remittance/GeraPagamentoEletronicoSafra.h"
#include "remittance/SafraLayout.h"
#include "tests/remittance/LeiautesPropriosTest.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

using namespace Qt::StringLiterals;

namespace {

// Runs the Safra generator on rows seeded in the test database and compares the bytes it writes
// with literal text, by positions counted from 1 with both ends included. Two map builders give a
// valid transfer and a valid boleto, which a test alters by key before adding them to payment 1.
// The items must be in place before runOk(), which queues the dialog answer, runs the generator
// and checks the file and the payment's status. Two tests need no database: they look at the
// layout tables and at the choice of payment kind.
QVariantMap doc(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"DOC"_s}, {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 100.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
                     {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
                     {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"dp"_s},
                     {u"INDICATIVO_FORMA_PAGAMENTO"_s, u"3"_s}};
    // Inserting a map replaces the values of keys already present, so the caller's changes win
    // over the defaults and new keys are added.
    m.insert(changes);
    return m;
}

// VALOR and VALOR_DOCUMENTO are separate keys: a test that overrides VALOR alone keeps a document
// value of 50.00. The bar code is fixed text as well, and its ten digits 0000005000 stay at 50.00.
QVariantMap cob(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"COB"_s}, {u"VALOR"_s, 50.0}, {u"VALOR_DOCUMENTO"_s, 50.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"NOSSO_NUMERO"_s, u"123456789012345"_s},
                     {u"CODIGO_BARRA_BOLETO"_s, u"23797101600000050002345090001234567800123450"_s}};
    m.insert(changes);
    return m;
}

class SafraTest : public LeiautesPropriosTest
{
protected:
    void SetUp() override
    {
        LeiautesPropriosTest::SetUp();
        seedBank(422, u"CNAB 400"_s);
        addPayment(1);
    }

    void runOk()
    {
        // The answer must be queued before the run, because the generator asks for it while it is
        // still working.
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        run(&GeraPagamentoEletronicoSafra, 1);
        expectConformingFile(writtenFile(), 400);
        EXPECT_EQ(situacao(1), u"E"_s);
    }
};

TEST(SafraTables, EveryRecordTableFillsFourHundredPositions)
{
    expectContiguousTables(Safra::allRecords());
}

// The modality is looked up inside the list, not the list inside the modality. So the fragments C
// and HQ count as transfer and cheque, while COB, which contains a C, is still a boleto.
TEST(SafraKinds, AModalityIsATransferWhenItOccursInTheTransferListAndAChequeInCHQ)
{
    EXPECT_EQ(Safra::tipoPagamento(u"DOC"_s), Safra::Tipo::Transferencia);
    EXPECT_EQ(Safra::tipoPagamento(u"C"_s), Safra::Tipo::Transferencia);
    EXPECT_EQ(Safra::tipoPagamento(u"CHQ"_s), Safra::Tipo::Cheque);
    EXPECT_EQ(Safra::tipoPagamento(u"HQ"_s), Safra::Tipo::Cheque);
    EXPECT_EQ(Safra::tipoPagamento(u""_s), Safra::Tipo::Boleto);
    EXPECT_EQ(Safra::tipoPagamento(u"COB"_s), Safra::Tipo::Boleto);
}

TEST_F(SafraTest, ThreeItemsGiveFiveNumberedRecordsWithTransferChequeAndBoletoParts)
{
    addTitleItem(1, 1, doc({{u"RAZAO_SOCIAL_FAVORECIDO"_s, u"José da Silva"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s},
                            {u"CNPJ_CPF_FAVORECIDO"_s, u"529.982.247-25"_s}}),
                 {{u"NUMERO_TITULO"_s, u"12-3/45678"_s}});
    addTitleItem(1, 2, {{u"MODALIDADE_PAGAMENTO"_s, u"CHQ"_s}, {u"VALOR"_s, 200.0}});
    addTitleItem(1, 3, cob());
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(l[i], 395, 400), QByteArray::number(i + 1).rightJustified(6, '0'));
    EXPECT_EQ(at(l[0], 1, 35), "01REMESSA11PAGTOS FORNECED00004455S");
    EXPECT_EQ(at(l[0], 389, 394), "000041");

    const QByteArray& transfer = l[1];
    EXPECT_EQ(at(transfer, 38, 62), "D000000000000000000000001");
    // The whole CPF, both check digits included.
    EXPECT_EQ(at(transfer, 63, 76), "00052998224725");
    // From "dp" and "12-3/45678": the type is put in capitals, the punctuation of the number is
    // dropped and blanks fill the rest.
    EXPECT_EQ(at(transfer, 77, 89), "DP 12345678  ");
    EXPECT_EQ(at(transfer, 107, 110), "1C03");
    EXPECT_EQ(at(transfer, 111, 120), "0000001001");
    EXPECT_EQ(at(transfer, 127, 142), "0000000010000DOC");
    EXPECT_EQ(at(transfer, 143, 165), "34100012340000000005555");
    EXPECT_EQ(at(transfer, 264, 293), "JOSE DA SILVA                 ");
    EXPECT_EQ(at(transfer, 361, 383), "1003250000000010000R$  ");
    EXPECT_EQ(at(transfer, 392, 392), "5");

    // The cheque item gives no bank, account or favoured name, so the account positions are zeros
    // and the name has to come from outside the item.
    EXPECT_EQ(at(l[2], 107, 107), " ");
    EXPECT_EQ(at(l[2], 143, 165), QByteArray(23, '0'));
    EXPECT_EQ(at(l[2], 264, 293), "DISTRIBUIDORA SAO JOAO LTDA   ");

    const QByteArray& boleto = l[3];
    EXPECT_EQ(at(boleto, 143, 145), "237");
    EXPECT_EQ(at(boleto, 193, 208), QByteArray(16, '0')); // our-number of 15 characters
    EXPECT_EQ(at(boleto, 304, 347), "23797101600000050002345090001234567800123450");
    // 100.00 + 200.00 + 50.00 = 350.00, so the three kinds of payment share one total.
    EXPECT_EQ(at(l[4], 125, 139), "000000000035000");
    EXPECT_EQ(at(l[4], 365, 379), "000000000035000");
}

// The document value is worked back from the amount paid: 100.00 - 2.00 fine + 1.00 rebate =
// 99.00. The VALOR_DOCUMENTO of 50.00 left from cob() is not what gets written.
TEST_F(SafraTest, BoletoAdditionsAndDeductionsGoToTheRecordAndTheTrailerSums)
{
    // Three days late with a fine of 2.00 and a rebate of 1.00.
    addTitleItem(1, 1, cob({{u"VALOR"_s, 100.0}}),
                 {{u"DATA_VENCIMENTO_ORIGINAL"_s, QDate(2025, 3, 7)}, {u"MULTA"_s, 2.0}, {u"ABATIMENTO"_s, 1.0}});
    // A document value of 0: neither is written nor summed.
    addTitleItem(1, 2, cob({{u"VALOR"_s, 40.0}, {u"VALOR_DOCUMENTO"_s, 0}}),
                 {{u"DATA_VENCIMENTO_ORIGINAL"_s, QDate(2025, 3, 7)}, {u"MULTA"_s, 5.0}, {u"ABATIMENTO"_s, 3.0}});
    runOk();

    const QList<QByteArray> l = lines();
    EXPECT_EQ(at(l[1], 127, 139), "0000000009900");
    EXPECT_EQ(at(l[1], 251, 263), "0000000000100");
    EXPECT_EQ(at(l[1], 348, 360), "0000000000200");
    EXPECT_EQ(at(l[2], 127, 139), "0000000004000");
    EXPECT_EQ(at(l[2], 251, 263), QByteArray(13, '0'));
    EXPECT_EQ(at(l[2], 348, 360), QByteArray(13, '0'));
    // The trailer has the fine sum at 249 to 263 and the rebate sum at 346 to 360, while the
    // detail has the rebate at 251 to 263 and the fine at 348 to 360.
    EXPECT_EQ(at(l[3], 249, 263), "000000000000200");
    EXPECT_EQ(at(l[3], 346, 360), "000000000000100");
}

TEST_F(SafraTest, TotalsAreWholeCentsWhateverTheWorkstationsDecimalSeparator)
{
    {
        // The German locale uses a decimal comma, so the run has to take place inside this block;
        // a total that passed through locale-dependent text would lose its cents.
        const ScopedLocale alemanha("de_DE.UTF-8");
        ASSERT_TRUE(alemanha.active()) << "de_DE.UTF-8 is not generated (scripts/install-deps.sh)";
        addTitleItem(1, 1, doc({{u"VALOR"_s, 1234.56}}));
        runOk();
    }

    const QList<QByteArray> l = lines();
    EXPECT_EQ(at(l[2], 125, 139), "000000000123456");
    EXPECT_EQ(at(l[2], 365, 379), "000000000123456");
    EXPECT_EQ(at(l[1], 127, 139), "0000000123456");
}

// Unlike a title, a transfer with no modality does not cancel the run. The second one, with the
// fragment C, is written as a transfer and carries bank 001 and agency 0001234.
TEST_F(SafraTest, ATransferWithoutModalityIsWrittenAsABoletoAndTransfersAreNotChecked)
{
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u""_s}});
    addTransfer(1, 302, {{u"MODALIDADE_PAGAMENTO"_s, u"C"_s}});
    runOk();
    const QList<QByteArray> l = lines();
    EXPECT_EQ(at(l[1], 38, 62), "T000000000000000000000301");
    EXPECT_EQ(at(l[1], 146, 165), QByteArray(20, '0'));
    EXPECT_EQ(at(l[2], 143, 155), "0010001234000");
    // The company's CNPJ as the transfer's favoured party.
    EXPECT_EQ(at(l[2], 63, 76), "11444777000161");
}

// A single blank counts as not filled in. The run ends in SilentAbort after the cancellation
// message, and the reason is found in the log table.
TEST_F(SafraTest, ATitleWithoutModalityIsLogged)
{
    addTitleItem(1, 1, doc({{u"MODALIDADE_PAGAMENTO"_s, u" "_s}}));
    dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
    EXPECT_THROW(run(&GeraPagamentoEletronicoSafra, 1), SilentAbort);
    EXPECT_EQ(logMessages(), QStringList{u"Modalidade de pagamento inválida ou não preenchida!"_s});
}

} // namespace
