#include "platform/db/ResultAggregates.h"

#include "platform/db/SqlRewriter.h"

#include <optional>

using namespace SqlNodeTree;
using Kind = SqlNode::Kind;

namespace ResultAggregates {

namespace {

bool isWordNode(const SqlNode* n, QStringView word)
{
    return n && n->isWord(word);
}

// A top-level word after which the rows returned differ from the rows the WHERE clause keeps.
bool changesRows(const SqlNode& n)
{
    static const char* const kWords[] = {"UNION", "INTERSECT", "MINUS", "EXCEPT", "GROUP", "HAVING",
                                         "LIMIT", "OFFSET", "FETCH", "CONNECT", "START"};
    for (const char* w : kWords)
        if (n.isWord(QString::fromLatin1(w)))
            return true;
    // Earlier passes leave their SQLite text as raw nodes (a row limit among them).
    return n.kind == Kind::Raw && n.text.contains(QLatin1String("LIMIT"), Qt::CaseInsensitive);
}

bool emptyGroup(const SqlNode* n)
{
    return n && n->kind == Kind::Group && significant(n->children).empty();
}

// "COUNT(*) OVER ()" or "SUM(expr) OVER ()", then an optional alias; anything else is left alone.
std::optional<ResultAggregate::Kind> match(const std::vector<const SqlNode*>& sig)
{
    if (sig.size() < 4 || sig.size() > 6 || !emptyGroup(sig[3]) || !isWordNode(sig[2], u"OVER")
        || sig[1]->kind != Kind::Group)
        return std::nullopt;
    const auto args = significant(sig[1]->children);
    if (args.empty() || args.front()->isWord(u"DISTINCT") || args.front()->isWord(u"ALL"))
        return std::nullopt;
    if (sig.size() == 6 && !sig[4]->isWord(u"AS"))
        return std::nullopt;
    if (sig.size() > 4 && sig.back()->kind != Kind::Ident && sig.back()->kind != Kind::Quoted)
        return std::nullopt;
    if (sig[0]->isWord(u"COUNT") && args.size() == 1 && args.front()->isOp(u"*"))
        return ResultAggregate::Kind::Count;
    if (sig[0]->isWord(u"SUM") && SqlRewriter::splitCommas(sig[1]->children).size() == 1)
        return ResultAggregate::Kind::Sum;
    return std::nullopt;
}

} // namespace

std::vector<ResultAggregate> extract(SqlNodes& nodes)
{
    const size_t select = next(nodes, 0);
    if (select >= nodes.size() || !nodes[select].isWord(u"SELECT"))
        return {};
    const size_t firstItem = next(nodes, select + 1);
    if (firstItem >= nodes.size() || nodes[firstItem].isWord(u"DISTINCT") || nodes[firstItem].isWord(u"UNIQUE"))
        return {};
    size_t from = nodes.size();
    for (size_t i = firstItem; i < nodes.size(); ++i) {
        if (from == nodes.size() && nodes[i].isWord(u"FROM"))
            from = i;
        if (changesRows(nodes[i]))
            return {};
    }
    if (from == nodes.size())
        return {};

    const SqlNodes list(nodes.begin() + static_cast<std::ptrdiff_t>(firstItem),
                        nodes.begin() + static_cast<std::ptrdiff_t>(from));
    std::vector<SqlNodes> items = SqlRewriter::splitCommas(list);
    std::vector<ResultAggregate> found;
    QStringList aliases;
    for (size_t k = 0; k < items.size(); ++k) {
        const auto sig = significant(items[k]);
        const auto kind = match(sig);
        if (!kind)
            continue;
        SqlNodes replaced;
        if (*kind == ResultAggregate::Kind::Count) {
            replaced.push_back(SqlNode::raw(QStringLiteral("1")));
        } else {
            // No declared type, as the window column had none; SUM reads text as a number too.
            replaced.push_back(SqlNode::group(sig[1]->children));
            replaced.push_back(SqlNode::raw(QStringLiteral(" + 0")));
        }
        for (size_t s = 4; s < sig.size(); ++s) {
            replaced.push_back(SqlNode::space());
            replaced.push_back(*sig[s]);
        }
        if (sig.size() > 4)
            aliases << (sig.back()->kind == Kind::Quoted ? sig.back()->text.mid(1, sig.back()->text.size() - 2).toUpper()
                                                         : sig.back()->parts.value(0));
        items[k] = std::move(replaced);
        found.push_back({*kind, static_cast<int>(items.size() - k)});
    }
    if (found.empty())
        return {};
    // Ordering by a total (by its alias or by position) ties every row under the window but not
    // under the per-row values: such a statement stays as it is.
    for (size_t i = from; i < nodes.size(); ++i) {
        if (!nodes[i].isWord(u"ORDER"))
            continue;
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            if (nodes[j].kind == Kind::Number)
                return {};
            if (nodes[j].kind == Kind::Ident || nodes[j].kind == Kind::Quoted)
                for (const QString& alias : aliases)
                    if (nodes[j].parts.value(nodes[j].parts.size() - 1) == alias
                        || nodes[j].text.compare(QLatin1Char('"') + alias + QLatin1Char('"'), Qt::CaseInsensitive) == 0)
                        return {};
        }
    }

    SqlNodes out(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(firstItem));
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0)
            out.push_back(SqlNode::raw(QStringLiteral(",\n       ")));
        out.insert(out.end(), items[k].begin(), items[k].end());
    }
    out.push_back(SqlNode::space());
    out.insert(out.end(), nodes.begin() + static_cast<std::ptrdiff_t>(from), nodes.end());
    nodes = std::move(out);
    return found;
}

} // namespace ResultAggregates
