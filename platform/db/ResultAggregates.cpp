#include "platform/db/ResultAggregates.h"

#include "platform/db/SqlRewriter.h"

#include <algorithm>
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

bool hasWindow(const SqlNodes& nodes)
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const SqlNode& n) { return n.isWord(u"OVER") || hasWindow(n.children); });
}

bool isOrderWord(const SqlNode* n)
{
    return n->isWord(u"ASC") || n->isWord(u"DESC") || n->isWord(u"NULLS") || n->isWord(u"FIRST")
        || n->isWord(u"LAST") || (n->kind == Kind::Raw && n->text.trimmed().startsWith(u"NULLS"));
}

// "DENSE_RANK() OVER (ORDER BY key [ASC|DESC] [NULLS FIRST|LAST])" at sig[at]: the term's direction
// and its key's nodes; false for anything else (a partition, two keys, another function).
bool matchRank(const std::vector<const SqlNode*>& sig, size_t at, ResultAggregate::Rank& rank, SqlNodes& key)
{
    if (at + 4 > sig.size() || !sig[at]->isWord(u"DENSE_RANK") || !emptyGroup(sig[at + 1])
        || !isWordNode(sig[at + 2], u"OVER") || sig[at + 3]->kind != Kind::Group)
        return false;
    const SqlNodes& window = sig[at + 3]->children;
    const auto w = significant(window);
    if (w.size() < 3 || !w[0]->isWord(u"ORDER") || !w[1]->isWord(u"BY"))
        return false;
    size_t end = w.size();
    while (end > 2 && isOrderWord(w[end - 1]))
        --end;
    if (end == 2)
        return false;
    rank.descending = false;
    std::optional<bool> nullsFirst;
    for (size_t i = end; i < w.size(); ++i) {
        if (w[i]->isWord(u"DESC"))
            rank.descending = true;
        else if (w[i]->isWord(u"FIRST") || (w[i]->kind == Kind::Raw && w[i]->text.contains(u"FIRST")))
            nullsFirst = true;
        else if (w[i]->isWord(u"LAST") || (w[i]->kind == Kind::Raw && w[i]->text.contains(u"LAST")))
            nullsFirst = false;
    }
    // Without a NULLS clause SQLite puts nulls first going up and last going down.
    rank.nullsFirst = nullsFirst.value_or(!rank.descending);
    key.clear();
    for (size_t i = 2; i < end; ++i)
        key.push_back(*w[i]);
    return SqlRewriter::splitCommas(key).size() == 1;
}

// An item made only of dense ranks over one key and whole numbers, joined by + and -, then an
// optional alias: the ranks and the key's text; false for anything else.
bool matchRanks(const std::vector<const SqlNode*>& sig, ResultAggregate& found, SqlNodes& key, size_t& aliasAt)
{
    found = ResultAggregate{};
    found.kind = ResultAggregate::Kind::DenseRank;
    QString keyText;
    size_t i = 0;
    int sign = 1;
    bool expectTerm = true;
    for (; i < sig.size(); ) {
        if (expectTerm) {
            ResultAggregate::Rank rank;
            SqlNodes termKey;
            if (matchRank(sig, i, rank, termKey)) {
                const QString text = SqlNodeTree::render(termKey).simplified();
                if (!keyText.isEmpty() && text != keyText)
                    return false;
                if (keyText.isEmpty())
                    key = std::move(termKey);
                keyText = text;
                rank.sign = sign;
                found.ranks.push_back(rank);
                i += 4;
            } else if (sig[i]->kind == Kind::Number && !sig[i]->text.isEmpty()
                       && std::all_of(sig[i]->text.begin(), sig[i]->text.end(), [](QChar c) { return c.isDigit(); })
                       && sig[i]->text.size() < 16) {
                found.constant += sign * sig[i]->text.toLongLong();
                ++i;
            } else {
                return false;
            }
            expectTerm = false;
        } else if (sig[i]->isOp(u"+") || sig[i]->isOp(u"-")) {
            sign = sig[i]->isOp(u"-") ? -1 : 1;
            expectTerm = true;
            ++i;
        } else {
            break;
        }
    }
    if (expectTerm || found.ranks.empty())
        return false;
    aliasAt = i;
    if (i < sig.size() && sig[i]->isWord(u"AS"))
        ++i;
    // The column keeps its name only through an alias.
    return i + 1 == sig.size() && (sig[i]->kind == Kind::Ident || sig[i]->kind == Kind::Quoted);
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
    SqlNodes rankItems; // the ranked item as written, until it is known the ranks can move
    qsizetype rankAlias = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const auto sig = significant(items[k]);
        const auto kind = match(sig);
        ResultAggregate ranks;
        SqlNodes key;
        size_t aliasAt = 0;
        if (!kind && rankItems.empty() && matchRanks(sig, ranks, key, aliasAt)) {
            rankItems = items[k];
            rankAlias = aliases.size();
            // Unary plus: the value as it is, without the key column's declared type.
            SqlNodes replaced{SqlNode::op(QStringLiteral("+")), SqlNode::group(std::move(key))};
            for (size_t s = aliasAt; s < sig.size(); ++s) {
                replaced.push_back(SqlNode::space());
                replaced.push_back(*sig[s]);
            }
            aliases << (sig.back()->kind == Kind::Quoted ? sig.back()->text.mid(1, sig.back()->text.size() - 2).toUpper()
                                                         : sig.back()->parts.value(0));
            items[k] = std::move(replaced);
            ranks.fromEnd = static_cast<int>(items.size() - k);
            found.push_back(std::move(ranks));
            continue;
        }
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
        ResultAggregate total;
        total.kind = *kind;
        total.fromEnd = static_cast<int>(items.size() - k);
        found.push_back(std::move(total));
    }
    // SQLite's window orders the rows it returns: ranks are worked out after reading only when
    // nothing else orders them (an ORDER BY, another window), so that the reader can order the
    // rows as the window did.
    const auto ranked = std::find_if(found.begin(), found.end(),
                                     [](const ResultAggregate& a) { return a.kind == ResultAggregate::Kind::DenseRank; });
    if (ranked != found.end()) {
        bool alone = std::count_if(found.begin(), found.end(), [](const ResultAggregate& a) {
                         return a.kind == ResultAggregate::Kind::DenseRank;
                     }) == 1;
        for (size_t i = from; alone && i < nodes.size(); ++i)
            alone = !nodes[i].isWord(u"ORDER");
        for (size_t k = 0; alone && k < items.size(); ++k)
            alone = !hasWindow(items[k]);
        if (!alone) {
            // Back to the statement without the ranks taken out.
            const size_t at = items.size() - static_cast<size_t>(ranked->fromEnd);
            items[at] = rankItems;
            aliases.removeAt(rankAlias);
            found.erase(ranked);
        }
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
