// Rewrites the Oracle-only parts of each SELECT of a statement: (+) outer joins and ROWNUM.
#pragma once

#include "platform/db/SqlNode.h"

namespace SelectRewriter {

/// Works on every SELECT of the nodes, sub-selects first. Raises DbError for what has no faithful rewrite
/// (an outer join inside OR, outer joins in a cycle, ROWNUM forms other than a row limit).
/// firstRowOnly: the caller reads only the first row of the statement, so its outermost select may
/// stop there (a select-list ROWNUM is then 1).
void run(SqlNodes& nodes, bool firstRowOnly = false);

} // namespace SelectRewriter
