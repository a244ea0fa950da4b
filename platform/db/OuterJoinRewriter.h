// Rewrites Oracle (+) outer joins of one SELECT as LEFT JOINs.
#pragma once

#include "platform/db/SqlNode.h"

namespace OuterJoinRewriter {

/// True when a condition marks a column with (+), outside sub-selects.
bool hasOuterMark(const SqlNodes& condition);
/// FROM a, b, c WHERE a.x = b.x(+) AND ... becomes FROM a, c LEFT JOIN b ON a.x = b.x WHERE ...: the FROM list
/// is rebuilt and the conditions that moved into ON leave the WHERE list. Raises DbError for (+) inside OR,
/// outer joins in a cycle, a (+) column without its table, or (+) mixed with JOIN.
void rewrite(SqlNodes& fromBody, std::vector<SqlNodes>& where);

} // namespace OuterJoinRewriter
