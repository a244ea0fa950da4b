// What the detail window shows of a title's past: the payment history with its reversals, invoice
// payments and pending approvals, the summary by currency, the print; the compensation of an advance
// title, the advance titles that paid a title and the conversion tab.
#include "tests/payables/TituloPagarTest.h"

#include "framework/reports/TF_Preview.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Fixture for tests that store a title's past directly with SQL and then read it through the
// detail window. The assertions run inside the callback passed to abre, because the window is
// modal and only shows while B_AlteraClick has not returned. An ASSERT that fails in such a
// callback leaves the callback alone, and the test body goes on after abre.
class HistoricoPagamentoTest : public TituloPagarTest
{
protected:
    // The base SetUp comes first, since the global window pointer is read straight after it. The
    // pointer is asserted here because the tests dereference detalhe without checking it again.
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        detalhe = F_Titulo_Pagar_Detalhe;
        ASSERT_NE(detalhe, nullptr);
        // Agency and account 1 that movimento attaches its rows to. The history test reads these
        // same values back: bank 341, agency 100 and account 12345.
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA) VALUES (341, 100)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA) VALUES (1, 341, 100, '12345')"_s);
    }

    /// Opens the title in the detail window, runs acao while it shows, and closes it.
    void abre(int chave, const std::function<void()>& acao)
    {
        // The register is shown only when its query is still closed, so a test that has already
        // shown it and set a filter, as the quotation test does with CheckBox2, keeps that filter.
        if (!Q->Active())
            registro->FormShow();
        registro->B_PesquisaClick();
        // A title the search does not list ends abre here: acao never runs, the failure is
        // recorded, and the calling test continues with its next statement.
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        // The callback has to be registered before B_AlteraClick, which blocks while the window is
        // open. Capturing by reference is enough, because the callback runs before abre returns
        // and acao and this are still alive.
        whenModal([&](QWidget*) {
            acao();
            // An edit still pending on the title is cancelled before the window closes, so
            // whatever acao changed in the row is not carried into the next opening.
            if (Q->State() == dsEdit)
                Q->Cancel();
            detalhe->B_Sair->Click();
        });
        registro->B_AlteraClick();
        // Catches a window that never opened; without this check acao would be skipped and its
        // expectations would silently count as met.
        EXPECT_TRUE(modalActionsDone());
    }

    // Stores one bank movement on account 1, made by JOAO, with the same date for the movement and
    // its creation. The key is what PAGAMENTO_TITULO and ESTORNO_PAGAMENTO refer to, so the tests
    // use the same number there. The history shows especie and documento joined, for example
    // "(CHE) 777", and situacao "C" as a "*" in CONCILIADO.
    void movimento(int chave, const char* especie, const char* documento, const char* situacao, const QDate& data)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, SITUACAO, USUARIO, DATA_CRIACAO) VALUES (:K, 1, :D, :E, :DOC, :S, "
             "'JOAO', :D)"_s,
             {{u"K"_s, chave}, {u"D"_s, data}, {u"E"_s, QString::fromLatin1(especie)},
              {u"DOC"_s, QString::fromLatin1(documento)}, {u"S"_s, QString::fromLatin1(situacao)}});
    }

    /// The rows of the history as "ESTORNO | SITUACAO | DOCUMENTO | VALOR_BRUTO", in the window's order.
    QStringList historico()
    {
        // Walks the window's own query rather than a copy, so the cursor ends past the last row
        // and a caller must call First before it reads fields. The amount is taken as display
        // text, which pins the format too: 300 reads "300,00".
        QStringList r;
        Query& b = *detalhe->Q_Baixa;
        for (b.First(); !b.Eof(); b.Next())
            r << QStringList{b.FieldByName(u"ESTORNO"_s).AsString(), b.FieldByName(u"SITUACAO"_s).AsString(),
                             b.FieldByName(u"DOCUMENTO"_s).AsString(), b.FieldByName(u"VALOR_BRUTO"_s).DisplayText()}
                     .join(u" | "_s);
        return r;
    }

    // Borrowed from the global F_Titulo_Pagar_Detalhe in SetUp and never deleted here. The same
    // window object serves each opening in a test, so state left by one title could show in the
    // next.
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

// A bank payment, one made through a modality, invoice payments (one abating a merchandise return), a
// request still awaiting approval, and a reversed payment with its reversal.
TEST_F(HistoricoPagamentoTest, HistoryOfPaymentsReversalsInvoicePaymentsAndPendingApprovals)
{
    titulo({.chave = 11, .vencimento = kHoje.addDays(5), .valor = 1000});
    // Four ascending dates fix the order of the expected list. Two rows share d2 and two share d3,
    // so the order within a date is pinned as well; the pending request is dated kHoje and comes
    // last.
    const QDate d1 = kHoje.addDays(-10), d2 = kHoje.addDays(-8), d3 = kHoje.addDays(-6), d4 = kHoje.addDays(-4);
    // The only movement with situacao "C", so the check of CONCILIADO on the first history row has
    // a reconciled payment to look at.
    movimento(500, "CHE", "777", "C", d1);
    movimento(501, "DEB", "88", "N", d2);
    movimento(502, "TED", "90", "N", d3);
    movimento(503, "EST", "91", "N", d4);
    // Gross 300 and net 290 differ by the discount of 10, which shows which amount a total uses:
    // VALOR_LIQUIDADO adds 290, while TotalPagoSemModalidade adds 300.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, "
         "VALOR_BRUTO, VALOR_LIQUIDO, DESCONTO1, MOEDA_PAGAMENTO, USUARIO, DATA_CRIACAO) "
         "VALUES (500, 11, :D, 300, 290, 10, 1, 'JOAO', :D)"_s,
         {{u"D"_s, d1}});
    // ID_TITULO_PAGAR_MODALIDADE is what sets this payment apart: it counts in VALOR_LIQUIDADO,
    // but TotalPagoSemModalidade leaves its 100 out.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, "
         "VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, DATA_CRIACAO) "
         "VALUES (501, 11, :D, 100, 100, 1, 7, :D)"_s,
         {{u"D"_s, d2}});
    // Invoice payment 1 is the one tied to the return note below, so its document reads "(DEV-NF:
    // 4321)" instead of the title's number.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA_CRIACAO) VALUES (1, 11, :D, 50, 50, :D)"_s,
         {{u"D"_s, d2}});
    // Invoice payment 2 has no return note, so its document falls back to "(DUP)" and the title's
    // number, T11.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA_CRIACAO) VALUES (2, 11, :D, 20, 20, :D)"_s,
         {{u"D"_s, d3}});
    exec(u"INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, NUMERO_NOTA) VALUES (9, 4321)"_s);
    // The values go in by position and so depend on the table's column order. The 9 is the return
    // note stored just above, and the 50 matches the whole of invoice payment 1.
    exec(u"INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO VALUES (1, 9, 1, 50)"_s);
    // Two requests of 40, but the expected list holds a single pending row: the one in "P" is
    // listed and the one in "A" is not. The first element spells out std::pair so that the type of
    // the list can be deduced; the second may then be a bare brace.
    for (const auto& [id, situacao] : {std::pair{1, "P"}, {2, "A"}})
        exec(u"INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, "
             "VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:I, 11, :D, 40, 40, :S, "
             "'ANA', :D)"_s,
             {{u"I"_s, id}, {u"D"_s, kHoje}, {u"S"_s, QString::fromLatin1(situacao)}});
    // Ties the reversed movement 502 to the movement 503 that reverses it, dated d4.
    exec(u"INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO VALUES (1, 502, 503, :D, 'ANA', :D)"_s, {{u"D"_s, d4}});
    // The title's share of the reversal. No PAGAMENTO_TITULO row exists for movement 502, so both
    // history lines of 200, "(TED) 90" with ESTORNO 0 and "(EST) 91" with ESTORNO 1, come from
    // this single row and its parent. Its date is d3, that of the reversed payment.
    exec(u"INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (1, 1, 11, :D, 200, 200, 1)"_s,
         {{u"D"_s, d3}});

    abre(11, [&] {
        // The positions matter beyond this comparison: the colour checks below address the
        // reversed payment as row 4 and its reversal as row 5.
        const QStringList esperado = {
            u"0 | Aprovado | (CHE) 777 | 300,00"_s,
            u"0 | Aprovado | (DEB) 88 | 100,00"_s,
            u"0 | Aprovado | (DEV-NF: 4321) | 50,00"_s,
            u"0 | Aprovado | (DUP) T11 | 20,00"_s,
            u"0 | Aprovado | (TED) 90 | 200,00"_s,
            u"1 | Aprovado | (EST) 91 | 200,00"_s,
            u"0 | Aguardando Aprovação | (DUP) T11 | 40,00"_s,
        };
        EXPECT_EQ(historico(), esperado);
        Query& b = *detalhe->Q_Baixa;
        // historico left the query past its end, so it goes back to the first row, the payment by
        // movement 500, before single fields are read.
        b.First();
        EXPECT_EQ(b.FieldByName(u"CONCILIADO"_s).AsString(), u"*"_s) << "a reconciled movement";
        EXPECT_EQ(b.FieldByName(u"CODIGO_BANCO"_s).AsInteger(), 341);
        EXPECT_EQ(b.FieldByName(u"CODIGO_AGENCIA"_s).AsInteger(), 100);
        EXPECT_EQ(b.FieldByName(u"NUMERO_CONTA"_s).AsString(), u"12345"_s);
        EXPECT_EQ(b.FieldByName(u"DESCONTOS"_s).DisplayText(), u"10,00"_s);
        EXPECT_EQ(b.FieldByName(u"CIFRA"_s).AsString(), u"R$"_s);
        // The pending request is listed but settles nothing; the reversed payment and its reversal both do.
        EXPECT_DOUBLE_EQ(b.FieldByName(u"VALOR_LIQUIDADO"_s).AsFloat(), 290 + 100 + 50 + 20 + 200 + 200);
        EXPECT_TRUE(detalhe->b_imprimir->isEnabled());

        // Reversals are drawn in red, the rest in black.
        const int colunaData = 1;
        // Only the reversal itself turns red. The payment it reverses, one row above, stays black
        // although it no longer counts.
        EXPECT_EQ(detalhe->DBGrid1->cellStyle(5, colunaData, false).foreground, QColor(Qt::red));
        EXPECT_EQ(detalhe->DBGrid1->cellStyle(4, colunaData, false).foreground, QColor(Qt::black));

        // Outside the modalities: the modality payment leaves, the reversal takes back the reversed gross.
        EXPECT_DOUBLE_EQ(detalhe->TotalPagoSemModalidade(), 300 + 50 + 20 + 200 - 200 + 40);
        // TotalPagoSemModalidade gives 300 + 50 + 20 + 200 - 200 + 40 = 410, the pending 40
        // included, and leaves its filter on the query. That is why six of the seven rows remain,
        // and why this check must follow the call and the checks on the full list must precede it.
        EXPECT_EQ(b.RecordCount(), 6) << "the list stays open with the filter";
    });
}

// The print of the history, read back from its PDF: without a foreign currency configured the summary
// has one "Liquidado" line, on screen and printed; without payments there is nothing to print.
TEST_F(HistoricoPagamentoTest, HistoryPrint)
{
    // Title 21 has its own number so that it can be found in the printed text; title 23 gets no
    // payment and stands for the empty history.
    titulo({.chave = 21, .numero = u"NAC-21"_s, .vencimento = kHoje.addDays(5), .valor = 1000});
    titulo({.chave = 23, .vencimento = kHoje.addDays(7), .valor = 300});
    movimento(600, "CHE", "123", "N", kHoje.addDays(-2));
    // Pays 400 of the 1000 with gross equal to net, so the settled amount is 400,00 and 600,00
    // stays open, on screen and in the print.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, "
         "VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, USUARIO, DATA_CRIACAO) VALUES (600, 21, :D, 400, 400, 1, "
         "'JOAO', :D)"_s,
         {{u"D"_s, kHoje.addDays(-2)}});

    // The directory is removed when this object goes out of scope, so it has to outlive the
    // window: the PDF is written while the preview is open and read only after abre returns.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"historico.pdf"_s);
    abre(21, [&] {
        // isHidden looks at the label's own hidden state, whereas isVisible would also be false
        // while a parent, such as a tab not in front, is not showing.
        EXPECT_TRUE(detalhe->LbEstrangeira1->isHidden());
        EXPECT_TRUE(detalhe->LbEstrangeira2->isHidden());
        EXPECT_EQ(detalhe->LbNacional->text(), u"Liquidado"_s);
        EXPECT_EQ(detalhe->DBTextLiquidadoNacional->text(), u"400,00"_s);
        EXPECT_EQ(detalhe->DBText11->text(), u"600,00"_s) << "open: the history's amount";
        // A second modal callback, nested in the one abre registered. It must be in place before
        // b_imprimirClick, which opens the preview and returns only after B_Sair closes it.
        whenModal([&](QWidget* janela) {
            auto* preview = qobject_cast<TF_Preview*>(janela);
            ASSERT_NE(preview, nullptr);
            preview->Relatorio->ExportToPdf(pdf);
            preview->B_Sair->Click();
        });
        detalhe->b_imprimirClick();
    });
    QProcess texto;
    // The last argument "-" sends the text to standard output, and -layout keeps the columns in
    // place. waitForFinished also fails when the program could not be started, so a machine
    // without the tool stops here.
    texto.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    ASSERT_EQ(texto.exitCode(), 0);
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
    // Looks for each text anywhere in the output, so captions and values are checked but not their
    // positions. A failure prints the whole extracted text with the missing piece.
    for (const QString& esperado :
         {u"Histórico Pagamento"_s, u"Empresa:"_s, u"Empresa 1"_s, u"Fornecedor:"_s, u"Fornecedor A"_s, u"NAC-21"_s,
          u"Conc."_s, u"Acréscimos"_s, u"Usuário"_s, u"(CHE) 123"_s, u"JOAO"_s, u"341"_s, u"12345"_s, u"400,00"_s,
          u"1.000,00"_s, u"Original"_s, u"Atualizado"_s, u"Em Aberto"_s, u"600,00"_s,
          u"KORVA - Sistemas Corporativos (RB)"_s, u"Emissão :"_s, u"de 1"_s})
        EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.toStdString();
    // count matches substrings, so a foreign line such as "Liquidado (US$)" would raise the number
    // to 2.
    EXPECT_EQ(impresso.count(u"Liquidado"_s), 1) << "the foreign line is left out, as on screen";

    abre(23, [&] {
        EXPECT_FALSE(detalhe->b_imprimir->isEnabled());
        EXPECT_EQ(detalhe->DBTextLiquidadoNacional->text(), u"0,00"_s) << "nothing settled yet";
        EXPECT_EQ(detalhe->DBText11->text(), u"300,00"_s) << "open: the title's updated amount";
        // The handler is called directly although the button is disabled, so its own check for an
        // empty history is exercised. The answer is queued first because the message waits for one
        // inside the call.
        dialogs->queue(DialogButton::Ok);
        detalhe->b_imprimirClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Não há Dados para Imprimir! "_s);
    });
}

// The summary panels by the title's currency and the captions with the currency symbols; a first
// foreign currency configured adds its "Liquidado" line.
TEST_F(HistoricoPagamentoTest, CurrencyPanelsAndCaptions)
{
    // A second currency with a quotation of 5 from thirty days back, so one is already in force on
    // the titles' dates.
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5)"_s,
         {{u"D"_s, kHoje.addDays(-30)}});
    // The setting concerns the company, not a title, so the "Liquidado (US$)" line is expected for
    // both titles below, the one in national currency included.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = 2"_s);
    titulo({.chave = 21, .vencimento = kHoje.addDays(5), .valor = 1000});
    titulo({.chave = 22, .vencimento = kHoje.addDays(6), .valor = 200});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 22"_s);
    struct Caso
    {
        int chave;
        bool estrangeira;
    } casos[] = {{21, false}, {22, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&] {
            // The quotation and foreign panels follow the currency of the title, unlike the extra
            // "Liquidado" line, which follows the configuration.
            EXPECT_EQ(!detalhe->pCotacao->isHidden(), c.estrangeira);
            EXPECT_EQ(!detalhe->pMoedaEstrangeira->isHidden(), c.estrangeira);
            EXPECT_FALSE(detalhe->pMoedaNacional->isHidden());
            EXPECT_FALSE(detalhe->pLegenda->isHidden());
            // The national panel takes over the room of the hidden foreign one: 608 wide when
            // alone, 409 when both show.
            EXPECT_EQ(detalhe->pMoedaNacional->width(), c.estrangeira ? 409 : 608);
            EXPECT_EQ(detalhe->lbMoedaNacional->text(), u"Moeda Nacional (R$) "_s);
            EXPECT_FALSE(detalhe->LbEstrangeira1->isHidden());
            EXPECT_EQ(detalhe->LbEstrangeira1->text(), u"Liquidado (US$) "_s);
            EXPECT_TRUE(detalhe->LbEstrangeira2->isHidden());
            EXPECT_EQ(detalhe->LbEmAberto->y(), detalhe->LbEstrangeira1->y() + 20) << "under the last line shown";
            if (c.estrangeira) {
                EXPECT_EQ(detalhe->lbMoedaEstrangeira->text(), u"US$"_s);
            }
        });
        // Read after abre has closed the window. The object is used again for the next title, so
        // the symbol must be gone from the captions before the next opening.
        EXPECT_EQ(detalhe->lbMoedaNacional->text(), u"Moeda Nacional"_s) << "closing restores the caption";
        EXPECT_EQ(detalhe->LbEstrangeira1->text(), u"Liquidado"_s);
    }
}

// An advance title compensated by two goods-receipt notes and a settlement, partly reimbursed; the
// title it settled lists it; only a title in a conversion shows the conversion tab, its own row bold.
TEST_F(HistoricoPagamentoTest, AdvanceCompensationAdvanceTitlesAndConversion)
{
    // Title 31 is the advance: it has origin "A" and is linked to advance 5 by the update below.
    // Title 32 is paid out of it, while 33 and 34 are the two ends of a conversion.
    titulo({.chave = 31, .vencimento = kHoje.addDays(5), .valor = 1000, .origem = u"A"_s});
    titulo({.chave = 32, .numero = u"PAGO-32"_s, .vencimento = kHoje.addDays(6), .valor = 80});
    titulo({.chave = 33, .vencimento = kHoje.addDays(7), .valor = 500});
    titulo({.chave = 34, .vencimento = kHoje.addDays(8), .valor = 500});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = 5 WHERE SEQUENCIAL_TITULO_PAGAR = 31"_s);
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (40, 'Insumos')"_s);
    exec(u"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, "
         "CODIGO_EMPENHO) VALUES (1, 31, 1000, 40)"_s);
    // Each note is stored with value and paid amount equal, as :P fills both columns. Together
    // they bring 500 to the compensated total.
    for (const auto& [nota, pago] : {std::pair{701, 300}, {702, 200}})
        exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR, "
             "VALOR_PAGO) VALUES (:N, 31, :P, :P)"_s,
             {{u"N"_s, nota}, {u"P"_s, pago}});
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, VALOR_ADIANTAMENTO) VALUES (5, 1000)"_s);
    // Reimbursed by a receivable title of 150 with 100 received.
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_INDICE) VALUES (70, 150, 1)"_s);
    // Only 100 of the 150 receivable has come in, which separates the two amounts: the reimbursed
    // total must follow the receipt, not the title's value.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO) VALUES (70, :D, 100)"_s,
         {{u"D"_s, kHoje.addDays(-3)}});
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, 5, 70)"_s);
    // One row read from both ends: the window of title 31 lists title 32 as settled by it, and the
    // window of title 32 shows the tab of advance titles with the same 80.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (1, 32, 31, 80)"_s);
    exec(u"INSERT INTO KORVA_FIN.CONVERSAO_TITULO_PAGAR VALUES (3, :D, 1)"_s, {{u"D"_s, kHoje}});
    // Within conversion 3, title 33 is the origin and title 34 the destination, for 500.
    exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR VALUES (3, 33, 34, 500)"_s);

    abre(31, [&] {
        EXPECT_EQ(detalhe->TabSheet6->Caption(), u"Compensação"_s);
        EXPECT_FALSE(detalhe->p_Total->isHidden());
        Query& total = *detalhe->Q_Total;
        ASSERT_EQ(total.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(total.FieldByName(u"VALOR_ADIANTAMENTO"_s).AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(total.FieldByName(u"T_COMPENSADO"_s).AsFloat(), 300 + 200 + 80);
        EXPECT_DOUBLE_EQ(total.FieldByName(u"T_RESARCIDO"_s).AsFloat(), 100);
        // The balance is 1000 - 580 compensated - 100 reimbursed = 320.
        EXPECT_EQ(total.FieldByName(u"SALDO"_s).DisplayText(), u"320,00"_s);
        ASSERT_EQ(detalhe->Q_TipoBaixa->RecordCount(), 1);
        EXPECT_EQ(detalhe->Q_TipoBaixa->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"PAGO-32"_s);
        EXPECT_EQ(detalhe->DBGridTipoBaixa->footerText(4), u"80,00"_s);
        EXPECT_FALSE(detalhe->tabTitulosAdiantamento->TabVisible());
        EXPECT_FALSE(detalhe->tbs_Conversao->TabVisible()) << "in no conversion";
    });
    abre(32, [&] {
        // The caption was "Compensação" a moment ago in the same window object, so opening an
        // ordinary title has to set it back.
        EXPECT_EQ(detalhe->TabSheet6->Caption(), u"Nota Entrada"_s);
        EXPECT_TRUE(detalhe->p_Total->isHidden());
        EXPECT_TRUE(detalhe->tabTitulosAdiantamento->TabVisible());
        EXPECT_EQ(detalhe->DBTextTotalPago->text(), u"80,00"_s);
    });
    abre(34, [&] {
        // Opened from the destination side, the tab still lists both ends. The bold dark blue row
        // marks the title on screen, so the origin row for title 33 stays plain.
        EXPECT_TRUE(detalhe->tbs_Conversao->TabVisible());
        ASSERT_EQ(detalhe->Q_ConversaoOrigem->RecordCount(), 1);
        EXPECT_EQ(detalhe->Q_ConversaoOrigem->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 33);
        ASSERT_EQ(detalhe->Q_ConversaoDestino->RecordCount(), 1);
        EXPECT_TRUE(detalhe->DBGridConversaoDestino->cellStyle(0, 0, false).bold) << "the title itself";
        EXPECT_EQ(detalhe->DBGridConversaoDestino->cellStyle(0, 0, false).foreground, QColor(Qt::darkBlue));
        EXPECT_FALSE(detalhe->DBGridConversaoOrigem->cellStyle(0, 0, false).bold);
    });
}

// A title with any row in its history keeps its currency, an invoice payment or a pending request alone
// included; a title without one may change it.
TEST_F(HistoricoPagamentoTest, AnyHistoryRowKeepsTheCurrency)
{
    struct Caso
    {
        int chave;
        const char* historico;
        // Expected state of the currency field and its button; historico is the single row stored
        // beforehand, or null for a title with no past.
        bool moedaLivre;
    } casos[] = {{41, "INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, "
                      "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (41, 41, :D, 10, 10)", false},
                 {42, "INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, "
                      "VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (42, 42, :D, 10, 10, 'P')", false},
                 {43, nullptr, true}};
    for (const Caso& c : casos) {
        titulo({.chave = c.chave, .vencimento = kHoje.addDays(5)});
        if (c.historico)
            exec(QString::fromUtf8(c.historico), {{u"D"_s, kHoje.addDays(-1)}});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&] {
            // Without an edit in progress, disabled controls would prove nothing about the
            // history, so the state is asserted before they are looked at.
            ASSERT_EQ(Q->State(), dsEdit);
            EXPECT_EQ(detalhe->DBEdit4->isEnabled(), c.moedaLivre);
            EXPECT_EQ(detalhe->b_indice->isEnabled(), c.moedaLivre);
        });
    }
}

// Entering the history tab of a settled title being edited clears today's quotation; one still open
// keeps it.
TEST_F(HistoricoPagamentoTest, EnteringTheHistoryTabOfASettledTitleClearsTodaysQuotation)
{
    titulo({.chave = 51, .vencimento = kHoje.addDays(5), .valor = 100});
    titulo({.chave = 52, .vencimento = kHoje.addDays(5), .valor = 100});
    // Both titles are worth 100. The first payment covers title 51 in full and the second leaves
    // 60 of title 52 open. No bank movement is given, so a payment row alone is enough to settle.
    for (const auto& [chave, pago] : {std::pair{51, 100}, {52, 40}})
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, VALOR_LIQUIDO, "
             "MOEDA_PAGAMENTO) VALUES (:K, :D, :P, :P, 1)"_s,
             {{u"K"_s, chave}, {u"D"_s, kHoje.addDays(-1)}, {u"P"_s, pago}});
    // Its payment settles title 51: the register lists it among the settled ones.
    registro->FormShow();
    // The box is ticked after FormShow and before the first abre, whose search then includes
    // settled titles. As the query is already open, abre does not show the register again.
    registro->CheckBox2->setChecked(true);
    for (const auto& [chave, cotacao] : {std::pair{51, 0.0}, {52, 1.0}}) {
        SCOPED_TRACE(chave);
        abre(chave, [&] {
            ASSERT_EQ(Q->State(), dsEdit);
            // Both titles start at 1, so a zero read after the tab change can only come from
            // entering the tab.
            EXPECT_DOUBLE_EQ(Q->FieldByName(u"COTACAO_HOJE"_s).AsFloat(), 1);
            detalhe->PageControl1->setActivePage(detalhe->TabSheet3);
            EXPECT_DOUBLE_EQ(Q->FieldByName(u"COTACAO_HOJE"_s).AsFloat(), cotacao);
        });
    }
}

} // namespace
