// The HSBC CNAB 240 file: every record kind compared field by field with a reviewed golden file,
// the batch counters and totals, the amounts of segments A, D and J, the bank's checks.
#include "platform/core/Errors.h"
#include "remittance/GeraPagamentoEletronicoHSBC.h"
#include "remittance/HsbcCnab240Layout.h"
#include "remittance/RunState.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/remittance/RemittanceTest.h"
#include "tests/support/RawSql.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Works like cnab240RecordOf but with this bank's tables: A, B, D and J are the only segments
// known, and any other line gives null so that the caller's assertion stops the test.
const RecordSpec* hsbcRecordOf(const QByteArray& line)
{
    switch (line.size() > 7 ? line[7] : '?') {
    case '0':
        return &Hsbc::kHeaderArquivo;
    case '1':
        return &Hsbc::kHeaderLote;
    case '5':
        // Both batch trailers have type 5, so only their content tells them apart: a blank and
        // fifteen zeros at positions 42-57 mark the boleto one.
        return line.mid(41, 16) == " 000000000000000" ? &Hsbc::kTrailerLoteBoletos : &Hsbc::kTrailerLote;
    case '9':
        return &Hsbc::kTrailerArquivo;
    case '3':
        break;
    default:
        return nullptr;
    }
    switch (line.size() > 13 ? line[13] : '?') {
    case 'A':
        return &Hsbc::kSegmentoA;
    case 'B':
        return &Hsbc::kSegmentoB;
    case 'D':
        return &Hsbc::kSegmentoD;
    case 'J':
        return &Hsbc::kSegmentoJ;
    default:
        return nullptr;
    }
}

// A credit to an account at the bank itself. Entries in changes replace the defaults of the same
// name, and an empty QVariant clears a field for the tests of missing data.
QVariantMap credit(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 10}, {u"VALOR"_s, 100.0},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 399}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 765},
                     {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5544332"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"18"_s},
                     {u"CODIGO_COMPENSACAO"_s, u"000"_s}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João"_s},
                     {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    m.insert(changes);
    return m;
}

// A boleto with equal amounts to pay and in the document. It has no NOSSO_NUMERO, which the test
// of logged items relies on.
QVariantMap boleto(const QVariantMap& changes = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, 960.0},
                     {u"VALOR_DOCUMENTO"_s, 960.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
                     {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
                     {u"CAMPO_LIVRE"_s, u"3456090001234567800123450"_s}, {u"CARTEIRA"_s, u"09"_s},
                     {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Cedente Açores"_s}};
    m.insert(changes);
    return m;
}

// Every test starts with payment 1 already created at bank 399 and adds only its items. Tests that
// expect success call run(), which also checks conformance and the final status; those that expect
// a refusal call runHsbc() and check the outcome themselves.
class HsbcRemittance : public RemittanceTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the seeding and the update need its database. The update
        // needs the account row that seedAccounts creates.
        RemittanceTest::SetUp();
        seedAccounts(399, u"020"_s);
        rowsOf(handle, u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET DIGITO_CONTA = '89', IDENTIFICACAO_EMPRESA = '1234' "
                       "WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
        addPayment(1);
    }

    void runHsbc(int payment = 1)
    {
        // The generator works on the payment the window is positioned on, so a failed positioning
        // stops here instead of generating from another row.
        ASSERT_TRUE(janela->posiciona(payment));
        GeraPagamentoEletronicoHSBC(&hostVariable, senha.get());
    }

    /// Runs a payment expected to be written and accepted by the bank's check.
    QList<QByteArray> run()
    {
        // The answer to the closing message has to be queued before the generator runs.
        dialogs->queue(DialogButton::Ok);
        runHsbc();
        const QByteArray file = writtenFile();
        expectConformingFile(file, 240);
        EXPECT_EQ(situacao(1), u"E"_s);
        return recordLines(file);
    }

    QStringList logMessages()
    {
        QStringList out;
        for (const QVariantList& r : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\""_s))
            out << r.value(0).toString();
        return out;
    }
};

TEST_F(HsbcRemittance, EveryModalityMatchesTheGoldenFileFieldByField)
{
    // The items below refer to this row by its id 7, so it must exist before the run.
    insert("KORVA_RH.PARAMETRO_PAGAMENTO_INSS", {{u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 7}, {u"CODIGO"_s, 2100}, {u"DESCRICAO"_s, u"GPS"_s}});
    addTransfer(1, 301);
    int item = 2;
    // The amounts follow the item number, from 200.00 for modality 02 to 600.00 for modality 34,
    // so swapped items would show in the amount fields.
    for (const char* m : {"02", "03", "05", "07", "34"}) {
        addTitleItem(1, item, credit({{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(m)}, {u"VALOR"_s, 100.0 * item},
                                      {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 7}}),
                     {{u"DESPESAS"_s, 5.0}});
        ++item;
    }
    addTitleItem(1, 8, boleto(), {{u"ABATIMENTO"_s, 10.0}, {u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 9, boleto({{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"VALOR"_s, 170.0}, {u"VALOR_DOCUMENTO"_s, 170.0}}));

    const QList<QByteArray> lines = run();
    // As with the generic file, this comes before the golden file is read; when the variable is
    // set, the comparison is between the output and itself.
    maybeWriteGolden(u"hsbc_todas_modalidades.rem"_s, writtenFile());
    const QList<QByteArray> golden = recordLines(goldenFile(u"hsbc_todas_modalidades.rem"_s));
    ASSERT_EQ(lines.size(), golden.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const RecordSpec* spec = hsbcRecordOf(golden[i]);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
    }
    EXPECT_EQ(dialogs->shownTexts().last(), u"Arquivo "_s + folder.path() + u"/PG050300.REM gerado !"_s);
}

TEST(HsbcLayout, EveryRecordTableCoversItsPositionsOnce)
{
    for (const RecordSpec* spec : Hsbc::allRecords()) {
        SCOPED_TRACE(std::string(spec->name));
        // next is the position where the following field must start. After a field 1-3 it is 4: a
        // field starting at 5 leaves a gap and one starting at 3 overlaps. It is always taken from
        // the field's own end, so one gap is reported once and not for every later field.
        int next = 1;
        for (const auto& part : spec->parts)
            for (const FieldSpec& f : part) {
                EXPECT_EQ(f.first, next) << std::string(f.name);
                next = f.last + 1;
            }
        // The last field must end exactly at the record's length.
        EXPECT_EQ(next - 1, spec->length);
    }
}

TEST_F(HsbcRemittance, TwoCreditsShareTheirNumberWithTheirSegmentBAndTheTrailersCountEight)
{
    addTitleItem(1, 1, credit());
    addTitleItem(1, 2, credit());
    const auto lines = run();
    ASSERT_EQ(lines.size(), 8);
    QByteArray numbers;
    for (int i : {2, 3, 4, 5})
        numbers += lines[i].mid(8, 6) + ' ';
    // A and B of one credit share a number here, whereas the generic layout numbers every segment
    // on its own.
    EXPECT_EQ(numbers, "00001A 00001B 00002A 00002B ");
    // The count of 6 takes in the batch's own header and trailer. The total of 200.00 adds each
    // credit once, although it has two segments.
    EXPECT_EQ(lines[6].mid(17, 6), "000006");
    EXPECT_EQ(lines[6].mid(26, 15), "000000000020000");
    // One batch, then eight records including the file header and trailer.
    EXPECT_EQ(lines[7].mid(17, 12), "000001000008");
}

TEST_F(HsbcRemittance, Modality34AddsSegmentDAndEachSegmentCounts)
{
    addTitleItem(1, 1, credit({{u"MODALIDADE_PAGAMENTO"_s, u"34"_s}}), {{u"DESPESAS"_s, 5.0}});
    const auto lines = run();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4].mid(8, 6), "00001D");
    // D carries the net amount, 100.00 - 5.00 = 95.00, and the charges separately.
    EXPECT_EQ(lines[4].mid(63, 15), "000000000009500");
    EXPECT_EQ(lines[4].mid(93, 15), "000000000000500");
    // D raises the batch count to five: header, A, B, D and trailer.
    EXPECT_EQ(lines[5].mid(17, 6), "000005");
    EXPECT_EQ(lines[6].mid(23, 6), "000007");
}

TEST_F(HsbcRemittance, BoletoAmountsDependOnTheDeductionsWhateverTheLocale)
{
    // Amounts are digits of cents, never the workstation's decimal separator.
    addTitleItem(1, 1, boleto(), {{u"ABATIMENTO"_s, 10.0}, {u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 2, boleto(), {{u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 3, credit(), {{u"ABATIMENTO"_s, 10.0}, {u"DESPESAS"_s, 5.0}});
    // The lambda limits the locale to the run itself; the previous one is back before the results
    // are checked.
    const auto lines = [&] {
        const ScopedLocale brasil("pt_BR.UTF-8");
        EXPECT_TRUE(brasil.active()) << "pt_BR.UTF-8 is not generated (scripts/install-deps.sh)";
        return run();
    }();
    ASSERT_EQ(lines.size(), 10);
    // The credit was added last, yet its batch comes first, so the boletos' J records are at 6 and
    // 7.
    const QByteArray& a = lines[2];
    EXPECT_EQ(a.mid(121, 13), "0000000009500"); // 100.00 - charges; deductions play no part
    const QByteArray& j1 = lines[6];
    const QByteArray& j2 = lines[7];
    EXPECT_EQ(j1.mid(8, 5) + j2.mid(8, 5), "0000100002");
    EXPECT_EQ(j1.mid(101, 13), "0000000096500"); // 960.00 - 5.00 + 10.00
    EXPECT_EQ(j1.mid(116, 13), "0000000001000");
    // With a deduction present the additions field stays zero, although the 5.00 of charges has
    // already lowered the nominal amount. Without one, as in the second boleto, the charges are
    // shown: 955.00 and 5.00.
    EXPECT_EQ(j1.mid(131, 13), "0000000000000");
    EXPECT_EQ(j2.mid(101, 13), "0000000095500");
    EXPECT_EQ(j2.mid(116, 13), "0000000000000");
    EXPECT_EQ(j2.mid(131, 13), "0000000000500");
    // This is the amount inside the bar code, which keeps the document's 960.00 whatever the
    // deductions.
    EXPECT_EQ(j1.mid(26, 10), "0000096000");
    EXPECT_EQ(lines[8].mid(26, 15), "000000000192000"); // the batch sums what its J segments pay
}

TEST_F(HsbcRemittance, BoletoBatchesHaveServiceType01AndTheirOwnTrailerEnd)
{
    addTitleItem(1, 1, boleto({{u"MODALIDADE_PAGAMENTO"_s, u"30"_s}, {u"FINALIDADE_DOC"_s, 20}}));
    const auto lines = run();
    ASSERT_EQ(lines.size(), 5);
    // Service type 01 is followed by the modality, 30.
    EXPECT_EQ(lines[1].mid(9, 4), "0130");
    EXPECT_EQ(lines[2].mid(13, 1), "J");
    EXPECT_EQ(lines[3].mid(41, 16), " 000000000000000");
    EXPECT_EQ(lines[3].mid(17, 6), "000003");
}

TEST_F(HsbcRemittance, TheModalityChoosesTheFavouredAgencyAndAccount)
{
    struct Case
    {
        const char* modalidade;
        QByteArray positions24to43; // agency, blank, account, digit, blank
    };
    // With digits "18", the first joins the account, 5544332 and 1 padded to twelve, and the
    // second follows as 8. Modality 02 keeps only the agency, 05 only the account, 07 fills the
    // account with ones and 34 has zeros in both.
    const Case cases[] = {{"01", "00765 0000554433218 "}, {"02", "00765 0000000000000 "}, {"05", "00000 0000554433218 "},
                          {"07", "00000 1111111111111 "}, {"34", "00000 0000000000000 "}};
    int item = 1;
    for (const Case& c : cases)
        addTitleItem(1, item++, credit({{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(c.modalidade)}}));
    const auto lines = run();
    // Each modality is a batch of its own: header, A, B (and D for 34), trailer.
    int at = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modalidade);
        // Stops the loop if a batch has another length than the step below assumes, since later
        // checks would read the wrong records.
        ASSERT_EQ(lines[at][13], 'A');
        EXPECT_EQ(lines[at].mid(23, 20), c.positions24to43);
        at += QByteArray(c.modalidade) == "34" ? 5 : 4;
    }
}

TEST_F(HsbcRemittance, SegmentBTakesThePostalCodeFromItsDigitsWithOrWithoutTheDash)
{
    // Companies keep the CEP as eight digits, suppliers may keep "99999-999": both give the same field.
    insert("KORVA_MAT.FORNECEDOR", {{u"CODIGO_FORNECEDOR"_s, 501}, {u"RAZAO_SOCIAL"_s, u"Atacado Oeste Ltda"_s},
                                    {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"11222333000181"_s}, {u"UF"_s, u"SC"_s},
                                    {u"CEP"_s, u"89809500"_s}});
    addTitleItem(1, 1, credit());
    addTitleItem(1, 2, credit(), {{u"CODIGO_FORNECEDOR"_s, 501}});
    addTransfer(1, 301);
    std::vector<std::string> ceps; // positions 118-127: CEP, its complement, state
    // Only detail records of segment B carry the address; the size test comes first so that index
    // 13 exists.
    for (const QByteArray& line : run())
        if (line.size() > 13 && line[7] == '3' && line[13] == 'B')
            ceps.push_back(line.mid(117, 10).toStdString());
    // Sorting keeps the check independent of the order in which the batches are written.
    std::ranges::sort(ceps);
    EXPECT_EQ(ceps, (std::vector<std::string>{"75901010GO", "89809500SC", "89809500SC"}));
}

TEST_F(HsbcRemittance, EmptyAccountDigitsStillGive240Positions)
{
    rowsOf(handle, u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET DIGITO_CONTA = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
    // The name is longer than its 20 positions. Without accents it is cut after "SAO MIGUEL DO
    // OESTE" and the space that follows.
    rowsOf(handle, u"UPDATE \"KORVA_FIS.EMPRESA\" SET CIDADE = 'São Miguel do Oeste Norte' WHERE CODIGO_EMPRESA = 1"_s);
    addTitleItem(1, 1, credit({{u"MODALIDADE_PAGAMENTO"_s, u"05"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, QVariant()}}));
    const auto lines = run();
    // Without digits the account alone fills the twelve positions and both digit places stay
    // blank, so the fields after it do not shift.
    EXPECT_EQ(lines[0].mid(58, 14), "000000012345  ");
    EXPECT_EQ(lines[1].mid(58, 14), "000000012345  ");
    EXPECT_EQ(lines[2].mid(29, 14), "000005544332  ");
    EXPECT_EQ(lines[1].mid(192, 20), "SAO MIGUEL DO OESTE ");
}

TEST_F(HsbcRemittance, ItemsThatWouldBeLeftOutOrCutShortAreLogged)
{
    addTitleItem(1, 1, credit({{u"FINALIDADE_DOC"_s, QVariant()}}));
    // As the only item with modality 31, and without a NOSSO_NUMERO, this one also accounts for
    // the message about that field.
    addTitleItem(1, 2, boleto({{u"DIGITO_CODIGO_BARRA"_s, QVariant()}}));
    addTitleItem(1, 3, credit({{u"MODALIDADE_PAGAMENTO"_s, u"03"_s}, {u"FINALIDADE_DOC"_s, 10}}));
    addTitleItem(1, 4, credit({{u"MODALIDADE_PAGAMENTO"_s, u"03"_s}, {u"FINALIDADE_DOC"_s, 50}}));
    addTitleItem(1, 5, credit({{u"DIGITO_CONTA_FORNECEDOR"_s, QVariant()}}));
    addTransfer(1, 306, {{u"MODALIDADE_PAGAMENTO"_s, QVariant()}});
    dialogs->queue(DialogButton::Ok);
    // The run ends in an exception after logging, and the payment must keep status A so that it
    // can be generated again.
    EXPECT_THROW(runHsbc(), SilentAbort);
    EXPECT_EQ(logMessages(),
              QStringList({u"Finalidade do pagamento não preenchida!"_s,
                           u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_s,
                           u"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                           u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_s,
                           u"Modalidade de pagamento inválida ou não preenchida!"_s}));
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST_F(HsbcRemittance, APaymentWithoutItemsIsRejectedByTheBanksCheck)
{
    // run() cannot be used here, as it expects a conforming file and status E.
    dialogs->queue(DialogButton::Ok);
    runHsbc();
    const auto lines = recordLines(writtenFile());
    ASSERT_EQ(lines.size(), 2);
    // The file holds just its header and trailer: no batches and two records.
    EXPECT_EQ(lines[1].mid(17, 12), "000000000002");
    // The bank's message is the only one shown, so the usual "gerado" text must not appear.
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"Problemas com o Header do Lote, tente gerá-lo novamente!"_s}));
    EXPECT_EQ(situacao(1), u"A"_s);
}

} // namespace
