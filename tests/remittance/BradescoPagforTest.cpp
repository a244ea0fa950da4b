// The Bradesco PAGFOR 500-position remittance: records field by field, counters, the mends.
#include "remittance/GeraPagamentoEletronicoBradesco.h"
#include "remittance/PagforLayout.h"
#include "tests/remittance/LeiautesPropriosTest.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a complete modality 01 credit to an account at bank 237, so a test names only the columns
// it is about. The keys are column names of the payment item.
QVariantMap credito01(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 100.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
                     {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
                     {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s}, {u"TIPO_CONTA"_s, u"CC"_s}};
    // Inserting a map replaces the values of keys already present, so an entry in changes
    // overrides the default above, and one with a null QVariant blanks that column.
    m.insert(changes);
    return m;
}

class BradescoPagforTest : public LeiautesPropriosTest
{
protected:
    // The base fixture is set up first, then the bank's layout name and payment 1. The tests below
    // only add items to that payment.
    void SetUp() override
    {
        LeiautesPropriosTest::SetUp();
        seedBank(237, u"CNAB 500"_s);
        addPayment(1);
    }

    // Runs payment 1 to a finished file. The dialog answer is queued before the run because the
    // message appears while it is running, and the length check of 500 then applies to every test
    // that uses this helper.
    void runOk()
    {
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        run(&GeraPagamentoEletronicoBradesco, 1);
        expectConformingFile(writtenFile(), 500);
    }
};

// Needs no database, hence TEST without the fixture. A gap or overlap in a table would shift the
// fields behind it, so this failure is worth reading before those of the tests that compare
// positions.
TEST(BradescoPagforTables, EveryRecordTableFillsFiveHundredPositions)
{
    expectContiguousTables(Pagfor::allRecords());
}

// Positions passed to at() count from 1 and include both ends, as in a printed layout. Header,
// three details and trailer make five records, and the transfer shares the numbering of the two
// titles.
TEST_F(BradescoPagforTest, ThreeItemsAreNumberedTwoToFourAndTheTrailerCountsFiveRecords)
{
    addTitleItem(1, 1, credito01({{u"VALOR"_s, 100.10}}));
    addTitleItem(1, 2, credito01({{u"VALOR"_s, 200.20}}));
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"05"_s}, {u"VALOR"_s, 300.30}});
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(at(l[0], 495, 500), "000001");
    // The header has taken number 1, so the detail at index i carries i + 1: 000002, 000003 and
    // 000004.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(at(l[i], 495, 500), QByteArray::number(i + 1).rightJustified(6, '0'));
    // Record type 9 followed by a six-digit count that includes the header and the trailer
    // themselves.
    EXPECT_EQ(at(l[4], 1, 7), "9000005");
    // 100.10 + 200.20 + 300.30 = 600.60, written as 60060 cents and padded to 17 digits. The
    // transfer has to be part of the sum.
    EXPECT_EQ(at(l[4], 8, 24), "00000000000060060"); // sum of VALOR_BRUTO in cents
    EXPECT_EQ(at(l[4], 495, 500), "000005");
    // Fourteen digits from year to second, 2025-03-05 10:20:30. A literal can only match while the
    // test run has a fixed clock.
    EXPECT_EQ(at(l[0], 79, 92), "20250305102030");
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(BradescoPagforTest, FavouredPartyOrSupplierFillPositionsTwoToNinetyFive)
{
    // Bank 237 keeps an empty favoured name empty: the supplier is written.
    addTitleItem(1, 1, credito01());
    addTitleItem(1, 2, credito01({{u"RAZAO_SOCIAL_FAVORECIDO"_s, u"José da Silva"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s},
                                  {u"CNPJ_CPF_FAVORECIDO"_s, u"529.982.247-25"_s}}));
    runOk();

    const QList<QByteArray> l = lines();
    // The leading 2 marks a company. The 14 digits of the CNPJ follow, padded to 15 with a zero.
    EXPECT_EQ(at(l[1], 2, 17), "2011444777000161");
    EXPECT_EQ(at(l[1], 18, 47), "DISTRIBUIDORA SAO JOAO LTDA   ");
    EXPECT_EQ(at(l[1], 48, 87), QByteArray("RUA ACORES 77").leftJustified(40, ' '));
    EXPECT_EQ(at(l[1], 88, 95), "89809500");
    // A person: the CPF's nine digits, four zeros and its check digits.
    EXPECT_EQ(at(l[2], 2, 17), "1529982247000025");
    EXPECT_EQ(at(l[2], 18, 47), "JOSE DA SILVA                 ");
    // The favoured party has no address in the item, so the address stays blank and the postal
    // code zero. The supplier's address must not be mixed with another person's name.
    EXPECT_EQ(at(l[2], 48, 87), QByteArray(40, ' '));
    EXPECT_EQ(at(l[2], 88, 95), "00000000");
}

TEST_F(BradescoPagforTest, TransferBoletoByTrackingCodeAndDocumentNumberFields)
{
    // The transfer is added first on purpose: it still comes out as the last detail, at index 4,
    // behind title items 2, 3 and 4 at indexes 1 to 3.
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"05"_s}});
    addTitleItem(1, 2, {{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"VALOR"_s, 50.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341},
                        {u"CODIGO_RASTREAMENTO"_s, u"RAST123"_s}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
                        {u"DIGITO_CODIGO_BARRA"_s, u"4"_s}, {u"MOEDA"_s, u"9"_s}, {u"RECONHECIMENTO_DIVIDA"_s, u"N"_s},
                        {u"CODIGO_MOTIVO_ALEGACAO"_s, u"0001"_s}});
    addTitleItem(1, 3, {{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"VALOR"_s, 60.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
                        {u"CODIGO_RASTREAMENTO"_s, u"RAST456"_s}, {u"CAMPO_LIVRE"_s, u"X"_s}});
    addTitleItem(1, 4, credito01({{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"12-34/5"_s}});
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 6);
    const QByteArray& transfer = l[4]; // transfers follow the titles
    // The payment's own number is T plus the transfer number, D plus the item number for a title
    // (D4 below), or the tracking code when the item has one (RAST123).
    EXPECT_EQ(at(transfer, 120, 135), "T301            ");
    EXPECT_EQ(at(transfer, 195, 204), "0000000000");
    EXPECT_EQ(at(transfer, 250, 261), "010000000000");
    EXPECT_EQ(at(transfer, 289, 289), "0");

    EXPECT_EQ(at(l[1], 120, 135), "RAST123         ");
    EXPECT_EQ(at(l[1], 289, 289), "5");
    // The 25-digit free field, then check digit 4, currency 9, the debt flag N, a blank, and the
    // reason 0001. Seven blanks fill up the 40 positions.
    EXPECT_EQ(at(l[1], 374, 413), "1090000123400000123456000" "49N 0001       ");
    // This boleto belongs to bank 237 itself, and the block is blank although the item has a free
    // field.
    EXPECT_EQ(at(l[2], 374, 413), QByteArray(40, ' '));
    EXPECT_EQ(at(l[3], 120, 135), "D4              ");
    // Document type 01, then the title number 12-34/5 reduced to its digits and padded to ten:
    // 0000012345.
    EXPECT_EQ(at(l[3], 250, 261), "010000012345");
}

TEST_F(BradescoPagforTest, DeductionsChargesAndTheDiscountDate)
{
    // A rebate of 10.00 and a fine: the deductions are written, the charges are not.
    addTitleItem(1, 1, credito01({{u"VALOR"_s, 100.0}}),
                 {{u"ABATIMENTO"_s, 10.0}, {u"MULTA"_s, 4.0}, {u"DATA_VENCIMENTO_ORIGINAL"_s, QDate(2025, 3, 7)},
                  {u"DATA_VENCIMENTO"_s, QDate(2025, 3, 7)}});
    // Boleto 31 with a document value of 0: neither is written, and the discount date stays.
    addTitleItem(1, 2, {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"VALOR"_s, 80.0}, {u"VALOR_DOCUMENTO"_s, 0},
                        {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
                        {u"DIGITO_CODIGO_BARRA"_s, u"4"_s}, {u"CODIGO_INDICE"_s, 1}, {u"FATOR_VENCIMENTO"_s, u"1016"_s}},
                 {{u"ABATIMENTO"_s, 10.0}, {u"DATA_DESCONTO"_s, QDate(2025, 3, 9)}});
    runOk();

    const QList<QByteArray> l = lines();
    // The rebate of 10.00 as 1000 cents in 15 digits. The fine of 4.00 leaves the next field at
    // zero but still counts in the document value checked below.
    EXPECT_EQ(at(l[1], 220, 234), "000000000001000");
    EXPECT_EQ(at(l[1], 235, 249), "000000000000000");
    EXPECT_EQ(at(l[1], 182, 189), "20250307"); // no discount date: the due date
    // The document value is worked back from the amount paid: the fine is taken out and the rebate
    // put back.
    EXPECT_EQ(at(l[1], 195, 204), "0000010600"); // 100 - 4 + 10
    EXPECT_EQ(at(l[2], 220, 249), QByteArray(30, '0'));
    EXPECT_EQ(at(l[2], 182, 189), "20250309");
    // The due-date factor is copied from the item that carries the bar code data.
    EXPECT_EQ(at(l[2], 191, 194), "1016");
}

// A modality with no detail record must stop the whole run. The user gets one log line, no file is
// left behind, and the payment keeps status A, so it can be sent again after correction.
TEST_F(BradescoPagforTest, AModalityWithoutADetailIsLoggedInsteadOfWritingARecordOf457Positions)
{
    addTitleItem(1, 1, credito01({{u"MODALIDADE_PAGAMENTO"_s, u"09"_s}}));
    dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
    EXPECT_THROW(run(&GeraPagamentoEletronicoBradesco, 1), SilentAbort);
    EXPECT_EQ(logMessages(), QStringList{u"Modalidade de pagamento 09 não é gerada no arquivo PAGFOR!"_s});
    EXPECT_TRUE(writtenFile().isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
}

// The checks do not stop at the first problem: three items give five messages in a single run.
// Item 1 lacks its branch digit, item 2 accounts for the three in the middle, and item 3 has
// letters in its title number.
TEST_F(BradescoPagforTest, BankChecksLogTheirMessages)
{
    addTitleItem(1, 1, credito01({{u"DIGITO_AGENCIA_FORNECEDOR"_s, u" "_s}}));
    addTitleItem(1, 2, credito01({{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"CARTEIRA"_s, QVariant()},
                                  {u"NOSSO_NUMERO"_s, u"123"_s}, {u"DIGITO_CODIGO_BARRA"_s, u"1"_s},
                                  {u"CODIGO_INDICE"_s, 1}}));
    addTitleItem(1, 3, credito01({{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"AB-1"_s}});
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(run(&GeraPagamentoEletronicoBradesco, 1), SilentAbort);
    // The lists are compared in full, so the order of the messages and the absence of further ones
    // are checked too.
    EXPECT_EQ(logMessages(),
              (QStringList{u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_s,
                           u"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                           u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_s,
                           u"O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                           u"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é "
                           "válido!"_s}));
}

TEST_F(BradescoPagforTest, OnlyThePayingAccountsRemittanceSequenceMoves)
{
    // A second account with its own sequence of 7. An update that forgot to filter by account
    // would change this row as well.
    insert("KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO", {{u"SEQUENCIAL_CONTA_CORRENTE"_s, 20},
                                                        {u"DIRETORIO_ARQUIVO_REMESSA"_s, folder.path() + u'/'},
                                                        {u"SEQUENCIAL_PAGA_ELETRONICO"_s, 7}});
    addTitleItem(1, 1, credito01());
    runOk();
    // Reads the stored sequence back from the database. Schema and table stand inside one pair of
    // quotes because the test database treats the dotted name as a single identifier.
    const auto sequencia = [&](int conta) {
        return scalarOf(handle, u"SELECT SEQUENCIAL_PAGA_ELETRONICO FROM \"KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" "
                                "WHERE SEQUENCIAL_CONTA_CORRENTE = ?"_s, {conta}).toInt();
    };
    EXPECT_EQ(sequencia(10), 5);
    EXPECT_EQ(sequencia(20), 7);
}

// No dialog answer is queued here, unlike in the other runs. The run has to return without an
// exception and leave the status at A.
TEST_F(BradescoPagforTest, APaymentWithoutItemsWritesNothingAndShowsNothing)
{
    run(&GeraPagamentoEletronicoBradesco, 1);
    EXPECT_TRUE(writtenFile().isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
}

} // namespace
