// What a print run of the batch cheque window puts out: fronts in the bank's layout (and the numbers
// they give the movements), backs, the "Cheque.txt" copies, the issued-cheques list and the receipts.
#include "tests/payments/ImpressaoChequePemarolTest.h"

#include "payments/ChequeTextos.h"
#include "payments/TF_Impressao_Cheque_Modifica_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"
#include "platform/ui/DBEdit.h"
#include "payments/TF_Recibo_Cheque.h"
#include "payments/TF_Relatorio_Recibo.h"

#include <QFile>

namespace {

// A file that cannot be opened comes back as a marker text instead of empty bytes, so a missing
// output is told apart from one that was created but left empty.
QByteArray lido(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QByteArray golden(const char* nome)
{
    return lido(QStringLiteral(PAYMENTS_TEST_DATA "/") + QLatin1String(nome));
}

// Rebuilds one page as the bytes stored in the expected files: Latin-1, with a CR LF after each
// line, the last one included. An expected file saved as UTF-8 or with bare line feeds would no
// longer match.
QByteArray pagina(const TextDocument& d, int indice)
{
    QByteArray r;
    for (const QString& linha : d.pageLines(indice))
        r += linha.toLatin1() + "\r\n";
    return r;
}

// Repeats the alphabet, so a shorter result is a prefix of a longer one: letras(70).mid(55) is
// exactly what remains after letras(55). A cut one letter too early or too late therefore changes
// the text compared.
QString letras(int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += QChar(u'A' + i % 26);
    return r;
}

// Walks both sides of each wrapping limit. Without the figure, 53 letters still close the
// parenthesis on the first line, while 54 leave it open and the second line holds just stars and
// the closing one. With "(100,00)" in front, 46 letters fit when the words wrap. In the wrapped
// cases the second line is filled to 53 characters before its parenthesis: 70 letters with the
// figure leave 24, plus 29 stars.
TEST(ChequeTextos, WordLinesCutAtTheScanLimits)
{
    const QString s = u"*"_s;
    const struct
    {
        int tamanho;
        bool comValor;
        QString linha1, linha2;
    } casos[] = {
        {9, false, u"("_s + letras(9) + s.repeated(44) + u")"_s, u"("_s + s.repeated(54) + u")"_s},
        {53, false, u"("_s + letras(53) + u")"_s, u"("_s + s.repeated(55) + u")"_s},
        {54, false, u"("_s + letras(54), s.repeated(53) + u")"_s},
        {70, false, u"("_s + letras(55), letras(70).mid(55) + s.repeated(38) + u")"_s},
        {9, true, u"(100,00)("_s + letras(9) + s.repeated(35) + u")"_s, u"("_s + s.repeated(57) + u")"_s},
        {53, true, u"(100,00)("_s + letras(46), letras(53).mid(46) + s.repeated(46) + u")"_s},
        {54, true, u"(100,00)("_s + letras(46), letras(54).mid(46) + s.repeated(45) + u")"_s},
        {70, true, u"(100,00)("_s + letras(46), letras(70).mid(46) + s.repeated(29) + u")"_s},
    };
    for (const auto& c : casos) {
        // The cases share one loop body, so the trace names the length and the variant of the one
        // that failed.
        SCOPED_TRACE(testing::Message() << c.tamanho << (c.comValor ? " with the figure" : " plain"));
        const LinhasExtenso l = LinhasExtensoCheque(letras(c.tamanho), u"100,00"_s, c.comValor);
        EXPECT_EQ(l.linha1, c.linha1);
        EXPECT_EQ(l.linha2, c.linha2);
    }
}

// Payees are padded with stars but not cut: 40 letters gain stars, 60 come back unchanged.
// MaiusculasAZ raises just the unaccented letters, so "três" becomes "TRêS", whereas the receipt's
// month names are capitalised with their accents. Month 13 gives an empty name.
TEST(ChequeTextos, PayeeStarsMonthsAndPlainUpperCase)
{
    EXPECT_EQ(NominalCheque(letras(40)), letras(40) + u"***************"_s);
    EXPECT_EQ(NominalCheque(letras(60)), letras(60));
    EXPECT_EQ(NomeMesCheque(3), u"Março"_s);
    EXPECT_EQ(NomeMesRecibo(3), u"MARÇO"_s);
    EXPECT_EQ(NomeMesRecibo(12), u"DEZEMBRO"_s);
    EXPECT_EQ(NomeMesRecibo(13), QString());
    EXPECT_EQ(MaiusculasAZ(u"ação é três"_s), u"AçãO é TRêS"_s);
    EXPECT_EQ(TF_Recibo_Cheque::LocalData(u"Sorriso"_s, QDate(2024, 12, 31)), u"SORRISO, 31 de DEZEMBRO de 2024"_s);
}

TEST_F(ImpressaoChequePemarolTest, FrontsPrintThreeToASheetAndNumberTheMovements)
{
    // The payees are in alphabetical order along with the keys, so the run's selection by payee
    // must give 11 to 15 the numbers 1001 to 1005.
    movimento(11, 1234.56, u"Cooperativa Agrícola do Vale Verde Ltda."_s);
    movimento(12, 100, u"Fornecedor Dois"_s, u"-"_s, QDate(2024, 3, 6));
    movimento(13, 5, u"Fornecedor Tres"_s);
    movimento(14, 7.5, u"Fornecedor Um"_s);
    movimento(15, 0.01, u"Zeta"_s);
    abreLote();
    EXPECT_EQ(lote->E_Inicial->Value(), 0);
    // A payee changed in the batch reaches the movement with its front.
    ASSERT_TRUE(lote->TB_Work_Cheque->Locate(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s, 15));
    // The handler has to be registered before the click, because b_modificaClick opens the dialog
    // and returns after it has closed.
    whenModal([](QWidget* w) {
        auto* d = static_cast<TF_Impressao_Cheque_Modifica_Pemarol*>(w);
        EXPECT_FALSE(d->DBEdit1->isEnabled());
        d->MainTable->FieldByName(u"NOMINAL"_s).setAsString(u"Zeta Cereais"_s);
        d->B_OKClick();
    });
    lote->b_modificaClick();
    // Changing the payee gives the movement no number; that comes with the printed front.
    EXPECT_EQ(documento(15), u"-"_s);
    lote->E_Inicial->setValue(1001);
    // The Yes is asked for before the printer is reached and the three No answers after it. The
    // printer error test below queues a single Yes for that reason.
    respostas({DialogButton::Yes, DialogButton::No, DialogButton::No, DialogButton::No});
    lote->B_PrintClick();

    // Five cheques at three to a sheet make two pages, yet they go to the printer as one job.
    ASSERT_EQ(trabalhos.size(), 1u);
    const TextDocument& d = trabalhos.front();
    EXPECT_EQ(d.colunas, 240);
    EXPECT_EQ(d.linhas, 12);
    EXPECT_EQ(d.lpp, LinesPerInch::Oito);
    ASSERT_EQ(d.pageCount(), 2);
    std::vector<int> colunasValor;
    for (int p = 0; p < 2; ++p)
        for (const TextSegment& s : d.pages[p].segments)
            if (s.linha == 1)
                colunasValor.push_back(s.coluna);
    EXPECT_EQ(colunasValor, (std::vector<int>{58, 138, 218, 58, 138}));
    EXPECT_EQ(pagina(d, 0), golden("cheque-frente.txt"));
    // Selection order: by payee among the unnumbered; the payee printed goes back to the movement.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO "
                   "ORDER BY DOCUMENTO"_s),
              (QList<QVariantList>{{11, u"1001"_s}, {12, u"1002"_s}, {13, u"1003"_s}, {14, u"1004"_s}, {15, u"1005"_s}}));
    // Once numbered, the cheques leave the batch.
    EXPECT_EQ(lote->LinhasLote(), 0);
    EXPECT_EQ(scalar(u"SELECT NOMINAL FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 15"_s).toString(),
              u"Zeta Cereais"_s);
}

// Numbers are given after the printer accepts the job, so an error there must leave movements and
// batch as they were, ready for another run.
TEST_F(ImpressaoChequePemarolTest, APrinterErrorNumbersNoMovement)
{
    for (int k = 1; k <= 4; ++k)
        movimento(k, 10 * k, u"P%1"_s.arg(k));
    abreLote();
    lote->E_Inicial->setValue(300);
    // Replaces the recording destination with one that fails, so nothing reaches trabalhos until
    // it is put back further down.
    lote->RDprint.Destino = [](const TextDocument&) { throw KorvaError(u"Impressora desligada."_s); };
    dialogs->queue(DialogButton::Yes);
    EXPECT_THROW(lote->B_PrintClick(), KorvaError);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(documento(k), u"-"_s) << k;
    // The four rows are still in the batch, unnumbered and marked to print, which is what lets the
    // next run take them up without reopening the window.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM WORK_CHEQUE WHERE DOCUMENTO = '-' AND IMPRIME = 1"_s).toInt(), 4);

    // The next run on a working printer numbers them all; this company prints the figure before the words.
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET IMPRIMIR_VALOR_EXTENSO = 1 WHERE CODIGO_EMPRESA = 1"_s);
    lote->RDprint.Destino = [this](const TextDocument& d) { trabalhos.push_back(d); };
    respostas({DialogButton::Yes, DialogButton::No, DialogButton::No, DialogButton::No});
    lote->B_PrintClick();
    // The starting number outlived the failed run: 300 for the first movement makes 303 for the
    // fourth.
    EXPECT_EQ(documento(4), u"303"_s);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_TRUE(trabalhos.front().pageLines(0).value(2).startsWith(u" (10,00)(DEZ REAIS****"_s))
        << trabalhos.front().pageLines(0).value(2).toStdString();
}

// Two cheques of 90 columns share a sheet, hence the 180 columns checked below. The four movements
// cover a 16-digit document, one of 17, a cheque without titles and one whose documents are "." or
// left out.
TEST_F(ImpressaoChequePemarolTest, BacksListTheTitlesPaidTwoToASheet)
{
    exec(u"UPDATE KORVA_FIN.BANCO SET LARGURA = 90, QUANTIDADE_CHEQUES = 2, IMPRESSAO_OITAVOS = 1 WHERE CODIGO_BANCO = 7"_s);
    movimento(1, 10, u"A vinte"_s);
    pago(1, 101, u"T101"_s, 10, u"1234567890123456"_s);
    movimento(2, 20, u"B vinte e um"_s);
    pago(2, 102, u"T102"_s, 20, u"12345678901234567"_s);
    movimento(3, 30, u"C sem titulos"_s);
    movimento(4, 40, u"D ponto e vazio"_s);
    // A document of "." falls back to the title's own number, printed as DUP-T104. The next title,
    // given no document, prints as a bare "DUP-".
    pago(4, 104, u"T104"_s, 15, u"."_s);
    pago(4, 105, u"T105"_s, 25);
    abreLote();
    lote->b_versoClick();

    ASSERT_EQ(trabalhos.size(), 1u);
    const TextDocument& d = trabalhos.front();
    EXPECT_EQ(d.lpp, LinesPerInch::Oito);
    EXPECT_EQ(d.colunas, 180);
    ASSERT_EQ(d.pageCount(), 2);
    std::vector<std::tuple<int, int, QString>> primeira;
    // Empty segments are skipped, so the comparison covers just what shows on paper.
    for (const TextSegment& s : d.sortedSegments(0))
        if (!s.texto.isEmpty())
            primeira.emplace_back(s.linha, s.coluna, s.texto);
    const QString cabecalho = u"Este cheque destina-se ao pagamento de: "_s;
    EXPECT_EQ(primeira, (std::vector<std::tuple<int, int, QString>>{{3, 5, cabecalho},
                                                                    {3, 46, u"DUP-1234567890123456"_s},
                                                                    {3, 95, cabecalho},
                                                                    {3, 136, u"DUP-1234567890123456"_s},
                                                                    {4, 95, u"7"_s}}));
    EXPECT_EQ(pagina(d, 0), golden("cheque-verso.txt"));
    const QStringList segunda = d.pageLines(1);
    ASSERT_EQ(segunda.size(), 3);
    // The two titles of the last cheque may come in either order, so both are accepted.
    EXPECT_TRUE(segunda[2].endsWith(u"DUP-T104, DUP-"_s) || segunda[2].endsWith(u"DUP-, DUP-T104"_s)) << segunda[2].toStdString();
}

TEST_F(ImpressaoChequePemarolTest, CopiesGoToChequeTxtAndTheTextPrinter)
{
    movimento(1, 1500, u"Cooperativa Agrícola"_s);
    pago(1, 101, u"NF-881"_s, 1000);
    pago(1, 102, u"NF-882"_s, 500);
    movimento(2, 75.3, u"Sem titulos"_s);
    movimento(3, 250, u"Obra do galpão"_s);
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (5, 'Reforma do galpão')"_s);
    exec(u"UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET CODIGO_EMPENHO = 5 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 3"_s);
    abreLote();
    whenModal([](QWidget* w) {
        auto* numero = static_cast<TF_Impressao_Cheque_Pemarol_Numero*>(w);
        numero->SpinEdit1->setValue(100);
        numero->B_OKClick();
    });
    lote->SpeedButton1Click();
    const QByteArray arquivo = lido(pasta.filePath(u"Cheque.txt"_s));
    EXPECT_EQ(arquivo, golden("Cheque.txt"));
    // The text printer is a file in the test's folder here, and it must receive the same bytes as
    // Cheque.txt.
    EXPECT_EQ(lido(pasta.filePath(u"lpt1.prn"_s)), arquivo);

    // Cancelling the number writes nothing.
    QFile::remove(pasta.filePath(u"Cheque.txt"_s));
    // The earlier copy was removed first; otherwise the file from the confirmed run would still be
    // there and the check for its absence would mean nothing.
    whenModal([](QWidget* w) { static_cast<TF_Impressao_Cheque_Pemarol_Numero*>(w)->B_CancelaClick(); });
    lote->SpeedButton1Click();
    EXPECT_FALSE(QFile::exists(pasta.filePath(u"Cheque.txt"_s)));
}

// Fourteen titles are the most one copy holds. Each copy takes 34 lines, so 14 titles give 34 and
// 15 give 68, with the fifteenth title under a continuation heading.
TEST_F(ImpressaoChequePemarolTest, CopiesOfMoreThanFourteenTitlesContinueOnASecondPage)
{
    for (const int titulos : {14, 15}) {
        SCOPED_TRACE(titulos);
        // Both passes use the same database, so the rows of the first are cleared, the payment
        // links before the titles and movements they join.
        exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO"_s);
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR"_s);
        exec(u"DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s);
        movimento(1, 10, u"Muitos"_s);
        // The two-digit padding, T01 to T15, keeps text order equal to numeric order, so the title
        // expected last really is the last.
        for (int t = 1; t <= titulos; ++t)
            pago(1, 200 + t, u"T%1"_s.arg(t, 2, 10, QLatin1Char('0')), 1);
        abreLote();
        const QStringList linhas = QString::fromLatin1(lote->TextoCopias(7)).split(u"\r\n"_s);
        // The text ends in a line break, so the split leaves an empty piece at the end, which is
        // dropped before the lines are counted.
        const QStringList copia = linhas.mid(0, linhas.size() - 1);
        if (titulos == 14) {
            ASSERT_EQ(copia.size(), 34);
            EXPECT_TRUE(copia[25].startsWith(u"     DUP T14        Fornecedor A"_s)) << copia[25].toStdString();
            EXPECT_TRUE(copia[26].isEmpty());
        } else {
            ASSERT_EQ(copia.size(), 68);
            EXPECT_EQ(copia[30], u"       CONTINUA NA PROXIMA COPIA"_s);
            // The continuation keeps the copy number passed in, 7, and adds the sheet, 2.
            EXPECT_EQ(copia[34], u"       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2"_s);
            EXPECT_TRUE(copia[46].startsWith(u"     ====="_s));
            EXPECT_TRUE(copia[47].contains(u"T15"_s));
            EXPECT_TRUE(copia[48].isEmpty());
            EXPECT_TRUE(copia[67].isEmpty());
            // The first page's words are those of the cheque's own value.
            EXPECT_EQ(copia[7], u"       DEZ REAIS"_s);
        }
    }
}

TEST_F(ImpressaoChequePemarolTest, ListAndReceiptsOfTheRun)
{
    movimento(1, 300, u"Fornecedor A"_s, u"-"_s, QDate(2024, 12, 31));
    for (int t : {1, 2, 3})
        pago(1, 100 + t, u"NF-%1"_s.arg(t), 100);
    movimento(2, 80, u"Obra do galpão"_s, u"-"_s, QDate(2024, 12, 31));
    abreLote();
    lote->b_relacaoClick();
    ASSERT_EQ(relatorios.size(), 1u);
    const QString relacao = relatorios.front().texto;
    EXPECT_TRUE(relacao.contains(u"Relação Cheques Emitidos"_s));
    EXPECT_TRUE(relacao.contains(u"Banco: Banco Sete"_s));
    EXPECT_EQ(relacao.count(u"NF-"_s), 3);
    // 300 for the cheque with three titles plus 80 for the one without.
    EXPECT_TRUE(relacao.contains(u"380,00"_s)) << relacao.toStdString();

    // Both get receipts: one for the three titles of the first.
    TF_Relatorio_Recibo dialogo(*lote);
    // Stands in for the system's print dialog, which would otherwise wait for a user; returning
    // true means accepted.
    dialogo.DialogoImpressora = [] { return true; };
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { lote->SpeedButton2Click(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"_s);
    lote->B_selecionarClick();
    // The button passed as sender decides the outcome: B_Visualiza makes a report with imprime
    // false, B_Imprime one with imprime true.
    dialogo.B_ImprimeClick(dialogo.B_Visualiza);
    ASSERT_EQ(relatorios.size(), 2u);
    const QString recibos = relatorios.back().texto;
    EXPECT_FALSE(relatorios.back().imprime);
    EXPECT_EQ(recibos.count(u"R E C I B O"_s), 2);
    EXPECT_TRUE(recibos.contains(u"SORRISO, 31 de DEZEMBRO de 2024"_s));
    EXPECT_TRUE(recibos.contains(u"TREZENTOS REAIS"_s)) << recibos.toStdString();
    EXPECT_TRUE(recibos.contains(u"DUP-NF-1, DUP-NF-2, DUP-NF-3"_s));
    EXPECT_TRUE(recibos.contains(u"OITENTA REAIS"_s));

    // A cancelled print dialog prints nothing: the first for either button, the second for "&Imprime".
    const struct
    {
        int aceitos;
        bool imprime;
    } cancelados[] = {{0, false}, {0, true}, {1, true}};
    for (const auto& c : cancelados) {
        int chamadas = 0;
        // Accepts the first c.aceitos calls and refuses the next. With one accepted, the second
        // call returns false, so two calls are counted; a further dialog after a refusal would
        // make the count wrong.
        dialogo.DialogoImpressora = [&] { return ++chamadas <= c.aceitos; };
        dialogo.B_ImprimeClick(c.imprime ? dialogo.B_Imprime : dialogo.B_Visualiza);
        EXPECT_EQ(chamadas, c.aceitos + 1);
        EXPECT_EQ(relatorios.size(), 2u);
    }
    // The previous function refers to chamadas and c, which ended with the loop, so it must be
    // replaced before the dialog is used again.
    dialogo.DialogoImpressora = [] { return true; };

    // Titles that name no bank get no receipt while the configuration asks for one.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET OBRIGATORIO_BANCO_PAGAR = 1"_s);
    dialogo.B_ImprimeClick(dialogo.B_Imprime);
    ASSERT_EQ(relatorios.size(), 3u);
    EXPECT_TRUE(relatorios.back().imprime);
    // The cheque for 300 drops out because its titles carry no bank. The one for 80 has no titles
    // to fail the condition, so its receipt is the one left.
    EXPECT_EQ(relatorios.back().texto.count(u"R E C I B O"_s), 1);
    EXPECT_FALSE(relatorios.back().texto.contains(u"TREZENTOS"_s));
}

} // namespace
