/*
 * Measures text on a virtual 1200 dpi surface and converts the pixels to millimetres. The public
 * functions share one image as their paint device, so their results are on the same scale. Widths
 * given in millimetres are converted the other way before wrapping.
 */
#include "platform/report/TextMetrics.h"

#include "platform/report/ReportFonts.h"
#include "platform/report/ReportTypes.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace TextMetrics {

namespace {

constexpr double kDpi = 1200.0;

const QPaintDevice* device()
{
    // Built on first use and kept. Substitute fonts are registered before the first measurement
    // made here, and the image matters for its resolution, 47244 dots per metre, not for its
    // single pixel.
    static const QImage image = [] {
        ReportFonts::registerSubstitutes();
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return img;
    }();
    return &image;
}

double toMm(double px)
{
    return px * kMmPerInch / kDpi;
}

} // namespace

double widthMm(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(font, device());
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return toMm(widest);
}

double heightMm(const QFont& font, const QString& text, double width, bool wrap)
{
    const QFontMetricsF fm(font, device());
    // An empty text still takes one line.
    if (text.isEmpty())
        return toMm(fm.height());
    const int flags = wrap ? Qt::TextWordWrap : 0;
    const QRectF box(0, 0, wrap ? width * kDpi / kMmPerInch : 1e9, 1e9);
    return toMm(fm.boundingRect(box, flags, text).height());
}

double lineHeightMm(const QFont& font)
{
    return toMm(QFontMetricsF(font, device()).height());
}

QStringList wrapLines(const QFont& font, const QString& text, double width)
{
    QTextLayout layout(text, font, device());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line ends, so it must be set before textLength is read.
        line.setLineWidth(width * kDpi / kMmPerInch);
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

} // namespace TextMetrics
