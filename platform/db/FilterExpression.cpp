/*
 * Turns a filter text into a tree of conditions that can be tested against a dataset's current
 * row. The tokenizer cuts the text into tokens, and the Parser builds Nodes from them by recursive
 * descent, with OR binding loosest, then AND, then NOT. The finished tree keeps copies of names
 * and literals and no link to a dataset, so each call of matches looks its fields up again. Text
 * that does not fit the grammar raises DbError while parsing, but a literal that cannot be
 * converted to its field's type raises it only when a row is tested.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/NestingLimit.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

struct Token
{
    enum Kind { Name, Text, Number, Op, LParen, RParen, End } kind = End;
    QString text;
};

// The list ends with an End token even for empty text, so the parser can look at the next token
// without checking the size.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = static_cast<int>(s.size());
    auto fail = [&] { throw DbError(QStringLiteral("Expressão de filtro inválida: %1").arg(s)); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString t;
            ++i;
            while (true) {
                if (i >= n)
                    fail();
                if (s[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the text: 'D''Oeste' becomes
                    // D'Oeste.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s[i++];
            }
            out.push_back({Token::Text, t});
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with spaces or signs, as in [Valor Total]; everything up to the
            // first ] is the name.
            const int end = static_cast<int>(s.indexOf(QLatin1Char(']'), i));
            if (end < 0)
                fail();
            out.push_back({Token::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && s[i + 1].isDigit())) {
            // A minus belongs to the number only when a digit follows directly, as there is no
            // arithmetic: -5 is one token, and "- 5" is refused.
            int k = i + 1;
            while (k < n && (s[k].isDigit() || s[k] == QLatin1Char('.')))
                ++k;
            out.push_back({Token::Number, s.mid(i, k - i)});
            i = k;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int k = i + 1;
            while (k < n && (s[k].isLetterOrNumber() || s[k] == QLatin1Char('_') || s[k] == QLatin1Char('.')))
                ++k;
            out.push_back({Token::Name, s.mid(i, k - i)});
            i = k;
        } else if (c == QLatin1Char('(')) {
            out.push_back({Token::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.push_back({Token::RParen, QStringLiteral(")")});
            ++i;
        } else {
            // The two-character operators come first; otherwise "<=" would be cut into "<" and
            // "=".
            static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            bool found = false;
            for (const char* op : ops) {
                const QLatin1String o(op);
                if (s.mid(i, o.size()) == o) {
                    out.push_back({Token::Op, QString(o)});
                    i += static_cast<int>(o.size());
                    found = true;
                    break;
                }
            }
            if (!found)
                fail();
        }
    }
    out.push_back({Token::End, {}});
    return out;
}

struct Operand
{
    enum Kind { FieldRef, Literal, Null } kind = Literal;
    QString text;
    bool number = false;
};

// Which members count depends on kind: And, Or and Not use terms, Compare uses a, b and op, and
// the two null tests use a alone.
class Node : public FilterExpression
{
public:
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    /// And, Or: every term of the chain, so that a long chain is no deeper than one level; Not: one.
    std::vector<std::unique_ptr<Node>> terms;
    Operand a, b;
    QString op;

    bool matches(const DataSet& ds) const override
    {
        switch (kind) {
        case And:
            // Stops at the first term that decides the result, so fields named in later terms are
            // not looked up for that row.
            return std::all_of(terms.begin(), terms.end(), [&](const auto& t) { return t->matches(ds); });
        case Or:
            return std::any_of(terms.begin(), terms.end(), [&](const auto& t) { return t->matches(ds); });
        case Not:
            // Results are plain true or false, with no SQL "unknown": when VALOR is null, VALOR >
            // 5 is false and NOT VALOR > 5 is true.
            return !terms.front()->matches(ds);
        case IsNull:
            return isNull(ds, a);
        case IsNotNull:
            return !isNull(ds, a);
        case Compare:
            return compare(ds);
        }
        return false;
    }

private:
    static bool isNull(const DataSet& ds, const Operand& o)
    {
        return o.kind == Operand::Null || (o.kind == Operand::FieldRef && ds.FieldByName(o.text).IsNull());
    }

    bool compare(const DataSet& ds) const
    {
        // A comparison with the word NULL acts as a null test: = means IS NULL, <> and != mean IS
        // NOT NULL, and the other operators are false.
        if (a.kind == Operand::Null || b.kind == Operand::Null) {
            const bool n = isNull(ds, a.kind == Operand::Null ? b : a);
            return op == QLatin1String("=") ? n : (op == QLatin1String("<>") || op == QLatin1String("!=")) && !n;
        }
        // A null field fails each remaining comparison, <> included, so CODIGO <> 3 leaves out
        // rows where CODIGO is null.
        if (isNull(ds, a) || isNull(ds, b))
            return false;
        const Field* fa = a.kind == Operand::FieldRef ? &ds.FieldByName(a.text) : nullptr;
        const Field* fb = b.kind == Operand::FieldRef ? &ds.FieldByName(b.text) : nullptr;
        // The left field sets the type, or the right one when the left side is a literal. Two
        // literals compare as text, so 10 < 9 holds.
        const Field* typed = fa ? fa : fb;
        const FieldType type = typed ? typed->DataType : FieldType::String;
        int cmp = 0;
        bool prefix = false;
        const bool numeric = type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency
                          || type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Boolean;
        if (numeric) {
            auto num = [&](const Operand& o, const Field* f) {
                // The cached number is read directly, without the field's own conversions. The
                // literal goes through toStorage to the same form, so a date in quotes is compared
                // as a day number with a day number.
                if (f)
                    return ds.storedValue(f->Index()).toDouble();
                return Field::toStorage(type, o.number ? QVariant(o.text.toDouble()) : QVariant(o.text)).toDouble();
            };
            const double x = num(a, fa), y = num(b, fb);
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            const QString x = fa ? fa->AsString() : a.text;
            QString y = fb ? fb->AsString() : b.text;
            // A star at the end of a right-hand literal asks for a prefix: NOME = 'AB*' accepts
            // "ABC", and <> accepts what does not begin with AB. Case matters here and in the full
            // comparison.
            if (!fb && y.endsWith(QLatin1Char('*'))) {
                prefix = true;
                y.chop(1);
            }
            cmp = prefix ? (x.startsWith(y) ? 0 : 1) : x.compare(y);
        }
        if (op == QLatin1String("="))
            return cmp == 0;
        if (op == QLatin1String("<>") || op == QLatin1String("!="))
            return cmp != 0;
        if (op == QLatin1String("<"))
            return cmp < 0;
        if (op == QLatin1String(">"))
            return cmp > 0;
        if (op == QLatin1String("<="))
            return cmp <= 0;
        // Only >= is left, since the tokenizer lets no other operator through.
        return cmp >= 0;
    }
};

class Parser
{
public:
    Parser(const QString& text) : m_text(text), m_tokens(tokenize(text)) {}

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        // Leftover tokens are an error, so "A = 1 B" is refused and not cut short after the 1.
        if (peek().kind != Token::End)
            fail();
        return n;
    }

private:
    [[noreturn]] void fail() const { throw DbError(QStringLiteral("Expressão de filtro inválida: %1").arg(m_text)); }
    const Token& peek() const { return m_tokens[m_pos]; }
    // When End is taken, operand and the check for a closing parenthesis both fail at once, so
    // m_pos is not used beyond the list.
    const Token& take() { return m_tokens[m_pos++]; }
    // Moves on only when the word matches, so callers can try one keyword after another.
    bool keyword(const char* word)
    {
        if (peek().kind == Token::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }

    template<typename Next>
    std::unique_ptr<Node> chain(Node::Kind kind, const char* word, Next next)
    {
        auto first = next();
        // A single term is returned without a wrapper. A = 1 OR B = 2 OR C = 3 gives one Or node
        // with three terms.
        if (!keyword(word))
            return first;
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->terms.push_back(std::move(first));
        do
            n->terms.push_back(next());
        while (keyword(word));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        return chain(Node::Or, "OR", [this] { return parseAnd(); });
    }

    std::unique_ptr<Node> parseAnd()
    {
        return chain(Node::And, "AND", [this] { return parseNot(); });
    }

    // NOT and parentheses nest by recursion.
    std::unique_ptr<Node> nested(std::unique_ptr<Node> (Parser::*parse)())
    {
        // Bounds the recursion, so that deeply nested text ends in a DbError and not in an
        // exhausted stack.
        if (m_depth == kMaxNesting)
            throw DbError(QStringLiteral("Expressão de filtro com mais de %1 níveis aninhados").arg(kMaxNesting));
        ++m_depth;
        auto n = (this->*parse)();
        --m_depth;
        return n;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (keyword("NOT")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            // NOT takes only the next condition: NOT A = 1 AND B = 2 means (NOT A = 1) AND B = 2.
            n->terms.push_back(nested(&Parser::parseNot));
            return n;
        }
        // Parentheses enclose whole conditions, not operands, so (A) = 1 is refused.
        if (peek().kind == Token::LParen) {
            take();
            auto n = nested(&Parser::parseOr);
            if (take().kind != Token::RParen)
                fail();
            return n;
        }
        auto n = std::make_unique<Node>();
        n->a = operand();
        if (keyword("IS")) {
            n->kind = keyword("NOT") ? Node::IsNotNull : Node::IsNull;
            if (!keyword("NULL"))
                fail();
            return n;
        }
        if (peek().kind != Token::Op)
            fail();
        n->op = take().text;
        n->b = operand();
        return n;
    }

    Operand operand()
    {
        const Token& t = take();
        switch (t.kind) {
        case Token::Name:
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return {Operand::Null, {}, false};
            return {Operand::FieldRef, t.text, false};
        case Token::Text:
            return {Operand::Literal, t.text, false};
        case Token::Number:
            return {Operand::Literal, t.text, true};
        default:
            fail();
        }
    }

    QString m_text;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString& text)
{
    // The Parser is gone after this line; the tree can outlive it because its nodes own their
    // strings.
    return Parser(text).parseAll();
}
