// A prepared report: its laid-out pages, and every output drawn from them (painter, picture,
// image, printer, PDF file and a plain-text rendering for tests).
#pragma once

#include "platform/report/ReportPage.h"

#include <QImage>
#include <QPicture>
#include <QSizeF>
#include <QString>

#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

class ReportDocument
{
public:
    QString title;
    /// Page size in millimetres as printed (landscape pages are wider than tall).
    QSizeF pageSize{210.0, 297.0};
    std::vector<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }

    /// How a text line gives its place: the box's left edge, or the span its visible text covers.
    enum class TextPlace { BoxLeft, Span };

    /// One line per placed item: "p1 Detail y=35.0 x=10.0 'texto'" (texts), "... line to x= y=",
    /// "... rect w= h=", "... ellipse w= h=", "... image w= h=". textOnly leaves shapes out. A text
    /// reads as printed: clipped to its box, only the characters that show. With TextPlace::Span
    /// texts read "x=12.0..30.5 'texto'", from the visible text's left to its right.
    QString toText(bool textOnly = false, TextPlace place = TextPlace::BoxLeft) const;
    /// The texts of one page in placing order, as printed (clipped to their boxes).
    QStringList pageTexts(int index) const;
    /// The part of a text item that shows inside its box: the whole characters that fit, kept from
    /// the side the alignment holds (both sides for centred text). Word-wrapped texts stay whole.
    static QString visibleText(const PlacedItem& item);

    /// Draws page `index` (0-based) scaled into target, given in the painter's device pixels.
    void paintPage(QPainter& painter, int index, const QRectF& target) const;
    QPicture pagePicture(int index) const;
    /// A white page image at the given resolution.
    QImage pageImage(int index, double dpi = 96.0) const;

    /// Prints the printer's page range (all pages when it has none) on full pages of this
    /// document's size. Raises KorvaError when the printer cannot start.
    void print(QPrinter& printer) const;
    /// One PDF page per page, at the page's size. Raises KorvaError when the file cannot be written.
    void writePdf(const QString& path) const;
    /// The same PDF written to an open device; name only names it in error messages.
    void writePdf(QIODevice& device, const QString& name) const;
};
