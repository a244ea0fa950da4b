// Bradesco's CNAB 240 remittance: a golden file of every kind of batch, and the single vectors of the
// layout (record numbering, PIX forms, rebuilt bar codes, clearing codes, checks of the items).
#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"
#include "platform/core/Errors.h"
#include "remittance/BradescoCnab240Layout.h"
#include "remittance/GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/RunState.h"
#include "tests/remittance/BancoCnab240Test.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace BradescoCnab240;

namespace {

// Sets both a key and a QR code, whatever the modality. The modality passed in, 45 or 47 in these
// tests, therefore decides which of them the file carries and where. The payee's bank changes from
// 1 to 237 and the value from 100 to 95.
QVariantMap pix(const char* modalidade)
{
    return BancoCnab240Test::credit(modalidade, {{u"FINALIDADE_DOC"_s, 20}, {u"VALOR"_s, 95.0},
                                                 {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"TIPO_CONTA"_s, u"CC"_s},
                                                 {u"TIPO_CHAVE"_s, u"03"_s}, {u"CHAVE_PIX"_s, u"pix@saojoao.com.br"_s},
                                                 {u"PIX_QRCODE"_s, u"QRPIX-SAOJOAO-0001"_s}});
}

// The free field opens with the same agency 3456, wallet 09 and our-number 00012345678 that the
// separate entries give. A test that changes one side makes the two disagree.
QVariantMap boletoBradesco()
{
    return {{u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"FINALIDADE_DOC"_s, 30}, {u"VALOR"_s, 1500.0},
            {u"VALOR_DOCUMENTO"_s, 1500.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 3456},
            {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"7"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"77001"_s},
            {u"DIGITO_CONTA_FORNECEDOR"_s, u"3"_s}, {u"DIGITO_CODIGO_BARRA"_s, u"7"_s}, {u"FATOR_VENCIMENTO"_s, u"1016"_s},
            {u"CAMPO_LIVRE"_s, u"3456090001234567807700130"_s}, {u"CARTEIRA"_s, u"09"_s},
            {u"NOSSO_NUMERO"_s, u"00012345678"_s}, {u"CODIGO_INDICE"_s, 1},
            {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João Ltda"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
            {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}, {u"RAZAO_SOCIAL_PAGADOR"_s, u"Frigorífico Modelo Ltda"_s},
            {u"TIPO_PESSOA_PAGADOR"_s, u"J"_s}, {u"CNPJ_CPF_PAGADOR"_s, u"11222333000181"_s},
            {u"RAZAO_SOCIAL_SACADOR"_s, u"José Açaí"_s}, {u"TIPO_PESSOA_SACADOR"_s, u"F"_s},
            {u"CNPJ_CPF_SACADOR"_s, u"529.982.247-25"_s}};
}

class Bradesco : public BancoCnab240Test
{
protected:
    void SetUp() override
    {
        BancoCnab240Test::SetUp();
        seedBradesco();
    }
};

// The five items and the transfer end up in five batches: credits, PIX, boleto, FGTS and tax. The
// golden file guards the complete records, and the checks after it spell out the values that are
// easiest to break, so a rewritten golden file cannot hide a change in them.
TEST_F(Bradesco, EveryKindOfBatchMatchesTheGoldenFile)
{
    // Twelve characters on purpose: the batch header keeps only nine, and a shorter code would not
    // show the difference between the two headers.
    rowsOf(handle, u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET CODIGO_CONVENIO_PAGFOR = '123456789012'"_s, {});
    addPayment(1);
    // The transfer and the first title item share the first batch, which gives the two A and B
    // pairs checked below.
    addTransfer(1, 301);
    addTitleItem(1, 1, credit("01", {{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"12-34/5"_s}});
    addTitleItem(1, 2, pix("45"));
    addTitleItem(1, 3, boletoBradesco());
    addTitleItem(1, 4, {{u"MODALIDADE_PAGAMENTO"_s, u"11"_s}, {u"FINALIDADE_DOC"_s, 40}, {u"VALOR"_s, 80.0},
                        {u"PAGAMENTO_FGTS"_s, 1}, {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Caixa Econômica"_s},
                        {u"CODIGO_BARRA_BOLETO"_s, u"85800000000800000591234567890123456789012345"_s},
                        {u"CODIGO_RECEITA_TRIBUTO"_s, u"0181"_s}, {u"TIPO_CONTRIBUINTE"_s, u"1"_s},
                        {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"ID_FGTS"_s, u"1234567890123456"_s},
                        {u"NUMERO_LACRE_CONECT_SOCIAL"_s, u"123456789"_s}, {u"DIGITO_LACRE_CONECT_SOCIAL"_s, u"12"_s}});
    addTitleItem(1, 5, {{u"MODALIDADE_PAGAMENTO"_s, u"18"_s}, {u"FINALIDADE_DOC"_s, 50}, {u"VALOR"_s, 150.0},
                        {u"CODIGO_RECEITA_TRIBUTO"_s, u"6106"_s}, {u"TIPO_CONTRIBUINTE"_s, u"2"_s},
                        {u"ID_CONTRIBUINTE"_s, u"11.222.333/0001-81"_s}, {u"EXERCICIO"_s, u"31012025"_s},
                        {u"NOME_CONTRIBUINTE"_s, u"Frigorífico São Paulo"_s}, {u"VALOR_RECEITA_BRUTA_ACUMULADA"_s, 1000.0}});

    const auto lines = runBradesco();
    expectCnab240Counts(writtenFile());
    // The specs follow the file record by record. A new item in this test needs its records
    // inserted here at the right place, as well as in the golden file.
    expectGolden(u"bradesco_cnab240.rem"_s, lines,
                 {&kHeaderArquivo, &kHeaderLote, &kSegmentoA, &kSegmentoB, &kSegmentoA, &kSegmentoB, &kTrailerLote,
                  &kHeaderLote, &kSegmentoAPix, &kSegmentoBPix, &kSegmentoJ, &kSegmentoJ52Pix45, &kTrailerLote,
                  &kHeaderLote, &kSegmentoJ, &kSegmentoJ52, &kTrailerLote, &kHeaderLote, &kSegmentoO, &kSegmentoW,
                  &kTrailerLote, &kHeaderLote, &kSegmentoN18, &kTrailerLote, &kTrailerArquivo});
    // Repeated here because a fatal failure inside expectGolden leaves only that function. The
    // fixed indexes below need all 25 lines.
    ASSERT_EQ(lines.size(), 25);

    // Two credits of one batch: A 1, B 2, A 3, B 4, and a trailer counting six records.
    EXPECT_EQ(numerosESegmentos(lines.mid(2, 4)), QList<QByteArray>({"00001A", "00002B", "00003A", "00004B"}));
    // Batch header, four details and the trailer itself make six.
    EXPECT_EQ(lines[6].mid(17, 6), "000006");
    // PIX by key: the account block blank, clearing code 009, J of zeros, J-52 "01" and 109 blanks.
    EXPECT_EQ(numerosESegmentos(lines.mid(8, 4)), QList<QByteArray>({"00001A", "00002B", "00003J", "00004J"}));
    EXPECT_EQ(lines[8].mid(17, 3), "009");
    EXPECT_EQ(lines[8].mid(20, 23), QByteArray(23, ' '));
    EXPECT_EQ(lines[10].mid(17, 44), QByteArray(44, '0'));
    EXPECT_EQ(lines[11].mid(15, 2), "01");
    EXPECT_EQ(lines[11].mid(131), QByteArray(109, ' '));
    EXPECT_EQ(lines[9].mid(32, 30), "RUA ACORES 77                 "); // modality 45: the supplier's address
    // The boleto's J-52 names the drawer; FGTS gets O and W numbered one after the other.
    EXPECT_EQ(lines[15].mid(15, 2), "00");
    // Person type 1 for the individual, followed by the CPF stripped of punctuation and padded
    // with zeros to 15 digits.
    EXPECT_EQ(lines[15].mid(131, 16), "1000052998224725");
    EXPECT_EQ(numerosESegmentos(lines.mid(18, 2)), QList<QByteArray>({"00001O", "00002W"}));
    // The share is written as a percentage with two implied decimals: 150 of 1000 is 15.00, so
    // 1500 padded to seven digits.
    EXPECT_EQ(lines[22].mid(157, 7), "0001500"); // 150.00 of 1000.00
    // Upper case first keeps an accented letter lower case; accents first make it a capital.
    EXPECT_EQ(lines[0].mid(72, 30), "FRIGORIFICO MODELO LTDA       ");
    EXPECT_EQ(lines[2].mid(43, 30), "DISTRIBUIDORA SAO JOAO LTDA   ");
    EXPECT_EQ(lines[15].mid(91, 27), "DISTRIBUIDORA SAO JOAO LTDA");
    EXPECT_EQ(lines[22].mid(57, 30), "FRIGORIFICO SAO PAULO         ");
    // An agreement code of 12 characters whole in the file header, its first 9 in the batch headers.
    EXPECT_EQ(lines[0].mid(32, 20), "123456789012        ");
    EXPECT_EQ(lines[1].mid(32, 20), "123456789           ");
    // Details only: four records for credits, four for PIX, two for the boleto, two for FGTS and
    // one for the tax. Together with ten batch headers and trailers and the two file records they
    // make the 25 lines.
    EXPECT_EQ(runState().QtdeDetalhes, 13);
    // A completed run leaves the payment at E. The refused runs further down leave it at A.
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Bradesco, PixByQrCodeCarriesTheCodeInSegmentsBAndJ52)
{
    addPayment(1, 1);
    addTitleItem(1, 1, pix("47"));
    const auto lines = runBradesco();
    expectCnab240Counts(writtenFile());
    // File header, batch header, A, B, J, J-52, batch trailer and file trailer. The indexes below
    // rely on this order.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0].mid(171, 20), "PIX                 ");
    // The payee's CNPJ loses its punctuation to fit 14 digits, and the account type CC set by pix
    // lands at positions 200 and 201.
    EXPECT_EQ(lines[2].mid(177, 40), "11444777000161" "60746948" "CC" + QByteArray(16, ' '));
    EXPECT_EQ(lines[3].mid(14, 3), "03 ");
    // Segment B gives the code 30 characters and keeps the key further right. In J-52 the code has
    // the wide field of 79 and the key the 30 at the end of the record.
    EXPECT_EQ(lines[3].mid(32, 30), "QRPIX-SAOJOAO-0001            ");
    EXPECT_EQ(lines[3].mid(127, 99).trimmed(), "pix@saojoao.com.br");
    EXPECT_EQ(lines[5].mid(131, 79).trimmed(), "QRPIX-SAOJOAO-0001");
    EXPECT_EQ(lines[5].mid(210, 30), "pix@saojoao.com.br            ");
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Bradesco, ARebuiltBarCodeTakesTheBoletoEnginesDueFactorAndItsCheckDigit)
{
    struct Case
    {
        // The item's original due date, from which the factor is expected to be derived. By the
        // restarted count, 10/03/2025 lies 16 days after 22/02/2025 and gives 1016.
        QDate due;
        const char* factor;
    };
    // The old factor ran out at 9999 on 21/02/2025; the engine restarts at 1000 the next day.
    const Case cases[] = {{QDate(2000, 7, 3), "1000"}, {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
                          {QDate(2025, 3, 10), "1016"}};
    addPayment(1);
    int item = 1;
    for (const Case& c : cases) {
        QVariantMap m = boletoBradesco();
        // Modality 30 and a zero document value set these items apart from the stored-code test
        // below. The 1016 and the check digit 7 held by the helper must not reach the file unless
        // the due date leads to them.
        m[u"MODALIDADE_PAGAMENTO"_s] = u"30"_s;
        m[u"VALOR_DOCUMENTO"_s] = 0;
        addTitleItem(1, item++, m, {{u"DATA_VENCIMENTO_ORIGINAL"_s, c.due}});
    }
    const auto lines = runBradesco();
    expectCnab240Counts(writtenFile());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].factor);
        // All four boletos share one batch and each takes two records, J and J-52. After the two
        // headers, the J records stand at 2, 4, 6 and 8.
        const QByteArray code = lines[2 + 2 * i].mid(17, 44);
        EXPECT_EQ(code.mid(5, 4), cases[i].factor);
        // The amount is 1500.00 in cents over ten digits. It can only come from VALOR, because
        // VALOR_DOCUMENTO was set to zero.
        EXPECT_EQ(code.mid(9, 10), "0000150000");
        // Checks the digit by calculation, so the expected digit of each due date need not be
        // listed.
        EXPECT_TRUE(ValidaCodigoBarras(QString::fromLatin1(code)));
    }
    EXPECT_EQ(situacao(1), u"E"_s);
}

TEST_F(Bradesco, AStoredBarCodeKeepsItsDigitAndFactor)
{
    addPayment(1);
    addTitleItem(1, 1, boletoBradesco());
    const auto lines = runBradesco();
    // Bank 237, currency 9, check digit 7, factor 1016 and ten digits of amount, then the 25
    // characters of the free field. Digit and factor are those stored on the item.
    EXPECT_EQ(lines[2].mid(17, 44), "2379710160000150000" "3456090001234567807700130");
}

TEST_F(Bradesco, APaymentWithoutBatchesIsTheFileTrailerAloneAndTheCheckRejectsIt)
{
    addPayment(1);
    // This answer is used up by the error message checked below, as the run ends with that one
    // dialog.
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    GeraPagamentoEletronicoBradescoCNAB240(&hostVariable, senha.get());
    const QList<QByteArray> lines = recordLines(writtenFile());
    ASSERT_EQ(lines.size(), 1);
    // Zero batches and one record, the trailer counting itself.
    EXPECT_EQ(lines[0], "23799999" + QByteArray(9, ' ') + "000000000001000000" + QByteArray(205, ' '));
    EXPECT_EQ(dialogs->shownTexts(), QStringList({u"Problemas com o Header do arquivo, tente gerá-lo novamente!"_s}));
    // The payment keeps its state even though a file was written, so it is not taken as sent.
    EXPECT_EQ(situacao(1), u"A"_s);
}

// Seven items go through one run, and the checks do not stop at the first fault: four titles yield
// five messages before the run is aborted. Items 2, 3 and 5 are the valid neighbours and must
// leave no trace in the log.
TEST_F(Bradesco, TheItemChecksLogEachFaultAndCancelTheRun)
{
    addPayment(1);
    // This single gap produces two messages for title 1001, one for the our-number and one for the
    // bar code.
    QVariantMap semNossoNumero = boletoBradesco();
    semNossoNumero[u"NOSSO_NUMERO"_s] = QVariant();
    addTitleItem(1, 1, semNossoNumero);
    // Another bank's boleto is judged on its free field: no agency, account, wallet or our-number needed.
    QVariantMap outroBanco = boletoBradesco();
    for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                          "DIGITO_CONTA_FORNECEDOR", "CARTEIRA", "NOSSO_NUMERO"})
        outroBanco[QString::fromLatin1(c)] = QVariant();
    // The free field still holds the data of bank 237, yet the item passes with all six entries
    // empty.
    outroBanco[u"CODIGO_BANCO_FORNECEDOR"_s] = 341;
    addTitleItem(1, 2, outroBanco);
    // Three title numbers around the rule for document types 01 and 03: 12-34/5 and 1234567890X
    // are accepted, 12-34-5 is refused.
    addTitleItem(1, 3, credit("01", {{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"12-34/5"_s}});
    addTitleItem(1, 4, credit("01", {{u"TIPO_DOCUMENTO"_s, u"03"_s}}), {{u"NUMERO_TITULO"_s, u"12-34-5"_s}});
    addTitleItem(1, 5, credit("01", {{u"TIPO_DOCUMENTO"_s, u"01"_s}}), {{u"NUMERO_TITULO"_s, u"1234567890X"_s}});
    // Modality 05 passes the bank's checks but has no batch in its file: refused rather than left out.
    addTitleItem(1, 6, credit("05"));
    // The null replaces the default account of credit, leaving the agency in place, so a missing
    // account alone is enough for the message.
    addTitleItem(1, 7, credit("41", {{u"CONTA_CORRENTE_FORNECEDOR"_s, QVariant()}}));
    dialogs->queue(DialogButton::Ok);
    ASSERT_TRUE(janela->posiciona(1));
    // Calls the generator directly so that the expected exception covers this call and nothing
    // else.
    EXPECT_THROW(GeraPagamentoEletronicoBradescoCNAB240(&hostVariable, senha.get()), SilentAbort);

    // Read here instead of through logMessages because the title key is needed to tie each message
    // to its item.
    const QList<QVariantList> rows = rowsOf(
        handle, u"SELECT SEQUENCIAL_TITULO_PAGAR, OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\" ORDER BY ROWID"_s, {});
    QStringList got;
    for (const QVariantList& r : rows)
        got << r[0].toString() + u' ' + r[1].toString();
    EXPECT_EQ(got, QStringList({
                       u"1001 O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"_s,
                       u"1001 A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_s,
                       u"1004 Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"_s,
                       u"1006 Modalidade de pagamento 05 não é gerada no arquivo CNAB 240 do Bradesco!"_s,
                       u"1007 Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"_s,
                   }));
    // An aborted run must leave the payment as it was, ready to be generated again.
    EXPECT_EQ(situacao(1), u"A"_s);
}

TEST(BradescoCnab240Layout, ClearingCodeByModalityAndPayeeBank)
{
    struct Case
    {
        const char* modalidade;
        double banco;
        const char* expected;
    };
    // Two things decide the code. PIX modalities give 009 even when the payee is at bank 237, as
    // 45 shows. For 03 the bank matters: 000 within bank 237, but 700 at bank 1. Modalities 41, 43
    // and 44 give 018 at the other banks tried here.
    const Case cases[] = {{"01", 237, "000"}, {"03", 237, "000"}, {"45", 237, "009"}, {"03", 1, "700"},
                          {"41", 1, "018"},   {"43", 341, "018"}, {"44", 1, "018"},   {"01", 1, "000"},
                          {"02", 1, "000"},   {"47", 1, "009"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modalidade) + " " + std::to_string(c.banco));
        EXPECT_EQ(camaraCentralizadora(QString::fromLatin1(c.modalidade), c.banco), QString::fromLatin1(c.expected));
    }
}

TEST(BradescoCnab240Layout, BatchVersionByModalityAndNoneOutsideTheTable)
{
    // An empty version marks a modality that has no batch in this file. Modality 05 is one of
    // them, which is why the item check above refuses it by name.
    const std::pair<const char*, const char*> cases[] = {{"01", "045"}, {"44", "045"}, {"47", "045"}, {"31", "040"},
                                                         {"11", "012"}, {"24", "012"}, {"05", ""}, {"13", ""}};
    for (const auto& [modalidade, versao] : cases)
        EXPECT_EQ(versaoLeiauteLote(QString::fromLatin1(modalidade)), QString::fromLatin1(versao)) << modalidade;
}

TEST(PercentualReceitaBruta, RoundsHalvesToEvenAndRefusesAMissingRevenue)
{
    struct Case
    {
        double valor;
        double receita;
        int largura;
        const char* expected;
    };
    // The result is the percentage in hundredths, padded with zeros to the width. 2.5 of 10000 is
    // 2.5 hundredths and rounds to 2, while 3.5 rounds to 4, the even neighbour in both cases. The
    // width is a minimum: 20000 of 10000 is 200.00 percent and keeps its five digits in a field of
    // four, so the caller has to expect a longer text.
    const Case cases[] = {{150.0, 1000.0, 7, "0001500"}, {125.0, 10000.0, 4, "0125"}, {50.0, 10000.0, 4, "0050"},
                          {2.5, 10000.0, 4, "0002"},     {3.5, 10000.0, 4, "0004"},    {20000.0, 10000.0, 4, "20000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PercentualReceitaBruta(c.valor, c.receita, c.largura), QString::fromLatin1(c.expected));
    }
    // Zero revenue leaves no percentage to compute, so it is reported as an error and no figure is
    // returned.
    EXPECT_THROW(PercentualReceitaBruta(150.0, 0.0, 7), KorvaError);
}

} // namespace
