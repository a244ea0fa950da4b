/*
 * Reads an .xlsx back into sheet names, column widths and typed cells by streaming through its XML
 * parts. XlsxSheet::read takes the parts out of the zip with zipEntry and builds the shared-string
 * list and the per-style date flags before it touches any cell, because the sheet XML may give
 * only an index into those two tables. Cells then come from one forward pass, which keeps the
 * attributes of the last c element until its v element arrives.
 */
#include "XlsxSheet.h"

#include "ZipEntries.h"

#include <QXmlStreamReader>

namespace {
QStringList sharedStrings(const QByteArray& xml)
{
    // One entry per si element, with its t pieces joined: runs "Ab" and "cd" become "Abcd". An si
    // without text keeps its empty entry, so later indexes do not shift.
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QStringLiteral("si"))
            out << QString();
        else if (r.isStartElement() && r.name() == QStringLiteral("t") && !out.isEmpty())
            out.last() += r.readElementText();
    }
    return out;
}

// For every cell format (xf) index, whether its number format shows a date.
std::vector<bool> dateStyles(const QByteArray& xml)
{
    std::map<int, QString> formats;
    std::vector<bool> out;
    // xf elements also occur under cellStyleXfs, but a cell's s attribute counts only those in
    // cellXfs.
    bool inCellXfs = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QStringLiteral("numFmt"))
            formats[r.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                r.attributes().value(QStringLiteral("formatCode")).toString();
        else if (r.isStartElement() && r.name() == QStringLiteral("cellXfs"))
            inCellXfs = true;
        else if (r.isEndElement() && r.name() == QStringLiteral("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && r.isStartElement() && r.name() == QStringLiteral("xf")) {
            const int id = r.attributes().value(QStringLiteral("numFmtId")).toInt();
            // Built-in formats 14 to 22 show a date or time and have no numFmt element to look up.
            // Custom ones are recognised by their code: "dd/mm/yyyy" contains "yy" and counts as a
            // date.
            const bool builtInDate = id >= 14 && id <= 22;
            out.push_back(builtInDate || formats[id].contains(QStringLiteral("yy")));
        }
    }
    return out;
}

QDateTime fromSerial(double serial)
{
    // The whole part counts days from 1899-12-30 and the fraction is the time of day: 45356.25 is
    // 5 March 2024, 06:00.
    const auto days = static_cast<qint64>(serial);
    const auto ms = static_cast<int>(qRound64((serial - static_cast<double>(days)) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime(0, 0).addMSecs(ms));
}
} // namespace

std::optional<XlsxSheet> XlsxSheet::read(const QString& path)
{
    const auto workbook = zipEntry(path, QStringLiteral("xl/workbook.xml"));
    const auto sheet = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const auto styles = zipEntry(path, QStringLiteral("xl/styles.xml"));
    if (!workbook || !sheet || !styles)
        return std::nullopt;
    // The shared strings are optional, as a workbook without shared text can lack that part.
    const QStringList strings = sharedStrings(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    const std::vector<bool> dates = dateStyles(*styles);

    XlsxSheet out;
    QXmlStreamReader wb(*workbook);
    while (!wb.atEnd())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == QStringLiteral("sheet"))
            out.sheetNames << wb.attributes().value(QStringLiteral("name")).toString();

    QXmlStreamReader r(*sheet);
    QString ref, type;
    int style = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QStringLiteral("col")) {
            // One col element covers a 1-based range of columns: min 2 and max 4 fill the keys 1,
            // 2 and 3.
            for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt(); ++c)
                out.columnWidths[c - 1] = a.value(QStringLiteral("width")).toDouble();
        } else if (r.name() == QStringLiteral("c")) {
            ref = a.value(QStringLiteral("r")).toString();
            type = a.value(QStringLiteral("t")).toString();
            // A cell without an s attribute gets 0, the first cell format.
            style = a.value(QStringLiteral("s")).toInt();
        } else if (r.name() == QStringLiteral("v")) {
            const QString v = r.readElementText();
            XlsxCell cell;
            if (type == QStringLiteral("s")) {
                // An index beyond the list gives an empty text.
                cell.text = strings.value(v.toInt());
            } else if (type == QStringLiteral("str") || type == QStringLiteral("inlineStr")) {
                cell.text = v;
            } else {
                cell.number = v.toDouble();
                const bool isDate = style >= 0 && static_cast<size_t>(style) < dates.size() && dates[static_cast<size_t>(style)];
                cell.kind = isDate ? XlsxCell::Date : XlsxCell::Number;
                if (isDate)
                    cell.date = fromSerial(cell.number);
            }
            out.cells[ref] = cell;
        }
    }
    return out;
}
