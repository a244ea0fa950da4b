// The promissory note as printed: due date and amount in words filled with " *" and cut at each
// label's width, the titles a note stands for with the message on the first row only, a blank page for
// an empty list, the transaction feed's issuer, and the page size of the PDF.
#include "tests/framework/FrameworkTest.h"

#include "framework/routines/ClausulaIn.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLabel.h"
#include "receivables/TF_RRelatorioNotaPromissoria.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Fills the tables a promissory note is printed from, prepares the report and reads back the texts
// placed on its pages. The tests add titles, hand their keys over through IN list 0 or open one
// transaction, then look items up by name, by band or by page. Label texts are compared after
// separating the words from the star filling. The last test exports a PDF instead and measures its
// page with pdfinfo.
class NotaPromissoriaTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) "
             "VALUES (1, 'Frigorífico Korva Ltda', '12345678000199', 'Rio Verde', 'GO')"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, "
             "BAIRRO, CIDADE, UF) VALUES (7, 'Açougue Boi Gordo', '98765432000155', '1020304', 'Rua A', '15', 'Centro', "
             "'Jataí', 'GO'), (8, 'Mercado Sem Cidade', '11122233344', '99', 'Rua B', '2', 'Vila', NULL, 'MT')"_s);
    }
    // The client is 7 and the issue date 10/12/2026 for each title; without emitente the issuing
    // client is stored as null and client 7 is printed.
    void titulo(int chave, const char* numero, double valor, const QDate& vencimento, QVariant emitente = {})
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, VALOR, DATA_VENCIMENTO, DATA_EMISSAO) "
             "VALUES (:K, 1, :N, 7, :E, :V, :D, :EM)"_s,
             {{u"K"_s, chave}, {u"N"_s, QString::fromUtf8(numero)}, {u"E"_s, emitente}, {u"V"_s, valor},
              {u"D"_s, vencimento}, {u"EM"_s, QDate(2026, 12, 10)}});
    }
    // AbreChaves takes no keys itself: they travel through IN list 0, so the list must be emptied
    // and filled before the report is opened.
    ReportDocument imprime(TF_RRelatorioNotaPromissoria& r, std::initializer_list<int> chaves)
    {
        LimpaClausulaIn(0);
        for (int k : chaves)
            InsereClausulaIn(0, k);
        r.AbreChaves();
        return r.Prepare();
    }
    /// The visible texts of the items of that name, page by page, in printing order.
    static QStringList textos(const ReportDocument& doc, const QString& nome)
    {
        QStringList r;
        for (const ReportPage& p : doc.pages)
            for (const PlacedItem& i : p.items)
                if (i.name == nome && i.kind == PlacedItem::Text)
                    r << ReportDocument::visibleText(i);
        return r;
    }
    static QStringList textosDaBanda(const ReportDocument& doc, const QString& banda)
    {
        QStringList r;
        for (const ReportPage& p : doc.pages)
            for (const PlacedItem& i : p.items)
                if (i.band == banda && i.kind == PlacedItem::Text)
                    r << ReportDocument::visibleText(i);
        return r;
    }
    /// Only the filling shows (the label cuts it anywhere, so a blank may lead or trail).
    static bool soEstrelas(const QString& t)
    {
        // At least one star is required, so an empty or blank label does not pass as filled.
        return t.contains(u'*') && QString(t).remove(u' ').remove(u'*').isEmpty();
    }
    /// The words of a filled line: what comes before the " *" filling.
    static QString palavras(const QString& t)
    {
        // A text without filling comes back whole; "cem reais * * *" gives "cem reais".
        const qsizetype i = t.indexOf(u" *"_s);
        return (i < 0 ? t : t.left(i)).trimmed();
    }
};

TEST_F(NotaPromissoriaTest, DueDateAndAmountInWordsFilledWithStarsAtEachLabelsWidth)
{
    titulo(1, "NP-1", 100, QDate(2027, 1, 5));
    titulo(2, "NP-2", 1234567.89, QDate(2027, 11, 30));
    TF_RRelatorioNotaPromissoria r;
    const ReportDocument doc = imprime(r, {1, 2});
    ASSERT_EQ(doc.pageCount(), 2) << "one note per page";
    // Each label appears once per note, so index 0 is the page of title 1 and index 1 the page of
    // title 2.
    const QStringList data1 = textos(doc, u"Linha1ExtensoData"_s), data2 = textos(doc, u"Linha2ExtensoData"_s);
    const QStringList valor1 = textos(doc, u"Linha1ValorExtenso"_s), valor2 = textos(doc, u"Linha2ValorExtenso"_s);
    ASSERT_EQ(data1.size(), 2);
    // A leading zero day is the word of its number; the year in full.
    EXPECT_EQ(palavras(data1[0]), QString::fromUtf8("cinco dia(s) do mês de Janeiro do ano de dois mil e vinte e sete"));
    EXPECT_EQ(palavras(data1[1]),
              QString::fromUtf8("trinta dia(s) do mês de Novembro do ano de dois mil e vinte e sete"));
    EXPECT_EQ(palavras(valor1[0]), u"cem reais"_s);
    for (const QString& t : {data2[0], data2[1], valor2[0]})
        EXPECT_TRUE(soEstrelas(t)) << "words on one line leave the second full of stars: " << t.toStdString();
    // Each label is filled to its right edge: the star filling runs past the words on the first line.
    EXPECT_TRUE(data1[0].endsWith(u"*"_s) || data1[0].endsWith(u" "_s));
    // The margin of 20 characters makes sure that the filling really runs on and is not just one
    // star after the words.
    EXPECT_GT(data1[0].size(), palavras(data1[0]).size() + 20);
    // Words too long for the first line go on to the second, cut at a word.
    const QString inteiro = palavras(valor1[1]) + u" "_s + palavras(valor2[1]);
    // Needed beside the next check: an amount that fitted whole on the first line would also pass
    // the joined comparison.
    EXPECT_FALSE(palavras(valor2[1]).isEmpty());
    EXPECT_EQ(inteiro.simplified(),
              QString::fromUtf8("um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e "
                                "nove centavos"));
    EXPECT_TRUE(doc.pageTexts(0).contains(u"R$100,00"_s));
    EXPECT_TRUE(doc.pageTexts(1).contains(u"R$1.234.567,89"_s));
    EXPECT_TRUE(doc.pageTexts(0).contains(QString::fromUtf8("Rua A 15 - Centro - Jataí/GO")));
    // Place from the company's row, date from the title's issue date.
    EXPECT_TRUE(doc.pageTexts(0).contains(u"Rio Verde/GO, 10/12/2026"_s));
    EXPECT_TRUE(doc.pageTexts(0).contains(u"RG: 1020304"_s));
}

TEST_F(NotaPromissoriaTest, TheLinkedTitlesFollowTheNoteWithTheMessageOnTheFirstRowOnly)
{
    titulo(1, "NP-1", 300, QDate(2027, 1, 5));
    titulo(2, "NP-CONVERSAO", 300, QDate(2027, 1, 5));
    titulo(21, "NF-21", 80, QDate(2026, 11, 5));
    titulo(22, "NF-22", 220, QDate(2026, 11, 5));
    // Gross and net values differ per title (80 and 75.50, 220 and 224.50), so swapped columns
    // would show; either pair adds up to the note's 300.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (501, 21, 80, 75.5), (502, 22, 220, 224.5)"_s);
    // Both receipts are linked to title 1 and none to title 2, which therefore prints no linked
    // rows.
    exec(u"INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) "
         "VALUES (1, 501), (1, 502)"_s);
    TF_RRelatorioNotaPromissoria r;
    const ReportDocument doc = imprime(r, {1, 2});
    ASSERT_EQ(doc.pageCount(), 2);
    QStringList linhas;
    // Joins the band's texts of each page in printing order, each closed by "|". A message
    // repeated on the NF-22 row, or even an empty text placed there, would add another "|" and
    // break the comparison.
    for (const ReportPage& p : doc.pages) {
        QString pagina;
        for (const PlacedItem& i : p.items)
            if (i.band == u"SubDetailBand1" && i.kind == PlacedItem::Text)
                pagina += ReportDocument::visibleText(i) + u"|"_s;
        linhas << pagina;
    }
    EXPECT_EQ(linhas[0], QString::fromUtf8("Nota Promissória referente ao(s) Título(s) :|NF-21|80,00|75,50|NF-22|220,00|224,50|"));
    EXPECT_EQ(linhas[1], QString()) << "a conversion's note lists no titles";
    // The count runs over both pages, so a heading left out under the note without linked titles
    // would lower it.
    EXPECT_EQ(textosDaBanda(doc, u"GroupHeaderBand1"_s).size(), 6) << "the heading prints under every note";
}

TEST_F(NotaPromissoriaTest, AnEmptyListPrintsABlankPage)
{
    TF_RRelatorioNotaPromissoria r;
    const ReportDocument doc = imprime(r, {});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pageTexts(0).isEmpty());
}

TEST_F(NotaPromissoriaTest, TheTransactionFeedTakesItsDatesAndAmountAndTheTitlesIssuer)
{
    // The titles hold 999 and 1 March, the transactions 250 and 14 February: the printed values
    // tell which of the two was read.
    titulo(1, "NP-1", 999, QDate(2027, 3, 1));
    titulo(2, "NP-2", 999, QDate(2027, 3, 1), 8);
    // Both transactions carry the same dates and amount, so the two cases differ through their
    // titles: the second names client 8 as issuer.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_EMPRESA, DATA_VENCIMENTO, VALOR, DATA_EMISSAO) VALUES (40, 1, 1, :V, 250, :E), (41, 2, 1, :V, 250, :E)"_s,
         {{u"V"_s, QDate(2027, 2, 14)}, {u"E"_s, QDate(2026, 12, 1)}});
    // The expected texts are a selection: each must be somewhere on the page, and other texts may
    // stand beside them.
    struct Caso
    {
        int transacao;
        QStringList esperados;
    } casos[] = {
        {40, {QString::fromUtf8("Açougue Boi Gordo"), u"98765432000155"_s, u"RG: 1020304"_s,
              QString::fromUtf8("Jataí/GO, 01/12/2026"), u"NP-1"_s, u"R$250,00"_s, u"14"_s, u"Fevereiro"_s}},
        {41, {u"Mercado Sem Cidade"_s, u"11122233344"_s, u"RG: 99"_s, u"????, 01/12/2026"_s, u"Rua B 2 - Vila - /MT"_s}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.transacao);
        TF_RRelatorioNotaPromissoria r;
        r.AbreTransacao(caso.transacao);
        const ReportDocument doc = r.Prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList textosPagina = doc.pageTexts(0);
        for (const QString& t : caso.esperados)
            EXPECT_TRUE(textosPagina.contains(t)) << t.toStdString();
        // Has effect only for transaction 41, where client 7's name must be gone; for 40 the
        // condition is false whatever is printed.
        EXPECT_FALSE(textosPagina.contains(u"Açougue Boi Gordo"_s) && caso.transacao == 41)
            << "the issuing client replaces the client";
    }
}

TEST_F(NotaPromissoriaTest, ThePdfPageIsTheNotesOwnSize)
{
    titulo(1, "NP-1", 100, QDate(2027, 1, 5));
    TF_RRelatorioNotaPromissoria r;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 1);
    r.AbreChaves();
    // The directory and the PDF in it are removed when dir goes out of scope, so pdfinfo has to
    // finish within the test.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"nota.pdf"_s);
    r.ExportToPdf(pdf);
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {pdf});
    // Also false when the program could not be started, hence the message about the missing tool.
    ASSERT_TRUE(pdfinfo.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed";
    ASSERT_EQ(pdfinfo.exitCode(), 0);
    const QString saida = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // Captures width and height in points. At 72 points to 25.4 mm, a width of 595 points is
    // 209.90 mm and 596 is 210.26 mm, both within 0.18 of 210.08; a height of 390 points is 137.58
    // mm.
    const QRegularExpressionMatch m = QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s).match(saida);
    ASSERT_TRUE(m.hasMatch()) << saida.toStdString();
    // PDF pages are whole points: within half a point (0.18 mm) of the note's size.
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 210.08, 0.18);
    EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, 137.58, 0.18);
    // The line end in the pattern keeps a count such as 12 from matching as 1.
    EXPECT_TRUE(QRegularExpression(u"Pages:\\s+1\\n"_s).match(saida).hasMatch()) << saida.toStdString();
}

} // namespace
