// A finished text-printing job: its page settings and, per page, the texts placed at line and
// column (1-based; a column is a character cell of the default pitch).
#pragma once

#include "platform/textprint/TextPrintTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TextSegment
{
    int linha = 1;
    int coluna = 1;
    QString texto;
    TextStyles estilos;
};

struct TextPage
{
    /// In the order they were printed.
    std::vector<TextSegment> segments;
};

class TextDocument
{
public:
    QString titulo;
    int linhas = 66;
    int colunas = 80;
    LinesPerInch lpp = LinesPerInch::Seis;
    Pitch pitch = Pitch::S10cpp;
    std::vector<TextPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    /// The page as plain lines: every text at its column (a later text overwrites an earlier
    /// one), trailing blanks removed, up to the last line used. Styles are not shown, so a
    /// condensed text takes one cell per character.
    QStringList pageLines(int index) const;
    /// Segments of a page sorted by line, then column (stable).
    std::vector<TextSegment> sortedSegments(int index) const;
};
