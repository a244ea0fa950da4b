// Single vectors of the generic CNAB 240 file: PIX mark, a bank's own layout version, discounts,
// the rebuilt bar code, record numbering, FGTS and tax segments.
#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"
#include "remittance/Cnab240Layout.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"

using namespace Qt::StringLiterals;

namespace {

// The amount to pay and the document amount start equal; a test that needs them to differ changes
// the map afterwards.
QVariantMap boleto(double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, valor},
            {u"VALOR_DOCUMENTO"_s, valor}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"DIGITO_CODIGO_BARRA"_s, u"1"_s},
            {u"FATOR_VENCIMENTO"_s, u"1016"_s}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
            {u"CODIGO_INDICE"_s, 9}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Cedente"_s}};
}

QVariantMap credit(const char* modalidade = "01")
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 10},
            {u"VALOR"_s, 100.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s}};
}

// Each run goes through the conformance check before a test looks at single positions, so a
// failure there points at the file as a whole. Indexes count from the file header at 0 and the
// first batch header at 1, which puts the first detail record at 2.
class Cnab240Vectors : public RemittanceTest
{
protected:
    QList<QByteArray> run(int payment = 1)
    {
        dialogs->queue(DialogButton::Ok);
        runCnab240(payment);
        const QByteArray file = writtenFile();
        expectConformingCnab240(file);
        return recordLines(file);
    }
};

TEST_F(Cnab240Vectors, APixRemittanceMarksTheFileHeader)
{
    seedAccounts();
    // The second argument is what sets this payment apart from those of the other tests.
    addPayment(1, 1);
    addTransfer(1, 301);
    const auto lines = run();
    EXPECT_EQ(lines[0].mid(171, 20), "PIX                 ");
}

TEST_F(Cnab240Vectors, Bank41WritesItsRegistryVersionInTransferBatches)
{
    seedAccounts(41, u"7"_s);
    addPayment(1);
    addTransfer(1, 301);
    // The registered "7" comes out padded to three digits.
    EXPECT_EQ(run()[1].mid(13, 3), "007");
}

TEST_F(Cnab240Vectors, AnyOtherBankWrites045InTransferBatches)
{
    // A version is registered here too, and the expected 045 shows that it is ignored for this
    // bank.
    seedAccounts(341, u"089"_s);
    addPayment(1);
    addTransfer(1, 301);
    EXPECT_EQ(run()[1].mid(13, 3), "045");
}

TEST(Cnab240BatchVersion, FollowsTheModalityTableAndHasNoValueOutsideIt)
{
    struct Case
    {
        const char* modalidade;
        int banco;
        const char* expected;
    };
    // Every case passes "89" as the registered version, but only modality 47 at bank 41 uses it,
    // padded to 089. Modality 30 at the same bank still gives 040, and the unknown 99 gives an
    // empty text.
    const Case cases[] = {{"01", 341, "045"}, {"47", 41, "089"}, {"30", 41, "040"}, {"24", 341, "012"}, {"99", 341, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modalidade);
        EXPECT_EQ(Cnab240::versaoLeiauteLote(QString::fromLatin1(c.modalidade), c.banco, u"89"_s),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(Cnab240Vectors, APercentageDiscountOnThePaymentDateIsDeductedAndRaisesTheNominalValue)
{
    seedAccounts();
    addPayment(1);
    // 10% of 1000.00 is 100.00. The nominal value is worked back from the amount paid, so 1097.50
    // less 100.00 plus 2.50 gives 1000.00 again.
    addTitleItem(1, 7, boleto(1000.0),
                 {{u"DESCONTO"_s, 10}, {u"TIPO_DESCONTO"_s, u"P"_s}, {u"DATA_DESCONTO"_s, paymentDate},
                  {u"DESPESAS"_s, 2.5}});
    const auto lines = run();
    const QByteArray& j = lines[2];
    EXPECT_EQ(j.mid(99, 15), "000000000109750");  // 1000.00 - 2.50 + 100.00
    EXPECT_EQ(j.mid(114, 15), "000000000010000"); // deductions
    EXPECT_EQ(j.mid(129, 15), "000000000000250"); // additions
    EXPECT_EQ(j.mid(152, 15), "000000000100000"); // amount paid
}

TEST_F(Cnab240Vectors, ABoletoWithoutDocumentAmountGetsItsBarCodeRebuiltWithTheBoletoEnginesFactor)
{
    // The dates surround the restart of the due date factor: 9999 on 21 February 2025, 1000 the
    // next day and 1016 on 10 March. The stored factor is 1016 for all three, so copying it would
    // fail for the first two.
    const QDate dueDates[] = {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2025, 3, 10)};
    int item = 1;
    seedAccounts();
    addPayment(1);
    for (const QDate& due : dueDates) {
        QVariantMap m = boleto(1500.0);
        // The zero document amount is what makes the generator rebuild the bar code from the
        // amount to pay.
        m[u"VALOR_DOCUMENTO"_s] = 0;
        addTitleItem(1, item++, m, {{u"DATA_VENCIMENTO_ORIGINAL"_s, due}});
    }
    const auto lines = run();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(dueDates[i].toString(Qt::ISODate).toStdString());
        // Each boleto takes two records, J and J-52, so the J records are at 2, 4 and 6. In the
        // bar code the factor is at index 5 and the amount in cents at index 9.
        const QString code = QString::fromLatin1(lines[2 + 2 * i].mid(17, 44));
        EXPECT_EQ(code.mid(5, 4), FatorDeVencimento(QDateTime(dueDates[i], QTime())));
        EXPECT_EQ(code.mid(9, 10), u"0000150000"_s);
        EXPECT_TRUE(ValidaCodigoBarras(code)) << code.toStdString();
    }
    EXPECT_EQ(lines[2].mid(22, 4), "9999");
    EXPECT_EQ(lines[4].mid(22, 4), "1000");
}

TEST_F(Cnab240Vectors, TwoCreditsAreNumberedOneToFourAndFgtsSegmentsFollowTheirO)
{
    seedAccounts();
    addPayment(1);
    addTitleItem(1, 1, credit());
    addTitleItem(1, 2, credit());
    addTitleItem(1, 3,
                 {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"FINALIDADE_DOC"_s, 30}, {u"VALOR"_s, 80.0},
                  {u"PAGAMENTO_FGTS"_s, 1}, {u"CODIGO_BARRA_BOLETO"_s, u"85800000000800000591234567890123456789012345"_s},
                  {u"NUMERO_LACRE_CONECT_SOCIAL"_s, u"123456789"_s}, {u"DIGITO_LACRE_CONECT_SOCIAL"_s, u"12"_s}});
    const auto lines = run();
    // File header, a batch of six (header, A, B, A, B, trailer), a batch of four (header, O, W,
    // trailer) and file trailer make 12.
    ASSERT_EQ(lines.size(), 12);
    QByteArray numbers;
    for (int i : {2, 3, 4, 5})
        numbers += lines[i].mid(8, 5) + lines[i].mid(13, 1) + ' ';
    EXPECT_EQ(numbers, "00001A 00002B 00003A 00004B ");
    // The numbering restarts at 1 in the new batch, while the W takes its own number after the O.
    EXPECT_EQ(lines[8].mid(8, 6), "00001O");
    EXPECT_EQ(lines[9].mid(8, 6), "00002W");
    // The nine digits of the seal are followed directly by its two check digits.
    EXPECT_EQ(lines[9].mid(178, 11), "12345678912");
    EXPECT_EQ(lines[10].mid(17, 6), "000004"); // header, O, W, trailer
}

TEST_F(Cnab240Vectors, TaxSegmentsCarryTheirModalitysFields)
{
    seedAccounts();
    addPayment(1);
    const QVariantMap tax = {{u"FINALIDADE_DOC"_s, 40}, {u"VALOR"_s, 300.0}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s},
                             {u"TIPO_CONTRIBUINTE"_s, u"2"_s}, {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s},
                             {u"EXERCICIO"_s, u"032025"_s}, {u"NOME_CONTRIBUINTE"_s, u"Frigorífico Modelo"_s},
                             {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 120000.0}};
    // The three items share every value except the modality, so each N record shows which of the
    // common fields its own table picks up.
    QVariantMap darf = tax, gps = tax, simples = tax;
    darf[u"MODALIDADE_PAGAMENTO"_s] = u"16"_s;
    gps[u"MODALIDADE_PAGAMENTO"_s] = u"17"_s;
    simples[u"MODALIDADE_PAGAMENTO"_s] = u"18"_s;
    addTitleItem(1, 1, darf, {{u"MULTA"_s, 6.0}});
    addTitleItem(1, 2, gps);
    addTitleItem(1, 3, simples);
    const auto lines = run();
    // Each modality forms a batch of header, N and trailer, which puts the N records at 2, 5 and
    // 8.
    ASSERT_EQ(lines.size(), 11);
    // The revenue code is padded to six positions, the taxpayer type to two digits, and the
    // identification loses its punctuation; the modality closes the group at positions 133-134.
    EXPECT_EQ(lines[2].mid(110, 24), "5952  0211222333000181" "16");
    EXPECT_EQ(lines[2].mid(174, 15), "000000000000600");
    EXPECT_EQ(lines[5].mid(134, 6), "032025");
    // 300 / 120000 is 0.0025, or 0.25%, written with two decimals as 25.
    EXPECT_EQ(lines[8].mid(157, 7), "0000025"); // 300 / 120000 x 10000
    EXPECT_EQ(lines[8].mid(57, 30), "FRIGORIFICO MODELO            ");
}

} // namespace
