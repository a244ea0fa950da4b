// Rewrites Oracle-dialect statements and anonymous blocks for SQLite.
#pragma once

#include "platform/db/Translation.h"

namespace SqlTranslator {

/// Raises DbError naming the construct when the text cannot be translated faithfully.
Translation translate(const QString& oracleSql);

} // namespace SqlTranslator
