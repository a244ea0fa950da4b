// The members that take the file's kind from the header or from the details' codes.
#include "tests/returns/ReturnsTest.h"

#include "platform/core/Errors.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Column 143 tells a return ("2") from a remittance ("1"), and column 181 holds the digit HSBC
// takes its mode from. Columns count from 1, as in the bank layouts.
QString cabecalho(const char* modoHsbc = " ", const char* remessa = "2")
{
    return Rec().put(1, "399").put(8, "0").put(143, remessa).put(181, modoHsbc);
}
// The service at column 10 decides what HSBC matches against: "20" looks for title items, "50" for
// transfers.
QString lote(const char* servico = "20") { return Rec().put(1, "399").put(8, "1").put(10, servico).put(12, "01"); }
QString trailer() { return Rec().put(1, "399").put(8, "9"); }

/// Segment A with the item number at 74-93, the amount at 120-134 (units 122-132, cents 133-134),
/// paid on 155-162 and, for HSBC and Real, on 94-101.
Rec segA(const char* item, const char* codigos, const char* pago = "10032025")
{
    // Returned as a Rec and not as text, so a test can overwrite single columns with a further
    // put, as the account digit cases do.
    Rec r;
    r.put(1, "399").put(8, "3").put(14, "A").put(21, "399").put(24, "01234").put(30, "000000012345").put(42, "6")
        .put(44, "FORNECEDOR").put(74, item).put(94, pago).put(120, "000000000012345").put(155, pago)
        .put(163, "000000000012345").put(231, codigos);
    return r;
}

} // namespace

// Adds nothing to ReturnsTest; it gives these tests a suite name of their own.
class Cnab240Modes : public ReturnsTest
{
};

TEST_F(Cnab240Modes, ItauTakesTheModeFromEachDetailsCodes)
{
    for (int i = 1; i <= 3; ++i)
        item(i);
    // "00" in the first two; the last carries "BD" in its third code only.
    le(&ProcessarRetornoItau, {cabecalho(), lote(), segA("1", "00"), segA("2", "AG00"), segA("3", "AGAGBD"), trailer()});
    // The grid's rows as text by column name, which is why amounts and keys are compared as
    // strings.
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][u"SITUACAO"_s], u"OK"_s);
    EXPECT_EQ(rows[2][u"SITUACAO"_s], u"OK"_s); // mode 1, "BD" in IR3
    EXPECT_EQ(rows[2][u"IR3"_s], u"BD"_s);
    EXPECT_EQ(rows[0][u"VALOR_DOCUMENTO"_s], u"123.45"_s);
    EXPECT_EQ(janela->ModoRetorno, 0); // the file carried payments
    EXPECT_EQ(janela->Label8->text(), u"Confirmação de Agendamento"_s); // the last detail's caption
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

// Itau writes a one-character account digit at 43 with 42 blank, a two-character one at 42-43;
// Santander keeps the account's digit at 42 and the agency/account digit at 43.
TEST_F(Cnab240Modes, TheAccountDigitIsReadWhereTheBankWritesIt)
{
    // The account is the same in each case, so only the digit after the last dash of CAMPO_TOTAL
    // changes. " 6" and "6 " both give "6", two blanks give an empty digit, and "61" gives "6" for
    // Santander because its column 43 is left out.
    const struct
    {
        const char* membro;
        LeitorRetorno leitor;
        const char* colunas42e43;
        const char* digito;
        const char* total;
    } casos[] = {
        {"itau", &ProcessarRetornoItau, " 6", "6", "399/01234-/41210-6"},
        {"itau", &ProcessarRetornoItau, "6 ", "6", "399/01234-/41210-6"},
        {"itau", &ProcessarRetornoItau, "12", "12", "399/01234-/41210-12"},
        {"itau", &ProcessarRetornoItau, "  ", "", "399/01234-/41210-"},
        {"santander", &ProcessarRetornoSantander, "61", "6", "399/01234-/41210-6"},
    };
    // One item is enough for all cases: reading fills the grid but does not settle the item, so it
    // matches again each time.
    item(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.membro) + " '" + c.colunas42e43 + "'");
        // The later puts replace columns 30-41 and 42-43 of the default segment. The account
        // "000000041210" shows as 41210, without its leading zeros.
        le(c.leitor, {cabecalho(), lote(), segA("1", "00").put(30, "000000041210").put(42, c.colunas42e43), trailer()});
        EXPECT_EQ(texto(0, "DIGITO_CONTA_CORRENTE"), QString::fromLatin1(c.digito));
        EXPECT_EQ(texto(0, "CAMPO_TOTAL"), QString::fromLatin1(c.total));
    }
}

// With nothing but "BD" codes there is nothing to process and the button stays off; a single "AG"
// among them turns it on.
TEST_F(Cnab240Modes, ItauSchedulingFileEnablesProcessingOnlyAfterARejection)
{
    item(1);
    item(2);
    le(&ProcessarRetornoItau, {cabecalho(), lote(), segA("1", "BD"), segA("2", "BD"), trailer()});
    EXPECT_EQ(janela->ModoRetorno, 1);
    EXPECT_FALSE(janela->b_processa->isEnabled());
    le(&ProcessarRetornoItau, {cabecalho(), lote(), segA("1", "BD"), segA("2", "AG"), trailer()});
    EXPECT_EQ(texto(1, "SITUACAO"), u"REJEITADO"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());
}

TEST_F(Cnab240Modes, HsbcReadsUnitsAndCentsAndItsModeFromTheHeader)
{
    item(1);
    item(2);
    // The header digit "1" selects the consistency check before any detail is read. The codes then
    // decide only the rows' statuses and whether the button is enabled.
    le(&ProcessarRetornoHSBC, {cabecalho("1"), lote(), segA("1", "BD"), segA("2", "BD"), trailer()});
    auto rows = grade();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"VALOR_DOCUMENTO"_s], u"123.45"_s); // units 122-132 "00000000123", cents "45"
    EXPECT_EQ(rows[0][u"DIGITO_AGENCIA"_s], u""_s);
    EXPECT_EQ(rows[0][u"TIPO"_s], u"D"_s);
    EXPECT_EQ(rows[0][u"TIPO_DOCUMENTO"_s], u"20"_s);
    EXPECT_EQ(janela->Label8->text(), u"Consistência de Arquivo"_s);
    EXPECT_FALSE(janela->b_processa->isEnabled());

    le(&ProcessarRetornoHSBC, {cabecalho("1"), lote(), segA("1", "BD"), segA("2", "AG"), trailer()});
    EXPECT_EQ(texto(1, "SITUACAO"), u"REJEITADO"_s);
    EXPECT_TRUE(janela->b_processa->isEnabled());

    // With header digit "0" the same reader confirms payments. The "BD" after "00" has no effect,
    // as only the first code is kept.
    le(&ProcessarRetornoHSBC, {cabecalho("0"), lote(), segA("1", "00BD"), trailer()});
    EXPECT_EQ(texto(0, "SITUACAO"), u"OK"_s);
    EXPECT_EQ(texto(0, "IR2"), u""_s); // HSBC keeps the first code only
    EXPECT_EQ(janela->Label8->text(), u"Confirmação de Pagamentos"_s);
}

// Item 301 exists, but as a title item, so the transfer batch passes over it. It still uses up a
// number, hence ID 2 for the transfer, which has no modality row to show.
TEST_F(Cnab240Modes, HsbcTransferBatchMatchesTransferItemsOnly)
{
    item(301);
    transferencia(302);
    le(&ProcessarRetornoHSBC, {cabecalho("0"), lote("50"), segA("301", "00"), segA("302", "00"), trailer()});
    const auto rows = grade();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"ID"_s], u"2"_s);
    EXPECT_EQ(rows[0][u"TIPO"_s], u"T"_s);
    EXPECT_EQ(rows[0][u"NUMERO_TITULO"_s], u"302"_s);
    EXPECT_EQ(rows[0][u"ID_TITULO_PAGAR_MODALIDADE"_s], u""_s);
}

TEST_F(Cnab240Modes, HsbcEmptyFileHasNoModeDigit)
{
    // Without a header line there is no column 181 to take the mode from, so the reader raises an
    // error instead of showing an empty grid.
    EXPECT_THROW(le(&ProcessarRetornoHSBC, {}), KorvaError);
}

TEST_F(Cnab240Modes, SantanderRefusesARemittanceAndWithoutPaymentsEndsInSchedulingMode)
{
    item(1);
    // Answers the warning that the refused file brings up.
    dialogs->queue(DialogButton::Ok);
    le(&ProcessarRetornoSantander, {cabecalho(" ", "1"), lote(), segA("D1", "00"), trailer()});
    EXPECT_TRUE(grade().isEmpty());
    EXPECT_EQ(dialogs->shownTexts().value(0), u"Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"_s);

    // A marker text: finding it again after the reading proves that the reader leaves the caption
    // alone when the file has no payment.
    janela->Label8->setText(u"anterior"_s);
    le(&ProcessarRetornoSantander, {cabecalho(), lote(), segA("D1", "AGBD"), trailer()});
    EXPECT_EQ(texto(0, "SITUACAO"), u"REJEITADO"_s);
    EXPECT_EQ(janela->ModoRetorno, 1);
    EXPECT_FALSE(janela->b_processa->isEnabled());
    EXPECT_EQ(janela->Label8->text(), u"anterior"_s);

    // A "00" in the second code is enough for a payment, although the first is "AG". That brings
    // the mode back to 0 and enables the button.
    le(&ProcessarRetornoSantander, {cabecalho(), lote(), segA("D1", "AG00"), trailer()});
    EXPECT_EQ(texto(0, "SITUACAO"), u"OK"_s);
    EXPECT_EQ(janela->ModoRetorno, 0);
    EXPECT_TRUE(janela->b_processa->isEnabled());
}
