// Sub-selects in FROM whose computed columns the select around them names more than once.
#pragma once

#include "platform/db/SqlNode.h"

namespace InlineViews {

/// SQLite merges a plain sub-select in FROM into the select around it and copies each column's
/// expression to every place that names it, so a routine column named three times runs three times a
/// row. Where a select reads a single such sub-select and names its routine or sub-select columns
/// more often than it leaves others unread, the sub-select is kept apart ("LIMIT -1 OFFSET 0": SQLite
/// then runs it as a co-routine, each column once a row), and the outer WHERE conditions on its plain
/// columns move into it, as SQLite's own push-down would have moved them. Runs on the rewritten
/// atoms, before the select rewrites, on every level of the nodes.
void run(SqlNodes& nodes);

/// The text that keeps a sub-select apart; the select rewrites treat it as a clause of its own.
inline constexpr char kKeepApart[] = " LIMIT -1 OFFSET 0";

} // namespace InlineViews
