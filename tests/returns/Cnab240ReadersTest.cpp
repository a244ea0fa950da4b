/*
 * Builds return files column by column, lets the readers fill the grid and compares the rows as
 * text. Each test first registers the items, since a detail becomes a row only when it matches an
 * open one, and then passes the lines in file order. The small builders give valid records, and a
 * test overwrites the columns it is about. Rows, mode and button state are read from the one
 * window of the fixture, which each new reading fills again. Several files are read by more than
 * one reader, to show where the readers agree and where they differ.
 */
#include "tests/returns/ReturnsTest.h"

#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString cabecalho() { return Rec().put(1, "001").put(8, "0"); }
// The payment form at column 12 reaches the rows of the batch as a number: "01" shows as 1 in
// FORMA_PAGAMENTO.
QString lote(const char* forma = "01", const char* servico = "20") { return Rec().put(1, "001").put(8, "1").put(10, servico).put(12, forma); }
QString trailerLote() { return Rec().put(1, "001").put(8, "5"); }
QString trailer() { return Rec().put(1, "001").put(8, "9"); }

/// Segment A of the BB layout: the item number at 74-93, the amount at 163-177, paid on 155-162.
Rec segA(const QString& item, const char* codigos = "00", const char* pago = "10032025")
{
    // The two amounts differ, 100.00 at 120-134 and 1234.56 at 163-177, and so do the dates at 94
    // and 155. A reader that takes the wrong columns cannot pass by coincidence.
    Rec r;
    r.put(1, "001").put(8, "3").put(14, "A").put(21, "001").put(24, "01234").put(29, "5").put(30, "000000012345")
        .put(42, "6").put(44, "DISTRIBUIDORA SAO JOAO LTDA EPP").put(74, item).put(94, "05032025")
        .put(120, "000000000010000").put(155, pago).put(163, "000000000123456").put(231, codigos);
    return r;
}

Rec segJ(const QString& item, const char* codigos = "00")
{
    // The item number sits at 183 here, not at 74. Both amounts are 500.00, the document's at 100
    // and the paid one at 153.
    Rec r;
    r.put(1, "001").put(8, "3").put(14, "J").put(18, "0019").put(62, "CEDENTE").put(92, "05032025")
        .put(100, "000000000050000").put(145, "10032025").put(153, "000000000050000").put(183, item).put(231, codigos);
    return r;
}

Rec segJ52(const QString& item)
{
    // Also a "J" record, told apart by the "52" at 18-19, where a plain J starts its bar code.
    return Rec().put(1, "001").put(8, "3").put(14, "J").put(18, "52").put(153, "000000000001000").put(183, item);
}

Rec segO(const QString& item, const char* barras)
{
    // The bar code starts at column 18. Its first three digits are shown as the bank, and the
    // digits at 38-41 and 42-48 may be an agency and an account.
    Rec r;
    r.put(1, "001").put(8, "3").put(14, "O").put(18, barras).put(62, "COMPANHIA DE AGUAS").put(92, "05032025")
        .put(100, "10032025").put(108, "000000000008590").put(123, item).put(231, "00");
    return r;
}

Rec segN(const QString& item)
{
    // The item number comes first, at 18, so this record has no bank of the supplier; the amount
    // is 300.00.
    Rec r;
    r.put(1, "001").put(8, "3").put(14, "N").put(18, item).put(58, "RECEITA FEDERAL").put(88, "10032025")
        .put(96, "000000000030000").put(231, "00");
    return r;
}

} // namespace

// Names the suite; setup, items and reading come from ReturnsTest.
class Cnab240Readers : public ReturnsTest
{
};

TEST_F(Cnab240Readers, UnmatchedAndSettledDetailsLeaveGapsInTheNumbering)
{
    item(7);
    item(9);
    item(8, u"O"_s); // already applied
    // Each detail takes a number, matched or not: D7 is 1, the unknown D404 is 2, the settled D8
    // is 3 and D9 is 4. Only the first and last become rows, hence the IDs 1 and 4.
    le(&ProcessarRetornoBrasil, {cabecalho(), lote(), segA(u"D7"_s), segA(u"D404"_s), segA(u"D8"_s), segA(u"D9"_s),
                                 trailerLote(), trailer()});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"ID"_s], u"1"_s);
    EXPECT_EQ(rows[1][u"ID"_s], u"4"_s);
    EXPECT_EQ(rows[0][u"NUMERO_TITULO"_s], u"1007"_s);
    EXPECT_EQ(rows[0][u"ID_TITULO_PAGAR_MODALIDADE"_s], u"2007"_s);
    EXPECT_EQ(rows[0][u"NUMERO_PAGAMENTO"_s], u"7"_s);
    EXPECT_EQ(rows[0][u"FORMA_PAGAMENTO"_s], u"1"_s);
    EXPECT_EQ(rows[0][u"CODIGO_BANCO"_s], u"1"_s);
    EXPECT_EQ(janela->ModoRetorno, 0);
    EXPECT_EQ(janela->Label8->text(), u"Confirmação de Pagamentos"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

TEST_F(Cnab240Readers, SegmentAColumnsFollowTheGridRules)
{
    item(7);
    // Amounts are whole cents in the record and show without trailing zeros: "000000000123456" is
    // 1234.56 and "000000000010000" is 100. Leading zeros go from the numeric account but stay in
    // the agency, which is text.
    le(&ProcessarRetornoCNAB240, {cabecalho(), lote(), segA(u"D7"_s), trailerLote(), trailer()});
    const auto row = grade().value(0);
    EXPECT_EQ(row[u"VALOR_PAGAMENTO"_s], u"1234.56"_s); // 163-177: 000000000123456
    EXPECT_EQ(row[u"VALOR_DOCUMENTO"_s], u"100"_s);     // 120-134: 000000000010000
    EXPECT_EQ(row[u"FORNECEDOR"_s], u"DISTRIBUIDORA SAO JOAO LTD"_s); // 26 of 31 characters
    EXPECT_EQ(row[u"BANCO"_s], u"1"_s);
    EXPECT_EQ(row[u"AGENCIA"_s], u"01234"_s);
    EXPECT_EQ(row[u"CONTA_CORRENTE"_s], u"12345"_s);
    EXPECT_EQ(row[u"CAMPO_TOTAL"_s], u"1/01234-5/12345-6"_s);
    EXPECT_EQ(row[u"SITUACAO"_s], u"OK"_s);
    EXPECT_EQ(row[u"DATA_PAGAMENTO"_s], u"10/03/2025"_s);
    EXPECT_EQ(row[u"DATA_VENCIMENTO"_s], u"05/03/2025"_s);
    EXPECT_EQ(row[u"AGENDAMENTO"_s], u"0"_s);
    EXPECT_EQ(row[u"TIPO"_s], u"D"_s);
    EXPECT_EQ(row[u"TIPO_DOCUMENTO"_s], u"0"_s);
}

// A scheduling or a rejection pays nothing yet: 163-177 and the payment date are zeros, while
// 120-134 still carries what the document is worth.
TEST_F(Cnab240Readers, TheDocumentAmountComesFromItsOwnColumnsNotFromWhatWasPaid)
{
    // The document column is the same in all four cases while the paid one varies, so a reader
    // that mixes them up fails on the last three.
    const struct
    {
        const char* oque;
        const char* codigos;
        const char* data;
        const char* pago;
        const char* documento;
        const char* pagamento;
    } casos[] = {
        {"paid as due", "00", "10032025", "000000000123456", "1234.56", "1234.56"},
        {"paid with interest", "00", "10032025", "000000000125000", "1234.56", "1250"},
        {"scheduled", "BD", "00000000", "000000000000000", "1234.56", "0"},
        {"rejected", "AG", "00000000", "000000000000000", "1234.56", "0"},
    };
    const struct
    {
        const char* nome;
        LeitorRetorno leitor;
    } leitores[] = {{"brasil", &ProcessarRetornoBrasil}, {"cnab240", &ProcessarRetornoCNAB240},
                    {"bradescocnab240", &ProcessarRetornoBradescoCNAB240}};
    // Built once and read by each of the three readers; the items stay open between readings, so
    // the same lines match again.
    QStringList linhas = {cabecalho(), lote()};
    int n = 0;
    for (const auto& c : casos) {
        item(++n);
        // The put calls replace the default amounts of segA: 1234.56 as the document's value, and
        // the case's own amount as what was paid.
        linhas << segA(u"D%1"_s.arg(n), c.codigos, c.data).put(120, "000000000123456").put(163, c.pago);
    }
    linhas << trailerLote() << trailer();
    for (const auto& l : leitores) {
        SCOPED_TRACE(l.nome);
        le(l.leitor, linhas);
        const auto rows = grade();
        // Asserted before the loop, which indexes the rows by case.
        ASSERT_EQ(rows.size(), qsizetype(std::size(casos)));
        for (size_t i = 0; i < std::size(casos); ++i) {
            SCOPED_TRACE(casos[i].oque);
            EXPECT_EQ(rows[i][u"VALOR_DOCUMENTO"_s], QString::fromLatin1(casos[i].documento));
            EXPECT_EQ(rows[i][u"VALOR_PAGAMENTO"_s], QString::fromLatin1(casos[i].pagamento));
        }
    }
}

TEST_F(Cnab240Readers, BrasilStatusComesFromTheFirstCodeOnly)
{
    // One detail's codes and payment date, and the three columns they decide. In "AG00" the first
    // code rejects the payment although a "00" follows, and the date stays empty.
    struct Caso
    {
        const char* codigos;
        const char* pago;
        const char* situacao;
        const char* agendamento;
        const char* data;
    } casos[] = {
        {"00", "10032025", "OK", "0", "10/03/2025"},
        {"BD", "10032025", "OK", "1", "10/03/2025"},
        {"AG00", "10032025", "REJEITADO", "0", ""},
        {"00", "00000000", "", "", ""}, // no payment date: no status, the columns as the insert left them
        {"00", "        ", "", "", ""},
    };
    int n = 1;
    QStringList linhas = {cabecalho(), lote()};
    for (const Caso& c : casos) {
        item(n);
        // The number is raised only after it has gone into the record, so the item registered just
        // before and this detail share it.
        linhas << segA(u"D%1"_s.arg(n++), c.codigos, c.pago);
    }
    linhas << trailerLote() << trailer();
    le(&ProcessarRetornoBrasil, linhas);
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 5);
    // Rows come in line order and each detail matched, so row i belongs to case i.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].codigos);
        EXPECT_EQ(rows[i][u"SITUACAO"_s], QString::fromLatin1(casos[i].situacao));
        EXPECT_EQ(rows[i][u"AGENDAMENTO"_s], QString::fromLatin1(casos[i].agendamento));
        EXPECT_EQ(rows[i][u"DATA_PAGAMENTO"_s], QString::fromLatin1(casos[i].data));
    }
}

TEST_F(Cnab240Readers, BarCodeAndTaxSegmentsShowTheShortOrEmptyBankForm)
{
    for (int i = 1; i <= 4; ++i)
        item(i);
    // The two O records differ only in the first three digits. With 356 the inner digits are shown
    // as agency 4321 and account 7654321; with 836 the agency stays empty and the company's name
    // is shown instead.
    le(&ProcessarRetornoBrasil, {cabecalho(), lote(), segJ(u"D1"_s), segO(u"D2"_s, "356" "00000000000000000" "4321" "7654321"),
                                 segO(u"D3"_s, "836" "00000000000000000" "4321" "7654321"), segN(u"D4"_s), trailerLote(), trailer()});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][u"CAMPO_TOTAL"_s], u"1/CEDENTE"_s);
    EXPECT_EQ(rows[0][u"VALOR_PAGAMENTO"_s], u"500"_s);
    EXPECT_EQ(rows[1][u"AGENCIA"_s], u"4321"_s); // inside the bar code: 38-41 and 42-48
    EXPECT_EQ(rows[1][u"CONTA_CORRENTE"_s], u"7654321"_s);
    EXPECT_EQ(rows[1][u"CAMPO_TOTAL"_s], u"356/4321-/7654321-"_s);
    EXPECT_EQ(rows[2][u"AGENCIA"_s], u""_s);
    EXPECT_EQ(rows[2][u"CAMPO_TOTAL"_s], u"836/COMPANHIA DE AGUAS"_s);
    EXPECT_EQ(rows[3][u"CAMPO_TOTAL"_s], u"1/-/-"_s); // bank 001 of columns 1-3, the short form of no account
    EXPECT_EQ(rows[3][u"VALOR_DOCUMENTO"_s], u"300"_s);
}

TEST_F(Cnab240Readers, J52ComplementsAndOtherSegmentsAreNotDetails)
{
    item(1);
    item(2);
    // The item behind "NF 00123", used by the last two readings.
    item(123);
    const QStringList linhas = {cabecalho(), lote(), segJ(u"D1"_s), segJ52(u"D1"_s),
                                Rec().put(1, "001").put(8, "3").put(14, "B"), segJ(u"D2"_s), trailerLote(), trailer()};
    // Neither the J-52 nor segment B takes a number, so the second J record gets ID 2. An
    // unmatched detail, by contrast, would have left a gap.
    le(&ProcessarRetornoBrasil, linhas);
    auto rows = grade();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][u"ID"_s], u"2"_s);

    // Real matches a J-52 like a J record; its number is read as it is.
    le(&ProcessarRetornoREAL, {cabecalho(), lote(), segJ(u"1"_s), segJ52(u"2"_s), trailerLote(), trailer()});
    rows = grade();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][u"ID"_s], u"2"_s);

    // Bradesco CNAB 240: digits or zero.
    le(&ProcessarRetornoBradescoCNAB240, {cabecalho(), lote(), segJ(u"NF 00123"_s), trailerLote(), trailer()});
    EXPECT_EQ(texto(0, "NUMERO_PAGAMENTO"), u"123"_s);
    // The same record as before, read by the other reader: it keeps the zeros, "00123", where
    // Bradesco shows the number 123.
    le(&ProcessarRetornoBrasil, {cabecalho(), lote(), segJ(u"NF 00123"_s), trailerLote(), trailer()});
    EXPECT_EQ(texto(0, "NUMERO_PAGAMENTO"), u"00123"_s);
}

TEST_F(Cnab240Readers, DueDateThatIsNoDateIsLeftEmptyButAnAmountStopsTheReading)
{
    item(1);
    item(2);
    // Breaks the paid amount of the second detail with a letter.
    Rec ruim = segA(u"D2"_s);
    ruim.put(163, "0000000001234X6");
    try {
        le(&ProcessarRetornoBrasil, {cabecalho(), lote(), segA(u"D1"_s).put(94, "31022025"), ruim, trailerLote(), trailer()});
        // Reached only when nothing was thrown. EXPECT_THROW would not do, because the message
        // itself is compared in the handler.
        ADD_FAILURE() << "a conversion error was expected";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Arquivo de retorno, linha 4, colunas 163 a 177 (VALOR_PAGAMENTO): \"0000000001234X6\" não é um número válido."_s);
    }
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 1); // the rows before stay, the row being filled is not posted
    EXPECT_EQ(rows[0][u"DATA_VENCIMENTO"_s], u""_s);
}

TEST_F(Cnab240Readers, AMatchedLineTooShortForItsAmountStopsTheReading)
{
    item(1);
    // Cut at column 150 the record still holds the item number at 74-93, so it matches, but its
    // amount at 163 is missing. No row is posted.
    EXPECT_THROW(le(&ProcessarRetornoBrasil, {cabecalho(), segA(u"D1"_s).cut(150), trailer()}), KorvaError);
    EXPECT_TRUE(grade().isEmpty());
}

TEST_F(Cnab240Readers, ACountingReaderStopsTwoDetailsBeforeTheLineCount)
{
    for (int i = 1; i <= 4; ++i)
        item(i);
    // Four lines of nothing but details give two rows: the reader leaves room for two lines that
    // are not details. An empty file gives none and ends without an error.
    le(&ProcessarRetornoCNAB240, {segA(u"D1"_s), segA(u"D2"_s), segA(u"D3"_s), segA(u"D4"_s)});
    EXPECT_EQ(grade().size(), 2);
    le(&ProcessarRetornoCNAB240, {});
    EXPECT_TRUE(grade().isEmpty());
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

TEST_F(Cnab240Readers, AGridWithHandlersGetsTheSameRowsThroughThem)
{
    // A grid with nothing to run takes the rows directly; one with field or post handlers is written
    // field by field through them. Both hold the same rows.
    for (int i = 1; i <= 5; ++i)
        item(i);
    // Seven details for five items. The last two repeat items 1 and 2, once without a payment date
    // and once with agency and account all zeros, and both still become rows.
    const QStringList linhas = {cabecalho(), lote(), segA(u"D1"_s), segJ(u"D2"_s, "AG"),
                                segO(u"D3"_s, "356" "00000000000000000" "4321" "7654321"),
                                segO(u"D4"_s, "836" "00000000000000000" "4321" "7654321"), segN(u"D5"_s),
                                segA(u"D1"_s, "00", "00000000"), segA(u"D2"_s).put(24, "00000").put(30, "000000000000"),
                                trailerLote(), trailer()};
    // The first reading has no handlers set, and its rows become the reference for the other two.
    le(&ProcessarRetornoBrasil, linhas);
    const auto direta = grade();
    ASSERT_EQ(direta.size(), 7);
    ASSERT_EQ(direta[2][u"CAMPO_TOTAL"_s], u"356/4321-/7654321-"_s); // the bank read back from the row
    // Bank and account are number columns: written without their leading zeros, a run of zeros as
    // "0"; the agency is text, as the record has it.
    EXPECT_EQ(direta[0][u"CAMPO_TOTAL"_s], u"1/01234-5/12345-6"_s);
    EXPECT_EQ(direta[6][u"CAMPO_TOTAL"_s], u"1/00000-5/0-6"_s);

    // The window keeps the same query from one reading to the next, so handlers set on it here
    // take part in the next reading.
    Query& q = *janela->Q_Retorno;
    int chamadas = 0;
    // One way each to give the grid something to run: a field handler and a post handler. Both
    // only count, so they cannot change the rows.
    const std::function<void()> handlers[] = {
        [&] { q.FieldByName(u"CAMPO_TOTAL"_s).OnChange = [&](Field&) { ++chamadas; }; },
        [&] { q.BeforePost = [&](DataSet&) { ++chamadas; }; },
    };
    for (size_t i = 0; i < std::size(handlers); ++i) {
        SCOPED_TRACE(i);
        chamadas = 0;
        // Installed before the reading, because the reader's way of writing depends on whether
        // there is a handler.
        handlers[i]();
        le(&ProcessarRetornoBrasil, linhas);
        // Once for each of the seven rows, so CAMPO_TOTAL is set a single time per row and each
        // row is posted once.
        EXPECT_EQ(chamadas, 7);
        EXPECT_EQ(grade(), direta);
        // Both are cleared before the next round; a field handler left in place would count along
        // with the post handler and give 14.
        q.FieldByName(u"CAMPO_TOTAL"_s).OnChange = nullptr;
        q.BeforePost = nullptr;
    }
}
