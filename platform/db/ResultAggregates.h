// Whole-result aggregates (COUNT(*) OVER (), SUM(x) OVER (), DENSE_RANK() OVER (ORDER BY x)) of a
// query whose rows are all read.
#pragma once

#include "platform/db/SqlNode.h"

#include <vector>

struct ResultAggregate
{
    enum class Kind { Count, Sum, DenseRank };
    Kind kind = Kind::Count;
    /// Position of the column counted from the end of the row (1 = last), so that a "*" before it
    /// does not matter.
    int fromEnd = 0;

    /// DenseRank: the column holds the ordering value; the item is `constant` plus the signed dense
    /// ranks of that value, one per term, each in its own direction.
    struct Rank
    {
        int sign = 1;
        bool descending = false;
        bool nullsFirst = false;
        bool operator==(const Rank&) const = default;
    };
    std::vector<Rank> ranks;
    qint64 constant = 0;
};

namespace ResultAggregates {

/// SQLite buffers every row of a window partition with all its columns, which costs more than the
/// query itself for wide rows. When the outermost select-list has aggregates over the whole result
/// and nothing that changes which rows it returns after the WHERE clause (DISTINCT, GROUP BY,
/// compound, LIMIT), those items are replaced in place by per-row values (1, the summed expression,
/// or the value ranked) and listed, for the reader to total once it has every row. An item of dense
/// ranks over one ordering value, added or subtracted with whole numbers, is one such item. Returns an empty list and
/// leaves the nodes untouched otherwise.
std::vector<ResultAggregate> extract(SqlNodes& nodes);

} // namespace ResultAggregates
