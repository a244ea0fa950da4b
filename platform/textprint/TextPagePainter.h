// Draws a text-printing job with a monospace font, each character in its cell of the line and
// column grid, for printers driven through the system's print manager and for pictures.
#pragma once

#include "platform/textprint/TextDocument.h"

#include <QPointF>

class QPainter;
class QPrinter;

namespace TextPagePainter {

/// Draws page `index` with its top-left cell at origin (device pixels), at pxPerInch pixels to
/// the inch (the device's resolution for real size).
void paintPage(QPainter& painter, const TextDocument& document, int index, QPointF origin, double pxPerInch);
/// Every page on the printer's paper, from its top-left printable corner. Raises KorvaError
/// when the printer cannot start.
void print(QPrinter& printer, const TextDocument& document);

} // namespace TextPagePainter
