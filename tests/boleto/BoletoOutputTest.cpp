// Preview, printing, PDF files and pictures of boletos.
#include "BoletoPrint.h"

#include "framework/shell/PastaTemporariaPrivada.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Replaces the preview and print outputs with recorders of document titles, so the tests can count
// and compare what would be shown or printed without opening a window or needing a printer.
class BoletoOutput : public ::testing::Test
{
protected:
    BoletoOutput()
    {
        setVisualizacaoBoleto([this](const ReportDocument& d) { visualizados << d.title; });
        setImpressaoBoleto([this](const ReportDocument& d, const QString&) { impressos << d.title; });
    }
    ~BoletoOutput() override
    {
        // The recorders capture this and are installed outside the fixture, so they must be
        // cleared before it goes away; a later call would otherwise write to destroyed lists.
        setVisualizacaoBoleto({});
        setImpressaoBoleto({});
    }
    QStringList visualizados;
    QStringList impressos;
    RelogioFixo relogio;
};

// Each character that a file name cannot hold becomes one underscore, so 10/2 gives 10_2 and the
// six after the b in the third case give six. The moment is appended as day, month, year and time,
// and midnight drops the time.
TEST_F(BoletoOutput, PdfFileNameJoinsNumbersAndTheMomentsDigits)
{
    const struct
    {
        const char* nossoNumero;
        const char* documento;
        QDateTime agora;
        const char* esperado;
    } kCases[] = {
        {"123", "NF10", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "Tit123NF1005032024140709.pdf"},
        {"123", "10/2", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "Tit12310_205032024140709.pdf"},
        {"1:2", "a*b?\"<>|\\", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "Tit1_2a_b______05032024140709.pdf"},
        {"123", "NF10", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "Tit123NF1005032024.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.esperado);
        auto t = fullTitle(QStringLiteral("341"));
        t->NossoNumero = QString::fromLatin1(c.nossoNumero);
        t->NumeroDocumento = QString::fromLatin1(c.documento);
        EXPECT_EQ(NomeArquivoPDF(*t, c.agora), QString::fromLatin1(c.esperado));
    }
}

TEST_F(BoletoOutput, GerarPdfWritesTheFileAndPrintsOrPreviewsByOperation)
{
    // Moves the fixture's clock to a known moment, since GerarPDF puts the current time into the
    // file name.
    relogio.m_clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const struct
    {
        const char* operacao;
        int impressos, visualizados;
    } kCases[] = {{"X", 0, 0}, {"", 0, 0}, {"Imprimir", 1, 0}, {"V", 0, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.operacao);
        // The recorders live through the whole loop, so each case starts from empty lists.
        impressos.clear();
        visualizados.clear();
        auto t = fullTitle(QStringLiteral("341"));
        t->NossoNumero = QStringLiteral("123");
        t->NumeroDocumento = QStringLiteral("10/2");
        // The stale entry shows that GerarPDF replaces the caller's list with the title's
        // instructions instead of adding to it.
        QStringList mensagem{QStringLiteral("antiga")};
        const QString f = t->GerarPDF(QString::fromLatin1(c.operacao), QStringLiteral("A"), mensagem);
        // The private temporary folder, never the shared one.
        EXPECT_EQ(f, QDir(PastaTemporariaPrivada()).filePath(QStringLiteral("Tit12310_205032024140709.pdf")));
        QFile pdf(f);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        pdf.close();
        // All four cases produce the same name, so the file is removed to make the next case prove
        // that it wrote its own.
        QFile::remove(f);
        EXPECT_EQ(mensagem, QStringList{QStringLiteral("Não receber após 30 dias.")});
        EXPECT_EQ(impressos.size(), c.impressos);
        EXPECT_EQ(visualizados.size(), c.visualizados);
    }
}

// A nossoNumero of "0" makes filling the bank 104 layout fail. The empty recorders at the end show
// that the error leaves before anything reaches the preview or the printer.
TEST_F(BoletoOutput, FillErrorsReachTheCallerOfEveryOutput)
{
    auto t = fullTitle(QStringLiteral("104"));
    t->NossoNumero = QStringLiteral("0");
    QStringList mensagem;
    EXPECT_THROW(t->GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem), KorvaError);
    EXPECT_THROW(t->Visualizar(), KorvaError);
    EXPECT_THROW(t->Imprimir(), KorvaError);
    EXPECT_THROW(t->ImagemBoleto(), KorvaError);
    EXPECT_TRUE(visualizados.isEmpty());
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(BoletoOutput, PreviewAndPrintUseTheBanksLayout)
{
    auto t = fullTitle(QStringLiteral("021"));
    t->Visualizar();
    t->Imprimir();
    ASSERT_EQ(visualizados.size(), 1);
    // The window title keeps the payer's name as typed, while the page prints it in capitals.
    EXPECT_EQ(visualizados.front(), QStringLiteral(" Cobrança - NF-1001  BANESTES - Sacado: Açougue São João"));
    EXPECT_EQ(impressos, visualizados);
}

// The preview window as it opens: inside the screen's available area (a 1000-pixel window does not
// fit a laptop's screen) and the page zoomed to be read, not a thumbnail.
TEST(BoletoPreview, OpensWithinTheScreenWithThePageReadable)
{
    RelogioFixo relogio;
    auto t = fullTitle(QStringLiteral("341"));
    const Impresso b = imprime(*t);
    QRect available;
    QRect window;
    int zoom = 0;
    QTimer poll;
    int tries = 0;
    // VisualizaDocumentoBoleto blocks while its window is open, so the measuring runs from a timer
    // started beforehand. After 300 empty polls 10 ms apart, about three seconds, it gives up and
    // the rectangles stay empty.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || !shown->isVisible()) {
            if (++tries > 300)
                poll.stop();
            return;
        }
        poll.stop();
        // Lets pending resize and layout events run first, so the geometry and zoom are the
        // settled ones.
        QApplication::processEvents();
        available = shown->screen()->availableGeometry();
        window = shown->frameGeometry();
        const auto* preview = shown->findChild<ReportPreview*>();
        zoom = preview ? preview->zoomPercent() : 0;
        // Closing the window ends the blocking call and lets the assertions run.
        shown->close();
    });
    poll.start(10);
    VisualizaDocumentoBoleto(b.doc);
    ASSERT_FALSE(available.isEmpty()) << "the preview did not open";
    EXPECT_TRUE(available.contains(window)) << window.width() << "x" << window.height() << " in "
                                            << available.width() << "x" << available.height();
    EXPECT_GT(zoom, 50);
}

TEST_F(BoletoOutput, OnePdfHoldsEveryTitlesBoleto)
{
    std::vector<std::unique_ptr<TkqTitulo>> titulos;
    std::vector<const TkqTitulo*> lista;
    for (const char* banco : {"341", "021", "104", "399"}) {
        titulos.push_back(fullTitle(QString::fromLatin1(banco)));
        // Borrows a pointer to the heap object, which stays valid when the owning vector grows.
        lista.push_back(titulos.back().get());
    }
    // The last title is the one of bank 399; without registration it takes the fourth layout, so
    // the batch mixes all of them.
    titulos.back()->CobrancaRegistrada = 0;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("lote.pdf"));
    GravaBoletosPDF(lista, f);
    QFile pdf(f);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray dados = pdf.readAll();
    // The character after Page keeps the page tree's "/Type /Pages" entry out of the count.
    EXPECT_EQ(dados.count("/Type /Page\n") + dados.count("/Type /Page\r") + dados.count("/Type /Page "), 4)
        << "one A4 page per boleto";
}

TEST_F(BoletoOutput, PicturesOfTheGenericLayout)
{
    auto t = fullTitle(QStringLiteral("104"));   // any bank: the pictures use TBoleto
    const QImage boleto = t->ImagemBoleto();
    // A4 at 96 dots per inch: 210 mm give 793.7 pixels and 297 mm give 1122.5, both rounded up.
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    EXPECT_EQ(boleto.depth(), 1);
    const QImage ficha = t->ImagemFichaCompensacao();
    EXPECT_EQ(ficha.size(), QSize(794, 404));
}

} // namespace
