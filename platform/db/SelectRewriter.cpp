#include "platform/db/SelectRewriter.h"

#include "platform/db/DbError.h"
#include "platform/db/InlineViews.h"
#include "platform/db/OuterJoinRewriter.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlRewriter.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace SqlNodeTree;
using namespace SqlClauses;
using Kind = SqlNode::Kind;

namespace {

bool isRownum(const SqlNode& n)
{
    return n.isWord(u"ROWNUM");
}

bool isClauseEnd(const SqlNode& n)
{
    return n.isWord(u"GROUP") || n.isWord(u"HAVING") || n.isWord(u"ORDER") || n.isWord(u"WINDOW")
        || (n.kind == Kind::Raw && n.text == QLatin1String(InlineViews::kKeepApart));
}

bool isCompound(const SqlNode& n)
{
    return n.isWord(u"UNION") || n.isWord(u"INTERSECT") || n.isWord(u"EXCEPT") || n.isWord(u"MINUS");
}

// The row limit of a "ROWNUM = 1", "ROWNUM <= n" or "ROWNUM < n" condition; nullopt when the condition has
// no ROWNUM.
std::optional<QString> rowLimit(const SqlNodes& c)
{
    if (!contains(c, isRownum))
        return std::nullopt;
    const auto sig = significant(c);
    auto fail = [] { return DbError(QStringLiteral("Condição com ROWNUM não suportada (use ROWNUM = 1, <= n ou < n)")); };
    if (sig.size() != 3)
        throw fail();
    QString op = sig[1]->text;
    const SqlNode* value = sig[2];
    if (isRownum(*sig[2])) {
        value = sig[0];
        if (op == QLatin1String("<"))
            op = QStringLiteral(">");
        else if (op == QLatin1String(">"))
            op = QStringLiteral("<");
        else if (op == QLatin1String(">="))
            op = QStringLiteral("<=");
        else if (op == QLatin1String("<="))
            op = QStringLiteral(">=");
    } else if (!isRownum(*sig[0])) {
        throw fail();
    }
    if (value->kind != Kind::Number && value->kind != Kind::Param)
        throw fail();
    const bool number = value->kind == Kind::Number;
    if (op == QLatin1String("=")) {
        if (!number)
            throw fail();
        return value->text.toDouble() == 1.0 ? QStringLiteral("1") : QStringLiteral("0"); // ROWNUM = 2 never holds
    }
    if (op == QLatin1String("<="))
        return number ? QString::number(static_cast<qint64>(std::floor(value->text.toDouble()))) : value->text;
    if (op == QLatin1String("<"))
        return number ? QString::number(static_cast<qint64>(std::ceil(value->text.toDouble())) - 1)
                      : QStringLiteral("(%1) - 1").arg(value->text);
    throw fail();
}

bool aggregates(const SqlNodes& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SqlNode& n = nodes[i];
        if (n.kind == Kind::Group && !n.isSubquery() && aggregates(n.children))
            return true;
        if (n.kind != Kind::Ident || n.parts.size() != 1)
            continue;
        static const QSet<QString> kAggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"),
                                                  QStringLiteral("MIN"),   QStringLiteral("AVG")};
        const size_t nx = next(nodes, i + 1);
        if (kAggregates.contains(n.parts.first()) && nx < nodes.size() && nodes[nx].kind == Kind::Group)
            return true;
    }
    return false;
}

// ROWNUM in the select list numbers the rows before any ORDER BY, as ROW_NUMBER() OVER () does; where at
// most one row can pass, that row's number is 1, without the window's table of every row.
void numberRows(SqlNodes& nodes, bool oneRow)
{
    for (SqlNode& n : nodes) {
        if (isRownum(n))
            n = rawNode(oneRow ? "1" : "ROW_NUMBER() OVER ()");
        else if (n.kind == Kind::Group && !n.isSubquery())
            numberRows(n.children, oneRow);
    }
}

bool atMostOneRow(const std::optional<QString>& limit)
{
    return limit && (*limit == QLatin1String("0") || *limit == QLatin1String("1"));
}

// The ORDER BY terms read from outside a wrapping sub-select: qualifiers dropped.
void unqualify(SqlNodes& nodes)
{
    for (SqlNode& n : nodes) {
        if (n.kind == Kind::Ident && n.parts.size() == 2)
            n = SqlNode::raw(n.text.mid(n.text.indexOf(QLatin1Char('.')) + 1));
        else if (n.kind == Kind::Group && !n.isSubquery())
            unqualify(n.children);
    }
}

class Select
{
public:
    /// firstRow: only the first row of this (outermost) select is read.
    Select(SqlNodes& nodes, size_t begin, size_t end, bool firstRow = false)
        : m_nodes(nodes), m_begin(begin), m_end(end), m_firstRow(firstRow)
    {
    }

    void rewrite()
    {
        size_t from = SIZE_MAX, where = SIZE_MAX, whereEnd = m_end, order = SIZE_MAX;
        bool grouped = false;
        for (size_t i = m_begin + 1; i < m_end; ++i) {
            const SqlNode& n = m_nodes[i];
            if (n.isWord(u"FROM") && from == SIZE_MAX)
                from = i;
            else if (n.isWord(u"WHERE") && where == SIZE_MAX)
                where = i;
            if (isClauseEnd(n) && whereEnd == m_end && where != SIZE_MAX)
                whereEnd = i;
            if (n.isWord(u"ORDER"))
                order = i;
            if (n.isWord(u"GROUP") || n.isWord(u"HAVING"))
                grouped = true;
        }
        SqlNodes list = slice(m_nodes, m_begin + 1, from == SIZE_MAX ? m_end : from);
        const auto listWords = significant(list);
        const bool distinct = !listWords.empty()
            && (listWords.front()->isWord(u"DISTINCT") || listWords.front()->isWord(u"UNIQUE"));
        grouped = grouped || distinct || aggregates(list);
        // Rows leave a select without GROUP BY or ORDER BY in the order they were numbered: reading only
        // the first is reading the one numbered 1.
        const bool firstRow = m_firstRow && from != SIZE_MAX && !grouped && order == SIZE_MAX && !compoundMember()
            && contains(list, isRownum);
        if (from == SIZE_MAX || (where == SIZE_MAX && !firstRow)) {
            numberRows(list, false);
            replace(m_begin + 1, from == SIZE_MAX ? m_end : from, padded(list));
            return;
        }

        if (where == SIZE_MAX)
            whereEnd = m_end;
        SqlNodes fromBody = slice(m_nodes, from + 1, where == SIZE_MAX ? m_end : where);
        std::vector<SqlNodes> conds;
        if (where != SIZE_MAX)
            conds = conjuncts(slice(m_nodes, where + 1, whereEnd));
        bool outer = false;
        for (const SqlNodes& c : conds)
            outer = outer || OuterJoinRewriter::hasOuterMark(c);
        if (outer)
            OuterJoinRewriter::rewrite(fromBody, conds);

        bool limited = false;
        for (const SqlNodes& c : conds)
            limited = limited || contains(c, isRownum);
        if (!outer && !limited && !firstRow) { // nothing else to do: keep the text as written
            numberRows(list, false);
            replace(m_begin + 1, from, padded(list));
            return;
        }

        std::optional<QString> limit;
        std::vector<SqlNodes> kept;
        for (SqlNodes& c : conds) {
            if (auto l = rowLimit(c)) {
                if (limit)
                    throw DbError(QStringLiteral("Mais de uma condição com ROWNUM não suportada"));
                limit = l;
            } else {
                kept.push_back(std::move(c));
            }
        }
        if (firstRow && !limit)
            limit = QStringLiteral("1");
        else if (firstRow && !atMostOneRow(limit) && limit->toLongLong() > 1)
            limit = QStringLiteral("1"); // a larger numeric limit: still only the first row is read
        numberRows(list, !grouped && atMostOneRow(limit));

        SqlNodes tail = slice(m_nodes, whereEnd, m_end);
        SqlNodes head{rawNode("SELECT ")};
        append(head, list);
        head.push_back(rawNode(" FROM "));

        SqlNodes whereNodes;
        if (!kept.empty()) {
            whereNodes.push_back(rawNode(" WHERE "));
            append(whereNodes, joinWith(kept, " AND "));
        }
        SqlNodes out;
        if (!limit) {
            out = head;
            append(out, fromBody);
            append(out, whereNodes);
        } else if (const std::vector<FromItem> items = fromItems(fromBody);
                   (grouped || order != SIZE_MAX) && items.size() == 1 && !items.front().alias.isEmpty()) {
            // Oracle numbers the rows before grouping and sorting: the rows of the single table are limited
            // first, under the table's alias, so the select list, GROUP BY and ORDER BY see every column.
            // A materialized row source keeps SQLite from flattening it and letting ORDER BY choose the rows.
            out = head;
            out.push_back(rawNode("(WITH KORVA_ROWNUM AS MATERIALIZED (SELECT * FROM "));
            append(out, items.front().nodes);
            append(out, whereNodes);
            out.push_back(SqlNode::raw(
                QStringLiteral(" LIMIT %1) SELECT * FROM KORVA_ROWNUM) %2").arg(*limit, items.front().alias)));
        } else if (grouped) {
            throw DbError(QStringLiteral("ROWNUM com agrupamento sobre mais de uma tabela não suportado"));
        } else {
            const bool compound = compoundMember();
            const bool wrap = compound || order != SIZE_MAX;
            // SQLite may flatten a plain sub-select and let the outer ORDER BY choose the rows; a materialized
            // one keeps the rows that the limit took.
            if (wrap)
                out.push_back(rawNode(compound ? "SELECT * FROM (" : "WITH KORVA_ROWNUM AS MATERIALIZED ("));
            append(out, head);
            append(out, fromBody);
            append(out, whereNodes);
            if (order != SIZE_MAX) {
                // Oracle numbers the rows before sorting them: the limit picks the rows, then they are sorted.
                const size_t orderAt = static_cast<size_t>(
                    std::find_if(tail.begin(), tail.end(), [](const SqlNode& n) { return n.isWord(u"ORDER"); })
                    - tail.begin());
                SqlNodes before(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(orderAt));
                SqlNodes orderBy(tail.begin() + static_cast<std::ptrdiff_t>(orderAt), tail.end());
                if (compound)
                    throw DbError(QStringLiteral("ROWNUM em SELECT de UNION com ORDER BY não suportado"));
                unqualify(orderBy);
                append(out, before);
                out.push_back(SqlNode::raw(QStringLiteral(" LIMIT %1) SELECT * FROM KORVA_ROWNUM ").arg(*limit)));
                append(out, orderBy);
                tail.clear();
            } else {
                append(out, tail);
                tail.clear();
                out.push_back(SqlNode::raw(QStringLiteral(" LIMIT %1").arg(*limit)));
                if (wrap) // only a compound member gets here: SQLite keeps its limit inside a compound
                    out.push_back(rawNode(")"));
            }
        }
        if (!tail.empty())
            out.push_back(SqlNode::space());
        append(out, tail);
        out.push_back(SqlNode::space());
        replace(m_begin, m_end, out);
    }

private:
    static SqlNodes padded(SqlNodes list)
    {
        list.insert(list.begin(), SqlNode::space());
        list.push_back(SqlNode::space());
        return list;
    }

    bool compoundMember() const
    {
        const size_t p = prev(m_nodes, m_begin);
        const size_t nx = next(m_nodes, m_end);
        return (p != SIZE_MAX && (isCompound(m_nodes[p]) || m_nodes[p].isWord(u"ALL")))
            || (nx < m_nodes.size() && isCompound(m_nodes[nx]));
    }

    void replace(size_t begin, size_t end, const SqlNodes& with)
    {
        m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(begin), m_nodes.begin() + static_cast<std::ptrdiff_t>(end));
        m_nodes.insert(m_nodes.begin() + static_cast<std::ptrdiff_t>(begin), with.begin(), with.end());
    }

    SqlNodes& m_nodes;
    size_t m_begin;
    size_t m_end;
    bool m_firstRow;
};

// "ROWS BETWEEN ...", "RANGE UNBOUNDED PRECEDING" and the like: the frame of a window ends the
// window's ORDER BY list.
bool frameStart(const SqlNodes& nodes, size_t i)
{
    if (!nodes[i].isWord(u"ROWS") && !nodes[i].isWord(u"RANGE") && !nodes[i].isWord(u"GROUPS"))
        return false;
    const size_t k = next(nodes, i + 1);
    return k < nodes.size()
        && (nodes[k].isWord(u"BETWEEN") || nodes[k].isWord(u"UNBOUNDED") || nodes[k].isWord(u"CURRENT")
            || nodes[k].kind == Kind::Number);
}

// Oracle sorts nulls as the largest value, SQLite as the smallest: each ORDER BY term without a NULLS clause
// gets the one that keeps Oracle's order.
void orderNulls(SqlNodes& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isWord(u"ORDER"))
            continue;
        const size_t by = next(nodes, i + 1);
        if (by >= nodes.size() || !nodes[by].isWord(u"BY"))
            continue;
        size_t end = by + 1;
        while (end < nodes.size() && !nodes[end].isOp(u";") && !nodes[end].isWord(u"LIMIT") && !isCompound(nodes[end])
               && !frameStart(nodes, end))
            ++end;
        std::vector<SqlNodes> terms = SqlRewriter::splitCommas(slice(nodes, by + 1, end));
        for (SqlNodes& term : terms) {
            const auto words = significant(term);
            if (words.empty() || std::any_of(words.begin(), words.end(), [](const SqlNode* n) { return n->isWord(u"NULLS"); }))
                continue;
            term.push_back(rawNode(words.back()->isWord(u"DESC") ? " NULLS FIRST" : " NULLS LAST"));
        }
        SqlNodes rebuilt{SqlNode::space()};
        append(rebuilt, joinWith(terms, ", "));
        rebuilt.push_back(SqlNode::space());
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(by) + 1, nodes.begin() + static_cast<std::ptrdiff_t>(end));
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(by) + 1, rebuilt.begin(), rebuilt.end());
        i = by + rebuilt.size();
    }
}

} // namespace

namespace SelectRewriter {

void run(SqlNodes& nodes, bool firstRowOnly)
{
    for (SqlNode& n : nodes)
        if (n.kind == Kind::Group)
            run(n.children, false);
    orderNulls(nodes);
    std::vector<std::pair<size_t, size_t>> selects;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isWord(u"SELECT"))
            continue;
        size_t end = i + 1;
        while (end < nodes.size() && !isCompound(nodes[end]) && !nodes[end].isOp(u";") && !nodes[end].isWord(u"SELECT"))
            ++end;
        selects.emplace_back(i, end);
    }
    // Only a single outermost select is read for its first row (a compound's members are not).
    const bool firstRow = firstRowOnly && selects.size() == 1;
    for (auto it = selects.rbegin(); it != selects.rend(); ++it)
        Select(nodes, it->first, it->second, firstRow).rewrite();
}

} // namespace SelectRewriter