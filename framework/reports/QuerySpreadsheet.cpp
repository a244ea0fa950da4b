/*
 * Walks a query from its first record to its last and hands each value to a SpreadsheetWriter,
 * with titles in row 0 and data from row 1. One function picks the cell type from the field, the
 * other from what the value's text parses as. Both move the caller's own cursor and leave it at
 * the end on success.
 */
#include "framework/reports/QuerySpreadsheet.h"

#include "framework/reports/SpreadsheetWriter.h"
#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"

#include <vector>

namespace {
// A new sheet's column width, in characters.
constexpr double kDefaultWidth = 8.43;
} // namespace

QString fieldDisplayName(const Field& field)
{
    return field.DisplayLabel.isEmpty() ? field.FieldName : field.DisplayLabel;
}

void writeTypedSpreadsheet(DataSet& query, const QString& path)
{
    SpreadsheetWriter sheet(path, QStringLiteral("Relatório"));
    query.First();
    // Titles are written before the record loop, so an empty query still gets them in this layout.
    for (int c = 0; c < query.FieldCount(); ++c)
        sheet.writeText(0, c, fieldDisplayName(query.Fields(c)));
    for (int row = 1; !query.Eof(); ++row, query.Next()) {
        for (int c = 0; c < query.FieldCount(); ++c) {
            const Field& field = query.Fields(c);
            if (field.IsNull())
                continue;
            switch (field.DataType) {
            case FieldType::Float:
                sheet.writeNumber(row, c, field.AsFloat());
                break;
            case FieldType::Integer:
                sheet.writeNumber(row, c, static_cast<double>(field.AsInteger()));
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                sheet.writeDateTime(row, c, field.AsDateTime());
                break;
            default:
                sheet.writeText(row, c, field.DisplayText());
                break;
            }
        }
    }
    sheet.save();
}

void writeTextSpreadsheet(DataSet& query, const QString& path, int columns)
{
    SpreadsheetWriter sheet(path, QStringLiteral("Plan1"));
    // With 12 fields, a request for 0, -1 or 20 columns becomes 12, while 5 stays 5.
    if (columns <= 0 || columns > query.FieldCount())
        columns = query.FieldCount();
    std::vector<double> widths(static_cast<size_t>(columns), kDefaultWidth);
    query.First();
    for (int row = 1; !query.Eof(); ++row, query.Next()) {
        for (int c = 0; c < columns; ++c) {
            const Field& field = query.Fields(c);
            double& width = widths[static_cast<size_t>(c)];
            if (row == 1) {
                const QString title = fieldDisplayName(field);
                // Widths only grow, and the margin is added only when the text does not fit: a
                // 12-character title gives 15, a later 20-character value gives 25, and a
                // 22-character one then changes nothing.
                if (width < title.size())
                    width = title.size() + 3;
                sheet.writeText(0, c, title);
            }
            const QString text = field.AsString();
            if (!field.IsNull() && width < text.size())
                width = text.size() + 5;
            double number = 0;
            // The number test comes first, so a text that reads as both a number and a date is
            // stored as a number.
            if (DisplayFormat::strToFloat(text, &number)) {
                sheet.writeNumber(row, c, number);
            } else if (const QDateTime date = DisplayFormat::strToDateTime(text); date.isValid()) {
                sheet.writeDateTime(row, c, date);
            } else {
                sheet.writeText(row, c, text);
            }
        }
    }
    // Exact comparison works because an untouched width is still the same constant, while a
    // widened one is a whole number.
    for (int c = 0; c < columns; ++c)
        if (widths[static_cast<size_t>(c)] != kDefaultWidth)
            sheet.setColumnWidth(c, widths[static_cast<size_t>(c)]);
    sheet.save();
}
