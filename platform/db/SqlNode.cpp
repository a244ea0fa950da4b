/*
 * Turns SQL text into a tree of tokens and back. Tokenizer scans the text once from left to right,
 * nests what stands in parentheses as Group nodes, and keeps spaces and comments as nodes so that
 * render can write them out again. The functions of SqlNodeTree let rewriting passes step over
 * that filler, cut ranges out and trim them. Unbalanced parentheses and unclosed quotes or
 * comments raise DbError.
 */
#include "platform/db/SqlNode.h"

#include "platform/db/DbError.h"
#include "platform/db/NestingLimit.h"

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Keeps a reference to the text, which must outlive it. m_i is the next unread character, and
// every path through token() has to move it forward or run() would not end.
class Tokenizer
{
public:
    explicit Tokenizer(const QString& text) : m_s(text) {}

    SqlNodes run()
    {
        // The first list is the top level and each open parenthesis adds one. For "a(b)c", "("
        // pushes a list that receives b, and ")" wraps it as a Group next to a.
        std::vector<SqlNodes> stack(1);
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            // The top level takes one stack entry, so kMaxNesting + 1 entries mean kMaxNesting
            // open groups, and the next one is refused.
            if (c == QLatin1Char('(') && !outerJoinMark()) {
                // Every later pass walks the groups recursively.
                if (stack.size() > static_cast<size_t>(kMaxNesting))
                    throw DbError(QStringLiteral("Comando com mais de %1 níveis de parênteses aninhados").arg(kMaxNesting),
                                  m_s);
                ++m_i;
                stack.emplace_back();
                continue;
            }
            if (c == QLatin1Char(')')) {
                if (stack.size() == 1)
                    throw DbError(QStringLiteral("Parêntese ')' sem abertura correspondente"), m_s);
                ++m_i;
                SqlNode g = SqlNode::group(std::move(stack.back()));
                stack.pop_back();
                stack.back().push_back(std::move(g));
                continue;
            }
            stack.back().push_back(token());
        }
        if (stack.size() != 1)
            throw DbError(QStringLiteral("Parêntese '(' sem fechamento correspondente"), m_s);
        return std::move(stack.front());
    }

private:
    // Past the end this yields a null character, which is no space, digit or word character, so
    // the lookahead loops stop there without a bounds check.
    QChar at(qsizetype i) const { return i < m_s.size() ? m_s[i] : QChar(); }

    // "(+)", spaces allowed inside.
    bool outerJoinMark()
    {
        qsizetype j = m_i + 1;
        while (at(j).isSpace())
            ++j;
        if (at(j) != QLatin1Char('+'))
            return false;
        ++j;
        while (at(j).isSpace())
            ++j;
        return at(j) == QLatin1Char(')');
    }

    SqlNode token()
    {
        const qsizetype start = m_i;
        const QChar c = m_s[m_i];
        // Copies from start up to m_i, so a token must be consumed before this is called.
        auto take = [&](SqlNode::Kind kind) { return SqlNode{.kind = kind, .text = m_s.mid(start, m_i - start)}; };

        if (c.isSpace()) {
            while (m_i < m_s.size() && m_s[m_i].isSpace())
                ++m_i;
            return take(SqlNode::Kind::Space);
        }
        if (c == QLatin1Char('-') && at(m_i + 1) == QLatin1Char('-')) {
            while (m_i < m_s.size() && m_s[m_i] != QLatin1Char('\n'))
                ++m_i;
            if (m_i < m_s.size())
                ++m_i; // the newline ends the comment wherever the comment is moved to
            return take(SqlNode::Kind::Comment);
        }
        if (c == QLatin1Char('/') && at(m_i + 1) == QLatin1Char('*')) {
            const qsizetype end = m_s.indexOf(QLatin1String("*/"), m_i + 2);
            if (end < 0)
                throw DbError(QStringLiteral("Comentário '/*' sem fechamento"), m_s);
            m_i = end + 2;
            return take(SqlNode::Kind::Comment);
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    throw DbError(c == QLatin1Char('\'') ? QStringLiteral("Texto entre aspas sem fechamento")
                                                         : QStringLiteral("Nome entre aspas sem fechamento"),
                                  m_s);
                if (m_s[m_i] == c) {
                    // A doubled quote belongs to the token: in 'it''s' the pair is skipped and the
                    // last quote ends it.
                    if (at(m_i + 1) == c) {
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                ++m_i;
            }
            return take(c == QLatin1Char('\'') ? SqlNode::Kind::String : SqlNode::Kind::Quoted);
        }
        if (c.isDigit() || (c == QLatin1Char('.') && at(m_i + 1).isDigit())) {
            while (at(m_i).isDigit())
                ++m_i;
            // A dot followed by another dot is not taken, so "1..5" starts with the number 1,
            // while "1.5" is read whole.
            if (at(m_i) == QLatin1Char('.') && at(m_i + 1) != QLatin1Char('.')) {
                ++m_i;
                while (at(m_i).isDigit())
                    ++m_i;
            }
            // The letter is an exponent only with digits behind it: "2e-3" is one number, "2end"
            // is 2 and a word.
            if ((at(m_i) == QLatin1Char('e') || at(m_i) == QLatin1Char('E'))
                && (at(m_i + 1).isDigit()
                    || ((at(m_i + 1) == QLatin1Char('+') || at(m_i + 1) == QLatin1Char('-')) && at(m_i + 2).isDigit()))) {
                m_i += 2;
                while (at(m_i).isDigit())
                    ++m_i;
            }
            return take(SqlNode::Kind::Number);
        }
        if (isWordStart(c))
            return ident();
        if (c == QLatin1Char(':')) {
            if (at(m_i + 1) == QLatin1Char(':')) {
                // "::" is one literal colon; "::=" therefore reaches the server as ":=".
                if (at(m_i + 2) == QLatin1Char('=')) {
                    m_i += 3;
                    return SqlNode::op(QStringLiteral(":="));
                }
                m_i += 2;
                return SqlNode::op(QStringLiteral(":"));
            }
            if (at(m_i + 1) == QLatin1Char('=')) {
                m_i += 2;
                return SqlNode::op(QStringLiteral(":="));
            }
            // Digits may follow the colon directly, so ":1" is a parameter too. Upper case makes
            // ":id" and ":ID" the same name.
            if (isWordChar(at(m_i + 1))) {
                ++m_i;
                while (isWordChar(at(m_i)))
                    ++m_i;
                SqlNode p = take(SqlNode::Kind::Param);
                p.text = p.text.toUpper();
                return p;
            }
            ++m_i;
            return take(SqlNode::Kind::Op);
        }
        // run() opens a group for other parentheses, so only the mark gets here. "( + )" is stored
        // as "(+)", leaving later passes one spelling to compare with.
        if (c == QLatin1Char('(')) { // "(+)"
            m_i = m_s.indexOf(QLatin1Char(')'), m_i) + 1;
            return SqlNode::op(QStringLiteral("(+)"));
        }
        // Tried before the single character, or "<=" would split into "<" and "=".
        static const char* const kTwoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>", "**"};
        for (const char* op : kTwoChar) {
            if (c == QLatin1Char(op[0]) && at(m_i + 1) == QLatin1Char(op[1])) {
                m_i += 2;
                return take(SqlNode::Kind::Op);
            }
        }
        ++m_i;
        return take(SqlNode::Kind::Op);
    }

    QString word()
    {
        const qsizetype start = m_i;
        while (isWordChar(at(m_i)))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }

    // The parts and the link are in upper case for comparing, while text keeps the spelling:
    // "s.Item@db" gives S, ITEM and link DB. A dot before anything but a word start stays outside,
    // so "T.*" is three tokens.
    SqlNode ident()
    {
        const qsizetype start = m_i;
        SqlNode n{.kind = SqlNode::Kind::Ident};
        n.parts << word().toUpper();
        while (at(m_i) == QLatin1Char('.') && isWordStart(at(m_i + 1))) {
            ++m_i;
            n.parts << word().toUpper();
        }
        if (at(m_i) == QLatin1Char('@') && isWordStart(at(m_i + 1))) {
            ++m_i;
            n.link = word().toUpper();
        }
        n.text = m_s.mid(start, m_i - start);
        return n;
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

void renderTo(const SqlNode& n, QString& out)
{
    if (n.kind != SqlNode::Kind::Group) {
        out += n.text;
        return;
    }
    out += QLatin1Char('(');
    for (const SqlNode& c : n.children)
        renderTo(c, out);
    out += QLatin1Char(')');
}

} // namespace

// The first significant child decides, so a leading space does not hide the SELECT, and an empty
// group is no sub-select.
bool SqlNode::isSubquery() const
{
    if (kind != Kind::Group)
        return false;
    for (const SqlNode& c : children)
        if (c.significant())
            return c.isWord(u"SELECT") || c.isWord(u"WITH");
    return false;
}

namespace SqlNodeTree {

SqlNodes parse(const QString& text)
{
    return Tokenizer(text).run();
}

QString render(const SqlNodes& nodes)
{
    QString out;
    for (const SqlNode& n : nodes)
        renderTo(n, out);
    return out;
}

QString render(const SqlNode& node)
{
    QString out;
    renderTo(node, out);
    return out;
}

// Returns i itself when that node is significant and nodes.size() when none is left, so compare
// the result with the size before indexing.
size_t next(const SqlNodes& nodes, size_t i)
{
    while (i < nodes.size() && !nodes[i].significant())
        ++i;
    return i;
}

// Looks strictly before i, unlike next; SIZE_MAX means none, since 0 is a valid position.
size_t prev(const SqlNodes& nodes, size_t i)
{
    while (i > 0) {
        --i;
        if (nodes[i].significant())
            return i;
    }
    return SIZE_MAX;
}

// Copies the half-open range from..to, which must lie within the list, without its outer spaces.
SqlNodes slice(const SqlNodes& nodes, size_t from, size_t to)
{
    SqlNodes out(nodes.begin() + static_cast<std::ptrdiff_t>(from), nodes.begin() + static_cast<std::ptrdiff_t>(to));
    trim(out);
    return out;
}

void trim(SqlNodes& nodes)
{
    // Only spaces go; a comment at either end stays and stops the trimming.
    while (!nodes.empty() && nodes.back().kind == SqlNode::Kind::Space)
        nodes.pop_back();
    size_t lead = 0;
    while (lead < nodes.size() && nodes[lead].kind == SqlNode::Kind::Space)
        ++lead;
    nodes.erase(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(lead));
}

// The pointers refer into the given list and are valid only while it is alive and unchanged.
std::vector<const SqlNode*> significant(const SqlNodes& nodes)
{
    std::vector<const SqlNode*> out;
    for (const SqlNode& n : nodes)
        if (n.significant())
            out.push_back(&n);
    return out;
}

} // namespace SqlNodeTree
