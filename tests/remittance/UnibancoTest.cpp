// The Unibanco 320-position remittance: the details of every modality, the control number in the
// file, the counters, the mends.
#include "remittance/GeraPagamentoEletronicoUnibanco.h"
#include "remittance/UnibancoLayout.h"
#include "tests/remittance/LeiautesPropriosTest.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the Unibanco generator on seeded payments and compares its 320-position records with
// literal text, positions counted from 1. The two builders give a valid credit and a valid tax for
// a chosen modality; the tests alter them by key, call runOk() and read the details after the
// header line. Much of the work concerns the control number at 263 to 280: favoured account or tax
// reference plus the amount in cents, times the clearing code. The remaining tests cover rejected
// payments, which leave log messages or an exception and a payment not marked as sent.
QVariantMap credito(const QString& modalidade, const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, modalidade}, {u"DESCRICAO_MODALIDADE"_s, u"Crédito"_s},
                     {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 150.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 409},
                     {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1}, {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"9"_s},
                     {u"CONTA_CORRENTE_FORNECEDOR"_s, u"12345"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"7"_s},
                     {u"CODIGO_COMPENSACAO"_s, u"5"_s}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Favorecido Ltda"_s},
                     {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    m.insert(changes);
    return m;
}

// Gives neither a reference number nor a gross revenue. A test of modality 05 has to add the
// revenue, or the writing stops with an error.
QVariantMap tributo(const QString& modalidade, const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, modalidade}, {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 150.0},
                     {u"CODIGO_COMPENSACAO"_s, u"5"_s}, {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s},
                     {u"NOME_CONTRIBUINTE"_s, u"Frigorífico Modelo"_s}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"6106"_s},
                     {u"EXERCICIO"_s, u"31032025"_s}, {u"TIPO_DOCUMENTO"_s, u"1"_s}};
    m.insert(changes);
    return m;
}

class UnibancoTest : public LeiautesPropriosTest
{
protected:
    void SetUp() override
    {
        LeiautesPropriosTest::SetUp();
        seedBank(409, u"CNAB 320"_s);
        // The paying agency is a row of its own, and its digit 9 is the same as the agency digit
        // in credito().
        insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 409}, {u"CODIGO_AGENCIA"_s, 1}, {u"DIGITO_AGENCIA"_s, u"9"_s}});
        addPayment(1);
    }

    void runOk()
    {
        // Queued first, since the message appears before the generator returns.
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        run(&GeraPagamentoEletronicoUnibanco, 1);
        expectConformingFile(writtenFile(), 320);
        EXPECT_EQ(situacao(1), u"E"_s);
    }
};

TEST(UnibancoTables, EveryRecordTableFillsThreeHundredTwentyPositions)
{
    expectContiguousTables(Unibanco::allRecords());
}

TEST_F(UnibancoTest, ControlNumbersOfTheFileAreExactOnNineteenDigitProducts)
{
    addTitleItem(1, 1, credito(u"02"_s));
    addTitleItem(1, 2, tributo(u"06"_s, {{u"NUMERO_REFERENCIA_TRIBUTO"_s, u"50000000000000000"_s}}));
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"02"_s}, {u"VALOR"_s, 150.0}});
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(at(l[1], 33, 50), "040900010000012345");
    // (040900010000012345 + 15000) x 5 = 204500050000136725. The first number is the bank, agency
    // and account of positions 33 to 50, and 15000 is 150.00 in cents.
    EXPECT_EQ(at(l[1], 263, 280), "204500050000136725");
    // The 17-digit reference is filled to 18 with a zero on the right. (500000000000000000 +
    // 15000) x 5 = 2500000000000075000 has 19 digits, of which the first 18 are kept. A double
    // cannot hold that product exactly, so the sum needs whole-number arithmetic.
    EXPECT_EQ(at(l[2], 263, 280), "250000000000007500");
    EXPECT_EQ(at(l[3], 263, 280), QByteArray(18, '0')); // transfer: no clearing house
    // Trailer: three payments, five records, the total of the written items.
    EXPECT_EQ(at(l[4], 1, 26), "9" "000003" "0000000045000" "000005");
    EXPECT_EQ(at(l[4], 315, 320), "000005");
    EXPECT_EQ(at(l[0], 1, 36), "01REMESSA08CONTAS A PAGAR34560123456");
}

TEST_F(UnibancoTest, FavouredAccountDigitBankNameAndPurposeCodes)
{
    insert("KORVA_FIN.BANCO", {{u"CODIGO_BANCO"_s, 77}, {u"NOME"_s, u"Banco Fictício"_s}});
    addTitleItem(1, 1, credito(u"01"_s, {{u"CODIGO_BANCO_FORNECEDOR"_s, 77}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"12"_s}}));
    addTitleItem(1, 2, credito(u"01"_s));
    addTitleItem(1, 3, credito(u"02"_s, {{u"FINALIDADE_DOC"_s, 3}}));
    addTitleItem(1, 4, credito(u"02"_s, {{u"FINALIDADE_DOC"_s, 9}}));
    runOk();

    const QList<QByteArray> l = lines();
    // A digit of two characters is split: the 1 of "12" is joined to the account and the 2 goes to
    // position 314. A single digit, as in the second item, goes to 314 and leaves the account as
    // it is.
    EXPECT_EQ(at(l[1], 41, 50), "0000123451");
    EXPECT_EQ(at(l[1], 314, 314), "2");
    // The accent is removed and the text is cut at 20 positions.
    EXPECT_EQ(at(l[1], 197, 216), "AGENCIA BANCO FICTIC");
    EXPECT_EQ(at(l[2], 41, 50), "0000012345");
    EXPECT_EQ(at(l[2], 314, 314), "7");
    // Purpose 3 is turned into a code, while 9 has none and leaves blanks.
    EXPECT_EQ(at(l[3], 307, 311), "00617");
    EXPECT_EQ(at(l[4], 307, 311), "     ");
}

TEST_F(UnibancoTest, OrderOfCreditBankCodesAndTheTaxDetails)
{
    addTitleItem(1, 1, credito(u"03"_s), {{u"NUMERO_TITULO_BANCO"_s, u"OC-77"_s}});
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, u"03"_s}});
    addTitleItem(1, 2, tributo(u"05"_s, {{u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 100000.0}}));
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(at(l[1], 220, 241), "00000000000007714" "77445");
    // Thirteen digits of gross revenue, 100000.00, and then five of percentage: 150.00 / 100000.00
    // = 0.15 percent, written 00015.
    EXPECT_EQ(at(l[2], 33, 50), "000001000000000015");
    EXPECT_EQ(at(l[2], 68, 82), "211222333000181");
    EXPECT_EQ(at(l[3], 237, 241), "77500");
    EXPECT_EQ(at(l[3], 281, 300), "00000000000000000301");
}

// Additions stand at 155 to 167 and deductions at 129 to 141. Interest counts when there are no
// expenses: the second title gives 5.00 + 3 x 1.00 = 8.00, while the first gives 10.00 + 5.00 =
// 15.00.
TEST_F(UnibancoTest, AdditionsAndDeductionsOfTheBoletoByOurNumber)
{
    const QVariantMap boleto = {{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"VALOR"_s, 200.0}, {u"VALOR_DOCUMENTO"_s, 200.0},
                                {u"NOSSO_NUMERO"_s, u"12345678901"_s}, {u"CAMPO_LIVRE"_s, u"409000012340000012345600"_s}};
    const QDate atrasado(2025, 3, 7); // three days before the payment
    // Expenses 10, a fine of 5 and interest of 3: the interest is left out.
    addTitleItem(1, 1, boleto,
                 {{u"DESPESAS"_s, 10.0}, {u"MULTA"_s, 5.0}, {u"MORA_DIARIA"_s, 1.0}, {u"DATA_VENCIMENTO_ORIGINAL"_s, atrasado}});
    addTitleItem(1, 2, boleto, {{u"MULTA"_s, 5.0}, {u"MORA_DIARIA"_s, 1.0}, {u"DATA_VENCIMENTO_ORIGINAL"_s, atrasado}});
    // A discount of 10 percent of 200 on the payment date, then with a rebate of 5 as well.
    const QVariantMap desconto = {{u"DATA_DESCONTO"_s, QDate(2025, 3, 10)}, {u"TIPO_DESCONTO"_s, u"P"_s},
                                  {u"DESCONTO"_s, 10.0}};
    addTitleItem(1, 3, boleto, desconto);
    QVariantMap comAbatimento = desconto;
    comAbatimento.insert(u"ABATIMENTO"_s, 5.0);
    addTitleItem(1, 4, boleto, comAbatimento);
    runOk();

    const QList<QByteArray> l = lines();
    // toInt() returns 0 for text that is not a number, so blanks or a shifted field cannot pass as
    // the expected amount.
    const auto acrescimos = [&](int i) { return at(l[i], 155, 167).toInt(); };
    const auto deducoes = [&](int i) { return at(l[i], 129, 141).toInt(); };
    EXPECT_EQ(acrescimos(1), 1500);
    EXPECT_EQ(acrescimos(2), 800);
    EXPECT_EQ(deducoes(3), 2000);
    EXPECT_EQ(deducoes(4), 2500);
    EXPECT_EQ(at(l[4], 142, 154), "0000000022500"); // 200 - 0 + 25
    EXPECT_EQ(at(l[1], 1, 1), "1");
    EXPECT_EQ(at(l[1], 44, 68), "0000000000000000000000001");
}

TEST_F(UnibancoTest, AModalityWithoutADetailIsLoggedAndEarlierLogRowsAreDeleted)
{
    // A row left in the log by an earlier run. The expected list below holds the new message
    // alone, so the run must clear the table before it checks.
    insert("KORVA_FIN.LOG_REMESSA_PAGFOR", {{u"SEQUENCIAL_TITULO_PAGAR"_s, 1}, {u"CODIGO_FORNECEDOR"_s, 1},
                                            {u"OBSERVACAO"_s, u"de outra remessa"_s}});
    addTitleItem(1, 1, credito(u"08"_s));
    dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
    EXPECT_THROW(run(&GeraPagamentoEletronicoUnibanco, 1), SilentAbort);
    EXPECT_EQ(logMessages(), QStringList{u"Modalidade de pagamento 08 não é gerada no arquivo do Unibanco!"_s});
    EXPECT_TRUE(writtenFile().isEmpty());
}

TEST_F(UnibancoTest, ChecksOfTheCreditsAndBoletos)
{
    addTitleItem(1, 1, credito(u"02"_s, {{u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CODIGO_COMPENSACAO"_s, u"3"_s}}));
    // Not blank, but without a letter or digit, so it still counts as a missing order number.
    addTitleItem(1, 2, credito(u"03"_s), {{u"NUMERO_TITULO_BANCO"_s, u" . "_s}});
    // The free field 5000 brings the message about the other modality; the boletos of modality 30
    // whose free field starts with 4090 are written.
    addTitleItem(1, 3, {{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"VALOR"_s, 10.0}, {u"NOSSO_NUMERO"_s, u"1"_s},
                        {u"CAMPO_LIVRE"_s, u"5000"_s}});
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(run(&GeraPagamentoEletronicoUnibanco, 1), SilentAbort);
    EXPECT_EQ(logMessages(),
              (QStringList{u"Para esta modalidade Crédito o banco do favorecido deve ser 409-Unibanco!"_s,
                           u"Para esta modalidade Crédito deve ser informado no campo \"Câmaras de Compensação\" a opção "
                           "DOC ou TED!"_s,
                           u"É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"_s,
                           u"Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança "
                           "sem registro!"_s}));
}

// The control number starts from whatever the detail has for the favoured party. The boleto gives
// its bank and zeros, the tax without a reference gives zeros, and the credit of modality 04 gives
// bank and agency with the account left at zero.
TEST_F(UnibancoTest, BoletoByBarCodeAndTaxWithoutReferenceCarryTheirOwnFavouredDataInTheControlNumber)
{
    addTitleItem(1, 1, {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"VALOR"_s, 810.0}, {u"VALOR_DOCUMENTO"_s, 810.0},
                        {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 3456},
                        {u"CONTA_CORRENTE_FORNECEDOR"_s, u"12345"_s}, {u"CODIGO_COMPENSACAO"_s, u"5"_s},
                        {u"NOSSO_NUMERO"_s, u"00077665544"_s}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
                        {u"DIGITO_CODIGO_BARRA"_s, u"3"_s}, {u"FATOR_VENCIMENTO"_s, u"1020"_s}});
    addTitleItem(1, 2, tributo(u"07"_s, {{u"VALOR"_s, 560.0}}));
    addTitleItem(1, 3, credito(u"04"_s));
    runOk();

    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 5);
    // The 44 positions of the bar code are put together from separate fields: bank, 9, check
    // digit, due factor, amount in cents and free field.
    EXPECT_EQ(at(l[1], 125, 168), "341" "9" "3" "1020" "0000081000" "1090000123400000123456000");
    EXPECT_EQ(at(l[1], 263, 280), "170500000000405000"); // (0341 and 14 zeros + 81000) x 5
    EXPECT_EQ(at(l[1], 281, 300), "03456" "000000000012345");
    EXPECT_EQ(at(l[2], 263, 280), "000000000000280000"); // (18 zeros + 56000) x 5
    EXPECT_EQ(at(l[2], 135, 147), "0000000056000");
    EXPECT_EQ(at(l[3], 41, 50), "0000000000");
    EXPECT_EQ(at(l[3], 263, 280), "204500050000075000"); // (040900010000000000 + 15000) x 5
}

// The percentage in the detail is the tax divided by the gross revenue, so a missing revenue
// cannot be written. This is a KorvaError and not a SilentAbort, no dialog is queued for it, and
// the status stays A.
TEST_F(UnibancoTest, ASimplifiedTaxWithoutGrossRevenueStopsTheWritingAndThePaymentStaysUnsent)
{
    addTitleItem(1, 1, tributo(u"05"_s));
    EXPECT_THROW(run(&GeraPagamentoEletronicoUnibanco, 1), KorvaError);
    EXPECT_EQ(situacao(1), u"A"_s);
}

// The generator returns normally here: no exception is expected and no answer is queued, as no
// message appears.
TEST_F(UnibancoTest, APaymentWithoutItemsWritesNothingAndShowsNothing)
{
    run(&GeraPagamentoEletronicoUnibanco, 1);
    EXPECT_TRUE(writtenFile().isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
}

} // namespace
