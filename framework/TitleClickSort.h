// Sorting a query by the column whose title was clicked, by rewriting the end of its statement.
#pragma once

#include <QString>

class Query;

/// Cuts the statement at its last "/* Clausula ORDER BY */" line (one on the first line does not
/// count; without one, a "/* Clausula WHERE */" line is added), appends that marker and
/// ORDER BY "fieldName" (ascending), and opens the query again with its parameter values. Shows the
/// hour-glass cursor meanwhile. A statement that fails to open raises, with the cursor restored;
/// the statement stays changed.
void sortQueryByField(Query& query, const QString& fieldName);
