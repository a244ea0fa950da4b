// Rewrites the Oracle-only parts of each SELECT of a statement: (+) outer joins and ROWNUM.
#pragma once

#include "platform/db/SqlNode.h"

namespace SelectRewriter {

/// Works on every SELECT of the nodes, sub-selects first. Raises DbError for what has no faithful rewrite
/// (an outer join inside OR, outer joins in a cycle, ROWNUM forms other than a row limit).
void run(SqlNodes& nodes);

} // namespace SelectRewriter
