// The Santander CNAB 240 file: every record kind compared field by field with a reviewed golden file,
// the batch counters and totals, the item amounts, the bank's checks and what is marked when.
#include "platform/core/Errors.h"
#include "remittance/GeraPagamentoEletronicoSantander.h"
#include "remittance/RunState.h"
#include "remittance/SantanderCnab240Layout.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// Checks the Santander CNAB 240 output in two ways: whole files against a golden file, and chosen
// columns against worked amounts. Map builders make credits, taxes and boletos, the fixture seeds
// an account at bank 33 with payment 1, and run() returns the written lines. This function picks
// the layout table for a line, so that the golden comparison can name the field that differs.
// Lines are QByteArrays indexed from 0, so index 7 is position 8 of the record. Rejected payments
// go through runSantander() instead, and are judged by the log, the dialogs and the payment's
// status.
const RecordSpec* santanderRecordOf(const QByteArray& line)
{
    // Index 7 holds the record type and index 13 the segment letter. A line too short for either
    // gives '?', which falls to the default and returns null.
    switch (line.size() > 7 ? line[7] : '?') {
    case '0':
        return &Santander::kHeaderArquivo;
    case '1':
        return &Santander::kHeaderLote;
    case '5':
        return &Santander::kTrailerLote;
    case '9':
        return &Santander::kTrailerArquivo;
    case '3':
        break;
    default:
        return nullptr;
    }
    switch (line.size() > 13 ? line[13] : '?') {
    case 'A':
        return &Santander::kSegmentoA;
    case 'B':
        return &Santander::kSegmentoB;
    case 'I':
        return &Santander::kSegmentoI;
    case 'O':
        return &Santander::kSegmentoO;
    case 'J':
        // Both signs are needed, since a plain J may also have 52 at index 17. The order matters
        // too: mid() gives an empty result on a short line, so index 14 is read only when the line
        // is known to reach past it.
        return line.mid(17, 2) == "52" && line[14] == ' ' ? &Santander::kSegmentoJ52 : &Santander::kSegmentoJ;
    case 'N':
        // Segment N has one table per kind of tax, chosen by the two characters at index 132.
        return Santander::segmentoN(QString::fromLatin1(line.mid(132, 2)));
    default:
        return nullptr;
    }
}

QVariantMap credit(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 10}, {u"VALOR"_s, 100.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
                     {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s},
                     {u"CODIGO_COMPENSACAO"_s, u"018"_s}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João"_s},
                     {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    m.insert(changes);
    return m;
}

// Takes the map by value, so the caller's copy is not changed. It serves builders such as tax(),
// which have no parameter for changes.
QVariantMap with(QVariantMap m, const QVariantMap& changes)
{
    m.insert(changes);
    return m;
}

// One map carries the fields of several taxes at once, so the same row serves modalities 16 to 18,
// 22 and 25 to 27. The old and the new Renavam differ in digits and length, which shows which of
// them was written.
QVariantMap tax(const char* modalidade, double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 40}, {u"VALOR"_s, valor},
            {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s}, {u"TIPO_CONTRIBUINTE"_s, u"02"_s},
            {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"NOME_CONTRIBUINTE"_s, u"Frigorífico Modelo"_s},
            {u"EXERCICIO"_s, u"032025"_s}, {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"123"_s},
            {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 120000.0}, {u"INSCRICAO_ESTADUAL"_s, u"254.123.456"_s},
            {u"CODIGO_DIVIDA_ATIVA"_s, u"2025/0001"_s}, {u"NUMERO_PARCELA_NOTIFICACAO"_s, u"3"_s},
            {u"RENAVAM"_s, u"987654321"_s}, {u"NOVO_RENAVAM"_s, u"123456789012"_s}, {u"UNIDADE_FEDERATIVA"_s, u"SC"_s},
            {u"CODIGO_MUNICIPIO"_s, u"08081"_s}, {u"PLACA"_s, u"MKZ1A23"_s},
            {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Secretaria da Fazenda"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
            {u"CNPJ_CPF_FAVORECIDO"_s, u"11222333000181"_s}};
}

// The bar code agrees with the separate fields: 237, 9, check digit 7, factor 1016, ten digits of
// amount and then CAMPO_LIVRE. Those ten digits are fixed at 0000150000 and do not follow valor.
QVariantMap boleto(double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, valor},
            {u"VALOR_DOCUMENTO"_s, valor}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"DIGITO_CODIGO_BARRA"_s, u"7"_s},
            {u"FATOR_VENCIMENTO"_s, u"1016"_s}, {u"CAMPO_LIVRE"_s, u"3456090001234567800123450"_s},
            {u"CODIGO_BARRA_BOLETO"_s, u"23797101600001500003456090001234567800123450"_s},
            {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
            {u"CNPJ_CPF_FAVORECIDO"_s, u"11444777000161"_s}, {u"RAZAO_SOCIAL_PAGADOR"_s, u"Frigorífico Modelo Ltda"_s},
            {u"TIPO_PESSOA_PAGADOR"_s, u"J"_s}, {u"CNPJ_CPF_PAGADOR"_s, u"11222333000181"_s},
            {u"RAZAO_SOCIAL_SACADOR"_s, u"José Açaí"_s}, {u"TIPO_PESSOA_SACADOR"_s, u"F"_s},
            {u"CNPJ_CPF_SACADOR"_s, u"529.982.247-25"_s}};
}

class SantanderRemittance : public RemittanceTest
{
protected:
    void SetUp() override
    {
        RemittanceTest::SetUp();
        seedAccounts(33, u"060"_s);
        addPayment(1);
    }

    void runSantander(int payment = 1)
    {
        // The window must stand on the payment before the generator is called. A failed ASSERT
        // leaves just this helper, so a test that expects SilentAbort then fails for want of the
        // exception.
        ASSERT_TRUE(janela->posiciona(payment));
        GeraPagamentoEletronicoSantander(&hostVariable, senha.get());
    }

    /// Runs a payment expected to be written; every line 240 positions.
    QList<QByteArray> run()
    {
        dialogs->queue(DialogButton::Ok);
        runSantander();
        const QByteArray file = writtenFile();
        expectConformingFile(file, 240);
        return recordLines(file);
    }

    // Changes account 10, from which the payment is made, so it has to be called before the run.
    void setIdentificacao(const QString& id)
    {
        rowsOf(handle, u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET IDENTIFICACAO_EMPRESA = ? WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s,
               {id});
    }

    // The query has no sort, and the tests compare the list in order, so the sequence in which the
    // checks write their rows is part of what they expect.
    QStringList logMessages()
    {
        QStringList out;
        for (const QVariantList& r : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
            out << r.value(0).toString();
        return out;
    }
};

TEST_F(SantanderRemittance, EveryModalityMatchesTheGoldenFileFieldByField)
{
    setIdentificacao(u"987654321012"_s);
    addTransfer(1, 301);
    addTitleItem(1, 2, credit({{u"MODALIDADE_PAGAMENTO"_s, u"35"_s}, {u"VALOR"_s, 450.0}}));
    addTitleItem(1, 3, boleto(980.5), {{u"DESPESAS"_s, 2.5}});
    addTitleItem(1, 4,
                 {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"FINALIDADE_DOC"_s, 30}, {u"VALOR"_s, 132.4},
                  {u"NOME_CONTRIBUINTE"_s, u"Companhia de Águas"_s},
                  {u"CODIGO_BARRA_BOLETO"_s, u"82640000001324000591234567890123456789012345"_s}});
    int item = 5;
    for (const char* m : {"16", "17", "18", "22", "25", "26", "27"}) {
        // The amounts run from 105.00 to 111.00, so records that change places show up as
        // differences.
        addTitleItem(1, item, tax(m, 100.0 + item), {{u"MULTA"_s, 1.5}});
        ++item;
    }

    const QList<QByteArray> lines = run();
    // Stands before the golden file is read, so that a file written here is the one compared
    // below.
    maybeWriteGolden(u"santander_todas_modalidades.txt"_s, writtenFile());
    const QList<QByteArray> golden = recordLines(goldenFile(u"santander_todas_modalidades.txt"_s));
    ASSERT_EQ(lines.size(), golden.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The table is chosen by the golden line, not the produced one: a record of the wrong kind
        // is then reported as field differences instead of being compared by its own layout.
        const RecordSpec* spec = santanderRecordOf(golden[i]);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
    }
    EXPECT_EQ(situacao(1), u"E"_s);
    // The digits 0503 agree with the fixed clock, 5 March, and not with the payment date of 10
    // March.
    EXPECT_EQ(dialogs->shownTexts().last(), u"Arquivo "_s + folder.path() + u"/PG050300.TXT gerado!"_s);
}

// next is the position where the coming field must start. After a field 1 to 3 it is 4, so a field
// starting at 5 shows a gap and one starting at 3 an overlap. The last check catches a table that
// ends too early or too late.
TEST(SantanderLayout, EveryRecordTableCoversItsPositionsOnce)
{
    for (const RecordSpec* spec : Santander::allRecords()) {
        SCOPED_TRACE(std::string(spec->name));
        int next = 1;
        for (const auto& part : spec->parts)
            for (const FieldSpec& f : part) {
                EXPECT_EQ(f.first, next) << std::string(f.name);
                next = f.last + 1;
            }
        EXPECT_EQ(next - 1, spec->length);
    }
}

TEST_F(SantanderRemittance, TwoCreditsAreNumberedOneToFourAndTheTrailersCountAndSumThem)
{
    addTitleItem(1, 1, credit());
    addTitleItem(1, 2, credit({{u"VALOR"_s, 250.25}}));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 8);
    QByteArray numbers;
    // Both credits share a batch, so their segments follow the two header lines at indexes 2 to 5.
    // The sequence runs on from one item to the next and does not restart.
    for (int i : {2, 3, 4, 5})
        numbers += lines[i].mid(8, 5) + lines[i].mid(13, 1) + ' ';
    EXPECT_EQ(numbers, "00001A 00002B 00003A 00004B ");
    // The batch count takes in its own header and trailer: 4 segments + 2 = 6. The sum is 100.00 +
    // 250.25 = 350.25, in cents.
    EXPECT_EQ(lines[6].mid(17, 6), "000006");
    EXPECT_EQ(lines[6].mid(23, 18), "000000000000035025");
    // One batch and eight records, the file's header and trailer included.
    EXPECT_EQ(lines[7].mid(17, 12), "000001000008");
}

TEST_F(SantanderRemittance, ThreeBatchesStandBetweenOneFileHeaderAndTrailer)
{
    addTransfer(1, 301);
    addTitleItem(1, 2, credit({{u"MODALIDADE_PAGAMENTO"_s, u"03"_s}}));
    addTitleItem(1, 3, boleto(500.0));
    const auto lines = run();
    // Three modalities make three batches, each with a header, two segments and a trailer: 12
    // lines, and 14 with the file's own header and trailer. The third batch header is therefore at
    // index 1 + 4 + 4 = 9.
    ASSERT_EQ(lines.size(), 1 + 4 + 4 + 4 + 1);
    EXPECT_EQ(lines[0][7], '0');
    EXPECT_EQ(lines[1].mid(7, 9), "1C1001031"); // credits: purpose 10, launch form 01, version 031
    EXPECT_EQ(lines[9].mid(7, 9), "1C2031030"); // boletos: version 030
    EXPECT_EQ(lines.last().mid(17, 12), "000003000014");
}

// There is no segment B here, so one item gives five lines in the file and a batch count of 3.
TEST_F(SantanderRemittance, Modality35WritesOnlySegmentIWhoseAgreementReferenceFitsNinePositions)
{
    setIdentificacao(u"987654321012"_s);
    addTitleItem(1, 7, credit({{u"MODALIDADE_PAGAMENTO"_s, u"35"_s}}), {{u"DESPESAS"_s, 4.0}});
    const auto lines = run();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1].mid(11, 5), "35030");
    const QByteArray& i = lines[2];
    EXPECT_EQ(i.mid(8, 6), "00001I");
    EXPECT_EQ(i.mid(112, 15), "000000000009600"); // document value: 100.00 - 4.00
    // The item key is left-aligned and padded with blanks, while the identification on the next
    // line is right-aligned and padded with zeros to 20.
    EXPECT_EQ(i.mid(135, 20), "7                   ");
    EXPECT_EQ(i.mid(155, 20), "00000000987654321012");
    EXPECT_EQ(i.mid(175, 9), "000333456"); // bank and agency, without the identification
    EXPECT_EQ(lines[3].mid(17, 6), "000003");
    EXPECT_EQ(situacao(1), u"E"_s);
}

// Each modality has its own batch of four lines, which puts the N segments at indexes 2, 6 and 10.
// In modality 26 two characters stand before the new Renavam, in 25 and 27 one, so there a blank
// ends the 14 characters. 161 + 14 + 65 blanks = 240.
TEST_F(SantanderRemittance, VehicleTaxSegmentsAre240PositionsWithTheNewRenavamInItsPlace)
{
    int item = 1;
    for (const char* m : {"25", "26", "27"})
        addTitleItem(1, item++, tax(m, 50.0));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 1 + 3 * 4 + 1);
    struct Case
    {
        int line;
        QByteArray at161;
    };
    const Case cases[] = {{2, "3123456789012 "}, {6, "51123456789012"}, {10, "5123456789012 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lines[c.line][13], 'N');
        EXPECT_EQ(lines[c.line].mid(161, 14), c.at161);
        EXPECT_EQ(lines[c.line].mid(175, 65), QByteArray(65, ' '));
    }
}

// The digit is trimmed and then left-aligned in two positions, so " 7" becomes "7 " and a digit of
// two characters fills both.
TEST_F(SantanderRemittance, AccountDigitsFillPositions42And43)
{
    struct Case
    {
        const char* digito;
        QByteArray expected;
    };
    const Case cases[] = {{"5", "5 "}, {"1X", "1X"}, {" 7", "7 "}};
    int item = 1;
    for (const Case& c : cases)
        addTitleItem(1, item++, credit({{u"DIGITO_CONTA_FORNECEDOR"_s, QString::fromLatin1(c.digito)}}));
    const auto lines = run();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].digito);
        // The three credits share a batch and take two lines each, so segment A of item i is at 2
        // + 2 * i.
        EXPECT_EQ(lines[2 + 2 * i].mid(41, 2), cases[i].expected);
    }
}

// The document value is the amount paid less the additions plus the deductions. The first case
// gives 100.00 - 2.00 - 5 x 1.00 = 93.00, the third 100.00 - 3.00 - 5.00 = 92.00 and the last
// 100.00 - 5.00 + 2.00 = 97.00. In the fourth, 100.00 + 10.00 + 5.00 = 115.00: the daily discount
// adds nothing when the payment falls on the discount date.
TEST_F(SantanderRemittance, AdditionsAndDeductionsGiveTheDocumentValueOfSegmentB)
{
    // The payment is on Monday 10 March; a title due on Wednesday 5 March is five days late.
    const QDate late(2025, 3, 5);
    struct Case
    {
        const char* what;
        QVariantMap title;
        QByteArray documentValue;
    };
    const Case cases[] = {
        {"late, no expenses: fine and interest", {{u"DATA_VENCIMENTO_ORIGINAL"_s, late}, {u"MULTA"_s, 2.0}, {u"MORA_DIARIA"_s, 1.0}},
         "000000000009300"},
        {"late with expenses and a fine", {{u"DATA_VENCIMENTO_ORIGINAL"_s, late}, {u"DESPESAS"_s, 3.0}, {u"MULTA"_s, 2.0}},
         "000000000009500"},
        {"late with expenses and daily interest",
         {{u"DATA_VENCIMENTO_ORIGINAL"_s, late}, {u"DESPESAS"_s, 3.0}, {u"MORA_DIARIA"_s, 1.0}},
         "000000000009200"},
        {"rebate and discount on the payment date",
         {{u"ABATIMENTO"_s, 10.0}, {u"DESCONTO"_s, 5.0}, {u"DATA_DESCONTO"_s, QDate(2025, 3, 10)}, {u"DESCONTO_DIARIO"_s, 1.0}},
         "000000000011500"},
        {"expenses 5 and rebate 2", {{u"DESPESAS"_s, 5.0}, {u"ABATIMENTO"_s, 2.0}}, "000000000009700"},
    };
    int item = 1;
    for (const Case& c : cases)
        addTitleItem(1, item++, credit(), c.title);
    addTransfer(1, 301, {{u"VALOR"_s, 100.0}});
    const auto lines = run();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].what);
        const QByteArray& a = lines[2 + 2 * i];
        // The amounts in segment A stay at what is paid; the adjustments show in segment B alone.
        EXPECT_EQ(a.mid(119, 15), "000000000010000");
        EXPECT_EQ(a.mid(162, 15), "000000000010000");
        EXPECT_EQ(lines[3 + 2 * i].mid(135, 15), cases[i].documentValue);
    }
    // The transfer joins the same batch after the five titles: its segment A is at 2 + 5 * 2 = 12
    // and its B at 13. It has no title to adjust it, so the value is unchanged.
    EXPECT_EQ(lines[13].mid(135, 15), "000000000010000"); // the transfer
}

// Six faulty items give nine messages, because an item can fail more than one check: the one with
// modality 44 also lacks a purpose and is logged for both. The checks go on after a failure, so
// one run reports the lot.
TEST_F(SantanderRemittance, ItemsWithoutModalityOrWrittenRecordAreLoggedAndTheRunCancelled)
{
    addTitleItem(1, 1, credit({{u"MODALIDADE_PAGAMENTO"_s, u" "_s}}));
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, QVariant()}});
    addTitleItem(1, 3, credit({{u"MODALIDADE_PAGAMENTO"_s, u"13"_s}}));
    addTitleItem(1, 4, credit({{u"MODALIDADE_PAGAMENTO"_s, u"44"_s}, {u"FINALIDADE_DOC"_s, QVariant()}}));
    // A gross revenue of 0 counts as not informed.
    addTitleItem(1, 5, with(tax("18", 10.0), {{u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 0}}));
    addTransfer(1, 306, {{u"FINALIDADE_DOC"_s, QVariant()}});
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(runSantander(), SilentAbort);
    EXPECT_EQ(logMessages(),
              QStringList({u"Modalidade/Lançamento de pagamento inválida ou não preenchida!"_s,
                           u"Modalidade de pagamento inválida ou não preenchida!"_s,
                           u"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"_s,
                           u"Modalidade de pagamento 13 não é gerada no arquivo Santander!"_s,
                           u"\"Tipo de Serviço\" inválido ou não preenchido!"_s,
                           u"Modalidade de pagamento 44 não é gerada no arquivo Santander!"_s,
                           u"Receita bruta acumulada não informada para o DARF simples!"_s,
                           u"Modalidade de pagamento inválida ou não preenchida!"_s,
                           u"\"Tipo de Serviço\" inválido ou não preenchido!"_s}));
    // The reasons go to the log; the user sees a single message.
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"Envio do arquivo cancelado !"_s}));
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(SantanderRemittance, TheSuppliersPersonTypeChoosesTheCpfOrCnpjCheckWhenTheSwitchIsOn)
{
    // The UPDATE changes nothing in an empty table and the INSERT adds a row only to an empty one,
    // so together they turn the switch on in both cases.
    rowsOf(handle, u"UPDATE \"KORVA.CONFIG_KORVA\" SET VALIDAR_CNPJ_CPF = 1"_s);
    rowsOf(handle, u"INSERT INTO \"KORVA.CONFIG_KORVA\" (VALIDAR_CNPJ_CPF) SELECT 1 WHERE NOT EXISTS "
                   "(SELECT 1 FROM \"KORVA.CONFIG_KORVA\")"_s);
    // Both suppliers have the same eleven digits, a valid CPF. It passes for person type F and
    // fails for J, where a CNPJ is expected. The credits themselves carry a valid CNPJ, so the
    // message can come only from the supplier's record.
    insert("KORVA_MAT.FORNECEDOR", {{u"CODIGO_FORNECEDOR"_s, 501}, {u"RAZAO_SOCIAL"_s, u"José Açaí"_s},
                                    {u"TIPO_PESSOA"_s, u"F"_s}, {u"CGC"_s, u"52998224725"_s}});
    insert("KORVA_MAT.FORNECEDOR", {{u"CODIGO_FORNECEDOR"_s, 502}, {u"RAZAO_SOCIAL"_s, u"Pessoa Jurídica"_s},
                                    {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"52998224725"_s}});
    addTitleItem(1, 1, credit(), {{u"CODIGO_FORNECEDOR"_s, 501}});
    addTitleItem(1, 2, credit(), {{u"CODIGO_FORNECEDOR"_s, 502}});
    addTransfer(1, 303);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(runSantander(), SilentAbort);
    EXPECT_EQ(logMessages(), QStringList({u"CNPJ 52998224725 está inválido!"_s}));
}

// The run stops before a file is opened: the folder stays empty, and the message differs from the
// one for a cancelled file.
TEST_F(SantanderRemittance, APaymentWithoutItemsIsNeitherWrittenNorMarkedAsSent)
{
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(runSantander(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"O pagamento não tem itens para enviar ao banco!"_s}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(situacao(1), u"A"_s);
}

} // namespace
