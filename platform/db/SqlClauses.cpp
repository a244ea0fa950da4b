/*
 * Takes WHERE conditions and FROM lists apart as token nodes and puts them together again.
 * conjuncts and fromItems cut a clause body into pieces that a rewriter can examine, move or drop
 * one by one, and joinWith, append and rawNode build the new clause from them. The pieces are
 * copies, so they stay valid when the source list changes.
 */
#include "platform/db/SqlClauses.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlRewriter.h"

using namespace SqlNodeTree;
using Kind = SqlNode::Kind;

namespace SqlClauses {

bool contains(const SqlNodes& nodes, Pred pred)
{
    for (const SqlNode& n : nodes) {
        if (pred(n))
            return true;
        if (n.kind == Kind::Group && !n.isSubquery() && contains(n.children, pred))
            return true;
    }
    return false;
}

SqlNode rawNode(const char* text)
{
    return SqlNode::raw(QString::fromLatin1(text));
}

void append(SqlNodes& out, const SqlNodes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

std::vector<SqlNodes> conjuncts(const SqlNodes& body)
{
    for (const SqlNode& n : body)
        if (n.isWord(u"OR"))
            return {body};
    std::vector<SqlNodes> out(1);
    // Marks a BETWEEN whose own AND is still to come. In "x BETWEEN 1 AND 5 AND y = 2" the first
    // AND clears the flag and stays, the second starts a new piece.
    bool between = false;
    for (const SqlNode& n : body) {
        if (n.isWord(u"BETWEEN"))
            between = true;
        if (n.isWord(u"AND")) {
            if (!between) {
                out.emplace_back();
                continue;
            }
            between = false;
        }
        out.back().push_back(n);
    }
    std::vector<SqlNodes> flat;
    for (SqlNodes& c : out) {
        trim(c);
        const auto sig = significant(c);
        if (sig.size() == 1 && sig[0]->kind == Kind::Group && !sig[0]->isSubquery()) {
            std::vector<SqlNodes> inner = conjuncts(sig[0]->children); // "(a AND b)" is "a AND b"
            // A group that yields one piece, such as "(a OR b)", keeps its parentheses; without
            // them the OR would change meaning once joined with AND.
            if (inner.size() > 1) {
                for (SqlNodes& piece : inner)
                    flat.push_back(std::move(piece));
                continue;
            }
        }
        flat.push_back(std::move(c));
    }
    return flat;
}

SqlNodes joinWith(const std::vector<SqlNodes>& parts, const char* separator)
{
    SqlNodes out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out.push_back(rawNode(separator));
        append(out, parts[i]);
    }
    return out;
}

std::vector<FromItem> fromItems(const SqlNodes& fromBody)
{
    std::vector<FromItem> items;
    for (SqlNodes& part : SqlRewriter::splitCommas(fromBody)) {
        FromItem item;
        const auto sig = significant(part);
        for (const SqlNode* n : sig)
            if (n->isWord(u"JOIN"))
                throw DbError(QStringLiteral("Junção externa (+) misturada com JOIN não suportada"));
        // A last word of one part serves as the alias: "ITEMS I" gives I, "ITEMS" gives ITEMS, and
        // "S.ITEMS" leaves it empty.
        if (!sig.empty() && sig.back()->kind == Kind::Ident && sig.back()->parts.size() == 1)
            item.alias = sig.back()->parts.first();
        item.nodes = std::move(part);
        items.push_back(std::move(item));
    }
    return items;
}
} // namespace SqlClauses
