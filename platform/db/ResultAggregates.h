// Whole-result aggregates (COUNT(*) OVER (), SUM(x) OVER ()) of a query whose rows are all read.
#pragma once

#include "platform/db/SqlNode.h"

#include <vector>

struct ResultAggregate
{
    enum class Kind { Count, Sum };
    Kind kind = Kind::Count;
    /// Position of the column counted from the end of the row (1 = last), so that a "*" before it
    /// does not matter.
    int fromEnd = 0;
};

namespace ResultAggregates {

/// SQLite buffers every row of a window partition with all its columns, which costs more than the
/// query itself for wide rows. When the outermost select-list has aggregates over the whole result
/// and nothing that changes which rows it returns after the WHERE clause (DISTINCT, GROUP BY,
/// compound, LIMIT), those items are replaced in place by per-row values (1, or the summed
/// expression) and listed, for the reader to total once it has every row. Returns an empty list and
/// leaves the nodes untouched otherwise.
std::vector<ResultAggregate> extract(SqlNodes& nodes);

} // namespace ResultAggregates
