// Outputs of a prepared report: PDF pages, page pictures, and the preview's navigation and actions.
#include "ReportTest.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gmock/gmock.h>

namespace {

// Sizes are in PDF points, 72 to the inch, and come from the first page only.
struct PdfInfo
{
    size_t pages = 0;
    double width = 0;
    double height = 0;
};

// Reads the written file back with a separate library, so the checks do not depend on the code
// that produced it. A file with no pages gives zeros; one that cannot be read makes qpdf throw,
// which fails the test.
PdfInfo readPdf(const QString& path)
{
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    PdfInfo info;
    const auto pages = pdf.getAllPages();
    info.pages = pages.size();
    if (!pages.empty()) {
        // The media box holds two corners, not a size, so width and height are differences.
        const QPDFObjectHandle::Rectangle box = QPDFPageObjectHelper(pages.front()).getMediaBox().getArrayAsRectangle();
        info.width = box.urx - box.llx;
        info.height = box.ury - box.lly;
    }
    return info;
}

} // namespace

class ReportOutput : public ReportTest
{
protected:
    /// Three rows on two A4 pages: the second row forces a new page.
    std::unique_ptr<Report> buildTwoPages(PageOrientation orientation)
    {
        // Closes, empties, fills and opens again, so the method can be called once per orientation
        // within a single test.
        sales.Close();
        exec(QStringLiteral("DELETE FROM VENDA"));
        lastId = 0;
        insertNumbered(3);
        openSales();
        auto r = std::make_unique<Report>();
        r->DataSet = &sales;
        r->Title = QStringLiteral("Relação de Vendas");
        r->Orientation = orientation;
        r->addBand(BandType::PageHeader, 20)->addLabel(0, 0, 100, 8, QStringLiteral("Relação de Vendas"));
        ReportBand* detail = r->addBand(BandType::Detail, 5);
        detail->addDBText(0, 0, 60, 5, &sales, QStringLiteral("NOME"));
        // Assigned on every row, not just set on the second: the flag stays on the band, and a
        // `true` left over would also push the third row onto a page of its own.
        detail->BeforePrint = [this](ReportBand& band, bool&) { band.ForceNewPage = sales.RecNo() == 2; };
        r->addBand(BandType::PageFooter, 8)->addSysData(ReportSysData::PageNumber, 0, 0, 40, 5, QStringLiteral("Página: "));
        return r;
    }

    QTemporaryDir dir;
};

TEST_F(ReportOutput, PdfHasOnePageOfThePageSizePerReportPage)
{
    struct Case
    {
        PageOrientation orientation;
        double width;
        double height;
    };
    // A4 is 210 x 297 mm; at 72 points per 25.4 mm that is 595.3 x 841.9, swapped for landscape.
    const Case cases[] = {{PageOrientation::Portrait, 595.3, 841.9}, {PageOrientation::Landscape, 841.9, 595.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // Both cases write to the same path, so the second export must replace the first;
        // otherwise the old portrait size would be read.
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));

        buildTwoPages(c.orientation)->ExportToPdf(path);

        const PdfInfo pdf = readPdf(path);
        EXPECT_EQ(pdf.pages, 2u);
        EXPECT_NEAR(pdf.width, c.width, 1.0);
        EXPECT_NEAR(pdf.height, c.height, 1.0);
    }
}

// A printer already given a paper of the report's size (a named form) keeps it; any other paper is
// replaced by the report's.
TEST_F(ReportOutput, PrintingKeepsAPaperOfTheReportsSize)
{
    // `dado` is the paper the printer has beforehand. `nome` is the name it must still have after
    // printing, or null where the paper is to be replaced and its name does not matter.
    const struct
    {
        QPageSize dado;
        const char* nome;
    } casos[] = {{QPageSize(QSizeF(180, 180), QPageSize::Millimeter, QStringLiteral("Custom"), QPageSize::ExactMatch), "Custom"},
                 {QPageSize(QPageSize::A4), nullptr}};
    for (const auto& c : casos) {
        Report r;
        r.PaperSize = QSizeF(180, 180);
        r.addBand(BandType::Detail, 10)->addLabel(0, 0, 50, 5, QStringLiteral("Recibo"));
        QPrinter impressora(QPrinter::HighResolution);
        // Printing to a PDF file needs no installed printer and leaves a result that can be
        // measured.
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
        impressora.setPageSize(c.dado);
        r.Print(impressora);
        // Read after `Print`, because the question is which paper the printer was left with.
        const QPageSize usado = impressora.pageLayout().pageSize();
        EXPECT_NEAR(usado.size(QPageSize::Millimeter).width(), 180, 0.05);
        EXPECT_NEAR(usado.size(QPageSize::Millimeter).height(), 180, 0.05);
        if (c.nome) {
            EXPECT_EQ(usado.name(), QString::fromUtf8(c.nome));
        }
        const PdfInfo pdf = readPdf(dir.filePath(QStringLiteral("impresso.pdf")));
        // 180 mm are 510.2 points, so the file itself must have the report's size and not only the
        // printer's settings.
        EXPECT_NEAR(pdf.width, 510.2, 1.0);
        EXPECT_NEAR(pdf.height, 510.2, 1.0);
    }
}

// The missing folder is not created: the export reports it with an exception.
TEST_F(ReportOutput, PdfToAFolderThatDoesNotExistRaises)
{
    EXPECT_THROW(buildTwoPages(PageOrientation::Portrait)->ExportToPdf(dir.filePath(QStringLiteral("nada/r.pdf"))),
                 KorvaError);
}

TEST_F(ReportOutput, PagePictureDrawsBandsAndItemsAtTheirMillimetres)
{
    ReportBand* columns = report.addBand(BandType::ColumnHeader, 10);
    // The colour fills the whole band, not only its items: the pixel checked at 100 mm lies in a
    // band with no item.
    columns->Color = QColor(192, 192, 192);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ReportImage* logo = report.addBand(BandType::Detail, 20)->addImage(0, 5, 20, 10, red);
    // The 10 x 10 pixel picture is scaled to the full 20 x 10 mm box. That is why the point at 20
    // mm across and 30 mm down is red, and the one at 35 mm across, past the box, is white.
    logo->Stretch = true;

    const QImage page = report.Prepare().pageImage(0, 254); // 10 pixels per millimetre

    EXPECT_EQ(page.size(), QSize(2100, 2970));
    EXPECT_EQ(QColor(page.pixel(1000, 150)), QColor(192, 192, 192)); // column header, 10 to 20 mm
    EXPECT_EQ(QColor(page.pixel(1000, 250)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(200, 300)), QColor(Qt::red)); // image at 10..30 mm, 25..35 mm
    EXPECT_EQ(QColor(page.pixel(350, 300)), QColor(Qt::white));
}

// A long name in a narrow box next to a date: printed, only what fits the box shows, in the
// picture and in the text rendering alike; texts that fit are untouched.
TEST_F(ReportOutput, TextIsClippedToItsBox)
{
    // `shows` is the part left after clipping, and the alignment decides which part: the start for
    // left, the end for right, the middle for centred. The last text fits and stays whole.
    const struct
    {
        Qt::Alignment alignment;
        double width;
        const char* text;
        const char* shows;
    } kCases[] = {
        {Qt::AlignLeft, 25, "Distribuidora São João Ltda", "Distribuidora S"},
        {Qt::AlignRight, 10, "12-3/45678", "45678"},
        {Qt::AlignHCenter, 25, "Distribuidora São João Ltda", "uidora São Joã"},
        {Qt::AlignRight, 25, "1.200,00", "1.200,00"},
    };
    ReportBand* band = report.addBand(BandType::Detail, 5 * std::size(kCases));
    double top = 0;
    for (const auto& c : kCases) {
        band->addLabel(0, top, c.width, 5, QString::fromUtf8(c.text))->Alignment = c.alignment | Qt::AlignTop;
        // The date starts 1 mm after the box, so text that ran over would reach it.
        band->addLabel(c.width + 1, top, 30, 5, QStringLiteral("19/12/2026"));
        top += 5;
    }
    const ReportDocument doc = report.Prepare();

    QStringList expected;
    for (const auto& c : kCases)
        expected << QString::fromUtf8(c.shows) << QStringLiteral("19/12/2026");
    EXPECT_EQ(doc.pageTexts(0), expected);
    // The fourth label lies at 10 + 3 x 5 = 25. Its box goes from 10 to 35, and being aligned
    // right the text ends at 35.0 and begins at 21.2, where its own width puts it.
    EXPECT_THAT(doc.toText(true, ReportDocument::TextPlace::Span).toStdString(),
                ::testing::HasSubstr("p1 Detail y=25.0 x=21.2..35.0 '1.200,00'"));

    // 10 pixels per millimetre: the millimetre between each box and the date stays white.
    const QImage page = doc.pageImage(0, 254);
    // Each row is 50 pixels high, starting at 100. For a 25 mm box `right` is (10 + 25) x 10 =
    // 350, and columns 352 to 357 are checked, leaving two pixels free on each side of the gap.
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const int right = qRound((10 + kCases[i].width) * 10);
        for (int y = 100 + 50 * static_cast<int>(i); y < 150 + 50 * static_cast<int>(i); ++y)
            for (int x = right + 2; x < right + 8; ++x)
                ASSERT_EQ(QColor(page.pixel(x, y)), QColor(Qt::white)) << kCases[i].text << " " << x << "," << y;
    }
}

TEST_F(ReportOutput, PreviewNavigatesZoomsPrintsAndSavesPdf)
{
    // Answers the file dialogs from a queue, so no window waits for a user.
    ScriptedDialogs dialogs;
    Report three;
    three.addBand(BandType::Detail, 5)->addLabel(0, 0, 30, 5, QStringLiteral("x"));
    ReportPreview preview;
    preview.resize(800, 600);
    ReportDocument doc = three.Prepare();
    // The one-page document is repeated to three pages, enough to have a first, a middle and a
    // last one.
    doc.pages.push_back(doc.pages.front());
    doc.pages.push_back(doc.pages.front());
    preview.setDocument(doc);

    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1 de 3"));
    preview.B_Ultima->click();
    EXPECT_EQ(preview.currentPage(), 3);
    // On the last page, going forward changes nothing; it neither wraps around nor passes the end.
    preview.B_Proxima->click();
    EXPECT_EQ(preview.currentPage(), 3);
    preview.B_Anterior->click();
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 2 de 3"));
    preview.B_Primeira->click();
    EXPECT_EQ(preview.currentPage(), 1);

    preview.setZoomPercent(100);
    // Zoom moves through fixed steps: up from 100 to 150, then down twice through 100 to 75.
    preview.B_ZoomMais->click();
    EXPECT_EQ(preview.zoomPercent(), 150);
    preview.B_ZoomMenos->click();
    preview.B_ZoomMenos->click();
    EXPECT_EQ(preview.zoomPercent(), 75);

    int printed = 0;
    // The handler receives the whole document, not just the page on view, so it counts three
    // pages.
    preview.OnPrint = [&](const ReportDocument& d) { printed = d.pageCount(); };
    preview.B_Imprime->click();
    EXPECT_EQ(printed, 3);

    const QString path = dir.filePath(QStringLiteral("previa.pdf"));
    // An empty answer stands for a cancelled dialog: `savePdf` returns false and writes no file.
    dialogs.queueFileName(std::nullopt);
    EXPECT_FALSE(preview.savePdf());
    EXPECT_FALSE(QFile::exists(path));
    dialogs.queueFileName(path);
    preview.B_SalvaPdf->click();
    EXPECT_EQ(readPdf(path).pages, 3u);
    // Each save must have asked for a file name exactly once; an answer left in the queue would
    // mean that a dialog was never opened.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
