// A listing's columns from a table: caption in the column header, the field in the detail band and,
// for amounts, its total in the summary band, laid side by side from the left margin.
#pragma once

#include <QString>

#include <span>

class DataSet;
class ReportBand;

struct ReportColumn
{
    const char* caption;
    const char* field;
    double width;
    bool amount; // right-aligned, masked and totalled
};

/// Adds the columns to the three bands; fields named DATA_* print as dd/mm/yyyy. Returns the width
/// taken.
double addReportColumns(ReportBand& header, ReportBand& detail, ReportBand& summary, DataSet* data,
                        std::span<const ReportColumn> columns, const QString& amountMask);
