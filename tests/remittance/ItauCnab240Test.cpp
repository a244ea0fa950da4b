// Itau's CNAB 240 remittance: golden files of credits and of bills and taxes, and the single vectors
// of the layout (numbering, account blocks, PIX, boletos, trailer variants, checks of the items).
#include "platform/core/Errors.h"
#include "remittance/BradescoCnab240Layout.h"
#include "remittance/GeraPagamentoEletronicoItau.h"
#include "remittance/ItauCnab240Layout.h"
#include "remittance/ItauCnab240Tributos.h"
#include "remittance/ItauValoresItem.h"
#include "remittance/RunState.h"
#include "tests/remittance/BancoCnab240Test.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace ItauCnab240;

namespace {

// Starts from the shared credit row and gives it an account at bank 341, branch 1500, number
// 12345-6. The extra map goes in last, and QMap's insert replaces keys already present, so a test
// can change any default or blank it with a null QVariant, as the test of the item checks does
// with the modality.
QVariantMap itau(const char* modalidade, const QVariantMap& extra = {})
{
    QVariantMap m = BancoCnab240Test::credit(modalidade, {{u"CODIGO_BANCO_FORNECEDOR"_s, 341},
                                                          {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1500},
                                                          {u"CONTA_CORRENTE_FORNECEDOR"_s, u"12345"_s},
                                                          {u"DIGITO_CONTA_FORNECEDOR"_s, u"6"_s}});
    m.insert(extra);
    return m;
}

// The bar code is given in parts that the layout joins. For 640.00 the expected code starts with
// 341, 9, the digit 4, the factor 1020 and 0000064000, and the 25 digits of CAMPO_LIVRE bring it
// to 44. Both amounts are the same here, so a net amount that differs comes from the title's
// charges, such as DESPESAS.
QVariantMap boleto(const char* modalidade, double valor)
{
    return {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 30}, {u"VALOR"_s, valor},
            {u"VALOR_DOCUMENTO"_s, valor}, {u"CODIGO_BANCO_FORNECEDOR"_s, 341}, {u"DIGITO_CODIGO_BARRA"_s, u"4"_s},
            {u"FATOR_VENCIMENTO"_s, u"1020"_s}, {u"CAMPO_LIVRE"_s, u"1090000123400000123456000"_s},
            {u"CODIGO_INDICE"_s, 9}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Frigorífico Cedente"_s},
            {u"RAZAO_SOCIAL_PAGADOR"_s, u"Frigorífico Modelo Ltda"_s}, {u"TIPO_PESSOA_PAGADOR"_s, u"J"_s},
            {u"CNPJ_CPF_PAGADOR"_s, u"11222333000181"_s}, {u"RAZAO_SOCIAL_SACADOR"_s, u"José Açaí"_s},
            {u"TIPO_PESSOA_SACADOR"_s, u"F"_s}, {u"CNPJ_CPF_SACADOR"_s, u"529.982.247-25"_s}};
}

// Rows built here share purpose code 50 unless extra overrides it, so taxes fall into different
// batches by modality alone. The name carries an accent that the records are expected to lose: it
// comes out as AGUA LTDA.
QVariantMap tributo(const char* modalidade, double valor, const QVariantMap& extra = {})
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 50},
                     {u"VALOR"_s, valor}, {u"CODIGO_RECEITA_TRIBUTO"_s, u"5952"_s}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
                     {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"EXERCICIO"_s, u"31012025"_s},
                     {u"NOME_CONTRIBUINTE"_s, u"Água Ltda"_s}};
    m.insert(extra);
    return m;
}

class Itau : public BancoCnab240Test
{
protected:
    // Leaves each test with payment 1 and no items, so the batches in the file come from what the
    // test itself adds.
    void SetUp() override
    {
        BancoCnab240Test::SetUp();
        seedItau();
        addPayment(1);
    }
};

// Each credit takes an A and a B, which with the batch header and trailer makes four records a
// batch: 1 + 4 + 4 + 1 = 10. The transfer's batch is written first.
TEST_F(Itau, TwoBatchesOfOneCreditEachGiveTenRecords)
{
    addTransfer(1, 301);
    addTitleItem(1, 1, itau("01", {{u"FINALIDADE_DOC"_s, 20}}));
    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    expectGolden(u"itau_creditos.rem"_s, lines,
                 {&kHeaderArquivo, &kHeaderLote, &kSegmentoAOutro, &kSegmentoB, &kTrailerLote, &kHeaderLote,
                  &kSegmentoAItau, &kSegmentoB, &kTrailerLote, &kTrailerArquivo});
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1].mid(3, 4), "0001");
    EXPECT_EQ(lines[5].mid(3, 4), "0002");
    // Two counts of six digits: 2 batches and 10 records, the second including the file header and
    // this trailer.
    EXPECT_EQ(lines[9].mid(17, 12), "000002000010");
    EXPECT_EQ(lines[6].mid(17, 26), "000341" "01500 0000000" "12345 6");
    // The item's own key comes back left-aligned in 20 columns: 1 for the title's item in the
    // second batch, 301 for the transfer in the first.
    EXPECT_EQ(lines[6].mid(73, 20), "1                   ");
    EXPECT_EQ(lines[2].mid(73, 20), "301                 ");
    // E is the status after a file was generated; a run cancelled by the item checks leaves A.
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Itau, APaymentWithoutBatchesIsTheFileTrailerAlone)
{
    // The message is raised inside the generator, so its answer has to be queued before the call.
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    GeraPagamentoEletronicoItau(&hostVariable, senha.get());
    const QList<QByteArray> lines = recordLines(writtenFile());
    ASSERT_EQ(lines.size(), 1);
    // The counts read zero batches and one record, the trailer itself; 8 + 9 + 12 + 211 characters
    // make up the 240.
    EXPECT_EQ(lines[0], "34199999" + QByteArray(9, ' ') + "000000000001" + QByteArray(211, ' '));
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"Problemas com o Header do arquivo, tente gerá-lo novamente!"_s}));
}

// Same modality and same purpose code put both items in one batch, where the record number runs on
// from one item to the next instead of restarting.
TEST_F(Itau, TwoCreditsOfABatchAreNumberedOneToFourAndSummed)
{
    addTitleItem(1, 1, itau("01", {{u"VALOR"_s, 100.10}}));
    addTitleItem(1, 2, itau("01", {{u"VALOR"_s, 250.25}}));
    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    EXPECT_EQ(numerosESegmentos(lines), QList<QByteArray>({"00001A", "00002B", "00003A", "00004B"}));
    // The 6 records are the batch header, four segments and this trailer. The sum 100.10 + 250.25
    // = 350.35 is written without a decimal point, as 35035 on 18 digits.
    EXPECT_EQ(lines[6].mid(17, 42), "000006" "000000000000035035" "000000000000000000");
    EXPECT_EQ(lines[6].mid(59, 171), QByteArray(171, ' '));
    EXPECT_EQ(situacao(1), u"E"_s);
}

// Modality 45 takes an A and a B, while 47 adds a J and a J-52. The file therefore has 1 + (1 + 2
// + 1) + (1 + 4 + 1) + 1 = 12 lines, and the fixed line indexes below depend on that order.
TEST_F(Itau, PixByKeyAndByQrCode)
{
    addTitleItem(1, 1, itau("45", {{u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"TIPO_CHAVE"_s, u"03"_s},
                                   {u"CHAVE_PIX"_s, u"pix@saojoao.com.br"_s}}));
    addTitleItem(1, 2, itau("47", {{u"VALOR"_s, 130.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 1},
                                   {u"CONTA_CORRENTE_FORNECEDOR"_s, u"55501"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"2"_s},
                                   {u"CHAVE_PIX"_s, u"pix@saojoao.com.br"_s}, {u"PIX_QRCODE"_s, u"QRPIX-0001"_s}}));
    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    ASSERT_EQ(lines.size(), 12);
    // 45: the account block "009" and blanks, the payee bank's ISPB, the key type and the upper-cased key.
    EXPECT_EQ(lines[2].mid(17, 26), "009" + QByteArray(23, ' '));
    EXPECT_EQ(lines[2].mid(104, 10), "6074694804");
    EXPECT_EQ(lines[3].mid(14, 3), "03 ");
    EXPECT_EQ(lines[3].mid(127, 100).trimmed(), "PIX@SAOJOAO.COM.BR");
    // 47: A, B, J, J-52; the account kept, 44 zeros for the bar code, the amount twice, the code and key.
    EXPECT_EQ(numerosESegmentos(lines.mid(6, 4)), QList<QByteArray>({"00001A", "00002B", "00003J", "00004J"}));
    EXPECT_EQ(lines[6].mid(17, 26), "00000101500 " "000000055501 2");
    EXPECT_EQ(lines[8].mid(17, 44), QByteArray(44, '0'));
    EXPECT_EQ(lines[8].mid(99, 15), "000000000013000");
    EXPECT_EQ(lines[8].mid(152, 15), "000000000013000");
    EXPECT_EQ(lines[9].mid(131, 77).trimmed(), "QRPIX-0001");
    // The key keeps its lower case here, unlike the same key in the B of modality 45.
    EXPECT_EQ(lines[9].mid(208, 32), "pix@saojoao.com.br              ");
    // The 130.00 enters the total once although the J carries it in two fields, and the 6 records
    // are the four segments plus the batch header and trailer.
    EXPECT_EQ(lines[10].mid(17, 42), "000006" "000000000000013000" "000000000000000000"); // J-52 tag: A/J variant
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Itau, BoletosAreJJ52AndBWithTheNextItemStartingAtFour)
{
    addTitleItem(1, 1, boleto("30", 640.0), {{u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 2, boleto("30", 100.0));
    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    EXPECT_EQ(numerosESegmentos(lines), QList<QByteArray>({"00001J", "00002J", "00003B", "00004J", "00005J", "00006B"}));
    // The bar code holds the full document amount of 640.00; the expenses touch only the separate
    // payment amount checked next.
    EXPECT_EQ(lines[2].mid(17, 44), "3419410200000064000" "1090000123400000123456000");
    EXPECT_EQ(lines[2].mid(99, 15), "000000000063500"); // 640.00 - 5.00 of expenses
    EXPECT_EQ(lines[2].mid(61, 30), "FRIGORIFICO CEDENTE           ");
    EXPECT_EQ(lines[3].mid(91, 40).trimmed(), "FRIGORIFICO CEDENTE");
    // Type 1 stands for the F of a natural person, then come the document on 15 digits without
    // punctuation and the name in capitals without accents: 1 + 15 + 40 columns.
    EXPECT_EQ(lines[3].mid(131, 56).trimmed(), "1000052998224725JOSE ACAI");
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Itau, PayeeAccountBlockByBankAndModality)
{
    struct Case
    {
        const char* modalidade;
        int banco;
        const char* conta;
        const char* digito;
        const char* expected; // positions 018-043
    };
    // Modalities 02 and 10 drop the payee's account: zeros and a digit 0 are expected although the
    // item has 12345-6. The 03 rows differ only in the digit, which owns two columns: 7 follows a
    // blank, 12 fills both, and an empty digit leaves two blanks. Each expected block must add up
    // to 26 characters.
    const Case cases[] = {
        {"02", 341, "12345", "6", "000341" "01500 " "0000000" "00000" " 0"},
        {"10", 341, "12345", "6", "000341" "01500 " "0000000" "00000" " 0"},
        {"01", 341, "12345", "6", "000341" "01500 " "0000000" "12345" " 6"},
        {"03", 1, "5555", "7", "000001" "01500 " "000000005555" " 7"},
        {"03", 1, "5555", "12", "000001" "01500 " "000000005555" "12"},
        {"03", 1, "5555", "", "000001" "01500 " "000000005555" "  "},
    };
    int item = 0;
    for (const Case& c : cases) {
        ++item;
        // The item number doubles as the purpose code, 1 to 6, so cases of equal modality still
        // get separate batches and the blocks come out in table order.
        addTitleItem(1, item, itau(c.modalidade, {{u"CODIGO_BANCO_FORNECEDOR"_s, c.banco},
                                                  {u"CONTA_CORRENTE_FORNECEDOR"_s, QString::fromLatin1(c.conta)},
                                                  {u"DIGITO_CONTA_FORNECEDOR"_s, QString::fromLatin1(c.digito)},
                                                  {u"FINALIDADE_DOC"_s, item}}));
    }
    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    QList<QByteArray> blocks;
    // Indexes count from zero: column 8 is the record type, 3 for a detail, and column 14 the
    // segment letter. Taking only the A records leaves one block per case.
    for (const QByteArray& l : lines)
        if (l[7] == '3' && l[13] == 'A')
            blocks << l.mid(17, 26);
    QList<QByteArray> expected;
    for (const Case& c : cases)
        expected << QByteArray(c.expected);
    // Batches come ordered by purpose code, as the items were added.
    EXPECT_EQ(blocks, expected);
}

TEST_F(Itau, BillsAndTaxesMatchTheGoldenFileAndTheirTrailerVariants)
{
    // Purpose code 40 keeps both bills in one batch ahead of the taxes, which stay at 50 and take
    // one batch per modality: 1 + 4 + 5 x 4 + 1 = 26 lines.
    addTitleItem(1, 1, tributo("13", 212.30, {{u"FINALIDADE_DOC"_s, 40},
                                               {u"LINHA_DIGITAVEL_BOLETO"_s, u"83620000002123000059123456789012345678901234567"_s}}));
    addTitleItem(1, 2, tributo("13", 100.0, {{u"FINALIDADE_DOC"_s, 40},
                                              {u"LINHA_DIGITAVEL_BOLETO"_s, u"83620000001000000059123456789012345678901234567"_s}}));
    addTitleItem(1, 3, tributo("17", 530.0, {{u"ID_PARAMETRO_PAGAMENTO_INSS"_s, QVariant()}, {u"EXERCICIO"_s, u"012025"_s}}),
                 {{u"DESPESAS"_s, 4.0}});
    addTitleItem(1, 4, tributo("18", 125.0, {{u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 10000.0}}));
    addTitleItem(1, 5, tributo("22", 275.40, {{u"INSCRICAO_ESTADUAL"_s, u"254.123.456.789"_s},
                                               {u"VALOR_HONORARIO"_s, 12.5}}),
                 {{u"DESPESAS"_s, 5.0}});
    addTitleItem(1, 6, tributo("25", 880.0, {{u"RENAVAM"_s, u"00123456789"_s}, {u"UNIDADE_FEDERATIVA"_s, u"SC"_s},
                                              {u"CODIGO_MUNICIPIO"_s, u"8047"_s}, {u"PLACA"_s, u"ABC1234"_s},
                                              {u"NUMERO_PARCELA_NOTIFICACAO"_s, u"1"_s}}),
                 {{u"ABATIMENTO"_s, 30.0}});
    addTitleItem(1, 7, tributo("27", 98.0, {{u"PLACA"_s, u"ABC1234"_s}}), {{u"ABATIMENTO"_s, 2.0}});
    // Without a WHERE clause this gives every supplier row a phone. It has to run before the file
    // is generated, as the tax B of the GARE reads its digits.
    rowsOf(handle, u"UPDATE \"KORVA_MAT.FORNECEDOR\" SET TELEFONE = '(49) 3322-1100'"_s, {});

    const auto lines = runItau();
    expectCnab240Counts(writtenFile());
    expectGolden(u"itau_tributos.rem"_s, lines,
                 {&kHeaderArquivo, &kHeaderLote, &kSegmentoO, &kSegmentoO, &kTrailerLoteO,
                  &kHeaderLote, &kSegmentoN17, &kSegmentoBTributo, &kTrailerLoteN1,
                  &kHeaderLote, &kSegmentoN18, &kSegmentoBTributo, &kTrailerLoteN,
                  &kHeaderLote, &kSegmentoN22, &kSegmentoBTributo, &kTrailerLoteN,
                  &kHeaderLote, &kSegmentoNIpvaDpvat, &kSegmentoBTributo, &kTrailerLoteIpva,
                  &kHeaderLote, &kSegmentoNIpvaDpvat, &kSegmentoBTributo, &kTrailerLoteIpva, &kTrailerArquivo});
    ASSERT_EQ(lines.size(), 26);
    // O: the name in plain capitals; the trailer's amount on 18 and on 15 digits.
    EXPECT_EQ(numerosESegmentos(lines.mid(2, 2)), QList<QByteArray>({"00001O", "00002O"}));
    EXPECT_EQ(lines[2].mid(65, 30), "AGUA LTDA                     ");
    // Both fields hold the sum of the two bills: 212.30 + 100.00 = 312.30.
    EXPECT_EQ(lines[4].mid(23, 33), "000000000000031230" "000000000031230");
    // GPS: N and B, and a trailer repeating the amount at 038-051.
    EXPECT_EQ(numerosESegmentos(lines.mid(6, 2)), QList<QByteArray>({"00001N", "00002B"}));
    EXPECT_EQ(lines[6].mid(165, 30), "AGUA LTDA                     ");
    // Four amounts of 14 digits: 526.00 is the 530.00 of the item less its 4.00 of expenses, and
    // those 4.00 stand alone in the third.
    EXPECT_EQ(lines[8].mid(23, 56), "00000000052600" "00000000052600" "00000000000400" "00000000052600");
    EXPECT_EQ(lines[10].mid(55, 4), "0125");
    // GARE: the tax B carries the phone digits, the additions and the fee.
    EXPECT_EQ(lines[15].mid(127, 39), "4933221100 " "00000000000500" "00000000001250");
    // The supplier has a phone here too, yet the B of modality 18 leaves blank the same columns
    // that the GARE fills.
    EXPECT_EQ(lines[11].mid(127, 39), QByteArray(39, ' '));
    // IPVA: deductions of 30.00 in the N and in its trailer; DPVAT writes 08 and no deductions.
    EXPECT_EQ(lines[18].mid(17, 2), "07");
    // Only the digits of the plate ABC1234 are expected, right-aligned over zeros in seven
    // columns.
    EXPECT_EQ(lines[18].mid(58, 7), "0001234");
    EXPECT_EQ(lines[18].mid(80, 14), "00000000003000");
    EXPECT_EQ(lines[20].mid(37, 14), "00000000003000");
    EXPECT_EQ(lines[22].mid(17, 2), "08");
    // The title does have a rebate of 2.00; it is left out of this trailer.
    EXPECT_EQ(lines[24].mid(37, 14), "00000000000000");
    EXPECT_EQ(situacao(1), u"E"_s);
}

// Five faulty rows give six messages, so checking goes on after the first fault and the run is
// cancelled at the end by SilentAbort, not at the first bad item.
TEST_F(Itau, TheItemChecksLogEachFaultAndCancelTheRun)
{
    addTitleItem(1, 1, itau("01", {{u"MODALIDADE_PAGAMENTO"_s, QVariant()}}));
    addTitleItem(1, 2, tributo("13", 50.0));
    addTitleItem(1, 3, itau("99"));
    addTitleItem(1, 4, itau("01", {{u"FINALIDADE_DOC"_s, QVariant()}}));
    addTransfer(1, 301, {{u"MODALIDADE_PAGAMENTO"_s, QVariant()}});
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    EXPECT_THROW(GeraPagamentoEletronicoItau(&hostVariable, senha.get()), SilentAbort);
    EXPECT_EQ(logMessages(), QStringList({
                                 u"Modalidade/Lançamento de pagamento inválida ou não preenchida!"_s,
                                 u"Modalidade de pagamento inválida ou não preenchida!"_s,
                                 u"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"_s,
                                 u"Modalidade de pagamento 99 não é gerada no arquivo do Itaú!"_s,
                                 u"\"Tipo de Serviço\" inválido ou não preenchido!"_s,
                                 u"Modalidade de pagamento inválida ou não preenchida!"_s,
                             }));
    // The payment keeps A instead of moving to E, so a cancelled run does not count as generated.
    EXPECT_EQ(situacao(1), u"A"_s);
}

const QDate kPagamento(2025, 3, 10);

TEST(ItauValoresItem, AdditionsAndDeductionsOfATitle)
{
    using E = ItauValoresItem::Entrada;
    struct Case
    {
        const char* what;
        // A plain function pointer, so a case's lambda may not capture; kPagamento can still be
        // used because it lives at namespace scope.
        void (*set)(E&);
        double acrescimos;
        double deducoes;
    };
    // The gross value is 200. A late title without expenses adds fine and interest, 10 + 2 = 12.
    // With expenses of 5 the fine gives 5 + 10 = 15 and valorMora's 2 is not added, while three
    // days at 1 a day give 5 + 3 = 8. A discount of type P is a percentage, 10% of 200 = 20; type
    // V is an amount.
    const Case cases[] = {
        {"late without expenses: the fine becomes the expense",
         [](E& e) { e.diasAtraso = 3, e.multa = 10, e.valorMora = 2; }, 12, 0},
        {"late with expenses and a fine", [](E& e) { e.despesas = 5, e.diasAtraso = 3, e.multa = 10, e.valorMora = 2; },
         15, 0},
        {"late with expenses and daily interest",
         [](E& e) { e.despesas = 5, e.diasAtraso = 3, e.valorMora = 3, e.moraDiaria = 1; }, 8, 0},
        {"not late: the expenses alone", [](E& e) { e.despesas = 5, e.multa = 10, e.valorMora = 2; }, 5, 0},
        {"a percentage discount on the payment date",
         [](E& e) { e.tipoDesconto = u"P"_s, e.desconto = 10, e.dataDesconto = kPagamento, e.vencimentoOriginal = kPagamento; },
         0, 20},
        {"plus the daily discount up to a later due date",
         [](E& e) {
             e.tipoDesconto = u"P"_s, e.desconto = 10, e.descontoDiario = 1, e.dataDesconto = kPagamento;
             // Seven days from hoje, 5 March, to this due date add 7 x 1 to the 20, hence 27.
             // Counting from the payment date would give only two days.
             e.vencimentoOriginal = QDate(2025, 3, 12);
         },
         0, 27},
        {"a rebate keeps the item's discount apart",
         [](E& e) { e.abatimento = 4, e.tipoDesconto = u"V"_s, e.desconto = 6, e.dataDesconto = kPagamento; }, 0, 10},
        {"a discount date before the payment gives nothing",
         [](E& e) { e.tipoDesconto = u"V"_s, e.desconto = 6, e.dataDesconto = QDate(2025, 3, 9); }, 0, 0},
        {"a transfer has neither", [](E& e) { e.titulo = false, e.despesas = 5, e.abatimento = 4, e.diasAtraso = 2; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        E e;
        e.valorBruto = 200;
        e.pagamento = kPagamento;
        e.hoje = QDate(2025, 3, 5);
        // Runs after the shared values are filled in, so a case can override them too.
        c.set(e);
        const ItauValoresItem v = ItauValoresItem::calcula(e);
        EXPECT_DOUBLE_EQ(v.acrescimos, c.acrescimos);
        EXPECT_DOUBLE_EQ(v.deducoes, c.deducoes);
    }
}

} // namespace

namespace {

// Every table of both banks covers its record exactly: no gap, no overlap, up to position 240.
TEST(BancoCnab240Layouts, EveryFieldFollowsTheLastUpToTheRecordLength)
{
    std::vector<const RecordSpec*> specs;
    for (const auto& list : {ItauCnab240::allRecords(), ItauCnab240::recordsTributos(), BradescoCnab240::allRecords()})
        specs.insert(specs.end(), list.begin(), list.end());
    // Pins the total so that a table dropped from one of the lists, or a list that comes back
    // empty, cannot pass unnoticed; change it when a table is added.
    EXPECT_EQ(specs.size(), 41u);
    for (const RecordSpec* spec : specs) {
        SCOPED_TRACE(std::string(spec->name));
        // Positions count from 1, and next is the column where the coming field must start: a
        // field at 1-3 moves it to 4. It carries over from one part of the table to the next.
        int next = 1;
        for (const auto& part : spec->parts) {
            for (const FieldSpec& f : part) {
                SCOPED_TRACE(std::string(f.name));
                EXPECT_EQ(f.first, next);
                EXPECT_GE(f.last, f.first);
                next = f.last + 1;
                // A literal without steps is written as it stands, so its text must fill the field
                // exactly. One with steps is skipped, since they may change its length.
                if (f.source.kind == Source::Kind::Literal && f.steps[0].kind == Op::Kind::End) {
                    EXPECT_EQ(static_cast<int>(f.source.text.size()), f.width());
                }
            }
        }
        // After the last field next is one past its end, so 241 means a full record.
        EXPECT_EQ(next - 1, 240);
    }
}

} // namespace
