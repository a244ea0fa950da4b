// The Real (bank 356) CNAB 240 remittance: a golden file compared field by field, the item amounts,
// and the single vectors of the layout.
#include "platform/core/Errors.h"
#include "remittance/GeraPagamentoEletronicoReal.h"
#include "remittance/RealCnab240Layout.h"
#include "remittance/RealItemAmounts.h"
#include "remittance/RunState.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"
#include "tests/support/ScopedLocale.h"

#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"

#include <QLocale>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Runs the bank 356 generator on rows seeded in the test database and reads the written CNAB 240
// file back by zero-based offsets. The item builders return field maps that addTitleItem stores;
// run then generates, checks the totals with expectConformingReal and returns the records.
// Separate tests check the item amounts, batch versions and field tables without the fixture. The
// function below picks a line's field table from its record type and segment letter, so the golden
// comparison works by field. An N segment also needs its batch's modality, and an unknown segment
// gives null.
const RecordSpec* realRecordOf(const QByteArray& line, const QByteArray& modalidadeLote)
{
    switch (line[7]) {
    case '0':
        return &RealCnab240::kHeaderArquivo;
    case '1':
        return &RealCnab240::kHeaderLote;
    case '5':
        return &RealCnab240::kTrailerLote;
    case '9':
        return &RealCnab240::kTrailerArquivo;
    default:
        break;
    }
    switch (line[13]) {
    case 'A':
        return &RealCnab240::kSegmentoA;
    case 'B':
        return &RealCnab240::kSegmentoB;
    case 'J':
        return &RealCnab240::kSegmentoJ;
    case 'O':
        return &RealCnab240::kSegmentoO;
    case 'W':
        return &RealCnab240::kSegmentoW;
    case 'N':
        return RealCnab240::segmentoN(QString::fromLatin1(modalidadeLote));
    default:
        return nullptr;
    }
}

// Every record 240 long, and the trailers agreeing with the records: a batch sums the face value
// that its A, J (positions 100-114), O and N segments carry.
void expectConformingReal(const QByteArray& file)
{
    expectConformingFile(file, 240);
    const QList<QByteArray> lines = recordLines(file);
    ASSERT_FALSE(lines.isEmpty());
    int batches = 0;
    int records = 0;
    long long cents = 0;
    for (const QByteArray& line : lines) {
        // The count starts at 1 because the batch header counts itself, and the trailer adds
        // itself below before comparing. A batch with a single J segment thus has 3 records.
        if (line[7] == '1') {
            ++batches;
            records = 1;
            cents = 0;
        } else if (line[7] == '3') {
            ++records;
            const char s = line[13];
            // Offsets are zero-based, so 119 is position 120. Each amount is 15 digits in cents.
            // Segments without a face value, such as B and W, add nothing to the sum but still
            // count as records.
            cents += s == 'A' ? line.mid(119, 15).toLongLong()
                     : s == 'J' ? line.mid(99, 15).toLongLong()
                     : s == 'O' ? line.mid(107, 15).toLongLong()
                     : s == 'N' ? line.mid(95, 15).toLongLong()
                                : 0;
        } else if (line[7] == '5') {
            ++records;
            EXPECT_EQ(line.mid(17, 6).toInt(), records) << "batch " << batches;
            EXPECT_EQ(line.mid(23, 18).toLongLong(), cents) << "batch " << batches;
        }
    }
    EXPECT_EQ(lines.last()[7], '9');
    EXPECT_EQ(lines.last().mid(17, 6).toInt(), batches);
    // The file trailer counts every line, including the file header and itself: one batch of 3
    // records gives 5.
    EXPECT_EQ(lines.last().mid(23, 6).toInt(), lines.size());
}

// A complete credit to an account at bank 341, not the paying 356. Tests overwrite single fields
// of the returned map, so that one thing at a time is wrong.
QVariantMap credito(const char* modalidade = "01")
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 20},
            {u"VALOR"_s, 100.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 3456},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"7"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"1122334"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"5"_s}, {u"CODIGO_COMPENSACAO"_s, u"018"_s},
            {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Transportes Irmãos"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
            {u"CNPJ_CPF_FAVORECIDO"_s, u"11444777000161"_s}};
}

// Pass 0 to make the generator rebuild the bar code from the due date and VALOR. The stored factor
// 1016 is the one for 10 March 2025, so a test that uses another due date can tell a rebuilt
// factor from the stored one.
QVariantMap boleto(double valorDocumento)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, 100.0},
            {u"VALOR_DOCUMENTO"_s, valorDocumento}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
            {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
            {u"CAMPO_LIVRE"_s, u"3456090001234567800123450"_s}, {u"NOSSO_NUMERO"_s, u"00012345678"_s},
            {u"CODIGO_INDICE"_s, 9}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João"_s}};
}

// Only PAGAMENTO_FGTS depends on the argument. The FGTS number and the seal are filled in both
// cases, so a W segment can come only from the flag and not from the presence of those values.
QVariantMap conta(bool fgts)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, 80.0},
            {u"PAGAMENTO_FGTS"_s, fgts ? 1 : 0}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Caixa"_s},
            {u"CODIGO_BARRA_BOLETO"_s, u"85800000000800000591234567890123456789012345"_s},
            {u"CODIGO_RECEITA_TRIBUTO"_s, u"0181"_s}, {u"TIPO_CONTRIBUINTE"_s, u"1"_s},
            {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"ID_FGTS"_s, u"1234567890123456"_s},
            {u"NUMERO_LACRE_CONECT_SOCIAL"_s, u"987654321"_s}, {u"DIGITO_LACRE_CONECT_SOCIAL"_s, u"34"_s}};
}

// One map serves every tax modality tested here, so it carries fields that a given modality does
// not write, such as the plate for modality 16. Each test then shows which of them reach the N
// segment.
QVariantMap tributo(const char* modalidade, double valor = 150.0)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 22},
            {u"VALOR"_s, valor}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
            {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"NOME_CONTRIBUINTE"_s, u"Frigorífico Modelo"_s},
            {u"EXERCICIO"_s, u"2025"_s}, {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"123"_s},
            {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 1000.0}, {u"INSCRICAO_ESTADUAL"_s, u"254.123.456"_s},
            {u"CODIGO_DIVIDA_ATIVA"_s, u"2025/0001-9"_s}, {u"NUMERO_PARCELA_NOTIFICACAO"_s, u"1"_s},
            {u"RENAVAM"_s, u"00123456789"_s}, {u"UNIDADE_FEDERATIVA"_s, u"SC"_s}, {u"CODIGO_MUNICIPIO"_s, u"8047"_s},
            {u"PLACA"_s, u"ABC1234"_s}};
}

// Each test starts with the paying account at bank 356 and an empty payment 1, then adds its own
// items. Answers to dialogs must be queued before the generator runs.
class RealRemittance : public RemittanceTest
{
protected:
    void SetUp() override
    {
        RemittanceTest::SetUp();
        seedAccounts(356);
        addPayment(1);
    }

    // Checks nothing about the result, so cancelled and rejected runs can use it too. The
    // generator works on the payment the window stands on, hence posiciona first; if that fails,
    // the assertion leaves the function before anything is generated.
    void runReal()
    {
        ASSERT_TRUE(janela->posiciona(1));
        GeraPagamentoEletronicoReal(&hostVariable, senha.get());
    }

    // For runs that must succeed: the totals have to agree and the payment has to end in situation
    // E. Assertions that abort sit in void helpers, because the ASSERT macros cannot be used in a
    // function that returns a value.
    QList<QByteArray> run()
    {
        dialogs->queue(DialogButton::Ok); // "Arquivo ... gerado !"
        runReal();
        const QByteArray file = writtenFile();
        expectConformingReal(file);
        EXPECT_EQ(situacao(1), u"E"_s);
        return recordLines(file);
    }

    // The query sets no order, so a caller that compares several messages has to sort them first.
    QStringList logMessages()
    {
        QStringList out;
        for (const QVariantList& row : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
            out << row.value(0).toString();
        return out;
    }
};

TEST(RealItemAmounts, AdditionsAndDeductionsFollowTheirPrecedence)
{
    const QDate pagamento(2025, 3, 10);
    const QDate hoje(2025, 3, 5);
    const auto titulo = [&] {
        RealItemInput in;
        in.valorBruto = 100.0;
        in.dataPagamento = pagamento;
        in.hoje = hoje;
        return in;
    };
    struct Case
    {
        const char* what;
        RealItemInput in;
        double acrescimos;
        double deducoes;
    };
    // Each case copies an earlier one and changes one or two fields, so a different result comes
    // from that change alone. Editing late or rebate therefore changes the cases built on them as
    // well.
    std::vector<Case> cases;
    auto late = titulo();
    late.despesas = 10, late.diasAtraso = 3, late.multa = 2, late.valorMora = 1, late.moraDiaria = 0.5;
    // Of expenses 10, fine 2 and interest 1 only the first two count, giving 12. The interest
    // joins only when one of the others is absent: 2 + 1 = 3 without expenses, 10 + 1 = 11 without
    // the fine. The daily rate of 0.5 over 3 days would give 1.5, and it appears in no result.
    cases.push_back({"expenses then the fine", late, 12, 0});
    auto lateNoExpenses = late;
    lateNoExpenses.despesas = 0;
    cases.push_back({"fine and interest without expenses", lateNoExpenses, 3, 0});
    auto onTime = late;
    onTime.diasAtraso = 0;
    cases.push_back({"expenses alone when not late", onTime, 10, 0});
    auto interestOnly = late;
    interestOnly.multa = 0;
    cases.push_back({"expenses then interest when there is no fine", interestOnly, 11, 0});
    auto rebate = titulo();
    rebate.abatimento = 4, rebate.desconto = 1, rebate.dataDesconto = pagamento, rebate.descontoDiario = 0.5,
    rebate.vencimentoOriginal = QDate(2025, 3, 15);
    // Deductions follow the same pattern: rebate 4 and discount 1 make 5, and the daily discount
    // is left out. A discount date equal to the payment date still counts, while the day before it
    // gives nothing.
    cases.push_back({"rebate and discount, no daily discount", rebate, 0, 5});
    auto noRebate = rebate;
    noRebate.abatimento = 0;
    // The ten days run from hoje, 5 March, to the original due date, 15 March. Counted from the
    // payment date they would be five, and the result 3.5 instead of 6.
    cases.push_back({"discount and daily discount of 10 days", noRebate, 0, 1 + 0.5 * 10});
    auto rebateDaily = rebate;
    rebateDaily.desconto = 0;
    cases.push_back({"rebate and daily discount", rebateDaily, 0, 4 + 5});
    auto percent = titulo();
    percent.desconto = 10, percent.tipoDesconto = u"P"_s, percent.dataDesconto = pagamento.addDays(1);
    cases.push_back({"percentage discount", percent, 0, 10});
    auto expired = percent;
    expired.dataDesconto = pagamento.addDays(-1);
    cases.push_back({"discount date before the payment", expired, 0, 0});
    auto transfer = late;
    transfer.titulo = false;
    cases.push_back({"a transfer has none", transfer, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RealItemAmounts out = realItemAmounts(c.in);
        EXPECT_DOUBLE_EQ(out.acrescimos, c.acrescimos);
        EXPECT_DOUBLE_EQ(out.deducoes, c.deducoes);
        // The face value takes the additions out of the gross amount and puts the deductions back:
        // 100 with additions of 12 gives 88, and 100 with deductions of 5 gives 105.
        EXPECT_DOUBLE_EQ(out.valorFace, c.in.valorBruto - c.acrescimos + c.deducoes);
    }
}

TEST(RealBatchVersion, TaxesAndBillsAre010AnyOtherNumber030)
{
    for (const char* m : {"11", "16", "19", "20", "22", "27"})
        EXPECT_EQ(RealCnab240::versaoLote(QString::fromLatin1(m)), u"010"_s) << m;
    for (const char* m : {"01", "03", "10", "21", "30", "31", "41"})
        EXPECT_EQ(RealCnab240::versaoLote(QString::fromLatin1(m)), u"030"_s) << m;
    // Version 030 is the answer for other numbers only; a modality that is no number raises
    // instead of falling into that default.
    EXPECT_THROW(RealCnab240::versaoLote(u"AB"_s), KorvaError);
}

TEST(RealRecords, EveryTableCoversItsRecordWithoutGapsOrOverlaps)
{
    for (const RecordSpec* spec : RealCnab240::allRecords()) {
        SCOPED_TRACE(std::string(spec->name));
        int next = 1;
        for (const auto& part : spec->parts)
            for (const FieldSpec& f : part) {
                EXPECT_EQ(f.first, next) << f.name;
                // The next position comes from this field's own end, not from the expected one, so
                // a single gap is reported once and not again for every field after it.
                next = f.last + 1;
            }
        EXPECT_EQ(next, 241);
    }
}

TEST_F(RealRemittance, EveryModalityMatchesTheGoldenFileFieldByField)
{
    addTransfer(1, 301, {{u"FINALIDADE_DOC"_s, u"20"_s}});
    addTitleItem(1, 11, credito("03"), {{u"ABATIMENTO"_s, 4.0}});
    addTitleItem(1, 12, credito("20"));
    addTitleItem(1, 21, boleto(100.0), {{u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 22, boleto(0), {{u"DATA_VENCIMENTO"_s, QDate(2025, 3, 10)}});
    addTitleItem(1, 31, conta(false));
    addTitleItem(1, 32, conta(true));
    // These items get the numbers 56 to 66, clear of the 11 to 32 used above.
    for (const char* m : {"16", "17", "18", "19", "22", "25", "26"})
        addTitleItem(1, 40 + QByteArray(m).toInt(), tributo(m));

    const QList<QByteArray> lines = run();
    const QByteArray file = writtenFile();
    // This comes before the golden file is read, so if it writes a new one, that is the one
    // compared below.
    maybeWriteGolden(u"real_modalidades.rem"_s, file);
    const QList<QByteArray> golden = recordLines(goldenFile(u"real_modalidades.rem"_s));
    ASSERT_EQ(lines.size(), golden.size());
    QByteArray modalidade;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Only the batch header carries the modality, so it is kept for the N segments that follow
        // in the same batch.
        if (golden[i][7] == '1')
            modalidade = golden[i].mid(11, 2);
        // The table is chosen from the golden line, not the written one. A wrong segment letter
        // then shows up as a difference in that field instead of selecting another table.
        const RecordSpec* spec = realRecordOf(golden[i], modalidade);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
    }
    // The comparison by field works on split records; this one covers the raw bytes too, line ends
    // included.
    EXPECT_EQ(file, goldenFile(u"real_modalidades.rem"_s));
}

TEST_F(RealRemittance, HeadersIdentifyTheCompanyByAgencyAccountAndPg)
{
    addTitleItem(1, 1, credito("01"));
    addTitleItem(1, 2, credito("20"));
    const auto lines = run();
    // File header, two batches of header, A, B and trailer, and the file trailer: 1 + 2 x 4 + 1 =
    // 10. The batch headers are therefore at indexes 1 and 5.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0].mid(32, 20), "34560012345PG       ");
    EXPECT_EQ(lines[0].mid(102, 30), "ABN AMRO REAL S.A.            ");
    EXPECT_EQ(lines[0].mid(163, 8), "04000000");
    // Batches come in the database's order; each carries its modality's version.
    QMap<QByteArray, QByteArray> versions;
    for (int i : {1, 5})
        versions[lines[i].mid(11, 2)] = lines[i].mid(13, 3);
    EXPECT_EQ(versions.value("01"), "030");
    EXPECT_EQ(versions.value("20"), "010");
    EXPECT_EQ(lines[2].mid(13, 1) + lines[3].mid(13, 1) + lines[6].mid(13, 1) + lines[7].mid(13, 1), "ABAB");
}

TEST_F(RealRemittance, ABoletoBatchSumsTheFaceValueWhileTheTotalCountsTheGrossAmount)
{
    addTitleItem(1, 1, boleto(100.0), {{u"DESPESAS"_s, 5.0}});
    const auto lines = run(); // marked as sent: the amount check compared 100.00 with 100.00
    ASSERT_EQ(lines.size(), 5);
    const QByteArray& j = lines[2];
    // The expenses of 5.00 are taken out of the 100.00, so the face value is 95.00 and the 5.00
    // goes into its own field. The batch trailer sums the 95.00, but TotalGerado counts 100.00;
    // mixing the two would break the amount check.
    EXPECT_EQ(j.mid(99, 15), "000000000009500");
    EXPECT_EQ(j.mid(129, 15), "000000000000500");
    EXPECT_EQ(j.mid(152, 15), "000000000010000");
    EXPECT_EQ(j.mid(182, 20), "1                   ");
    EXPECT_EQ(lines[3].mid(23, 18), "000000000000009500");
    EXPECT_EQ(lines[3].mid(17, 6), "000003"); // header, J, trailer: no J-52
    EXPECT_DOUBLE_EQ(senha->TotalGerado, 100.0);
    EXPECT_DOUBLE_EQ(senha->TotalPagar, 100.0);
}

TEST_F(RealRemittance, ABoletoWithoutDocumentAmountGetsItsBarCodeRebuilt)
{
    addTitleItem(1, 1, boleto(0), {{u"DATA_VENCIMENTO"_s, QDate(2025, 2, 22)}});
    const auto lines = run();
    const QString code = QString::fromLatin1(lines[2].mid(17, 44));
    // The due-date factor reached 9999 on 21 February 2025 and starts again at 1000 on the 22nd,
    // the due date used here. The amount comes from VALOR, since the document amount is zero.
    EXPECT_EQ(code.mid(5, 4), u"1000"_s);
    EXPECT_EQ(code.mid(9, 10), u"0000010000"_s);
    EXPECT_TRUE(ValidaCodigoBarras(code)) << code.toStdString();
    EXPECT_EQ(lines[2].mid(152, 15), QByteArray(15, '0'));
}

TEST_F(RealRemittance, AnFgtsBillGetsItsWSegmentAndTaxesNever)
{
    addTitleItem(1, 1, conta(false));
    addTitleItem(1, 2, conta(true));
    QVariantMap darfComFgts = tributo("16");
    darfComFgts[u"PAGAMENTO_FGTS"_s] = 1;
    addTitleItem(1, 3, darfComFgts);
    const auto lines = run();
    // The two bills share a batch of header, O, O, W and trailer, and the tax has one of header, N
    // and trailer; with the file's own two records that makes 10.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[2].mid(8, 6), "00001O");
    EXPECT_EQ(lines[3].mid(8, 6), "00002O");
    // The W segment takes the next sequence number of the batch, 00003, right after the O segment
    // it belongs to.
    EXPECT_EQ(lines[4].mid(8, 6), "00003W");
    EXPECT_EQ(lines[4].mid(176, 51), "010181  1 11222333000181" "1234567890123456987654321" "34");
    EXPECT_EQ(lines[7].mid(13, 1), "N");
    // Header, N and trailer only: the tax item has PAGAMENTO_FGTS set to 1, and still no W follows
    // it.
    EXPECT_EQ(lines[8].mid(17, 6), "000003");
}

TEST_F(RealRemittance, ATransferHasNeitherAdditionsNorDeductions)
{
    addTransfer(1, 301, {{u"FINALIDADE_DOC"_s, u"20"_s}, {u"VALOR"_s, 2500.75}});
    const auto lines = run();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2].mid(119, 15), "000000000250075");
    EXPECT_EQ(lines[2].mid(73, 20), "301                 ");
    // The amounts of a transfer's B segment are written as zeros, not left blank.
    EXPECT_EQ(lines[3].mid(150, 60), QByteArray(60, '0'));
    EXPECT_EQ(lines[3].mid(127, 23), QByteArray(23, '0'));
}

TEST_F(RealRemittance, VehicleTaxesWriteTheirOptionAndThePlatesDigits)
{
    addTitleItem(1, 1, tributo("25"));
    addTitleItem(1, 2, tributo("26"));
    addTitleItem(1, 3, tributo("27"));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 11);
    for (int i : {2, 5, 8}) {
        SCOPED_TRACE(i);
        // The 2025 is followed by the first nine characters of the RENAVAM, the state, the
        // municipality zero-filled to five digits, and the plate: ABC1234 loses its letters and
        // becomes 0001234.
        EXPECT_EQ(lines[i].mid(134, 28), "2025001234567SC080470001234" "1");
        EXPECT_EQ(lines[i].mid(163, 67), QByteArray(67, ' '));
    }
    QByteArray options;
    for (int i : {2, 5, 8})
        options += lines[i].mid(162, 1);
    // Batches may come in any order: one "1" for modality 26, blanks for 25 and 27.
    EXPECT_EQ(options.count('1'), 1);
    EXPECT_EQ(options.count(' '), 2);
}

TEST_F(RealRemittance, AModality19TaxKeepsItsFullRecord)
{
    addTitleItem(1, 1, tributo("19"));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1].mid(13, 3), "010");
    EXPECT_EQ(lines[2].size(), 240);
    EXPECT_EQ(lines[2].mid(110, 24), "5952  0211222333000181" "19");
    // Nothing follows the modality at offset 132, so the rest must be blanks: 134 + 106 = 240.
    // Without them the record would be too short.
    EXPECT_EQ(lines[2].mid(134, 106), QByteArray(106, ' '));
}

TEST_F(RealRemittance, TaxPartsOfDarfGpsAndSimples)
{
    addTitleItem(1, 1, tributo("16"), {{u"MULTA"_s, 2.0}});
    addTitleItem(1, 2, tributo("17"), {{u"DESPESAS"_s, 3.0}});
    addTitleItem(1, 3, tributo("18"));
    addTitleItem(1, 4, tributo("22"));
    const auto lines = run();
    // Batches may come in any order, so the N segments are found by the modality they carry at
    // offset 132 and not by line number.
    QMap<QByteArray, QByteArray> n;
    for (const QByteArray& l : lines)
        if (l[13] == 'N')
            n[l.mid(132, 2)] = l;
    ASSERT_EQ(n.size(), 4);
    EXPECT_EQ(n["16"].mid(142, 17), "00000000000000123");
    EXPECT_EQ(n["16"].mid(174, 15), "000000000000200");
    EXPECT_EQ(n["17"].mid(134, 6), "002025");
    EXPECT_EQ(n["17"].mid(140, 30), "000000000014700000000000000300"); // face value 147.00, additions 3.00
    EXPECT_EQ(n["18"].mid(157, 7), "0001500");
    // Punctuation goes first, then zeros fill each field to its own width: 254.123.456 becomes
    // 000254123456 and 2025/0001-9 becomes 0000202500019.
    EXPECT_EQ(n["22"].mid(142, 44), "000254123456" "0000202500019" "002025" "0000000000001");
}

TEST_F(RealRemittance, AnEarlierRunsLogRowsNeverStopIt)
{
    // This row is there before the run and must be gone after it; otherwise a message left by
    // another generator would count against this payment.
    rowsOf(handle, u"INSERT INTO \"KORVA_FIN.LOG_REMESSA_PAGFOR\" VALUES (77, 500, 'de outro gerador')"_s);
    addTitleItem(1, 1, credito());
    run();
    EXPECT_TRUE(logMessages().isEmpty());
}

TEST_F(RealRemittance, ChecksLogTheModalityThePurposeAndTheSuppliersDocumentAndCancel)
{
    rowsOf(handle, u"UPDATE \"KORVA.CONFIG_KORVA\" SET VALIDAR_CNPJ_CPF = 1"_s);
    QVariantMap semModalidade = credito();
    semModalidade[u"MODALIDADE_PAGAMENTO"_s] = u" "_s;
    QVariantMap letras = credito();
    letras[u"MODALIDADE_PAGAMENTO"_s] = u"AB"_s;
    QVariantMap semFinalidade = credito();
    semFinalidade[u"FINALIDADE_DOC"_s] = QVariant();
    addTitleItem(1, 1, semModalidade);
    addTitleItem(1, 2, letras);
    addTitleItem(1, 3, semFinalidade);
    // A person supplier: its type is read by the bound supplier code, and its CPF is checked.
    insert("KORVA_MAT.FORNECEDOR", {{u"CODIGO_FORNECEDOR"_s, 501}, {u"RAZAO_SOCIAL"_s, u"José"_s},
                                    {u"TIPO_PESSOA"_s, u"F"_s}, {u"CGC"_s, u"111.111.111-12"_s}});
    addTitleItem(1, 4, credito(), {{u"CODIGO_FORNECEDOR"_s, 501}});
    // Supplier 500 now has wrong check digits, so each of the first three items logs the CNPJ
    // message besides its own. With the CPF message of supplier 501 that makes 3 + 3 + 1 = 7.
    rowsOf(handle, u"UPDATE \"KORVA_MAT.FORNECEDOR\" SET CGC = '11444777000199' WHERE CODIGO_FORNECEDOR = 500"_s);
    dialogs->queue(DialogButton::Ok); // "Envio do arquivo cancelado !"
    EXPECT_THROW(runReal(), SilentAbort);
    QStringList expected = {u"CNPJ 11444777000199 está inválido!"_s,
                            u"Modalidade/Lançamento de pagamento inválida ou não preenchida!"_s,
                            u"CNPJ 11444777000199 está inválido!"_s,
                            u"Modalidade de pagamento AB não é gerada no arquivo do banco Real!"_s,
                            u"CNPJ 11444777000199 está inválido!"_s,
                            u"Finalidade do pagamento não preenchida!"_s,
                            u"CPF 111.111.111-12 está inválido!"_s};
    QStringList logged = logMessages();
    std::sort(expected.begin(), expected.end());
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, expected);
    // A cancelled run leaves the payment in situation A, not marked as sent.
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(RealRemittance, APaymentWithoutBatchesGetsTheTrailerAloneAndTheCheckRejectsIt)
{
    // Uses runReal and not run, whose checks expect a successful file. Here the file is written
    // with zero batches and one record, the trailer counting itself, and the payment stays in
    // situation A.
    dialogs->queue(DialogButton::Ok);
    runReal();
    const QList<QByteArray> lines = recordLines(writtenFile());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].mid(0, 35), "35699999         000000000001000000");
    EXPECT_EQ(dialogs->shownTexts().last(), u"Problemas com o Header do arquivo, tente gerá-lo novamente!"_s);
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(RealRemittance, AmountsAreDigitsWhateverTheLocale)
{
    QVariantMap m = credito();
    m[u"VALOR"_s] = 1234567.89;
    addTitleItem(1, 1, m);
    const auto lines = [&] {
        // In this locale the amount would read 1.234.567,89, while the record needs bare cents.
        // EXPECT is used because the lambda returns a value, and the locale object lives only as
        // long as the lambda.
        const ScopedLocale brasil("pt_BR.UTF-8");
        EXPECT_TRUE(brasil.active()) << "pt_BR.UTF-8 is not generated (scripts/install-deps.sh)";
        return run();
    }();
    EXPECT_EQ(lines[2].mid(119, 15), "000000123456789");
    EXPECT_EQ(lines[4].mid(23, 18), "000000000123456789");
}

} // namespace
