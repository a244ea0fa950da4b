/*
 * Places text by working out every character's rectangle from the pitch and line spacing, so the
 * grid does not depend on font metrics. print opens a painter on the printer and calls paintPage
 * once per page with the printer's resolution as the scale; a picture is drawn by calling
 * paintPage directly with another origin and scale. Each segment has its own font and advance, but
 * its starting column is counted in cells of the page's default pitch.
 */
#include "platform/textprint/TextPagePainter.h"

#include "platform/core/Errors.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace TextPagePainter {

namespace {

/// A monospace font whose advance is one cell of `cpi` characters per inch (Courier's advance
/// is 0.6 em).
QFont cellFont(double cpi, TextStyles styles, double pxPerInch, double devicePxPerInch)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // With 72 points to the inch and an advance of 0.6 em, the size is 72 / 0.6 / cpi: 10 cpi
    // gives 12 points and 20 cpi gives 6. The floor of 5 cpi caps it at 24.
    const double points = 120.0 / std::max(cpi, 5.0);
    // Qt turns points into pixels with the device's own resolution, so the size is rescaled to fit
    // cells measured at pxPerInch: 12 points at 300 pixels to the inch on a 96 dpi device become
    // 37.5.
    font.setPointSizeF(points * pxPerInch / devicePxPerInch);
    font.setBold(styles & TextStyle::negrito);
    font.setItalic(styles & TextStyle::italico);
    font.setUnderline(styles & TextStyle::sublinhado);
    return font;
}

} // namespace

void paintPage(QPainter& p, const TextDocument& document, int index, QPointF origin, double pxPerInch)
{
    const double cellWidth = pxPerInch / charactersPerInch(document.pitch);
    const double lineHeight = pxPerInch / static_cast<double>(document.lpp);
    const double devicePxPerInch = p.device()->logicalDpiY();
    p.save();
    p.setPen(Qt::black);
    for (const TextSegment& s : document.pages.at(static_cast<size_t>(index)).segments) {
        const double cpi = charactersPerInch(document.pitch, s.estilos);
        const double advance = pxPerInch / cpi;
        QFont font = cellFont(cpi, s.estilos, pxPerInch, devicePxPerInch);
        if (s.estilos & TextStyle::expandido)
            font.setStretch(200);
        p.setFont(font);
        const double top = origin.y() + (s.linha - 1) * lineHeight;
        double x = origin.x() + (s.coluna - 1) * cellWidth;
        // One character per cell keeps the grid whatever the font's own advance is.
        for (QChar c : s.texto) {
            p.drawText(QRectF(x, top, advance, lineHeight), Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, QString(c));
            x += advance;
        }
    }
    p.restore();
}

void print(QPrinter& printer, const TextDocument& document)
{
    // The name must be set before begin starts the print job.
    if (!document.titulo.isEmpty())
        printer.setDocName(document.titulo);
    QPainter p;
    if (!p.begin(&printer))
        throw KorvaError(QStringLiteral("Não foi possível iniciar a impressão."));
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin has already opened the first page, so a new one is asked for only from the second
        // on.
        if (i > 0)
            printer.newPage();
        paintPage(p, document, i, QPointF(0, 0), printer.resolution());
    }
    p.end();
}

} // namespace TextPagePainter
