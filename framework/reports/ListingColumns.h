// Lays grid columns out as a listing: a bold title in the column header band and the field in the
// detail band, side by side from the left, a small gap between neighbours; titles and values are
// clipped to their column. A column that overflows a portrait page turns the page
// to landscape (the footer's date and page number move along); one that still overflows is left out.
#pragma once

#include <QString>
#include <Qt>

#include <vector>

class DataSet;
class DBGrid;
class GridColumn;
class ReportBand;
class ReportItem;
class TF_Relatorio_Default;

struct ListingColumn
{
    QString caption;
    QString field;
    /// Millimetres.
    double width = 0;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment dataAlignment = Qt::AlignLeft;
    /// The grid column's number or date mask; empty prints the field's own display text.
    QString displayFormat = {};
};

/// The grid's column title as the grid shows it.
QString gridColumnCaption(const DBGrid& grid, int column);
/// The grid column's width in millimetres (its default width when it has none of its own).
double gridColumnWidth(const DBGrid& grid, const GridColumn& column);

/// Room left blank at the right of each column, so that a right-aligned number never touches the
/// next column's text: 6 pixels.
double listingColumnGap();

/// How far the footer's date and page number move when the page turns to landscape: 328 pixels.
double listingLandscapeShift();

/// Adds the columns in order and returns how many were kept. detailPoints 0 keeps the report's font size.
int addListingColumns(TF_Relatorio_Default& report,
                      ReportBand& header,
                      ReportBand& detail,
                      DataSet* dataSet,
                      const std::vector<ListingColumn>& columns,
                      int detailPoints = 0);
