// The Citibank remittance: PAY and TRL records, the favoured account at Citibank or elsewhere, the
// amounts, the checks.
#include "remittance/CitibankLayout.h"
#include "remittance/GeraPagamentoEletronicoCitiBank.h"
#include "tests/remittance/LeiautesPropriosTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariantMap credito(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"VALOR"_s, 100.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 745},
                     {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"99887766"_s},
                     {u"CODIGO_COMPENSACAO"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"3"_s},
                     {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Favorecido Ltda"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
                     {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    m.insert(changes);
    return m;
}

// Every line of a file: PAY records of 600 positions, the TRL of 100, each ended by CR LF.
void expectPayAndTrl(const QByteArray& file)
{
    ASSERT_TRUE(file.endsWith("\r\n"));
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QByteArray line = lines[i].chopped(1);
        EXPECT_TRUE(lines[i].endsWith('\r'));
        EXPECT_EQ(line.size(), line.startsWith("TRL") ? 100 : 600);
        EXPECT_EQ(line.startsWith("TRL"), i + 2 == lines.size());
    }
}

class CitibankTest : public LeiautesPropriosTest
{
protected:
    void SetUp() override
    {
        LeiautesPropriosTest::SetUp();
        seedBank(745, u"CNAB 600"_s);
        addPayment(1);
    }

    void runOk()
    {
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        run(&GeraPagamentoEletronicoCitiBank, 1);
        expectPayAndTrl(writtenFile());
        EXPECT_EQ(situacao(1), u"E"_s);
    }
};

TEST(CitibankTables, PayFillsSixHundredPositionsAndTrlOneHundred)
{
    expectContiguousTables(Citibank::allRecords());
}

TEST_F(CitibankTest, ThreeItemsGiveThreePayRecordsNumberedFromTwoAndATrlCountingThem)
{
    addTitleItem(1, 1, credito());
    addTitleItem(1, 2, credito({{u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 3456},
                                {u"CONTA_CORRENTE_FORNECEDOR"_s, u"12345"_s}}));
    addTransfer(1, 301, {{u"VALOR"_s, 50.5}});
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at(l[i], 41, 48), QByteArray::number(i + 2).rightJustified(8, '0'));
    EXPECT_EQ(at(l[3], 1, 33), "TRL000000000000003000000000025050");
    EXPECT_EQ(at(l[3], 49, 63), "000000000000003");

    // Favoured account at Citibank: in its own field, followed by "01".
    EXPECT_EQ(at(l[0], 1, 40), "PAY0760000012345250310001000000000000001");
    EXPECT_EQ(at(l[0], 313, 338), "0000000" "    " "000000000000000");
    EXPECT_EQ(at(l[0], 434, 445), "009988776601");
    // Elsewhere: bank, agency and account, and twelve zeros.
    EXPECT_EQ(at(l[1], 313, 338), "3413456" "    " "000000000012345");
    EXPECT_EQ(at(l[1], 434, 445), QByteArray(12, '0'));
    EXPECT_EQ(at(l[2], 26, 40), "000000000000301");
}

TEST_F(CitibankTest, PayAmountCarriesAdditionsAndDeductionsWhileTheTrailerSumsTheGrossAmounts)
{
    // Rebate 10, a valid discount of 5 and an early-payment discount of 2 (0.40 a day for 5 days).
    const QVariantMap descontos = {{u"DATA_DESCONTO"_s, QDate(2025, 3, 10)}, {u"DESCONTO"_s, 5.0},
                                   {u"DESCONTO_DIARIO"_s, 0.4}};
    QVariantMap comAbatimento = descontos;
    comAbatimento.insert(u"ABATIMENTO"_s, 10.0);
    addTitleItem(1, 1, credito(), comAbatimento);
    addTitleItem(1, 2, credito(), descontos);
    // Expenses 3, a fine of 4 and interest, paid three days late.
    const QVariantMap atraso = {{u"DESPESAS"_s, 3.0}, {u"MULTA"_s, 4.0}, {u"MORA_DIARIA"_s, 1.0 / 3.0},
                                {u"DATA_VENCIMENTO_ORIGINAL"_s, QDate(2025, 3, 7)}};
    addTitleItem(1, 3, credito(), atraso);
    QVariantMap semDespesas = atraso;
    semDespesas.insert(u"DESPESAS"_s, 0.0);
    addTitleItem(1, 4, credito(), semDespesas);
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(at(l[0], 76, 90), "000000000011500"); // 100 + 15
    EXPECT_EQ(at(l[1], 76, 90), "000000000010700"); // 100 + 7
    EXPECT_EQ(at(l[2], 76, 90), "000000000009300"); // 100 - 7
    EXPECT_EQ(at(l[3], 76, 90), "000000000009500"); // 100 - 5
    EXPECT_EQ(at(l[4], 19, 33), "000000000040000");
}

// A title row typed in the modality window has no clearing house: its launch form is the Citibank
// payment form. A stored clearing house still wins, and a transfer keeps zeros.
TEST_F(CitibankTest, ThePaymentFormIsTheClearingHouseOrElseTheTitleRowsLaunchForm)
{
    addTitleItem(1, 1, credito());
    addTitleItem(1, 2, credito({{u"CODIGO_COMPENSACAO"_s, QVariant()}, {u"MODALIDADE_PAGAMENTO"_s, u"083"_s}}));
    addTransfer(1, 301, {{u"VALOR"_s, 50.5}});
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[0], 23, 25), "001");
    EXPECT_EQ(at(l[1], 23, 25), "083");
    EXPECT_EQ(at(l[2], 23, 25), "000");
}

TEST_F(CitibankTest, AnAdministrativeChequeNeedsItsDestinationBranch)
{
    addTitleItem(1, 1, credito({{u"MODALIDADE_PAGAMENTO"_s, u"073"_s}}));
    dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
    EXPECT_THROW(run(&GeraPagamentoEletronicoCitiBank, 1), SilentAbort);
    EXPECT_EQ(logMessages(),
              QStringList{u"Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"_s});
}

TEST_F(CitibankTest, TheDestinationBranchIsWritten)
{
    addTitleItem(1, 1, credito({{u"MODALIDADE_PAGAMENTO"_s, u"073"_s}, {u"CODIGO_FILIAL"_s, u"21"_s}}));
    runOk();
    EXPECT_EQ(at(lines()[0], 446, 448), "021");
}

TEST_F(CitibankTest, APaymentWithoutItemsWritesNothingAndShowsNothing)
{
    run(&GeraPagamentoEletronicoCitiBank, 1);
    EXPECT_TRUE(writtenFile().isEmpty());
}

} // namespace
