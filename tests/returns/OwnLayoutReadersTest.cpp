// The readers of the banks' own layouts: Bradesco 500 positions, Unibanco and Safra 400 positions.
#include "tests/returns/ReturnsTest.h"

#include "platform/core/Errors.h"
#include "tests/support/RawSql.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

class OwnLayoutReaders : public ReturnsTest
{
};

namespace {

// Header record with the reading mode in column 68 and the file's direction in column 106. Mode
// "1" confirms schedulings and "2" confirms payments. A "0" in column 106 marks a remittance,
// which the reader refuses.
QString bradescoHeader(const char* modo, const char* remessa = "2")
{
    return Rec(500).put(68, modo).put(106, remessa);
}

// Detail record whose number starts at column 120, modality at 264, payment date at 266 as year,
// month and day, and occurrence codes at 279. Amounts are split into a whole part and a two-digit
// cents field, so "00012345" at 195 and "67" at 203 stand for 12345.67.
Rec bradescoDetalhe(const char* numero, const char* modalidade, const char* codigos, const char* pago = "20250310")
{
    Rec r(500);
    r.put(3, "011444777000161").put(18, "DISTRIBUIDORA SAO JOAO").put(96, "001").put(99, "01234").put(104, "5")
        .put(105, "0000000012345").put(118, "6").put(120, numero).put(166, "20250305").put(195, "00012345")
        .put(203, "67").put(205, "0000000012345").put(218, "67").put(250, "05").put(264, modalidade).put(266, pago)
        .put(279, codigos).put(416, "NF 1234");
    return r;
}

} // namespace

TEST_F(OwnLayoutReaders, BradescoMatchesBoletosByTrackingCodeAndReadsWholeAndCents)
{
    item(5);
    item(6);
    // Modality 2006 belongs to item 6, so tracking code 777 leads to that item. Modality 2099 has
    // no item behind it, which gives the row whose payment number is 0.
    rowsOf(handle, u"INSERT INTO \"KORVA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                   "CODIGO_RASTREAMENTO) VALUES (2006, 1006, '777'), (2099, 1099, '888')"_s);
    // Modality 01 is matched by the number in the record and modality 30 by tracking code. The
    // blank record at the end stands in the trailer's place and gives no row.
    le(&ProcessarRetornoBradesco, {bradescoHeader("2"), bradescoDetalhe("D000000000000005", "01", "BW"),
                                   bradescoDetalhe("777", "30", "HF"), bradescoDetalhe("888", "30", "00"),
                                   bradescoDetalhe("0000000000000005", "01", "BW"), Rec(500)});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][u"VALOR_DOCUMENTO"_s], u"12345.67"_s);
    // The letter in column 120 goes to TIPO and the other 15 characters stay as text, leading
    // zeros included.
    EXPECT_EQ(rows[0][u"NUMERO_PAGAMENTO"_s], u"000000000000005"_s);
    EXPECT_EQ(rows[0][u"TIPO"_s], u"D"_s);
    EXPECT_EQ(rows[0][u"SITUACAO"_s], u"OK"_s);
    EXPECT_EQ(rows[0][u"DATA_PAGAMENTO"_s], u"10/03/2025"_s);
    // Bank and account lose their leading zeros while the agency keeps them: "001", "01234" and
    // "0000000012345" become 1, 01234 and 12345, each of the last two followed by its digit.
    EXPECT_EQ(rows[0][u"CAMPO_TOTAL"_s], u"1/01234-5/12345-6"_s);
    EXPECT_EQ(rows[1][u"NUMERO_PAGAMENTO"_s], u"6"_s);       // the item of modality 2006
    EXPECT_EQ(rows[1][u"ID_TITULO_PAGAR_MODALIDADE"_s], u"2006"_s);
    EXPECT_EQ(rows[2][u"NUMERO_PAGAMENTO"_s], u"0"_s);       // a modality without an item
    EXPECT_EQ(rows[2][u"SITUACAO"_s], u"REJEITADO"_s);
    EXPECT_EQ(rows[3][u"TIPO"_s], u"X"_s);                   // a digit in column 120: 16 characters
    EXPECT_EQ(rows[3][u"NUMERO_PAGAMENTO"_s], u"0000000000000005"_s);
    EXPECT_EQ(janela->Label8->text(), u"Confirmação de Pagamentos"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

// The number in the file is turned into a numeric value before it is compared with the stored code
// as text. "000000000777777" becomes 777777 and finds its row, but "0042" becomes 42 and does not
// equal the stored '0042'.
TEST_F(OwnLayoutReaders, BradescoTrackingCodeIsThePaymentNumberReadAsANumber)
{
    rowsOf(handle, u"INSERT INTO \"KORVA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                   "CODIGO_RASTREAMENTO) VALUES (2001, 1001, '777777'), (2002, 1002, 'ABC123'), (2003, 1003, '0042')"_s);
    struct Caso
    {
        const char* numero;
        const char* modalidade; // of the row, or nullptr for none
    } const casos[] = {
        {"000000000777777", "2001"}, // leading zeros go
        {"D00000000777777", "2001"},
        {"ABC123", nullptr},         // not a number: no row, although the text is a tracking code
        {"0042", nullptr},           // read as 42, which no modality carries
        {"77 7777", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        le(&ProcessarRetornoBradesco, {bradescoHeader("2"), bradescoDetalhe(c.numero, "30", "BW"), Rec(500)});
        const auto rows = grade();
        // Zero rows is a valid outcome here: a modality 30 record without a matching code is left
        // out of the grid. The count also shows that each reading starts from an empty grid, since
        // rows of earlier cases would add up.
        ASSERT_EQ(rows.size(), c.modalidade ? 1 : 0);
        if (c.modalidade) {
            EXPECT_EQ(rows[0][u"ID_TITULO_PAGAR_MODALIDADE"_s], QLatin1String(c.modalidade));
        }
    }
}

// The same code can mean different things by mode: in mode "1" it is BD that reads as OK, and 00
// is a rejection. The process button stays disabled when the schedulings were all accepted and is
// enabled once one was rejected.
TEST_F(OwnLayoutReaders, BradescoSchedulingModeAndRemittanceRefusal)
{
    item(5);
    le(&ProcessarRetornoBradesco, {bradescoHeader("1"), bradescoDetalhe("D5", "01", "BD"), Rec(500)});
    EXPECT_EQ(texto(0, "SITUACAO"), u"OK"_s);
    EXPECT_EQ(janela->Label8->text(), u"Confirmação de Agendamento"_s);
    EXPECT_FALSE(janela->b_processa->isEnabled());
    le(&ProcessarRetornoBradesco, {bradescoHeader("1"), bradescoDetalhe("D5", "01", "00"), Rec(500)});
    EXPECT_EQ(texto(0, "SITUACAO"), u"REJEITADO"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());

    // The refusal of a remittance shows a dialog, so its answer has to be queued before the
    // reading starts.
    dialogs->queue(DialogButton::Ok);
    le(&ProcessarRetornoBradesco, {bradescoHeader("1", "0"), bradescoDetalhe("D5", "01", "BD"), Rec(500)});
    EXPECT_TRUE(grade().isEmpty());
}

TEST_F(OwnLayoutReaders, UnibancoRecordKinds)
{
    for (int i = 1; i <= 4; ++i)
        item(i);
    // Built with 500 positions because its last field, 13 digits from column 488, ends at column
    // 500 and would not fit a 400-position record.
    Rec tipo1(500);
    tipo1.put(1, "1").put(165, "FORNECEDOR UM").put(195, "1234").put(199, "012345").put(205, "7").put(215, "409")
        .put(273, "0000000001").put(376, "17").put(378, "100325").put(399, "050325").put(405, "0000000010000")
        .put(488, "0000000010000");
    Rec gps(400);
    // Column 65 gives the kind of a type 2 record. Kind 6 is a tax, and column 334 tells GPS ("2")
    // from DARF ("1"). The date at 351 is year, month, day, so "240815" is 15/08/2024, unlike the
    // day-first dates of the other records. The item number is at 357.
    gps.put(1, "2").put(2, "0001").put(6, "000123").put(12, "4").put(13, "INSS").put(65, "6").put(66, "0000000030000")
        .put(334, "2").put(351, "240815").put(357, "00000000002").put(376, "52");
    // Differs from the GPS record only in the tax code and the item number, so the differing label
    // in the grid can come only from column 334.
    Rec darf = gps;
    darf.put(334, "1").put(357, "00000000003");
    Rec barras(400);
    // Kind 9 has its item number at column 231. Its codes are not contiguous: AA and BB fill 378
    // to 381, column 382 is skipped, and CC, DD and EE start at 383.
    barras.put(1, "2").put(44, "0341").put(65, "9").put(66, "0000000005000").put(100, "100325").put(106, "CEDENTE")
        .put(231, "000000000000004").put(253, "050325").put(376, "52").put(378, "AA").put(380, "BB").put(383, "CCDDEE");
    Rec tipo5(400);
    tipo5.put(1, "2").put(65, "5");
    le(&ProcessarRetornoUnibanco, {Rec(400).put(1, "0"), tipo1, tipo5, gps, darf, barras, Rec(400).put(1, "9")});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][u"SITUACAO"_s], u"OK"_s);
    EXPECT_EQ(rows[0][u"PROCESSAR"_s], u"1"_s);
    EXPECT_EQ(rows[0][u"DATA_PAGAMENTO"_s], u"05/03/2025"_s); // the due date
    EXPECT_EQ(rows[0][u"CAMPO_TOTAL"_s], u"409/1234/12345-7/FORNECEDOR UM"_s);
    // The header is not counted: the first payment is 1, the kind 5 record 2 and the GPS record 3.
    EXPECT_EQ(rows[1][u"ID"_s], u"3"_s); // kind 5 counted, not matched
    EXPECT_EQ(rows[1][u"CAMPO_TOTAL"_s], u"409/GPS/INSS"_s);
    EXPECT_EQ(rows[1][u"DATA_VENCIMENTO"_s], u"15/08/2024"_s);
    EXPECT_EQ(rows[1][u"DATA_PAGAMENTO"_s], u"15/08/2024"_s);
    EXPECT_EQ(rows[2][u"CAMPO_TOTAL"_s], u"409/DARF/INSS"_s);
    EXPECT_EQ(rows[3][u"IR3"_s], u"CC"_s); // kind 9: codes at 378, 380, 383, 385, 387
    EXPECT_EQ(rows[3][u"IR5"_s], u"EE"_s);
    EXPECT_EQ(rows[3][u"SITUACAO"_s], u"REJEITADO"_s);
    // The bank is 409 although this record carries 0341 at column 44, so that field must not end
    // up in CODIGO_BANCO.
    EXPECT_EQ(rows[3][u"CODIGO_BANCO"_s], u"409"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

namespace {

// Detail record with the kind letter in column 108 and the occurrence in 109 and 110. The number
// is written twice, as 24 digits from column 39 and as 15 from column 121. Amounts have two
// implied decimals: "0000000010000" is 100.00 and "0000000009990" is 99.90. The defaults suit kind
// L, and the branches below add what kinds C and K keep elsewhere.
Rec safra(const char* letra, const char* ocorrencia, int numero, const char* tipo = "D")
{
    Rec r(400);
    r.put(2, "2").put(38, tipo).put(39, QString::number(numero).rightJustified(24, u'0')).put(63, "11444777000161")
        .put(80, "NF1234").put(108, letra).put(109, ocorrencia).put(121, QString::number(numero).rightJustified(15, u'0'))
        .put(147, "150824").put(153, "0000000010000").put(218, "0000000009990").put(247, "341")
        .put(250, "0001234").put(260, "0000054321").put(296, "FORNECEDOR SAFRA").put(385, "100325");
    // Each kind keeps its own fields where another kind keeps others.
    if (QLatin1String(letra) == QLatin1String("C"))
        r.put(127, "237").put(346, "0004321").put(353, "0000012345");
    // Kind K has its own amount and payment date. The amount is 200.00 against the 100.00 at
    // column 153, so a reader taking the wrong column shows up in the grid.
    if (QLatin1String(letra) == QLatin1String("K"))
        r.put(358, "0000000020000").put(371, "100325");
    // For kind C the bank at 127 to 129 overwrites the middle of the number written from column
    // 121, so its payment has to be found by the number at column 39.
    return r;
}

} // namespace

TEST_F(OwnLayoutReaders, SafraKindsCodesAndRejections)
{
    for (int i = 1; i <= 6; ++i)
        item(i);
    transferencia(7);
    Rec rejeitado = safra("L", "12", 4);
    // The further codes of a rejection take three columns each from 166 on and run across the
    // payment amount and the bank and account fields. Left filled, those digits would be read as
    // codes.
    rejeitado.put(218, QString(13, u' ')).put(247, QString(30, u' ')); // no other fields inside the further codes
    rejeitado.put(166, "03 ").put(169, "AB1");
    // Seven details match a stored item or transfer in principle, but kind A and kind K with
    // occurrence 11 give no row. Number 0 gives none either, which leaves five.
    le(&ProcessarRetornoSafra, {Rec(400).put(2, "2"), safra("L", "00", 1), safra("C", "00", 2), safra("K", "11", 3),
                                rejeitado, safra("A", "00", 5), safra("K", "00", 6), safra("L", "00", 7, "T"),
                                safra("L", "00", 0), Rec(400).put(1, "9")});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0][u"SITUACAO"_s], u"OK"_s);
    EXPECT_EQ(rows[0][u"DATA_PAGAMENTO"_s], u"10/03/2025"_s);
    EXPECT_EQ(rows[0][u"DATA_VENCIMENTO"_s], u"15/08/2024"_s);
    EXPECT_EQ(rows[0][u"VALOR_PAGAMENTO"_s], u"99.90"_s);
    EXPECT_EQ(rows[0][u"CAMPO_TOTAL"_s], u"341/0001234/54321"_s);
    EXPECT_EQ(rows[1][u"SITUACAO"_s], u""_s); // kind C never has a payment date
    EXPECT_EQ(rows[1][u"CAMPO_TOTAL"_s], u"237/0004321/12345"_s);
    EXPECT_EQ(rows[2][u"ID"_s], u"4"_s); // kind K with occurrence 11 is not matched
    EXPECT_EQ(rows[2][u"IR1"_s], u"12"_s);
    EXPECT_EQ(rows[2][u"IR2"_s], u"03"_s);
    EXPECT_EQ(rows[2][u"IR3"_s], u"AB1"_s);
    // Nothing was written after the second further code, and a blank code reads as "00".
    EXPECT_EQ(rows[2][u"IR4"_s], u"00"_s);
    // Mended: a rejection occurrence is rejected although its other codes read "00".
    EXPECT_EQ(rows[2][u"SITUACAO"_s], u"REJEITADO"_s);
    EXPECT_EQ(rows[2][u"DATA_PAGAMENTO"_s], u""_s);
    EXPECT_EQ(rows[3][u"CAMPO_TOTAL"_s], u"/FORNECEDOR SAFRA"_s); // kind K: no bank
    // The amount comes from column 358, where kind K holds 200.00, not from column 153.
    EXPECT_EQ(rows[3][u"VALOR_DOCUMENTO"_s], u"200"_s);
    EXPECT_EQ(rows[4][u"TIPO"_s], u"X"_s); // a transfer
    EXPECT_EQ(rows[4][u"NUMERO_PAGAMENTO"_s], u"7"_s);
}

// Three rejections that differ in their payment date: kind C has none, the second record carries
// 000000, and kind K still has 10/03/2025 at column 371. Only the last gets a status.
TEST_F(OwnLayoutReaders, SafraSetsAStatusOnlyWhereThereIsAPaymentDate)
{
    for (int i = 1; i <= 3; ++i)
        item(i);
    Rec semData = safra("L", "12", 2);
    semData.put(385, "000000");
    le(&ProcessarRetornoSafra,
       {Rec(400).put(2, "2"), safra("C", "12", 1), semData, safra("K", "13", 3), Rec(400).put(1, "9")});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 3);
    // The occurrence code reaches the grid even where the status stays empty.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i][u"IR1"_s], i == 2 ? u"13"_s : u"12"_s);
    EXPECT_EQ(rows[0][u"SITUACAO"_s], u""_s); // kind C: no payment date, no status, rejection or not
    EXPECT_EQ(rows[1][u"SITUACAO"_s], u""_s); // payment date 000000
    EXPECT_EQ(rows[2][u"SITUACAO"_s], u"REJEITADO"_s);
}

TEST_F(OwnLayoutReaders, SafraReadsBlankAndShortLinesAsThePartThatExists)
{
    for (int i = 1; i <= 5; ++i)
        item(i);
    // Kind C has no payment date: cut at 134, the transfer number, amounts and account are gone.
    const QString curtaC = Rec(safra("C", "00", 2)).cut(134);
    // A rejection keeps its status without the payment date's columns.
    const QString curtaRejeitada = Rec(safra("L", "12", 3)).cut(200);
    le(&ProcessarRetornoSafra, {Rec(400).put(2, "2"), safra("L", "00", 1), u""_s, curtaC, u"x"_s, curtaRejeitada,
                                u"   "_s, safra("L", "00", 5), Rec(400).put(1, "9"), Rec(400)});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][u"ID"_s], u"3"_s); // the blank line is counted, not matched
    EXPECT_EQ(rows[1][u"NUMERO_PAGAMENTO"_s], u"2"_s);
    // The bank at 127 to 129 lies before the cut at 134 and survives, while the agency at 346 lies
    // beyond it and reads as empty. The amount at 153 is lost too and reads as 0.
    EXPECT_EQ(rows[1][u"BANCO"_s], u"237"_s);
    EXPECT_EQ(rows[1][u"AGENCIA"_s], u""_s);
    EXPECT_EQ(rows[1][u"VALOR_DOCUMENTO"_s], u"0"_s);
    EXPECT_EQ(rows[1][u"FORNECEDOR"_s], u""_s);
    EXPECT_EQ(rows[1][u"SITUACAO"_s], u""_s);
    EXPECT_EQ(rows[2][u"ID"_s], u"5"_s);
    EXPECT_EQ(rows[2][u"VALOR_DOCUMENTO"_s], u"100"_s);
    EXPECT_EQ(rows[2][u"VALOR_PAGAMENTO"_s], u"0"_s);
    // The occurrence at column 109 is enough for the status when the line ends before the date. A
    // line that reaches the date and holds 000000 there gets no status.
    EXPECT_EQ(rows[2][u"SITUACAO"_s], u"REJEITADO"_s);
    EXPECT_EQ(rows[3][u"ID"_s], u"7"_s);
    EXPECT_EQ(rows[3][u"SITUACAO"_s], u"OK"_s);
}

TEST_F(OwnLayoutReaders, SafraStopsAtAFieldThatDoesNotReadNamingTheLine)
{
    item(1);
    item(2);
    struct Caso
    {
        QString linha;
        QString mensagem;
    } casos[] = {
        // An accepted payment whose date the line does not reach.
        {Rec(safra("L", "00", 2)).cut(300),
         u"Arquivo de retorno, linha 3, colunas 385 a 390 (DATA_PAGAMENTO): a linha termina antes da coluna 390 (tem 300 caracteres)."_s},
        {Rec(safra("L", "00", 2)).put(218, "00000000099X0"),
         u"Arquivo de retorno, linha 3, colunas 218 a 230 (VALOR_PAGAMENTO): \"00000000099X0\" não é um número válido."_s},
        {Rec(safra("L", "00", 2)).put(247, "3A1"),
         u"Arquivo de retorno, linha 3, colunas 247 a 249 (BANCO): \"3A1\" não é um número válido."_s},
        {Rec(safra("L", "00", 2)).put(385, "310225"),
         u"Arquivo de retorno, linha 3, colunas 385 a 390 (DATA_PAGAMENTO): \"310225\" não é uma data válida."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        try {
            // The records after the faulty one let the test see that the reading stops there and
            // not because the file ended.
            le(&ProcessarRetornoSafra, {Rec(400).put(2, "2"), safra("L", "00", 1), c.linha, Rec(400), Rec(400)});
            ADD_FAILURE() << "the reading should stop";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_EQ(grade().size(), 1); // the row read before stays
    }
}

TEST_F(OwnLayoutReaders, SafraRefusesARemittance)
{
    // Column 2 holds "1" for a remittance and "2" for a return. The refusal is announced in a
    // dialog, answered by this queued Ok, and the valid detail behind the header must not reach
    // the grid.
    dialogs->queue(DialogButton::Ok);
    le(&ProcessarRetornoSafra, {Rec(400).put(2, "1"), safra("L", "00", 1), Rec(400)});
    EXPECT_TRUE(grade().isEmpty());
}
