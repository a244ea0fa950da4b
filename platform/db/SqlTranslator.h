// Rewrites Oracle-dialect statements and anonymous blocks for SQLite.
#pragma once

#include "platform/db/DateCalls.h"
#include "platform/db/Translation.h"

namespace SqlTranslator {

/// Raises DbError naming the construct when the text cannot be translated faithfully.
/// columns: the connection's declared column types (tell TRUNC/ROUND of a date column); may be null.
Translation translate(const QString& oracleSql, const DateCalls::ColumnTypes* columns = nullptr);

} // namespace SqlTranslator
