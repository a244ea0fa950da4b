/*
 * Reads a stored page in two ways: as a grid of plain lines, or as segments ordered by position.
 * Neither changes the page.
 */
#include "platform/textprint/TextDocument.h"

#include <algorithm>

QStringList TextDocument::pageLines(int index) const
{
    QStringList lines;
    for (const TextSegment& s : pages.at(static_cast<size_t>(index)).segments) {
        while (lines.size() < s.linha)
            lines << QString();
        QString& line = lines[s.linha - 1];
        const int start = s.coluna - 1;
        // "AB" at column 5 has start 4, so a shorter line is padded to 6 before the replacement.
        if (line.size() < start + s.texto.size())
            line = line.leftJustified(start + static_cast<int>(s.texto.size()), QLatin1Char(' '));
        line.replace(start, s.texto.size(), s.texto);
    }
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        line.truncate(end);
    }
    return lines;
}

std::vector<TextSegment> TextDocument::sortedSegments(int index) const
{
    // Sorts a copy; texts at the same position keep their print order.
    std::vector<TextSegment> sorted = pages.at(static_cast<size_t>(index)).segments;
    std::ranges::stable_sort(sorted, [](const TextSegment& a, const TextSegment& b) {
        return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
    });
    return sorted;
}
