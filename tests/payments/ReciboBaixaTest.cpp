// The receipts of a write-off: the supplier's receipt number, the IVA retention receipt of companies
// of country 5860 (panel, mask, total, written inside the posting, printed on an 18 × 18 cm page and
// marked) and the payment receipt offered after a posting.
#include "tests/payments/BaixaPagamentoTest.h"

#include "framework/reports/TF_Preview.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/db/Param.h"
#include "platform/ui/testing/UiDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The receipt's stored layout, in the template form of platform/report.
const char* const kLayout = R"(# Comprobante de retención
fonte Arial 11 negrito
texto 10 10 160 "COMPROBANTE DE RETENCIÓN" centro
fonte Arial 9
campo 10 22 80 NUMERO_COMPROVANTE_RETENCAO
campo 10 28 120 RAZAO_SOCIAL
campo 10 34 120 NUMERO_TITULOS
campo 110 40 60 VALOR_TOTAL_RETENCAO mascara "#,##0" direita
campo 10 48 160 VALOR_TOTAL_EXTENSO quebra 10
linha 10 60 160
)";

// Returns the tool's standard output, or an empty string when it cannot be started, runs past 20
// seconds or exits with a non-zero code. Empty output from a successful run looks the same, so
// callers check for text they expect.
QString rodaFerramenta(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The tests share one path: retencao or titulo writes the data, abreComTitulos and marca choose
// the titles, and baixa runs a lambda against the open write-off dialog. Inside it, define and
// preenche write to the window's transaction query rather than to the dialog's controls, and the
// database is read back afterwards.
class ReciboBaixa : public BaixaPagamentoTest
{
protected:
    // Belongs to the window, not to the dialog, so it needs janela to be open.
    Query& cabecalho() { return *janela->Q_TransacaoPag; }
    void define(const char* campo, const QVariant& valor)
    {
        // Fields accept values only in an editing state, and a handler run between two calls may
        // have ended it.
        if (cabecalho().State() != dsEdit)
            cabecalho().Edit();
        cabecalho().FieldByName(QLatin1String(campo)).setValue(valor);
    }
    // Fills the bank data that the posting tests share. Setting a field from code does not move
    // the focus, so the exit handlers of the account and the bank history are called by hand. A
    // test needing another document overwrites it afterwards with define.
    void preenche(TF_Pagamento_Titulo_Novo_Baixa& d)
    {
        define("NUMERO_CONTA", u"1234"_s);
        EXPECT_TRUE(tenta([&] { d.dbNumeroContaExit(d.dbNumeroConta); }));
        define("CODIGO_HISTORICO_BANCARIO", 10);
        EXPECT_TRUE(tenta([&] { d.dbHistBancExit(d.dbHistBanc); }));
        define("DOCUMENTO", u"CH-1001"_s);
    }
    // The table name is joined into the text because SQL cannot bind an identifier as a parameter.
    int conta(const QString& tabela) { return scalar(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }

    /// A company of country 5860 paying in guaraníes, its layout, and titles 1 (retentions at 10 and
    /// 5 %) and 2 (at 10 %) of supplier 10.
    void retencao()
    {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860"_s);
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (4, 'Guaraní', 'Gs', ',0')"_s);
        // Layout 7 and currency 4 tie this row to the two neighbouring inserts. The rate of 30
        // agrees with the retentions stored below: 1100 at 10 % contains 1100/11 = 100 of tax, and
        // 30 % of that is 30.
        exec(u"INSERT INTO KORVA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, ID_LAYOUT_COMPROVANTE_RETENCAO, RETENCAO_ALIQUOTA_5, "
             "RETENCAO_ALIQUOTA_10, CODIGO_INDICE) VALUES (1, 7, 30, 30, 4)"_s);
        // The layout is bound as a parameter, so its line breaks and quotes need no escaping in
        // the statement.
        exec(u"INSERT INTO KORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (7, 'Comprobante', :L)"_s,
             {{u"L"_s, QString::fromUtf8(kLayout)}});
        titulo({.chave = 1, .valor = 1000});
        titulo({.chave = 2, .valor = 500});
        // The retentions are 30 + 3 = 33 for title 1 and 15 for title 2, together 48. The totals
        // expected by the tests below come from these three rows, so a change here has to be
        // carried through to them.
        exec(u"INSERT INTO KORVA_FIS.RETENCAO_IVA_TITULO (SEQUENCIAL_TITULO_PAGAR, ALIQUOTA_IVA, VALOR_GRAVADO, VALOR) VALUES "
             "(1, 10, 1100, 30), (1, 5, 210, 3), (2, 10, 550, 15)"_s);
    }
};

// "Número Recibo" is offered by the write-off type; unchecking it clears a typed number, and a checked
// box needs a number other than "0"; the number reaches the transaction.
TEST_F(ReciboBaixa, NumeroReciboDoTipo)
{
    exec(u"UPDATE KORVA_FIN.TIPO_BAIXA SET INFORMAR_NUMERO_RECIBO = 1 WHERE CODIGO_TIPO_BAIXA = 5"_s);
    // The new type does not set INFORMAR_NUMERO_RECIBO, which makes it the counterpart of type 5.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (7, 'Banco sem recibo', 'B', 1)"_s);
    titulo({.chave = 1, .valor = 1000});
    titulo({.chave = 2, .valor = 500});
    abreComTitulos(u"7"_s);
    marca({2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.PanelRecibo->isHidden()) << "a type that does not ask for it";
        // Cancelling closes the dialog without a posting, so the count of one payment at the end
        // still holds.
        d.B_CancelaClick();
    }));
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_FALSE(d.PanelRecibo->isHidden());
        EXPECT_TRUE(d.dbNumeroRecibo->isHidden());
        preenche(d);
        d.CheckNumRecibo->click();
        EXPECT_FALSE(d.dbNumeroRecibo->isHidden());
        // A number is typed before the box is unchecked; otherwise the null check below would pass
        // even if nothing were cleared.
        define("NUMERO_RECIBO", u"R-12"_s);
        d.CheckNumRecibo->click();
        EXPECT_TRUE(d.dbNumeroRecibo->isHidden());
        EXPECT_TRUE(cabecalho().FieldByName(u"NUMERO_RECIBO"_s).IsNull());
        d.CheckNumRecibo->click();
        for (const char* numero : {"", "0"}) {
            define("NUMERO_RECIBO", QString::fromUtf8(numero));
            // The answer is queued before the click, because the message opens and waits inside
            // B_OKClick.
            dialogs->queue(DialogButton::Ok);
            // A false result means the handler was refused. The dialog stays open, so the same one
            // is used for the next number.
            EXPECT_FALSE(tenta([&] { d.B_OKClick(); })) << numero;
            EXPECT_EQ(dialogs->shownTexts().last(), u"É necessário informar o número do recibo !"_s);
        }
        define("NUMERO_RECIBO", u"R-77"_s);
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    // Reading the table shows that the last number typed was stored, not R-12 or one of the
    // refused values.
    EXPECT_EQ(scalar(u"SELECT NUMERO_RECIBO FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s).toString(), u"R-77"_s);
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 1);
}

// Country 5860: lines with a retention show the panel with the receipt number typed through the
// company's document mask (free text without one) and the lines' retention total, which follows a
// removed line; without a retention, or in another country, there is no panel.
TEST_F(ReciboBaixa, PainelDaRetencaoMascaraETotal)
{
    retencao();
    // Title 3 has no row in RETENCAO_IVA_TITULO, so it is the case where the panel must stay
    // hidden.
    titulo({.chave = 3, .valor = 200});
    exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, '000-000-0000000;1;_')"_s);
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_FALSE(d.pnlComprovanteRetencao->isHidden());
        EXPECT_EQ(d.existe_retencao, 1);
        // 30 + 3 + 15 for the two titles, in the format with a decimal comma.
        EXPECT_EQ(d.lblTotalRetencao->text(), u"48,00"_s);
        Query& c = *d.Q_ComprovanteRetencao;
        // The receipt row already exists as a pending insert while the dialog is open. It is not
        // in the table yet, which is why cancelling can leave none behind.
        EXPECT_EQ(c.State(), dsInsert);
        EXPECT_EQ(c.FieldByName(u"SITUACAO"_s).AsString(), u"D"_s);
        // The receipt table is still empty, so the first number is 1.
        EXPECT_EQ(c.FieldByName(u"ID_RELACIONAMENTO_RETENCAO_IVA"_s).AsInteger(), 1);
        EXPECT_FALSE(d.dbComprovanteRetencao->inputMask().isEmpty());
        UiDriver::typeInto(d.dbComprovanteRetencao, u"0010010000123"_s);
        // The 13 digits typed fill the mask's groups of 3, 3 and 7, and the dashes are stored
        // along with them.
        EXPECT_EQ(c.FieldByName(u"NUMERO_COMPROVANTE_RETENCAO"_s).AsString(), u"001-001-0000123"_s);
        Query& l = *janela->Q_Pagamento_Titulo;
        // Moves the cursor to title 2 so that the exclusion below acts on that line.
        ASSERT_TRUE(l.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 2));
        dialogs->queue(DialogButton::Yes);
        d.b_excluiClick();
        // Without the 15 of title 2, the 30 + 3 of title 1 remain.
        EXPECT_EQ(d.lblTotalRetencao->text(), u"33,00"_s);
        d.B_CancelaClick();
    }));
    EXPECT_EQ(conta(u"KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s), 0) << "\"&Cancela\" writes no receipt";
    // With no parameter row there is no mask, so letters and a slash are accepted and stored as
    // typed.
    exec(u"DELETE FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS"_s);
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.dbComprovanteRetencao->inputMask().isEmpty());
        UiDriver::typeInto(d.dbComprovanteRetencao, u"A-15/2026"_s);
        EXPECT_EQ(d.Q_ComprovanteRetencao->FieldByName(u"NUMERO_COMPROVANTE_RETENCAO"_s).AsString(), u"A-15/2026"_s);
        d.B_CancelaClick();
    }));
    abreComTitulos();
    marca({3});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.pnlComprovanteRetencao->isHidden()) << "no retention on the line";
        d.B_CancelaClick();
    }));
    // Title 1 keeps its retentions, so the country alone accounts for the hidden panel.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058"_s);
    abreComTitulos();
    marca({1});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        EXPECT_TRUE(d.pnlComprovanteRetencao->isHidden()) << "another country";
        d.B_CancelaClick();
    }));
}

// The receipt is asked for, then written in the posting's transaction: a failed posting leaves no
// receipt and no relation (they were written before the transaction and stayed), and the retry
// writes one receipt, filled from the titles' retentions.
TEST_F(ReciboBaixa, ComprovanteGravadoDentroDaBaixa)
{
    retencao();
    abreComTitulos();
    marca({1, 2});
    // The trigger lets the first payment in, when the count is 0, and aborts the second, when it
    // is 1. The failure therefore arrives with one payment already written, and the rollback has
    // something to undo. The whole name with its dot is one quoted table name here.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TRIGGER FALHA BEFORE INSERT ON \"KORVA_FIN.PAGAMENTO_TITULO\" "
                           "WHEN (SELECT COUNT(*) FROM \"KORVA_FIN.PAGAMENTO_TITULO\") >= 1 "
                           "BEGIN SELECT RAISE(ABORT, 'Falha simulada no segundo pagamento'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    double transacao = 0;
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        // Read while the dialog is open and compared later with the stored rows: the retry after
        // the failed posting must still use this number.
        transacao = janela->seqTransacaoPag;
        // The first attempt has no receipt number, so it ends at the message before any posting
        // begins.
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! Este título possui retenção e o valor atingiu o piso estipulado, portanto é "
                                                 "obrigatório informar o comprovante de retenção!"_s);
        UiDriver::typeInto(d.dbComprovanteRetencao, u"001-001-0000123"_s);
        // Yes confirms the posting; Ok closes the warning raised by the trigger's error.
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shown().last().caption, u".:: Advertência ::."_s);
        EXPECT_EQ(conta(u"KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s), 0);
        EXPECT_EQ(conta(u"KORVA_FIS.RELACIONAMENTO_COMPROVANTE"_s), 0);
        // The payment that the trigger let through must be gone as well.
        EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 0);
        // Dropped inside the lambda so that the retry runs in the same dialog, with the data
        // already typed.
        sqlite3_exec(handle, "DROP TRIGGER FALHA", nullptr, nullptr, nullptr);
        dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::No); // the retention receipt is not printed
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja Imprimir o Comprovante de Retenção?"_s);
    }));
    const QList<QVariantList> r = rows(
        u"SELECT ID_RELACIONAMENTO_RETENCAO_IVA, NUMERO_COMPROVANTE_RETENCAO, ID_TRANSACAO_PAGAMENTO, CODIGO_FORNECEDOR, SITUACAO, "
        "VALOR_TRANSACAO, VALOR_RETENCAO5, VALOR_RETENCAO10, VALOR_TOTAL_RETENCAO, VALOR_TOTAL_TRANSACAO, IVA_INCLUIDO, "
        "USUARIO_CRIACAO, CODIGO_EMPRESA FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s);
    // Must be an ASSERT, since the lines below index the first row.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][1].toString(), u"001-001-0000123"_s);
    EXPECT_EQ(r[0][2].toDouble(), transacao);
    EXPECT_EQ(r[0][3].toInt(), 10);
    EXPECT_EQ(r[0][4].toString(), u"D"_s);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 48);
    // The 5 % part comes from title 1 alone.
    EXPECT_DOUBLE_EQ(r[0][6].toDouble(), 3);
    // The 10 % part adds both titles, 30 + 15.
    EXPECT_DOUBLE_EQ(r[0][7].toDouble(), 45);
    EXPECT_DOUBLE_EQ(r[0][8].toDouble(), 48);
    // The taxed amounts of the three retention rows, 1100 + 210 + 550, not the 1500 of the titles.
    EXPECT_DOUBLE_EQ(r[0][9].toDouble(), 1860);
    EXPECT_DOUBLE_EQ(r[0][10].toDouble(), 160); // 1100/11 + 210/21 + 550/11
    EXPECT_EQ(r[0][11].toString(), u"MARIA"_s);
    EXPECT_EQ(r[0][12].toInt(), 1);
    // The whole list is compared, so a duplicate relation left by the failed attempt would also be
    // caught.
    EXPECT_EQ(rows(u"SELECT ID_COMPROVANTE_RETENCAO, ID_TRANSACAO_PAGAMENTO FROM KORVA_FIS.RELACIONAMENTO_COMPROVANTE"_s),
              (QList<QVariantList>{{r[0][0], transacao}}));
    EXPECT_EQ(conta(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 2);
}

// Paid with several own cheques, the cheques' posting relates the receipt (the dialog adds no relation
// of its own) and the receipt is filled all the same.
TEST_F(ReciboBaixa, ComVariosChequesORecebimentoDosChequesRelacionaOComprovante)
{
    retencao();
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET LIQUIDA_VARIOS_CHEQUES = 1"_s);
    abreComTitulos();
    marca({1, 2});
    double transacao = 0;
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        // Replaces the CH-1001 that preenche has just set.
        define("DOCUMENTO", u"700"_s);
        transacao = janela->seqTransacaoPag;
        // The value is below the 1500 of the two titles, so one cheque does not cover them and the
        // cheque group has to appear. The exit handler is called by hand, as setText does not
        // trigger it.
        d.EdtValor->setText(u"1.000,00"_s);
        EXPECT_TRUE(tenta([&] { d.EdtValorExit(); }));
        EXPECT_FALSE(d.grpCheques->isHidden());
        UiDriver::typeInto(d.dbComprovanteRetencao, u"001-001-0000124"_s);
        dialogs->queue(DialogButton::Yes);
        // The second question is about printing the receipt, which this test does not need.
        dialogs->queue(DialogButton::No);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
    }));
    // One bank movement for each of the two cheques.
    EXPECT_EQ(conta(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 2);
    const QVariant comprovante = scalar(u"SELECT ID_RELACIONAMENTO_RETENCAO_IVA FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s);
    // Two cheques must still give a single relation; one more from the dialog would show up as an
    // extra row.
    EXPECT_EQ(rows(u"SELECT ID_COMPROVANTE_RETENCAO, ID_TRANSACAO_PAGAMENTO FROM KORVA_FIS.RELACIONAMENTO_COMPROVANTE"_s),
              (QList<QVariantList>{{comprovante, transacao}}));
    EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR_TOTAL_RETENCAO FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s).toDouble(), 48);
}

// "Sim" to the question prints the receipt with the company's layout on an 18 × 18 cm page and marks
// it printed with the server's time; printing again chooses the form again. A company whose
// parameters name no layout (or none that exists, or that has no parameters) gets the message and
// the receipt stays unprinted.
TEST_F(ReciboBaixa, ImprimeComprovanteEmPagina180mmEMarca)
{
    retencao();
    // The folder and its files are removed when this variable goes out of scope, so the tools
    // below have to read the PDFs within the test.
    QTemporaryDir pasta;
    const QString pdf1 = pasta.filePath(u"comprovante1.pdf"_s);
    const QString pdf2 = pasta.filePath(u"comprovante2.pdf"_s);
    abreComTitulos();
    marca({1, 2});
    ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
        preenche(d);
        UiDriver::typeInto(d.dbComprovanteRetencao, u"001-001-0000123"_s);
        // Set before B_OKClick, because the printing happens inside that call. With PDF output no
        // real printer is needed.
        d.ImpressoraComprovante().setOutputFormat(QPrinter::PdfFormat);
        d.ImpressoraComprovante().setOutputFileName(pdf1);
        dialogs->queue(DialogButton::Yes);
        // The second Yes answers the question about printing; the first confirms the posting.
        dialogs->queue(DialogButton::Yes);
        EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
        // Custom is the name Qt gives to a size that matches no standard paper.
        EXPECT_EQ(d.ImpressoraComprovante().pageLayout().pageSize().name(), u"Custom"_s);
        EXPECT_EQ(scalar(u"SELECT SITUACAO FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s).toString(), u"I"_s);
        // The time is the fixture's fixed clock, 09:00 on kQuarta.
        EXPECT_EQ(scalar(u"SELECT TO_CHAR(DATA_IMPRESSO, 'DD/MM/YYYY HH24:MI') FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s).toString(),
                  u"11/03/2026 09:00"_s);
        // Again, after the printer was given another paper.
        d.ImpressoraComprovante().setPageSize(QPageSize(QPageSize::A4));
        // A second file keeps the first for the checks below. If the A4 set just before survived
        // the call, its page size would give it away.
        d.ImpressoraComprovante().setOutputFileName(pdf2);
        EXPECT_TRUE(tenta([&] { d.ImprimeComprovanteRetencao(*d.Q_Imprime_Comprovante_Retencao); }));
        // The layout missing three ways.
        for (const char* ajuste : {"UPDATE KORVA_FIS.PARAMETRO_RETENCAO_IVA SET ID_LAYOUT_COMPROVANTE_RETENCAO = 0",
                                   "UPDATE KORVA_FIS.PARAMETRO_RETENCAO_IVA SET ID_LAYOUT_COMPROVANTE_RETENCAO = 99",
                                   "DELETE FROM KORVA_FIS.PARAMETRO_RETENCAO_IVA"}) {
            // The earlier printing left the receipt marked, so it is reset before each case;
            // otherwise a D afterwards would prove nothing.
            exec(u"UPDATE KORVA_FIS.COMPROVANTE_RETENCAO_IVA SET SITUACAO = 'D', DATA_IMPRESSO = NULL"_s);
            // The changes build on one another: identifier 0, then 99, which no layout has, and
            // last the removal of the row. The removal has to come last, since the updates need a
            // row to change.
            exec(QString::fromUtf8(ajuste));
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(tenta([&] { d.ImprimeComprovanteRetencao(*d.Q_Imprime_Comprovante_Retencao); })) << ajuste;
            EXPECT_EQ(dialogs->shownTexts().last(), u"Layout não informado no cadastro de parametros de retenção IVA! Por favor, verifique!"_s);
            EXPECT_EQ(scalar(u"SELECT SITUACAO FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA"_s).toString(), u"D"_s) << ajuste;
        }
    }));
    for (const QString& pdf : {pdf1, pdf2}) {
        const QString info = rodaFerramenta(u"pdfinfo"_s, {pdf});
        // Stops here when the tool gives no output, so a machine without it gets a clear message
        // instead of failed text checks.
        ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) is needed: " << pdf.toStdString();
        // The match includes the column spacing of pdfinfo's output.
        EXPECT_TRUE(info.contains(u"Pages:           1"_s)) << info.toStdString();
        // 180 mm is 510.24 points, which the PDF writer gives in whole points.
        EXPECT_TRUE(info.contains(u"Page size:       510 x 510 pts"_s)) << info.toStdString();
    }
    // The final dash sends the text to standard output, where rodaFerramenta reads it.
    const QString texto = rodaFerramenta(u"pdftotext"_s, {u"-layout"_s, pdf1, u"-"_s});
    EXPECT_TRUE(texto.contains(u"COMPROBANTE DE RETENCIÓN"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"001-001-0000123"_s));
    EXPECT_TRUE(texto.contains(u"Fornecedor A"_s));
    // These are the default numbers that titulo derives from keys 1 and 2.
    EXPECT_TRUE(texto.contains(u"T1, T2"_s));
    EXPECT_TRUE(texto.contains(u"48"_s));
    // The amount in words is in Spanish and names the currency of the retention parameters.
    EXPECT_TRUE(texto.contains(u"cuarenta y ocho guaraníes"_s));
}

// One case of the table below: a configured layout and the preview it must lead to.
struct LayoutRecibo
{
    // Written to IMPRIME_RECIBO_PAGAR; the empty text is a case of its own and leads to ppReport4.
    const char* valor;
    // Name of the report the preview must hold.
    const char* relatorio;
    // Expected value of the parameter LISTA_VALOR_LIQUIDADO; null means it is not checked.
    const char* lista;
};

// After a posting, "Deseja Imprimir recibo?" previews the payment receipt of the configured layout,
// owned by the write-off dialog; layouts C and D find the write-off's payment. Declining the posting
// or the configuration's flag off asks nothing.
TEST_F(ReciboBaixa, ReciboDaBaixaPorLayout)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_LIQ_PAGAR = '1'"_s);
    const LayoutRecibo casos[] = {{"LAYOUT_B", "ppReport1", "N"}, {"LAYOUT_C", "ppReport2", nullptr}, {"LAYOUT_D", "ppReport3", nullptr},
                                  {"LAYOUT_F", "ppRLayout_F", "S"}, {"", "ppReport4", nullptr}};
    int chave = 0;
    for (const LayoutRecibo& c : casos) {
        SCOPED_TRACE(c.valor);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :V"_s, {{u"V"_s, QString::fromUtf8(c.valor)}});
        // Each case posts a new title, because the one before it has already been written off.
        titulo({.chave = ++chave, .valor = 100});
        abreComTitulos();
        marca({chave});
        QString relatorio;
        QVariant lista;
        QWidget* dono = nullptr;
        // Kept only to compare addresses once the dialog has ended; it must not be dereferenced
        // there.
        TF_Pagamento_Titulo_Novo_Baixa* dialogo = nullptr;
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            dialogo = &d;
            preenche(d);
            // Registered before B_OKClick, since the preview opens as a modal window inside that
            // call. What the checks need is copied out here, because the preview is closed before
            // the call returns.
            whenModal([&](QWidget* w) {
                auto* p = qobject_cast<TF_Preview*>(w);
                ASSERT_TRUE(p);
                relatorio = p->Relatorio->Name;
                dono = p->parentWidget();
                auto* q = static_cast<Query*>(p->Relatorio->DataSet);
                // Not each report's query has this parameter, so it is looked up first; without it
                // lista stays null.
                if (q->Params.FindParam(u"LISTA_VALOR_LIQUIDADO"_s))
                    lista = q->ParamByName(u"LISTA_VALOR_LIQUIDADO"_s).Value;
                // Without this the modal preview would keep B_OKClick from returning.
                p->close();
            });
            dialogs->queue(DialogButton::Yes);
            dialogs->queue(DialogButton::Yes);
            EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
            EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja Imprimir recibo?"_s);
        }));
        // Fails when no preview opened, in which case the action above never ran.
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(relatorio, QString::fromUtf8(c.relatorio));
        EXPECT_EQ(dono, dialogo);
        if (c.lista) {
            EXPECT_EQ(lista.toString(), QString::fromUtf8(c.lista));
        }
    }
    // Declined, and with the flag off: no question.
    for (const char* flag : {"1", "0"}) {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_LIQ_PAGAR = :F"_s, {{u"F"_s, QString::fromUtf8(flag)}});
        titulo({.chave = ++chave, .valor = 100});
        abreComTitulos();
        marca({chave});
        // With the flag at 1 the posting itself is declined; with 0 it is confirmed, and the flag
        // is what suppresses the question.
        const bool recusa = flag[0] == '1';
        ASSERT_TRUE(baixa([&](TF_Pagamento_Titulo_Novo_Baixa& d) {
            preenche(d);
            dialogs->queue(recusa ? DialogButton::No : DialogButton::Yes);
            // Declining is no refusal: the handler ends normally, so true is expected in both
            // cases.
            EXPECT_TRUE(tenta([&] { d.B_OKClick(); }));
            // The confirmation being the last text shown proves that no question about the receipt
            // followed it.
            EXPECT_EQ(dialogs->shownTexts().last(), u"Confirma baixa do título!"_s) << flag;
        }));
    }
}

} // namespace
