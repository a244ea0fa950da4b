// What a written .xlsx holds, read back from its XML: sheet names, and the first sheet's cells with
// the type a spreadsheet program would give them.
#pragma once

#include <QDateTime>
#include <QStringList>

#include <map>
#include <optional>

struct XlsxCell
{
    enum Kind { Text, Number, Date };
    Kind kind = Text;
    QString text;
    double number = 0;
    QDateTime date;
};

struct XlsxSheet
{
    QStringList sheetNames;
    /// By reference ("A1").
    std::map<QString, XlsxCell> cells;
    /// Widths set on columns, by 0-based column.
    std::map<int, double> columnWidths;

    /// nullopt when the file is not a readable workbook.
    static std::optional<XlsxSheet> read(const QString& path);
};
