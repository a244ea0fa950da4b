/*
 * Turns placed items, held in page millimetres, into output. Pictures, images, printers and PDF
 * all draw through paintPage; their methods differ only in the device they set up and the target
 * rectangle they pass. toText and pageTexts walk the same items without painting and rely on
 * visibleText to work out what clipping leaves. Items are drawn in list order, so a later one
 * covers an earlier one, and the methods here leave the pages unchanged.
 */
#include "platform/report/ReportDocument.h"

#include "platform/core/Errors.h"
#include "platform/core/OutputFile.h"
#include "platform/report/PdfHeap.h"
#include "platform/report/TextMetrics.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace {

QString mm(double v)
{
    return QString::number(v, 'f', 1);
}

QString bandLabel(const PlacedItem& item)
{
    return item.band.isEmpty() ? bandTypeName(item.bandType) : item.band;
}

/// Portrait page size plus orientation, so printers get a standard paper where there is one.
QPageLayout layoutFor(const QSizeF& size)
{
    // A page of 297 x 210 is turned to 210 x 297, which matches A4, and the Landscape flag turns
    // it back. A square page counts as portrait.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

void drawFrame(QPainter& p, const QRectF& r, const ReportFrame& frame, double scale)
{
    if (frame.sides == FrameNone)
        return;
    // Frame widths are in millimetres, but a line is at least one device pixel wide: 0.1 mm at
    // 3.78 pixels per mm would be 0.38 and is drawn as 1.
    QPen pen(frame.color, std::max(frame.width * scale, 1.0), frame.style);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (frame.sides & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (frame.sides & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.sides & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.sides & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
}

void drawImage(QPainter& p, const PlacedItem& item, const QRectF& r, double pxPerMm)
{
    if (item.image.isNull())
        return;
    // The clip set below would otherwise stay on the painter and cut the items drawn after this
    // one.
    p.save();
    p.setClipRect(r);
    if (item.stretch && !item.keepAspect) {
        p.drawImage(r, item.image);
    } else {
        QSizeF size;
        // Either flag fits the image to the box, growing or shrinking it: 200 x 100 pixels in a 50
        // x 50 box become 50 x 25. Only an image with neither flag keeps its natural size.
        if (item.stretch || item.keepAspect) {
            size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        } else {
            // Natural size from the image's own resolution (96 dpi when it has none).
            const double dpmX = item.image.dotsPerMeterX() > 0 ? item.image.dotsPerMeterX() : 3780.0;
            const double dpmY = item.image.dotsPerMeterY() > 0 ? item.image.dotsPerMeterY() : 3780.0;
            // Pixels become millimetres, then device pixels. At 3780 dots per metre, 378 pixels
            // are 100 mm wide.
            size = QSizeF(item.image.width() * 1000.0 / dpmX * pxPerMm, item.image.height() * 1000.0 / dpmY * pxPerMm);
        }
        QPointF at = r.topLeft();
        // For an image larger than the box the offset is negative, so the clip trims both sides
        // equally.
        if (item.center)
            at += QPointF((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
        p.drawImage(QRectF(at, size), item.image);
    }
    p.restore();
}

/// The characters of one line that fit in width millimetres, as the alignment clips them.
QString visibleLine(const QFont& font, const QString& line, double width, Qt::Alignment alignment)
{
    // Widths are compared with 0.01 mm of slack, so rounding in the measurement does not cost a
    // text its last character.
    const double full = TextMetrics::widthMm(font, line);
    if (full <= width + 0.01)
        return line;
    // A line of 50 mm in a box of 30 overflows by 20. The box then shows 0 to 30 of it when
    // left-aligned, 10 to 40 when centred and 20 to 50 when right-aligned.
    const double overflow = full - width;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Window in the line's own coordinates that the box shows.
    double from = 0;
    if (horizontal & Qt::AlignRight)
        from = overflow;
    else if (horizontal & Qt::AlignHCenter)
        from = overflow / 2;
    const double to = from + width + 0.01;
    // Skips characters until the skipped prefix reaches the window's left edge, so one cut by that
    // edge is dropped whole.
    qsizetype first = 0;
    while (first < line.size() && TextMetrics::widthMm(font, line.left(first)) < from - 0.01)
        ++first;
    // Prefixes are measured from the start of the line here too, because the window's right edge
    // is in the line's coordinates. If nothing fits, last meets first and the result is empty.
    qsizetype last = line.size();
    while (last > first && TextMetrics::widthMm(font, line.left(last)) > to)
        --last;
    return line.mid(first, last - first);
}

/// Left and right of the visible text in page millimetres.
std::pair<double, double> visibleSpan(const PlacedItem& item, const QString& visible)
{
    const double width = TextMetrics::widthMm(item.font, visible);
    const QRectF& r = item.rect;
    // An unclipped text may run past its box: 50 mm right-aligned in a box from 10 to 40 spans -10
    // to 40.
    double left = r.left();
    if (item.alignment & Qt::AlignRight)
        left = r.right() - width;
    else if (item.alignment & Qt::AlignHCenter)
        left = r.left() + (r.width() - width) / 2;
    // The measurement knows nothing of the wrap width, so the span of a wrapped text starts at the
    // box's left edge and is capped at the box's width.
    if (item.wordWrap)
        return {r.left(), r.left() + std::min(width, r.width())};
    return {left, left + width};
}

} // namespace

QString ReportDocument::visibleText(const PlacedItem& item)
{
    if (!item.clip || item.wordWrap)
        return item.text;
    // The alignment holds each line separately, so each is cut on its own, and the line breaks are
    // put back afterwards.
    QStringList lines = item.text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = visibleLine(item.font, line, item.rect.width(), item.alignment);
    return lines.join(QLatin1Char('\n'));
}

QString ReportDocument::toText(bool textOnly, TextPlace place) const
{
    QString out;
    for (const ReportPage& page : pages) {
        for (const PlacedItem& item : page.items) {
            if (textOnly && item.kind != PlacedItem::Text)
                continue;
            const QString text = item.kind == PlacedItem::Text ? visibleText(item) : QString();
            QString x = mm(item.rect.left());
            if (item.kind == PlacedItem::Text && place == TextPlace::Span) {
                const auto [left, right] = visibleSpan(item, text);
                x = mm(left) + QStringLiteral("..") + mm(right);
            }
            // The three strings are filled in by one call, so a percent sign in a band name is not
            // taken for a placeholder. The item's text is appended later for the same reason.
            QString line = QStringLiteral("p%1 %2 y=%3 x=%4 ").arg(page.number).arg(bandLabel(item), mm(item.rect.top()), x);
            switch (item.kind) {
            case PlacedItem::Text:
                line += QLatin1Char('\'') + text + QLatin1Char('\'');
                break;
            case PlacedItem::Line:
                line += QStringLiteral("line to x=%1 y=%2").arg(mm(item.rect.right()), mm(item.rect.bottom()));
                break;
            case PlacedItem::Rectangle:
            case PlacedItem::Ellipse:
            case PlacedItem::Image: {
                // Indexed by the kind's number, so a name must stay at its enumerator's position.
                // The blank slots belong to the kinds handled in the cases above.
                static const char* const kNames[] = {"", "", "rect", "ellipse", "image"};
                line += QStringLiteral("%1 w=%2 h=%3")
                            .arg(QLatin1String(kNames[item.kind]), mm(item.rect.width()), mm(item.rect.height()));
                break;
            }
            }
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

QStringList ReportDocument::pageTexts(int index) const
{
    QStringList texts;
    for (const PlacedItem& item : pages.at(static_cast<size_t>(index)).items)
        if (item.kind == PlacedItem::Text)
            texts << visibleText(item);
    return texts;
}

void ReportDocument::paintPage(QPainter& p, int index, const QRectF& target) const
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too.
    const ReportPage& page = pages.at(static_cast<size_t>(index));
    // The axes are scaled separately, so the page fills the target exactly even when its pixel
    // size was rounded. Fonts, pens and frames use the vertical scale.
    const double sx = target.width() / pageSize.width();
    const double sy = target.height() / pageSize.height();
    // Needed to undo the device's own scaling of point sizes. A page drawn at 7.56 pixels per mm
    // on a 96 dpi device (3.78 per mm) has a ratio of 2, so a 10 pt font is set to 20 pt.
    const double devicePxPerMm = p.device()->logicalDpiY() / kMmPerInch;
    auto map = [&](const QRectF& r) {
        return QRectF(target.left() + r.left() * sx, target.top() + r.top() * sy, r.width() * sx, r.height() * sy);
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem& item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case PlacedItem::Text: {
            // Fills the whole box, not just the text's extent, and comes first so that text and
            // frame lie on top.
            if (item.background.isValid())
                p.fillRect(r, item.background);
            QFont font = item.font;
            // Point sizes follow the device's resolution; scale them to the page's zoom.
            font.setPointSizeF(std::max(item.font.pointSizeF(), 1.0) * sy / devicePxPerMm);
            p.setFont(font);
            p.setPen(item.color);
            int flags = static_cast<int>(item.alignment);
            if (item.wordWrap)
                flags |= Qt::TextWordWrap;
            // Without TextDontClip the painter clips the text to its box.
            if (!item.clip)
                flags |= Qt::TextDontClip;
            p.drawText(r, flags, item.text);
            drawFrame(p, r, item.frame, sy);
            break;
        }
        case PlacedItem::Line:
        case PlacedItem::Rectangle:
        case PlacedItem::Ellipse: {
            QPen pen(item.penColor, std::max(item.penWidth * sy, 1.0), item.penStyle);
            p.setPen(item.penStyle == Qt::NoPen ? QPen(Qt::NoPen) : pen);
            // An invalid colour means no fill, which leaves the items beneath visible.
            p.setBrush(item.brush.isValid() ? QBrush(item.brush) : QBrush(Qt::NoBrush));
            // A line is the diagonal of its rectangle, so zero height gives a horizontal line and
            // zero width a vertical one.
            if (item.kind == PlacedItem::Line)
                p.drawLine(r.topLeft(), r.bottomRight());
            else if (item.kind == PlacedItem::Rectangle)
                p.drawRect(r);
            else
                p.drawEllipse(r);
            break;
        }
        case PlacedItem::Image:
            drawImage(p, item, r, sy);
            drawFrame(p, r, item.frame, sy);
            break;
        }
    }
    p.restore();
}

QPicture ReportDocument::pagePicture(int index) const
{
    QPicture picture;
    QPainter p(&picture);
    // Taking the scale from the picture's own resolution keeps the font ratio in paintPage at 1
    // when both axes have the same resolution.
    const double pxPerMm = picture.logicalDpiX() / kMmPerInch;
    paintPage(p, index, QRectF(0, 0, pageSize.width() * pxPerMm, pageSize.height() * pxPerMm));
    // The recording must be finished before the picture is handed back.
    p.end();
    return picture;
}

QImage ReportDocument::pageImage(int index, double dpi) const
{
    const double pxPerMm = dpi / kMmPerInch;
    // A4 at 96 dpi is 793.7 x 1122.5 pixels, rounded to 794 x 1123.
    QImage image(qRound(pageSize.width() * pxPerMm), qRound(pageSize.height() * pxPerMm), QImage::Format_RGB32);
    // There are 0.0254 metres in an inch, so 96 dpi is stored as 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, index, QRectF(0, 0, image.width(), image.height()));
    return image;
}

void ReportDocument::print(QPrinter& printer) const
{
    // Item positions count from the paper's edge, so the painter's origin has to lie there and not
    // at the printable area's corner.
    printer.setFullPage(true);
    // A paper the printer was given in this very size stays chosen, name and all (a form).
    QPageLayout layout = layoutFor(pageSize);
    const QSizeF dado = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const QSizeF pedido = layout.pageSize().size(QPageSize::Millimeter);
    // The 0.05 mm of tolerance absorbs rounding between units of the two sizes.
    if (std::abs(dado.width() - pedido.width()) < 0.05 && std::abs(dado.height() - pedido.height()) < 0.05)
        layout.setPageSize(printer.pageLayout().pageSize());
    printer.setPageLayout(layout);
    if (!title.isEmpty())
        printer.setDocName(title);
    // Zero means no range was chosen. A range of 2 to 9 in a document of 5 pages prints 2 to 5;
    // one that starts past the end draws nothing.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount()) : pageCount();
    QPainter p;
    if (!p.begin(&printer))
        throw KorvaError(QStringLiteral("Não foi possível iniciar a impressão."));
    const QRectF target = printer.pageLayout().fullRectPixels(printer.resolution());
    for (int page = from; page <= to; ++page) {
        // The painter starts on an open page, so a new one is asked for only between pages;
        // otherwise the job would begin with a blank sheet.
        if (page > from)
            printer.newPage();
        paintPage(p, page - 1, target);
    }
    p.end();
}

void ReportDocument::writePdf(const QString& path) const
{
    OutputFile out(path);
    if (!out.open())
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, out.errorString()));
    // If drawing throws, commit is not reached. A failed commit is reported just like a failed
    // open.
    writePdf(out.device(), path);
    if (!out.commit())
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, out.errorString()));
}

void ReportDocument::writePdf(QIODevice& device, const QString& name) const
{
    PdfHeap::keepPageBuffers();
    QPdfWriter writer(&device);
    // Set before the target is computed, because the page rectangle below is measured in pixels of
    // this resolution.
    writer.setResolution(300);
    writer.setPageLayout(layoutFor(pageSize));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KORVA - Sistemas Corporativos"));
    QPainter p;
    if (!p.begin(&writer))
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(name));
    const QRectF target = writer.pageLayout().fullRectPixels(writer.resolution());
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(p, i, target);
    }
    p.end();
}
