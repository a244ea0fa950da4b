// The Banco do Brasil CNAB 240 remittance: a golden file compared field by field, and the single
// vectors of the layout (numbering, variants of segment A, bar codes, taxes, checks).
#include "platform/core/Errors.h"
#include "remittance/BrasilCnab240Layout.h"
#include "remittance/GeraPagamentoEletronicoBrasil.h"
#include "remittance/RunState.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"
#include "tests/support/ScopedLocale.h"

#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"

#include <QFile>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The table a line of a Banco do Brasil file follows; the batch modality picks segment A's variant.
const RecordSpec* brasilRecordOf(const QByteArray& line, const QByteArray& modalidadeLote)
{
    // Index 7 is position 8, the record type. Headers and trailers are settled here; a detail
    // record falls through to the switch on its segment letter.
    switch (line[7]) {
    case '0':
        return &BrasilCnab240::kHeaderArquivo;
    case '1':
        return &BrasilCnab240::kHeaderLote;
    case '5':
        return &BrasilCnab240::kTrailerLote;
    case '9':
        return &BrasilCnab240::kTrailerArquivo;
    default:
        break;
    }
    // Index 13 is position 14, the segment letter of a detail record.
    switch (line[13]) {
    case 'A':
        // Segment A is laid out differently for modalities 03 and 10; other modalities share the
        // general table. The line itself does not tell them apart, which is why the caller passes
        // the batch's modality.
        return modalidadeLote == "03"   ? &BrasilCnab240::kSegmentoA03
               : modalidadeLote == "10" ? &BrasilCnab240::kSegmentoA10
                                        : &BrasilCnab240::kSegmentoA;
    case 'B':
        return &BrasilCnab240::kSegmentoB;
    case 'J':
        // Both conditions are needed. A plain J segment has its bar code from index 17 on, so a
        // code starting with 52 would look like a J-52 if the blank at index 14 were not tested as
        // well.
        return line.mid(17, 2) == "52" && line[14] == ' ' ? &BrasilCnab240::kSegmentoJ52 : &BrasilCnab240::kSegmentoJ;
    case 'O':
        return &BrasilCnab240::kSegmentoO;
    case 'W':
        return &BrasilCnab240::kSegmentoW;
    case 'N':
        // Segment N has one table per kind of tax, so the choice is left to the layout's own
        // function.
        return BrasilCnab240::segmentoN(QString::fromLatin1(modalidadeLote));
    default:
        // An unknown letter gives null, and the golden file test asserts against it before using
        // the table.
        return nullptr;
    }
}

// A credit to an account at bank 237, that is, outside Banco do Brasil. That matters for the
// clearing code, which is 000 for bank 1. The purpose defaults to 20, and the check tests also
// pass 30.
QVariantMap credito(const char* modalidade, int finalidade = 20)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, finalidade},
            {u"VALOR"_s, 100.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 4321},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"0"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"77001"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"3"_s}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Favorecido"_s},
            {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11444777000161"_s}};
}

// The amount paid is fixed at 1500.00 while the document value is a parameter, because a document
// value of 0 makes the bar code be rebuilt from the amount paid. Purpose 98 is the one the
// modality check accepts for boletos.
QVariantMap boleto(const char* modalidade, double valorDocumento)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 98},
            {u"VALOR"_s, 1500.0}, {u"VALOR_DOCUMENTO"_s, valorDocumento}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
            {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
            {u"CAMPO_LIVRE"_s, u"3456090001234567800123450"_s}, {u"NOSSO_NUMERO"_s, u"00012345678"_s},
            {u"CODIGO_INDICE"_s, 9}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João"_s},
            {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s},
            {u"RAZAO_SOCIAL_PAGADOR"_s, u"Frigorífico Modelo"_s}, {u"TIPO_PESSOA_PAGADOR"_s, u"J"_s},
            {u"CNPJ_CPF_PAGADOR"_s, u"11222333000181"_s}, {u"RAZAO_SOCIAL_SACADOR"_s, u"José Açaí"_s},
            {u"TIPO_PESSOA_SACADOR"_s, u"F"_s}, {u"CNPJ_CPF_SACADOR"_s, u"529.982.247-25"_s}};
}

// The FGTS columns are filled in both variants. Only the PAGAMENTO_FGTS flag differs, so a W
// segment appearing or not can be put down to the flag alone.
QVariantMap conta(bool fgts)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"FINALIDADE_DOC"_s, 98}, {u"VALOR"_s, 80.0},
            {u"PAGAMENTO_FGTS"_s, fgts ? 1 : 0}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Caixa"_s},
            {u"CODIGO_BARRA_BOLETO"_s, u"85800000000800000591234567890123456789012345"_s},
            {u"CODIGO_RECEITA_TRIBUTO"_s, u"0181"_s}, {u"TIPO_CONTRIBUINTE"_s, u"1"_s},
            {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"ID_FGTS"_s, u"1234567890123456"_s},
            {u"NUMERO_LACRE_CONECT_SOCIAL"_s, u"123456789"_s}, {u"DIGITO_LACRE_CONECT_SOCIAL"_s, u"12"_s}};
}

// One map holds the columns for all five tax modalities. Each segment N picks the ones it needs,
// and punctuation is left in the identifiers so that its removal is tested too.
QVariantMap tributo(const char* modalidade, double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 22},
            {u"VALOR"_s, valor}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
            {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"NOME_CONTRIBUINTE"_s, u"São Paulo Ltda"_s},
            {u"EXERCICIO"_s, u"012025"_s}, {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"123"_s},
            {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 1000.0}, {u"VALOR_OUTRAS_ENTIDADES"_s, 4.5},
            {u"INSCRICAO_ESTADUAL"_s, u"254.123.456"_s}, {u"CODIGO_DIVIDA_ATIVA"_s, u"2025/0001-9"_s},
            {u"NUMERO_PARCELA_NOTIFICACAO"_s, u"03/12"_s}};
}

class BrasilRemittance : public RemittanceTest
{
protected:
    // Accounts and payment 1 are in place before a test adds its items.
    void SetUp() override
    {
        RemittanceTest::SetUp();
        seedAccounts(1);
        addPayment(1);
    }

    // Does no dialog handling, so tests that expect an abort or an error message can queue their
    // own answer first.
    void runBrasil(int payment = 1)
    {
        // A failed assertion leaves only this function. The generator is then not started on a
        // payment that was not found, but the calling test goes on.
        ASSERT_TRUE(janela->posiciona(payment));
        GeraPagamentoEletronicoBrasil(&hostVariable, senha.get());
    }

    // Runs to a generated file and returns its records.
    QList<QByteArray> run()
    {
        // Queued before the run because the message is shown during it.
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        runBrasil();
        const QByteArray file = writtenFile();
        expectConformingCnab240(file);
        // Status E is part of what every successful run must reach. EXPECT is used because the
        // fatal ASSERT macros cannot stand in a function that returns a value.
        EXPECT_EQ(situacao(1), u"E"_s);
        return recordLines(file);
    }

    QStringList logMessages()
    {
        QStringList out;
        for (const QVariantList& row : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
            out << row.value(0).toString();
        return out;
    }
};

TEST_F(BrasilRemittance, EveryModalityMatchesTheGoldenFileFieldByField)
{
    addTransfer(1, 301, {{u"FINALIDADE_DOC"_s, u"20"_s}});
    addTitleItem(1, 11, credito("03"), {{u"DESPESAS"_s, 3.0}});
    addTitleItem(1, 12, credito("10"));
    addTitleItem(1, 21, boleto("30", 1500.0));
    addTitleItem(1, 22, boleto("31", 0), {{u"ABATIMENTO"_s, 10.0}});
    addTitleItem(1, 31, conta(false));
    addTitleItem(1, 32, conta(true));
    for (const char* m : {"16", "17", "18", "21", "22"})
        addTitleItem(1, 40 + QByteArray(m).toInt(), tributo(m, 150.0));

    const QList<QByteArray> lines = run();
    const QByteArray file = writtenFile();
    // Stands before the golden file is read, so a golden file written by this call is the one
    // compared.
    maybeWriteGolden(u"brasil_modalidades.rem"_s, file);
    const QList<QByteArray> golden = recordLines(goldenFile(u"brasil_modalidades.rem"_s));
    ASSERT_EQ(lines.size(), golden.size());
    // Detail lines do not name their modality, so the last batch header's value is kept while
    // walking through the lines.
    QByteArray modalidade;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The table is chosen from the golden line, not the generated one. A damaged output line
        // is thus still compared against the right fields and reported by field name.
        if (golden[i][7] == '1')
            modalidade = golden[i].mid(11, 2);
        const RecordSpec* spec = brasilRecordOf(golden[i], modalidade);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
    }
    // The final comparison covers the raw bytes, including line ends, which the split into records
    // does not show.
    EXPECT_EQ(file, goldenFile(u"brasil_modalidades.rem"_s));
}

TEST(BrasilRecords, EveryTableCoversItsRecordWithoutGapsOrOverlaps)
{
    for (const RecordSpec* spec : BrasilCnab240::allRecords()) {
        SCOPED_TRACE(std::string(spec->name));
        // Fields must follow each other exactly: each starts one position after the last one
        // ended. Counting from 1, a full record of 240 positions leaves next at 241.
        int next = 1;
        for (const auto& part : spec->parts)
            for (const FieldSpec& f : part) {
                EXPECT_EQ(f.first, next) << f.name;
                next = f.last + 1;
            }
        EXPECT_EQ(next, 241);
    }
}

TEST_F(BrasilRemittance, HeadersCarryTheBanksOwnConstantsAndTheAgreementWithItsProduct)
{
    addTitleItem(1, 1, credito("01"));
    const auto lines = run();
    // Bank 001, batch 0000 and record type 0.
    EXPECT_EQ(lines[0].mid(0, 8), "00100000");
    // The agreement is padded to nine positions, 00CONV123, then 0126 and blanks up to twenty. The
    // batch header must repeat the same twenty positions.
    EXPECT_EQ(lines[0].mid(32, 20), "00CONV1230126       ");
    EXPECT_EQ(lines[0].mid(102, 30), "BANCO DO BRASIL               ");
    EXPECT_EQ(lines[0].mid(163, 8), "03000000");
    EXPECT_EQ(lines[0].mid(225, 3), "000");
    // C for credit, service 20 from the item's purpose, modality 01, and 020.
    EXPECT_EQ(lines[1].mid(8, 8), "C2001020");
    EXPECT_EQ(lines[1].mid(32, 20), lines[0].mid(32, 20));
    // Accents are removed after the upper case here: the lower-case accented letter stays lower case.
    EXPECT_EQ(lines[1].mid(192, 20), "CHAPECO             ");
}

TEST_F(BrasilRemittance, TwoCreditsAreNumberedOneToFourAndTheBatchCountsSixRecords)
{
    addTitleItem(1, 1, credito("01"));
    addTitleItem(1, 2, credito("01"));
    const auto lines = run();
    // File header, batch header, an A and a B segment for each of the two credits, batch trailer
    // and file trailer.
    ASSERT_EQ(lines.size(), 8);
    QByteArray numbers;
    for (int i : {2, 3, 4, 5})
        numbers += lines[i].mid(8, 6) + ' ';
    // The number runs through the whole batch and does not restart with each payment, so the
    // second credit begins at 3.
    EXPECT_EQ(numbers, "00001A 00002B 00003A 00004B ");
    // The batch trailer counts its own header and itself besides the four segments: 1 + 4 + 1.
    EXPECT_EQ(lines[6].mid(17, 6), "000006");
    EXPECT_EQ(lines[6].mid(59, 171), QByteArray(171, ' '));
    // One batch, and eight records including the file's own header and trailer.
    EXPECT_EQ(lines[7].mid(17, 12), "000001000008");
    EXPECT_EQ(lines[2].mid(73, 20), "1                   "); // the item number alone, no kind
}

TEST_F(BrasilRemittance, SegmentAVariantsOfSavingsAndPaymentOrders)
{
    addTitleItem(1, 1, credito("03"));
    addTitleItem(1, 2, credito("10"));
    const auto lines = run();
    // Each modality gets its own batch of four records, plus the two file records: 2 + 2 * 4. The
    // A segments are therefore at indexes 2 and 6.
    ASSERT_EQ(lines.size(), 10);
    const QByteArray& a03 = lines[2];
    const QByteArray& a10 = lines[6];
    // Bank 237, branch 04321, a blank where the branch digit would be although the item has one,
    // account 000000077001, digit 3 and a blank.
    EXPECT_EQ(a03.mid(20, 23), "23704321 0000000770013 ");
    // A payment order is not paid into an account, so these positions are blank even though the
    // item carries bank, branch and account.
    EXPECT_EQ(a10.mid(20, 23), QByteArray(23, ' '));
    EXPECT_EQ(a10.mid(43, 10), "FAVORECIDO");
}

TEST(BrasilClearingCode, FollowsTheBankModalityAndTheDocLimit)
{
    struct Case
    {
        double banco;
        const char* modalidade;
        const char* codigo;
        double documento;
        double bruto;
        const char* expected;
    };
    // Code 018 turns into 700 below 5000.00. The document value decides when it is not zero
    // (5000.00 against a gross 4999.99 keeps 018), otherwise the gross amount does. Bank 1 and
    // modalities 02, 03 and 05 give 000, and a short code is padded and put in upper case, so ab
    // becomes 0AB.
    const Case cases[] = {
        {1, "01", "018", 9000, 9000, "000"},     {237, "02", "018", 100, 100, "000"},
        {237, "05", "700", 100, 100, "000"},     {237, "01", "018", 4999.99, 4999.99, "700"},
        {237, "01", "018", 5000.00, 4999.99, "018"}, {237, "01", "018", 0, 5000.00, "018"},
        {237, "01", "700", 100, 100, "700"},     {237, "03", "", 100, 100, "000"},
        {237, "01", "ab", 100, 100, "0AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modalidade) + "/" + c.codigo);
        EXPECT_EQ(BrasilCnab240::camaraCompensacao(c.banco, QString::fromLatin1(c.modalidade),
                                                   QString::fromLatin1(c.codigo), c.documento, c.bruto),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(BrasilRemittance, ClearingCodeOfATedBelowTheLimitIsTheDocChamber)
{
    // The same rules seen in a written file. These items have no document value, so the amount
    // paid decides: 4999.99 gives 700 and 5000.00 keeps 018.
    QVariantMap abaixo = credito("01");
    abaixo[u"CODIGO_COMPENSACAO"_s] = u"018"_s;
    abaixo[u"VALOR"_s] = 4999.99;
    QVariantMap acima = abaixo;
    acima[u"VALOR"_s] = 5000.0;
    QVariantMap bancoDoBrasil = abaixo;
    bancoDoBrasil[u"CODIGO_BANCO_FORNECEDOR"_s] = 1;
    addTitleItem(1, 1, abaixo);
    addTitleItem(1, 2, acima);
    addTitleItem(1, 3, bancoDoBrasil);
    const auto lines = run();
    // All three credits share modality 01 and thus one batch. With a B segment after each A, the A
    // segments are at indexes 2, 4 and 6.
    EXPECT_EQ(lines[2].mid(17, 3), "700");
    EXPECT_EQ(lines[4].mid(17, 3), "018");
    EXPECT_EQ(lines[6].mid(17, 3), "000");
    EXPECT_EQ(lines[4].mid(119, 15), "000000000500000");
}

TEST_F(BrasilRemittance, BoletoBarCodesAreStoredOrRebuiltWithTheBoletoEnginesFactor)
{
    addTitleItem(1, 1, boleto("30", 1500.0));
    addTitleItem(1, 2, boleto("30", 0), {{u"DATA_VENCIMENTO"_s, QDate(2025, 3, 10)}});
    const auto lines = run();
    ASSERT_EQ(lines.size(), 8);
    // Bank 237, currency 9, check digit 7, factor 1016, 1500.00 as ten digits and the 25-digit
    // free field: 44 digits put together from the stored parts.
    EXPECT_EQ(lines[2].mid(17, 44), "23797101600001500003456090001234567800123450");
    const QString rebuilt = QString::fromLatin1(lines[4].mid(17, 44));
    // The expected factor comes from the boleto engine's own function, so both modules have to
    // agree on the factor for a date.
    EXPECT_EQ(rebuilt.mid(5, 4), FatorDeVencimento(QDateTime(QDate(2025, 3, 10), QTime())));
    // The document value is 0 here, so the amount in the bar code is the 1500.00 paid.
    EXPECT_EQ(rebuilt.mid(9, 10), u"0000150000"_s);
    // A rebuilt code needs a check digit that fits its new contents, so the whole code is
    // validated.
    EXPECT_TRUE(ValidaCodigoBarras(rebuilt)) << rebuilt.toStdString();
    // J-52 reads the bank of the parameters; accents removed before the upper case.
    EXPECT_EQ(lines[3].mid(0, 8), "00100013");
    EXPECT_EQ(lines[3].mid(147, 40).trimmed(), "JOSE ACAI");
    EXPECT_EQ(lines[2].mid(61, 30).trimmed(), "DISTRIBUIDORA SAO JOAO");
    EXPECT_EQ(lines[6].mid(59, 6), "000000");
    EXPECT_EQ(lines[6].mid(65, 165), QByteArray(165, ' '));
}

TEST_F(BrasilRemittance, AnFgtsBillGetsItsWSegmentNumberedNextAndOtherBillsDoNot)
{
    addTitleItem(1, 1, conta(true));
    addTitleItem(1, 2, conta(false));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2].mid(8, 6), "00001O");
    EXPECT_EQ(lines[3].mid(8, 6), "00002W");
    // 01, revenue code 0181 with two blanks, contributor type 1 with one, the CNPJ without
    // punctuation, the 16-digit FGTS identifier, the seal number of nine digits and its two-digit
    // check.
    EXPECT_EQ(lines[3].mid(176, 51), "010181  1 11222333000181" "1234567890123456123456789" "12");
    // The W segment used up number 2, so the next bill continues with 3. The batch trailer counts
    // it as well: header, O, W, O and trailer make five.
    EXPECT_EQ(lines[4].mid(8, 6), "00003O");
    EXPECT_EQ(lines[5].mid(17, 6), "000005");
}

TEST_F(BrasilRemittance, TaxSegmentsCarryTheirModalitysFields)
{
    for (const char* m : {"16", "17", "18", "21", "22"})
        addTitleItem(1, QByteArray(m).toInt(), tributo(m, 150.0), {{u"MULTA"_s, 2.0}});
    const auto lines = run();
    // Five modalities give five batches of header, segment N and trailer, plus the two file
    // records: 5 * 3 + 2. The N segments therefore lie three lines apart, starting at index 2.
    ASSERT_EQ(lines.size(), 17);
    const QByteArray n16 = lines[2], n17 = lines[5], n18 = lines[8], n21 = lines[11], n22 = lines[14];
    // Revenue code 5952 padded to six digits, contributor type 02, the 14 digits of the identifier
    // and the modality 16.
    EXPECT_EQ(n16.mid(110, 24), "00595202112223330001811" "6");
    EXPECT_EQ(n16.mid(142, 17), "00000000000000123");
    EXPECT_EQ(n16.mid(189, 15), "000000000000450"); // interest plus other entities
    EXPECT_EQ(n17.mid(155, 15), "000000000000450");
    // The share is written in hundredths of a percent: 150.00 of 1000.00 is 15.00 %, hence 1500.
    EXPECT_EQ(n18.mid(157, 7), "0001500"); // 150.00 of 1000.00
    // The state registration 254.123.456 has eight positions here and loses its last digit.
    // Modality 22 below offers twelve and pads it with zeros instead.
    EXPECT_EQ(n21.mid(132, 24), "25412345" "0000000000000021");
    EXPECT_EQ(n21.mid(224, 6), "012025");
    EXPECT_EQ(n22.mid(132, 2), "22");
    EXPECT_EQ(n22.mid(142, 12), "000254123456");
    EXPECT_EQ(n22.mid(154, 13), "0000202500019");
    // Instalment 03/12 is reduced to its digits, 0312, before padding, as the debt number
    // 2025/0001-9 is above.
    EXPECT_EQ(n22.mid(173, 13), "0000000000312");
    EXPECT_EQ(n22.mid(215, 14), "00000000000200");
    EXPECT_EQ(n16.mid(57, 30).trimmed(), "SAO PAULO LTDA");
}

TEST_F(BrasilRemittance, TheRevenueShareRoundsHalvesToTheEvenNeighbour)
{
    addTitleItem(1, 1, tributo("18", 1.25));  // 12.5 hundredths of a percent
    addTitleItem(1, 2, tributo("18", 1.35));  // 13.5
    addTitleItem(1, 3, tributo("18", 150.0)); // 1500
    const auto lines = run();
    // 1.25 of 1000.00 is 12.5 and goes down to the even 12, while 13.5 goes up to the even 14.
    // Rounding halves up would give 13 in the first case.
    EXPECT_EQ(lines[2].mid(157, 7), "0000012");
    EXPECT_EQ(lines[3].mid(157, 7), "0000014");
    EXPECT_EQ(lines[4].mid(157, 7), "0001500");
}

TEST_F(BrasilRemittance, ModalityAndServiceChecksLogAndCancel)
{
    struct Case
    {
        QVariantMap modality;
        const char* message; // null: passes
    };
    QVariantMap salario30 = credito("04", 30), salario20 = credito("04", 20);
    QVariantMap poupanca20 = credito("05", 20), poupanca30 = credito("05", 30);
    QVariantMap boletoSemServico = boleto("31", 100.0);
    boletoSemServico[u"FINALIDADE_DOC"_s] = 20;
    QVariantMap boletoSemCampoLivre = boleto("30", 100.0);
    boletoSemCampoLivre[u"CAMPO_LIVRE"_s] = QVariant();
    QVariantMap semModalidade = credito("01");
    semModalidade[u"MODALIDADE_PAGAMENTO"_s] = u"  "_s;
    QVariantMap semFinalidade = credito("01");
    semFinalidade[u"FINALIDADE_DOC"_s] = QVariant();
    QVariantMap semSegmento = credito("41");
    // Each modality with a purpose rule appears with a purpose that breaks it. Modalities 04 and
    // 05 also have a passing case with purpose 30, which shows that the rule does not reject the
    // modality as such.
    const Case cases[] = {
        {salario30, nullptr},
        {salario20, "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"},
        {poupanca20, "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"},
        {poupanca30, nullptr},
        {boletoSemServico, "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"},
        {boletoSemCampoLivre, "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"},
        {semModalidade, "Modalidade de pagamento inválida ou não preenchida!"},
        {semFinalidade, "Finalidade do pagamento não preenchida!"},
        {semSegmento, "Modalidade de pagamento 41 não é gerada no arquivo do Banco do Brasil!"},
    };
    int item = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(item);
        // The cases share one database, so the items and log of the previous case are removed and
        // the payment is put back to status A without a file name. Otherwise an old message or
        // status E would count for the next case.
        rowsOf(handle, u"DELETE FROM \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\""_s);
        rowsOf(handle, u"DELETE FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s);
        rowsOf(handle, u"UPDATE \"KORVA_FIN.PAGAMENTO_ELETRONICO\" SET SITUACAO = 'A', NOME_ARQUIVO = NULL"_s);
        addTitleItem(1, item++, c.modality);
        if (c.message) {
            dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
            EXPECT_THROW(runBrasil(), SilentAbort);
            EXPECT_EQ(logMessages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(situacao(1), u"A"_s);
        } else {
            // The same answer is queued as in the failing branch, but here it closes the success
            // message.
            dialogs->queue(DialogButton::Ok);
            runBrasil();
            EXPECT_TRUE(logMessages().isEmpty()) << logMessages().join(u'\n').toStdString();
            EXPECT_EQ(situacao(1), u"E"_s) << dialogs->shownTexts().join(u'\n').toStdString();
            // The path is read from the run state, so the file has to be removed before that state
            // is reset below.
            QFile::remove(runState().ArquivoRemessa);
        }
        runState() = RunState{};
        senha->QtdeGerada = 0; // the host hands each run a fresh password window
    }
}

TEST_F(BrasilRemittance, APaymentWithoutBatchesGetsTheTrailerAloneAndTheCheckRejectsIt)
{
    // run() cannot be used here, as it expects a conforming file and status E. This run returns
    // without an exception, yet the payment must stay at A.
    dialogs->queue(DialogButton::Ok); // the check's header message
    runBrasil();
    const QList<QByteArray> lines = recordLines(writtenFile());
    ASSERT_EQ(lines.size(), 1);
    // Bank 001, batch 9999, type 9 and nine blanks, then zero batches and one record, the trailer
    // itself.
    EXPECT_EQ(lines[0].mid(0, 35), "00199999         000000000001000000");
    EXPECT_EQ(lines[0].size(), 240);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Problemas com o Header do arquivo, tente gerá-lo novamente!"_s);
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(BrasilRemittance, AmountsAreDigitsWhateverTheLocale)
{
    QVariantMap m = credito("01");
    m[u"VALOR"_s] = 1234567.89;
    addTitleItem(1, 1, m);
    // The lambda confines the Brazilian locale to the generation of the file. Its decimal comma
    // and thousands separator must not reach the amounts, and the comparisons below run after the
    // guard object is gone.
    const auto lines = [&] {
        const ScopedLocale brasil("pt_BR.UTF-8");
        EXPECT_TRUE(brasil.active()) << "pt_BR.UTF-8 is not generated (scripts/install-deps.sh)";
        return run();
    }();
    // 1234567.89 becomes 123456789 cents, padded to 15 digits in the segment and to 18 in the
    // batch trailer's total.
    EXPECT_EQ(lines[2].mid(119, 15), "000000123456789");
    EXPECT_EQ(lines[4].mid(23, 18), "000000000123456789");
}

} // namespace
