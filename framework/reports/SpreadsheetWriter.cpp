/*
 * Wraps a libxlsxwriter workbook holding one sheet and two date formats. The constructor creates
 * them all, the write methods add cells, and check turns a library error code into a KorvaError
 * naming the path. The object owns the workbook until save() hands it to workbook_close; the sheet
 * and format pointers die with it, so save() must be the last call.
 */
#include "framework/reports/SpreadsheetWriter.h"

#include "platform/core/Errors.h"

#include <QFile>

#include <xlsxwriter.h>

SpreadsheetWriter::SpreadsheetWriter(const QString& path, const QString& sheetName) : m_path(path)
{
    m_workbook = workbook_new(QFile::encodeName(path).constData());
    if (!m_workbook)
        throw KorvaError(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
    m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
    m_date = workbook_add_format(m_workbook);
    format_set_num_format(m_date, "dd/mm/yyyy");
    m_dateTime = workbook_add_format(m_workbook);
    format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm:ss");
    // A constructor that throws never reaches its destructor, so the workbook has to be freed
    // here; that also releases the sheet and formats.
    if (!m_sheet || !m_date || !m_dateTime) {
        lxw_workbook_free(m_workbook);
        m_workbook = nullptr;
        throw KorvaError(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
    }
}

SpreadsheetWriter::~SpreadsheetWriter()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void SpreadsheetWriter::check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw KorvaError(QStringLiteral("%1 (%2): %3")
                             .arg(QString::fromLatin1(what), m_path,
                                  QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void SpreadsheetWriter::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value, nullptr),
          "Erro ao gravar a planilha");
}

void SpreadsheetWriter::writeText(int row, int column, const QString& value)
{
    // Empty text adds no cell, so the position stays blank.
    if (value.isEmpty())
        return;
    check(worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 value.toUtf8().constData(), nullptr),
          "Erro ao gravar a planilha");
}

void SpreadsheetWriter::writeDateTime(int row, int column, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Milliseconds go into the fraction of the seconds: 30 s and 250 ms give 30.25.
    lxw_datetime cell{.year = d.year(),
                      .month = d.month(),
                      .day = d.day(),
                      .hour = t.hour(),
                      .min = t.minute(),
                      .sec = t.second() + t.msec() / 1000.0};
    // The time alone decides: exactly 00:00 shows just the date, even for a date-time value, while
    // 00:00:01 shows both.
    lxw_format* format = t == QTime(0, 0) ? m_date : m_dateTime;
    check(worksheet_write_datetime(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), &cell, format),
          "Erro ao gravar a planilha");
}

void SpreadsheetWriter::setColumnWidth(int column, double width)
{
    const auto c = static_cast<lxw_col_t>(column);
    // First and last column are the same, so the range covers one column.
    check(worksheet_set_column(m_sheet, c, c, width, nullptr), "Erro ao gravar a planilha");
}

void SpreadsheetWriter::save()
{
    // When check throws below, the destructor still runs later; it must find null, or it would
    // free the workbook a second time.
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr; // closing frees it, whatever the outcome
    check(workbook_close(workbook), "Erro ao salvar a planilha");
}
