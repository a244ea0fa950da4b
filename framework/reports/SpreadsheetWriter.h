// One-sheet spreadsheet file (.xlsx) written cell by cell; nothing reaches the disk before save().
#pragma once

#include <QDateTime>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class SpreadsheetWriter
{
public:
    /// Raises KorvaError when the workbook cannot be started.
    SpreadsheetWriter(const QString& path, const QString& sheetName);
    /// Drops an unsaved workbook without writing it.
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Rows and columns count from 0.
    void writeNumber(int row, int column, double value);
    void writeText(int row, int column, const QString& value);
    /// A date cell ("dd/mm/yyyy"), with the time ("dd/mm/yyyy hh:mm:ss") when it has one.
    void writeDateTime(int row, int column, const QDateTime& value);
    /// Width in characters.
    void setColumnWidth(int column, double width);

    /// Writes the file; raises KorvaError when it cannot be written.
    void save();

private:
    void check(int error, const char* what) const;

    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
};
