/*
 * Turns conditions that carry (+) into ON clauses and builds the FROM list anew around them.
 * rewrite first sorts the WHERE conditions: a marked one loses its marks and goes to the table it
 * marks, with the names of the other tables it needs, while the rest stay in WHERE. It then writes
 * the unmarked tables as a comma list and hangs the marked ones on it as LEFT JOINs.
 */
#include "platform/db/OuterJoinRewriter.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlClauses.h"

using namespace SqlNodeTree;
using namespace SqlClauses;
using Kind = SqlNode::Kind;

namespace {

bool isOuterMark(const SqlNode& n)
{
    return n.isOp(u"(+)");
}

bool isOr(const SqlNode& n)
{
    return n.isWord(u"OR");
}

// Qualifiers of the columns marked with (+), outside sub-selects.
void outerQualifiers(const SqlNodes& nodes, QSet<QString>& out)
{
    // The node before the mark must be a two-part column: b.x(+) yields b, while a bare x(+) or a
    // three-part name raises. Plain brackets are searched too.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SqlNode& n = nodes[i];
        if (n.kind == Kind::Group && !n.isSubquery())
            outerQualifiers(n.children, out);
        if (!isOuterMark(n))
            continue;
        const size_t p = prev(nodes, i);
        if (p == SIZE_MAX || nodes[p].kind != Kind::Ident || nodes[p].parts.size() != 2)
            throw DbError(QStringLiteral("Junção externa (+) em coluna sem o nome da tabela"));
        out.insert(nodes[p].parts.first());
    }
}

void removeOuterMarks(SqlNodes& nodes)
{
    std::erase_if(nodes, isOuterMark);
    for (SqlNode& n : nodes)
        if (n.kind == Kind::Group && !n.isSubquery())
            removeOuterMarks(n.children);
}

// Goes into sub-selects as well, unlike the two functions above: a sub-select in an ON condition
// may name tables of this FROM list, which must then be joined earlier.
void qualifiers(const SqlNodes& nodes, QSet<QString>& out)
{
    for (const SqlNode& n : nodes) {
        if (n.kind == Kind::Group)
            qualifiers(n.children, out);
        else if (n.kind == Kind::Ident && n.parts.size() >= 2)
            out.insert(n.parts.first());
    }
}

} // namespace

namespace OuterJoinRewriter {

bool hasOuterMark(const SqlNodes& condition)
{
    return contains(condition, isOuterMark);
}

void rewrite(SqlNodes& fromBody, std::vector<SqlNodes>& where)
{
    std::vector<FromItem> items = fromItems(fromBody);
    auto itemOf = [&](const QString& alias) -> FromItem* {
        for (FromItem& it : items)
            if (it.alias == alias)
                return &it;
        return nullptr;
    };
    std::vector<SqlNodes> rest;
    for (SqlNodes& c : where) {
        if (!contains(c, isOuterMark)) {
            rest.push_back(std::move(c));
            continue;
        }
        if (contains(c, isOr))
            throw DbError(QStringLiteral("Junção externa (+) dentro de OR não suportada"));
        QSet<QString> marked;
        outerQualifiers(c, marked);
        if (marked.size() != 1)
            throw DbError(QStringLiteral("Junção externa (+) com mais de uma tabela na mesma condição"));
        const QString alias = *marked.begin();
        FromItem* item = itemOf(alias);
        if (!item)
            throw DbError(QStringLiteral("Junção externa (+) com tabela desconhecida: %1").arg(alias));
        removeOuterMarks(c);
        QSet<QString> refs;
        qualifiers(c, refs);
        // A qualifier that is no alias of this list, such as one from an enclosing select, must
        // not become a need: it would never be placed, and the join would be reported as a cycle.
        for (const QString& r : refs)
            if (r != alias && itemOf(r))
                item->needs.insert(r);
        item->outer = true;
        // In ON, b.z(+) = 1 only limits which rows of b match; in WHERE, without its mark, it
        // would drop the rows that found no b.
        item->on.push_back(std::move(c));
    }

    std::vector<SqlNodes> inner;
    QSet<QString> placed;
    for (FromItem& it : items) {
        if (!it.outer) {
            inner.push_back(it.nodes);
            placed.insert(it.alias);
        }
    }
    if (inner.empty())
        throw DbError(QStringLiteral("Junções externas (+) em ciclo: nenhuma tabela principal"));
    SqlNodes out{SqlNode::space()};
    append(out, joinWith(inner, ", "));
    // A table joins after every table its conditions name.
    for (size_t left = items.size() - inner.size(); left > 0; --left) {
        // For FROM c, b, a WHERE a.x = b.x(+) AND b.y = c.y(+), a is already placed; the first
        // round passes over c, which needs b, and takes b, and the second takes c. A round places
        // one table or raises, so the loop ends.
        FromItem* pick = nullptr;
        for (FromItem& it : items) {
            if (it.outer && !placed.contains(it.alias) && placed.contains(it.needs)) {
                pick = &it;
                break;
            }
        }
        if (!pick)
            throw DbError(QStringLiteral("Junções externas (+) em ciclo não suportadas"));
        out.push_back(rawNode(" LEFT JOIN "));
        append(out, pick->nodes);
        out.push_back(rawNode(" ON "));
        append(out, joinWith(pick->on, " AND "));
        placed.insert(pick->alias);
    }
    out.push_back(SqlNode::space());
    fromBody = std::move(out);
    where = std::move(rest);
}

} // namespace OuterJoinRewriter
