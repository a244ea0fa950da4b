// Writes a query's rows to a spreadsheet file: titles from the fields' display names in the first
// row, one row per record after it, starting from the first record.
#pragma once

#include <QString>

class DataSet;
class Field;

/// The name a field shows as a title: its display label, else its name.
QString fieldDisplayName(const Field& field);

/// Sheet "Relatório" over every field; cells typed by the field: floats and integers as numbers,
/// dates and date-times as dates, anything else as its display text; nulls stay blank.
/// Raises on any failure, leaving the query on the last record visited.
void writeTypedSpreadsheet(DataSet& query, const QString& path);

/// The office-automation layout: the first `columns` fields (every field when 0), each value typed
/// by reading its text (a number, else a date, else text), columns widened to their longest text.
/// An empty query gives a sheet without titles. Raises on any failure.
void writeTextSpreadsheet(DataSet& query, const QString& path, int columns);
