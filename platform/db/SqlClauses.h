// Clause helpers shared by the SELECT rewriters: conditions, FROM items and joining node lists.
#pragma once

#include "platform/db/SqlNode.h"

#include <QSet>

namespace SqlClauses {

using Pred = bool (*)(const SqlNode&);

/// True when a node of the list, outside sub-selects, matches.
bool contains(const SqlNodes& nodes, Pred pred);
/// WHERE conditions split at top-level AND (the AND of BETWEEN stays); one piece when an OR is at top level.
std::vector<SqlNodes> conjuncts(const SqlNodes& body);
/// The parts joined by a separator.
SqlNodes joinWith(const std::vector<SqlNodes>& parts, const char* separator);
void append(SqlNodes& out, const SqlNodes& more);
SqlNode rawNode(const char* text);

/// One comma-separated item of a FROM list, with the alias that columns use to name it.
struct FromItem
{
    SqlNodes nodes;
    QString alias;
    std::vector<SqlNodes> on;
    QSet<QString> needs;
    bool outer = false;
};

/// Raises DbError when an item is an ANSI JOIN (which cannot be mixed with (+)).
std::vector<FromItem> fromItems(const SqlNodes& fromBody);

} // namespace SqlClauses
