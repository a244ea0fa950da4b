// Conversions between SQL values and the QVariant arguments and results of stored routines.
#pragma once

#include <QVariant>

#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace RoutineValue {

/// Integer → qlonglong, real → double, text → QString, blob → QByteArray, null → invalid QVariant.
QVariant fromSql(sqlite3_value* v);
/// Sets an SQL function's result. An empty text is null (as Oracle keeps it); dates become
/// Julian day numbers; Booleans 0/1.
void toSql(sqlite3_context* ctx, const QVariant& v);
/// kOutMarker followed by a JSON array with one entry per argument: its value for the positions in
/// outArgs, null for the others. Dates as Julian day numbers, blobs as base64 texts.
QString encodeOutArgs(const QVariantList& args, const std::vector<int>& outArgs);

} // namespace RoutineValue
