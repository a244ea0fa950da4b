// Kinds and small value types of the banded report engine. Every length is in millimetres.
#pragma once

#include <QColor>
#include <QString>

enum class BandType {
    Title,        // once, on the first page, under the page header
    PageHeader,   // top of every page
    ColumnHeader, // under the page header (and title) of every page
    GroupHeader,  // when its group key changes
    Detail,       // once per row of the report's dataset (once when there is none)
    SubDetail,    // once per row of its own dataset, after its master band
    GroupFooter,  // after the last row of a group
    Summary,      // once, after the last row
    PageFooter,   // bottom of every page
    Child,        // right after its parent band
};

/// The band kind as the text rendering writes it ("Detail", "PageHeader", ...).
QString bandTypeName(BandType type);

enum class PageOrientation { Portrait, Landscape };

/// Sides of a frame drawn around an item or a band.
enum FrameSide : unsigned {
    FrameNone = 0,
    FrameTop = 1,
    FrameBottom = 2,
    FrameLeft = 4,
    FrameRight = 8,
    FrameAll = 15,
};

struct ReportFrame
{
    unsigned sides = FrameNone;
    double width = 0.2;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

inline constexpr double kMmPerInch = 25.4;

/// Layouts drawn at 96 pixels per inch keep their numbers and convert on the way in.
constexpr double mmFromPixels96(double px)
{
    return px * kMmPerInch / 96.0;
}

constexpr double mmFromPoints(double pt)
{
    return pt * kMmPerInch / 72.0;
}
