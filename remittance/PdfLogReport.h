// Stand-in for the inconsistency report until it moves onto the report engine: A4 portrait pages
// drawn with QPainter, 10 mm margins, title and header lines, column captions, one line per log row,
// issue date and page number in the footer. Previewing writes a PDF: in a console run its path is
// printed; with a display the pages are shown in a modal window.
#pragma once

#include "remittance/LogReport.h"

class QPdfWriter;

class PdfLogReport : public LogReport
{
public:
    void preview(const LogReportHeader& header, const QList<LogReportRow>& rows) override;

    /// Writes the report as a PDF file; raises KorvaError when it cannot be written.
    static void writePdf(const QString& path, const LogReportHeader& header, const QList<LogReportRow>& rows);
    /// The report as plain text lines (header, captions, one line per row), for consoles and tests.
    static QStringList textLines(const LogReportHeader& header, const QList<LogReportRow>& rows);
    /// Where a console preview writes its PDF: KORVA_RELATORIOS when set, else the temporary folder.
    static QString previewFolder();

private:
    static void paint(QPdfWriter& device, const LogReportHeader& header, const QList<LogReportRow>& rows);
};
