// The generic CNAB 240 file compared record by record, field by field, with reviewed golden files.
#include "remittance/RunState.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"

using namespace Qt::StringLiterals;

namespace {

// The fixture seeds one payment whose two items differ in modality and purpose, so the generator
// has to open a second batch. The test then checks the written file twice: by field, which names
// the position that moved, and as whole bytes.
class Cnab240Golden : public RemittanceTest
{
protected:
    // One transfer (modality 01, purpose 10) and one boleto (modality 31, purpose 20): two batches.
    void seedTransferAndBoleto()
    {
        seedAccounts();
        addPayment(1);
        addTransfer(1, 301);
        addTitleItem(1, 4711,
                     {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, 1500.0},
                      {u"VALOR_DOCUMENTO"_s, 1500.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
                      {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
                      {u"CAMPO_LIVRE"_s, u"3456090001234567800123450"_s}, {u"CARTEIRA"_s, u"09"_s},
                      {u"NOSSO_NUMERO"_s, u"00012345678"_s}, {u"CODIGO_INDICE"_s, 1},
                      {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João Ltda"_s},
                      {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s},
                      {u"RAZAO_SOCIAL_PAGADOR"_s, u"Frigorífico Modelo Ltda"_s}, {u"TIPO_PESSOA_PAGADOR"_s, u"J"_s},
                      {u"CNPJ_CPF_PAGADOR"_s, u"11222333000181"_s}, {u"RAZAO_SOCIAL_SACADOR"_s, u"José Açaí"_s},
                      {u"TIPO_PESSOA_SACADOR"_s, u"F"_s}, {u"CNPJ_CPF_SACADOR"_s, u"529.982.247-25"_s}});
    }
};

TEST_F(Cnab240Golden, TransferAndBoletoGiveTwoBatchesOfFourRecordsAndTenInAll)
{
    seedTransferAndBoleto();
    dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
    runCnab240(1);

    const QByteArray file = writtenFile();
    // This must run before the golden file is read below. With the variable set, the golden file
    // has just been replaced by this run's output, so the comparisons then pass against
    // themselves.
    maybeWriteGolden(u"transferencia_e_boleto.rem"_s, file);
    expectConformingCnab240(file);
    const QList<QByteArray> lines = recordLines(file);
    const QList<QByteArray> golden = recordLines(goldenFile(u"transferencia_e_boleto.rem"_s));
    ASSERT_EQ(lines.size(), 10);
    ASSERT_EQ(golden.size(), 10);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The table is chosen from the golden line, so a record of the wrong kind shows up as
        // differences against the expected layout.
        const RecordSpec* spec = cnab240RecordOf(golden[i]);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
    }
    EXPECT_EQ(lines[4].mid(17, 6), "000004"); // batch 1: header, A, B, trailer
    EXPECT_EQ(lines[8].mid(17, 6), "000004"); // batch 2: header, J, J-52, trailer
    EXPECT_EQ(lines[9].mid(23, 6), "000010");
    // recordLines strips the line ends, so only this comparison notices a wrong CR LF.
    EXPECT_EQ(file, goldenFile(u"transferencia_e_boleto.rem"_s));
    EXPECT_EQ(situacao(1), u"E"_s);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Arquivo "_s + folder.path() + u"/PG050300.REM gerado !"_s);
}

} // namespace
