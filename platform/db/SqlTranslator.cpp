/*
 * Turns one Oracle-dialect text into a Translation by parsing it into nodes and letting the first
 * node choose the path. A leading BEGIN or DECLARE goes to BlockParser and yields just a block and
 * its parameter names. Other text is rewritten in place by SqlRewriter and rendered, with extra
 * variants for queries.
 */
#include "platform/db/SqlTranslator.h"

#include "platform/db/BlockParser.h"
#include "platform/db/SqlRewriter.h"

namespace SqlTranslator {

Translation translate(const QString& oracleSql, const DateCalls::ColumnTypes* columns)
{
    SqlNodes nodes = SqlNodeTree::parse(oracleSql);
    Translation t;
    const size_t first = SqlNodeTree::next(nodes, 0);
    if (first < nodes.size() && (nodes[first].isWord(u"BEGIN") || nodes[first].isWord(u"DECLARE"))) {
        BlockParser parser(nodes, columns);
        t.block = parser.parse();
        t.paramNames = parser.params();
        return t;
    }
    t.returnsRows = first < nodes.size()
        && (nodes[first].isWord(u"SELECT") || nodes[first].isWord(u"WITH") || nodes[first].isSubquery());
    SqlRewriter rewriter(nullptr, columns);
    rewriter.rewrite(nodes);
    t.sql = SqlNodeTree::render(nodes);
    t.paramNames = rewriter.params();
    if (t.returnsRows) {
        // extract() works on the same nodes, so t.sql has to be rendered before it.
        t.readAllAggregates = ResultAggregates::extract(nodes);
        if (!t.readAllAggregates.empty())
            t.sqlReadAll = SqlNodeTree::render(nodes);
        // Only ROWNUM reads differently when the first row is all that is read.
        if (oracleSql.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive)) {
            // Parsed afresh because nodes has by now been rewritten and perhaps stripped of its
            // aggregates.
            SqlNodes first = SqlNodeTree::parse(oracleSql);
            SqlRewriter(nullptr, columns).rewrite(first, true);
            if (QString sql = SqlNodeTree::render(first); sql != t.sql)
                t.sqlFirstRow = std::move(sql);
        }
    }
    return t;
}

} // namespace SqlTranslator
