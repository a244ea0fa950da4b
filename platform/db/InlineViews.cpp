/*
 * Rewrites selects that read a single sub-select with an alias, when a costly column of that
 * sub-select, meaning a routine call or a nested sub-select, is read more than once. For such a
 * select it moves the outer conditions that need only cheap columns into the sub-select's WHERE
 * clause and then adds InlineViews::kKeepApart at its end. run walks the node tree from the
 * innermost groups outwards and hands each select to select(), which relies on plainInner to
 * accept the sub-select and on View to count and replace column names. When a check fails, the
 * select stays as it was.
 */
#include "platform/db/InlineViews.h"

#include "platform/db/SqlClauses.h"
#include "platform/db/SqlRewriter.h"

#include <QHash>

#include <optional>

using namespace SqlNodeTree;
using namespace SqlClauses;
using Kind = SqlNode::Kind;

namespace {

// These words join two selects, so run ends a select's range at them and plainInner refuses a
// sub-select that has one.
bool isCompound(const SqlNode& n)
{
    return n.isWord(u"UNION") || n.isWord(u"INTERSECT") || n.isWord(u"EXCEPT") || n.isWord(u"MINUS");
}

// Words after which a select's rows are no longer those its WHERE clause keeps, or which a
// condition cannot be moved across.
bool isLaterClause(const SqlNode& n)
{
    return n.isWord(u"GROUP") || n.isWord(u"HAVING") || n.isWord(u"ORDER") || n.isWord(u"WINDOW")
        || n.isWord(u"LIMIT") || n.isWord(u"OFFSET") || n.isWord(u"FETCH") || n.isWord(u"CONNECT")
        || n.isWord(u"START") || (n.kind == Kind::Raw && n.text.contains(QLatin1String("LIMIT"), Qt::CaseInsensitive));
}

// ROWNUM numbers the rows as conditions let them through, so moving a condition past it would
// change which rows get which number.
bool isRownum(const SqlNode& n)
{
    return n.isWord(u"ROWNUM");
}

// A window function sees the rows that WHERE has kept, so a condition moved in beside it would
// change its result.
bool isWindow(const SqlNode& n)
{
    return n.isWord(u"OVER");
}

// The word goes into parts as well as text, because the checks here read an identifier by its
// parts.
SqlNode word(const char* w)
{
    const QString s = QString::fromLatin1(w);
    return SqlNode{.kind = Kind::Ident, .text = s, .parts = {s}};
}

bool followedByGroup(const SqlNodes& nodes, size_t i)
{
    const size_t k = next(nodes, i + 1);
    return k < nodes.size() && nodes[k].kind == Kind::Group;
}

// A call of a stored routine (the rewritten, quoted name before its arguments) or a sub-select.
bool costly(const SqlNodes& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SqlNode& n = nodes[i];
        if (n.isSubquery())
            return true;
        // A call without arguments may be held in one node whose text ends in "()", so no group
        // follows it.
        if (n.kind == Kind::Raw && n.text.startsWith(QLatin1Char('"')) && (followedByGroup(nodes, i) || n.text.endsWith(u"()")))
            return true;
        // Looks into arguments and parentheses too, so a cheap function around a stored routine's
        // call counts as costly.
        if (n.kind == Kind::Group && costly(n.children))
            return true;
    }
    return false;
}

// Whether the identifier at i names the item before it (an alias) rather than a value.
bool aliasPosition(const SqlNodes& nodes, size_t i)
{
    const size_t p = prev(nodes, i);
    if (p == SIZE_MAX)
        return false;
    const SqlNode& b = nodes[p];
    // Decided before the reserved-word test, so that in CASE ... END TOTAL the last word is an
    // alias whatever isReserved says of END.
    if (b.isWord(u"AS") || b.isWord(u"END"))
        return true;
    // After an operator or a reserved word comes a value: B in A + B is read as a column, while
    // TOTAL in PRICE TOTAL is an alias.
    if (b.kind == Kind::Op || b.kind == Kind::Comment || SqlRewriter::isReserved(b))
        return false;
    return true;
}

// One item of the select list, without its alias. Items with no name are kept as well, so that a
// column's index is its place in the list.
struct Column
{
    QString name; // empty when the item has no name to be read by
    SqlNodes expr;
    bool costly = false;
};

// The select list of a plain sub-select (one SELECT, no DISTINCT, grouping, window, row limit or
// later clause), with its WHERE position; nothing for any other.
struct Inner
{
    std::vector<Column> columns;
    // An index into the sub-select's own nodes, or SIZE_MAX when it has no WHERE clause.
    size_t where = SIZE_MAX;
};

std::optional<Inner> plainInner(const SqlNodes& c)
{
    const size_t first = next(c, 0);
    if (first >= c.size() || !c[first].isWord(u"SELECT"))
        return std::nullopt;
    Inner in;
    size_t from = SIZE_MAX;
    // Looks at this level only; what stands in parentheses is inside a group node, so the FROM of
    // a nested select is not taken for this one's.
    for (size_t i = first + 1; i < c.size(); ++i) {
        const SqlNode& n = c[i];
        if (n.isWord(u"SELECT") || isCompound(n) || n.isOp(u";") || isLaterClause(n))
            return std::nullopt;
        if (n.isWord(u"FROM") && from == SIZE_MAX)
            from = i;
        else if (n.isWord(u"WHERE") && in.where == SIZE_MAX)
            in.where = i;
    }
    if (from == SIZE_MAX || contains(c, isRownum) || contains(c, isWindow))
        return std::nullopt;
    const SqlNodes list = slice(c, first + 1, from);
    const auto words = significant(list);
    if (words.empty() || words.front()->isWord(u"DISTINCT") || words.front()->isWord(u"UNIQUE"))
        return std::nullopt;
    QSet<QString> names;
    for (SqlNodes& item : SqlRewriter::splitCommas(list)) {
        const auto sig = significant(item);
        // A star hides which columns there are, so they could be neither counted nor replaced by
        // name.
        if (sig.empty() || render(item).trimmed().endsWith(QLatin1Char('*')))
            return std::nullopt;
        static const QSet<QString> kAggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"),
                                                  QStringLiteral("MIN"), QStringLiteral("AVG")};
        // An aggregate folds many rows into one, so a condition moved in front of it would change
        // its result. The name counts only when a parenthesis follows, which leaves a column
        // called COUNT alone.
        for (size_t i = 0; i < item.size(); ++i)
            if (item[i].kind == Kind::Ident && item[i].parts.size() == 1 && kAggregates.contains(item[i].parts.first())
                && followedByGroup(item, i))
                return std::nullopt;
        Column col;
        const SqlNode& last = *sig.back();
        // The entries of sig point into item, so the pointer difference is the node's index there.
        const size_t lastAt = static_cast<size_t>(&last - item.data());
        // An alias needs something before it to name: a lone PRICE is the column itself, and a
        // closing NULL is a value.
        const bool alias = sig.size() >= 2
            && ((last.kind == Kind::Ident && last.parts.size() == 1 && !SqlRewriter::isReserved(last)
                 && !last.isWord(u"NULL"))
                || last.kind == Kind::Quoted)
            && aliasPosition(item, lastAt);
        if (alias) {
            // A quoted alias loses its first and last character, the quotes: "Total" gives the
            // name Total.
            col.name = last.kind == Kind::Quoted ? last.text.mid(1, last.text.size() - 2) : last.parts.first();
            size_t end = lastAt;
            const size_t p = prev(item, lastAt);
            // AS is left out of the expression too: F(X) AS TOTAL gives the name TOTAL and the
            // expression F(X).
            if (item[p].isWord(u"AS"))
                end = p;
            col.expr = slice(item, 0, end);
        } else {
            // Without an alias only a plain column has a name, its last part: C.PRICE is read
            // outside as PRICE. One with a link stays nameless.
            if (sig.size() == 1 && last.kind == Kind::Ident && last.link.isEmpty())
                col.name = last.parts.last();
            col.expr = item;
        }
        trim(col.expr);
        col.costly = costly(col.expr);
        if (!col.name.isEmpty()) {
            if (names.contains(col.name))
                return std::nullopt; // a name given twice: which one the outer select reads is not ours to pick
            names.insert(col.name);
        }
        in.columns.push_back(std::move(col));
    }
    return in;
}

// Resolves names in the outer select to columns of the sub-select. The indexes it returns match
// the columns vector it was built from, so the same vector must be passed to pushable and
// substitute.
class View
{
public:
    View(const QString& alias, const std::vector<Column>& columns) : m_alias(alias)
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].name.isEmpty())
                m_index.insert(columns[i].name, static_cast<int>(i));
    }

    /// The column an identifier at i names (alias.COLUMN anywhere, a bare COLUMN outside sub-selects
    /// and not as an alias); -1 when none.
    int column(const SqlNodes& nodes, size_t i, bool top) const
    {
        const SqlNode& n = nodes[i];
        if (n.kind != Kind::Ident || !n.link.isEmpty())
            return -1;
        // With the alias in front, the name is clear at any depth, even inside a nested
        // sub-select.
        if (n.parts.size() == 2 && n.parts.first() == m_alias)
            return m_index.value(n.parts.last(), -1);
        // A bare name is trusted only outside nested sub-selects, where it could belong to their
        // own tables. A function name or an alias is not a read of the column.
        if (top && n.parts.size() == 1 && !followedByGroup(nodes, i) && !aliasPosition(nodes, i))
            return m_index.value(n.parts.first(), -1);
        return -1;
    }

    void count(const SqlNodes& nodes, bool top, std::vector<int>& uses) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const SqlNode& n = nodes[i];
            // Once a sub-select is entered, top stays false for everything below it. Counts are
            // added to uses, so the caller can sum several clauses.
            if (n.kind == Kind::Group)
                count(n.children, top && !n.isSubquery(), uses);
            else if (const int c = column(nodes, i, top); c >= 0)
                ++uses[static_cast<size_t>(c)];
        }
    }

    /// Whether a condition reads nothing but the view's plain columns, parameters and literals.
    bool pushable(const SqlNodes& nodes, const std::vector<Column>& columns) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const SqlNode& n = nodes[i];
            // Each of these ties the condition to the outer select: a sub-select may read other
            // tables, ROWNUM depends on where it stands, and (+) marks an outer join.
            if (n.isSubquery() || isRownum(n) || n.isOp(u"(+)"))
                return false;
            if (n.kind == Kind::Group) {
                if (!pushable(n.children, columns))
                    return false;
                continue;
            }
            if (n.kind != Kind::Ident)
                continue;
            // Passing true is right here, because nested sub-selects have been refused above.
            if (const int c = column(nodes, i, true); c >= 0) {
                // Replacing a costly column by its expression would run the costly part once more
                // in the WHERE clause.
                if (columns[static_cast<size_t>(c)].costly)
                    return false;
                continue;
            }
            // Anything else named (another table's column, a variable of a block) is not the view's.
            const bool known = n.parts.size() == 1 && n.link.isEmpty()
                && (SqlRewriter::isReserved(n) || n.isWord(u"NULL") || followedByGroup(nodes, i));
            if (!known)
                return false;
        }
        return true;
    }

    /// The condition with each column the view's expression, in parentheses.
    void substitute(SqlNodes& nodes, const std::vector<Column>& columns) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            SqlNode& n = nodes[i];
            // Parentheses keep the meaning: with X standing for A + B, X * 2 becomes (A + B) * 2.
            // The new group is not searched again, so names inside the expression stay as they
            // are.
            if (n.kind == Kind::Group)
                substitute(n.children, columns);
            else if (const int c = column(nodes, i, true); c >= 0)
                nodes[i] = SqlNode::group(columns[static_cast<size_t>(c)].expr);
        }
    }

private:
    QString m_alias;
    QHash<QString, int> m_index;
};

// Adds no parentheses of its own, so each part must already hold together beside an AND. No parts
// give an empty list.
SqlNodes joinAnd(const std::vector<SqlNodes>& parts)
{
    SqlNodes out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            append(out, {SqlNode::space(), word("AND"), SqlNode::space()});
        append(out, parts[i]);
    }
    return out;
}

// The select [begin, end) of nodes, when it reads one sub-select with an alias.
void select(SqlNodes& nodes, size_t begin, size_t end)
{
    // The limits of the clauses at this level. later stays at end when no later clause follows, so
    // the WHERE clause or the source then runs to the end of the select.
    size_t from = SIZE_MAX, where = SIZE_MAX, later = end;
    for (size_t i = begin + 1; i < end; ++i) {
        const SqlNode& n = nodes[i];
        if (n.isWord(u"FROM") && from == SIZE_MAX)
            from = i;
        else if (n.isWord(u"WHERE") && where == SIZE_MAX && from != SIZE_MAX)
            where = i;
        else if (isLaterClause(n) && later == end && from != SIZE_MAX)
            later = i;
    }
    if (from == SIZE_MAX)
        return;
    const size_t fromEnd = where != SIZE_MAX ? where : later;
    std::vector<size_t> source;
    for (size_t i = from + 1; i < fromEnd; ++i)
        if (nodes[i].significant())
            source.push_back(i);
    // Only "(SELECT ...) V" and "(SELECT ...) AS V" fit. A join or a second table brings more
    // nodes and leaves the select alone.
    const bool withAs = source.size() == 3 && nodes[source[1]].isWord(u"AS");
    if ((source.size() != 2 && !withAs) || !nodes[source.front()].isSubquery())
        return;
    const SqlNode& aliasNode = nodes[source.back()];
    if (aliasNode.kind != Kind::Ident || aliasNode.parts.size() != 1 || SqlRewriter::isReserved(aliasNode))
        return;
    const size_t groupAt = source.front();
    // The columns hold copies of their expressions, so they stay usable while the nodes are edited
    // further down.
    const auto inner = plainInner(nodes[groupAt].children);
    if (!inner)
        return;

    const View view(aliasNode.parts.first(), inner->columns);
    const SqlNodes list = slice(nodes, begin + 1, from);
    for (const SqlNodes& item : SqlRewriter::splitCommas(list))
        if (render(item).trimmed().endsWith(QLatin1Char('*')))
            return; // every column read once: nothing to gain
    std::vector<int> uses(inner->columns.size(), 0);
    // The select list, the WHERE clause and the later clauses add to the same counters, so a
    // column shown once and sorted by once counts as two reads.
    view.count(list, true, uses);
    if (where != SIZE_MAX)
        view.count(slice(nodes, where + 1, later), true, uses);
    view.count(slice(nodes, later, end), true, uses);
    int saved = 0, wasted = 0;
    for (size_t i = 0; i < uses.size(); ++i) {
        if (!inner->columns[i].costly)
            continue;
        if (uses[i] == 0)
            ++wasted; // a merged select would never work it out
        else
            saved += uses[i] - 1;
    }
    // Each read after the first saves one evaluation, and each unread costly column costs one.
    // Reads of 3 and 0 give 2 against 1 and go on; 2 and 0 give 1 against 1 and stop, as does a
    // single read.
    if (saved <= wasted)
        return;

    std::vector<SqlNodes> kept, pushed;
    if (where != SIZE_MAX) {
        for (SqlNodes& c : conjuncts(slice(nodes, where + 1, later))) {
            // With TOTAL costly and ID plain, V.ID = 5 AND V.TOTAL > 10 sends the first condition
            // inside and keeps the second outside. The test must come before substitute, which
            // removes the names it looks for.
            if (view.pushable(c, inner->columns)) {
                view.substitute(c, inner->columns);
                // The group holds a condition with OR together once it is joined to others by AND.
                pushed.push_back({SqlNode::group(std::move(c))});
            } else {
                kept.push_back(std::move(c));
            }
        }
    }

    // A reference into nodes, so all work on the sub-select is finished before nodes itself is
    // changed below.
    SqlNodes& c = nodes[groupAt].children;
    while (!c.empty() && c.back().kind == Kind::Space)
        c.pop_back();
    if (!pushed.empty()) {
        // New conditions can go at the very end, because plainInner has refused any sub-select
        // with a clause after its WHERE.
        if (inner->where == SIZE_MAX) {
            append(c, {SqlNode::space(), word("WHERE"), SqlNode::space()});
        } else {
            SqlNodes body = slice(c, inner->where + 1, c.size());
            // WHERE A = 1 OR B = 2 becomes WHERE (A = 1 OR B = 2) AND (...). Only an OR at this
            // level matters, as one inside parentheses is already held together.
            const bool anyOr = std::any_of(body.begin(), body.end(), [](const SqlNode& n) { return n.isWord(u"OR"); });
            if (anyOr) { // AND binds closer than OR
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(inner->where) + 1, c.end());
                append(c, {SqlNode::space(), SqlNode::group(std::move(body))});
            }
            append(c, {SqlNode::space(), word("AND"), SqlNode::space()});
        }
        append(c, joinAnd(pushed));
    }
    // Added even when no condition was moved, and always after the conditions, since the WHERE
    // clause has to be complete before it.
    c.push_back(SqlNode::raw(QString::fromLatin1(InlineViews::kKeepApart)));

    if (!pushed.empty()) {
        SqlNodes rest;
        // When every condition moved inside, the outer WHERE goes away altogether; otherwise it is
        // rebuilt from those that stayed.
        if (!kept.empty()) {
            rest = {word("WHERE"), SqlNode::space()};
            append(rest, joinAnd(kept));
        }
        // Keeps the rebuilt part apart from a clause such as ORDER BY that may follow.
        rest.push_back(SqlNode::space());
        // Moved conditions imply that where was found, so the position is valid here. Nodes from
        // later onwards are kept.
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(where), nodes.begin() + static_cast<std::ptrdiff_t>(later));
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(where), rest.begin(), rest.end());
    }
}

} // namespace

namespace InlineViews {

void run(SqlNodes& nodes)
{
    // Nested selects are done first, so an outer select sees its sub-select in its final form.
    for (SqlNode& n : nodes)
        if (n.kind == Kind::Group)
            run(n.children);
    std::vector<std::pair<size_t, size_t>> selects;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isWord(u"SELECT"))
            continue;
        size_t end = i + 1;
        // A select ends at a joining word, a semicolon or the next SELECT of the same level, so
        // the ranges do not overlap.
        while (end < nodes.size() && !isCompound(nodes[end]) && !nodes[end].isOp(u";") && !nodes[end].isWord(u"SELECT"))
            ++end;
        selects.emplace_back(i, end);
    }
    // Last first: a rewrite changes the positions after it only.
    for (auto it = selects.rbegin(); it != selects.rend(); ++it)
        select(nodes, it->first, it->second);
}

} // namespace InlineViews
