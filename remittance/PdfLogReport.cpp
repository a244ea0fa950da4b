/*
 * Shows the inconsistency rows by writing them to a PDF, then prints its path in a console run or
 * opens a modal window with the same rows as text. logReport hands out the installed report or a
 * built-in default, and setLogReport switches between them. preview creates the file and calls
 * writePdf, which sets up the device and leaves the drawing to paint. The window needs a running
 * QApplication.
 */
#include "remittance/PdfLogReport.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Not owned: whoever installs a report must keep it alive until another one, or nullptr, replaces
// it.
LogReport* installed = nullptr;

// Column left edges and widths in millimetres inside the 190 mm between the margins.
struct Column
{
    double left;
    double width;
    Qt::Alignment align;
};
// Five columns for four captions, in the order cells returns the values; a change there must be
// made here too. The last one ends at 128 + 62 = 190, the full width between the margins.
constexpr Column kColumns[] = {
    {0, 22, Qt::AlignLeft}, {23, 30, Qt::AlignLeft}, {54, 20, Qt::AlignRight}, {76, 50, Qt::AlignLeft}, {128, 62, Qt::AlignLeft}};
const char* const kCaptions[] = {"Chave", "Título", "Fornecedor", "Observação"};

QStringList cells(const LogReportRow& r)
{
    return {r.chave, r.titulo, r.fornecedor, r.razaoSocial, r.observacao};
}

// The offscreen platform shows no window, so a modal dialog there would wait for a user who cannot
// close it.
bool consoleRun()
{
    return qEnvironmentVariable("KORVA_DIALOGS") == QLatin1String("console")
           || QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

LogReport& logReport()
{
    // Built on the first call that reaches it and kept until the program ends, so the returned
    // reference stays valid.
    static PdfLogReport standIn;
    return installed ? *installed : standIn;
}

void setLogReport(LogReport* report)
{
    installed = report;
}

QStringList PdfLogReport::textLines(const LogReportHeader& h, const QList<LogReportRow>& rows)
{
    QStringList out = {h.titulo, h.empresa, h.pagamento, h.data};
    // A negative width aligns left and a positive one right. The empty fourth argument holds the
    // place of the supplier's name, which has no caption of its own. Widths fill but do not cut,
    // so a long value pushes the rest of its line to the right.
    out << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(QString::fromUtf8(kCaptions[0]), -12)
               .arg(QString::fromUtf8(kCaptions[1]), -15)
               .arg(QString::fromUtf8(kCaptions[2]), 10)
               .arg(QString(), -30)
               .arg(QString::fromUtf8(kCaptions[3]));
    for (const LogReportRow& r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.chave, -12).arg(r.titulo, -15).arg(r.fornecedor, 10).arg(r.razaoSocial, -30).arg(r.observacao);
    return out;
}

QString PdfLogReport::previewFolder()
{
    const QString dir = qEnvironmentVariable("KORVA_RELATORIOS");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

void PdfLogReport::paint(QPdfWriter& device, const LogReportHeader& h, const QList<LogReportRow>& rows)
{
    // Set before the painter starts, so that the first page already has this size and these
    // margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    QPainter p(&device);
    if (!p.isActive())
        throw KorvaError(QStringLiteral("Não foi possível desenhar o relatório."));
    const QRect page = device.pageLayout().paintRectPixels(device.resolution());
    // Pixels per millimetre: at 300 dpi it is about 11.81, so a 5 mm line is 59 pixels after
    // truncation. Coordinates start at the margin corner, not at the paper's edge.
    const double mm = device.resolution() / 25.4;
    const auto x = [&](double millimetres) { return static_cast<int>(millimetres * mm); };
    const int lineHeight = x(5);
    const int bodyTop = x(40);
    const int footerTop = page.height() - x(8);
    const QString issued = localClock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    QFont body(QStringLiteral("Helvetica"), 8);
    QFont title(QStringLiteral("Helvetica"), 12, QFont::Bold);
    int pageNo = 0;
    int y = 0;
    const auto startPage = [&] {
        // The device already stands on its first page when painting begins; calling newPage there
        // would leave a blank sheet in front.
        if (pageNo > 0)
            device.newPage();
        ++pageNo;
        p.setFont(title);
        p.drawText(QRect(0, 0, page.width(), x(8)), Qt::AlignHCenter | Qt::AlignVCenter, h.titulo);
        p.drawLine(0, x(9), page.width(), x(9));
        p.setFont(body);
        p.drawText(QRect(0, x(11), page.width(), lineHeight), Qt::AlignLeft, h.empresa);
        p.drawText(QRect(0, x(16), page.width(), lineHeight), Qt::AlignLeft, h.pagamento);
        p.drawText(QRect(0, x(21), page.width(), lineHeight), Qt::AlignLeft, h.data);
        p.setFont(QFont(QStringLiteral("Helvetica"), 8, QFont::Bold));
        // "Fornecedor" heads both the supplier's code and its name.
        constexpr double kCaptionLeft[] = {0, 23, 54, 128};
        for (int i = 0; i < 4; ++i)
            p.drawText(QRect(x(kCaptionLeft[i]), x(30), x(60), lineHeight), Qt::AlignLeft, QString::fromUtf8(kCaptions[i]));
        p.drawLine(0, x(36), page.width(), x(36));
        p.setFont(body);
        p.drawLine(0, footerTop - x(1), page.width(), footerTop - x(1));
        p.drawText(QRect(0, footerTop, page.width(), lineHeight), Qt::AlignLeft, issued);
        p.drawText(QRect(0, footerTop, page.width(), lineHeight), Qt::AlignRight,
                   QStringLiteral("Página %1").arg(pageNo));
        // Puts the row position back under the captions; without it the next row would again fall
        // past the footer limit.
        y = bodyTop;
    };
    // Called before the loop, so an empty list still gives one page with headings and footer.
    startPage();
    for (const LogReportRow& r : rows) {
        // Tested before drawing, to keep rows 2 mm clear of the footer. Rows run from 40 mm to
        // about 267 mm, which makes 45 rows of 5 mm a page.
        if (y + lineHeight > footerTop - x(2))
            startPage();
        const QStringList values = cells(r);
        for (int i = 0; i < 5; ++i) {
            const Column& col = kColumns[i];
            // One line per row: text wider than its column is clipped, not wrapped, which keeps
            // the fixed row height valid.
            p.drawText(QRect(x(col.left), y, x(col.width), lineHeight), col.align | Qt::AlignVCenter | Qt::TextSingleLine,
                       values[i]);
        }
        y += lineHeight;
    }
}

void PdfLogReport::writePdf(const QString& path, const LogReportHeader& h, const QList<LogReportRow>& rows)
{
    QPdfWriter pdf(path);
    pdf.setTitle(h.titulo);
    pdf.setCreator(QStringLiteral("Korva"));
    // Must come before paint, which derives all its measures from the resolution.
    pdf.setResolution(300);
    paint(pdf, h, rows);
    // An empty or absent file after drawing is taken as a failed write.
    if (!QFileInfo(path).size())
        throw KorvaError(QStringLiteral("Não foi possível gravar o relatório em %1.").arg(path));
}

void PdfLogReport::preview(const LogReportHeader& h, const QList<LogReportRow>& rows)
{
    QTemporaryFile file(previewFolder() + QStringLiteral("/Inconsistencias_Remessa_XXXXXX.pdf"));
    // The file has to outlive this call, since its path is what the user is given.
    file.setAutoRemove(false);
    if (!file.open())
        throw KorvaError(QStringLiteral("Não foi possível criar o relatório em %1.").arg(previewFolder()));
    const QString path = file.fileName();
    // Closed here because QPdfWriter opens the path itself; the temporary file only served to
    // reserve a unique name.
    file.close();
    writePdf(path, h, rows);
    if (consoleRun()) {
        QTextStream out(stdout);
        out << QStringLiteral("Relatório: ") << path << Qt::endl;
        return;
    }
    // A plain modal window with the rows as text, until the report engine's preview takes over.
    QDialog dialog;
    dialog.setWindowTitle(h.titulo);
    auto* layout = new QVBoxLayout(&dialog);
    auto* scroll = new QScrollArea(&dialog);
    // Created without a parent; setWidget hands it to the scroll area, which goes with the dialog.
    auto* label = new QLabel(textLines(h, rows).join(QLatin1Char('\n')) + QStringLiteral("\n\nPDF: ") + path);
    label->setFont(QFont(QStringLiteral("Monospace")));
    scroll->setWidget(label);
    layout->addWidget(scroll);
    dialog.setWindowState(Qt::WindowMaximized);
    // Blocks until the window is closed, as LogReport::preview promises its caller.
    dialog.exec();
}
