/*
 * Turns typed filter text and ordering items into SQL pieces made of known parts. The whole
 * criterion is cut into tokens first; a recursive-descent parser then walks them once, from OR
 * down through AND and NOT to predicates and operands, writing each piece out as it accepts it.
 * Literals leave the text and go into the value list under the parameter name written in their
 * place, so the condition and its values must be used together. Column names are written in the
 * caller's spelling. Every refusal is an exception, so no half-built condition is returned.
 * Ordering skips the parser and looks each name up directly.
 */
#include "framework/FilterCriterion.h"

#include "platform/core/Errors.h"
#include "platform/db/NestingLimit.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Quoted is a double-quoted name and Text a single-quoted literal; both hold their content without
// the outer quotes. End closes the list, so the parser can look at the current token without
// testing for the end of the vector.
struct Token
{
    enum Kind { End, Word, Quoted, Text, Number, Operator, Open, Close, Comma, Minus } kind = End;
    QString text;
    qsizetype at = 0;
};

// Never returns, which lets a function with a result, such as column(), end in a refusal without a
// return statement.
[[noreturn]] void refuse(const QString& why)
{
    throw KorvaError(why);
}

// Splits by the first character of each token and knows nothing of grammar: "A = = 1" passes here
// and is refused by the parser. Blank text gives the End token alone.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote stands for one quote inside.
            qsizetype j = i + 1;
            QString body;
            for (;;) {
                // Running out of text before the closing quote is refused, so a literal cannot
                // swallow the rest unnoticed. For 'D''Ávila' the loop collects D'Ávila and stops
                // at the last quote.
                if (j >= n)
                    refuse(QStringLiteral("Texto sem aspa de fechamento no critério."));
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        body += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += s[j++];
            }
            t.kind = c == QLatin1Char('\'') ? Token::Text : Token::Quoted;
            t.text = body;
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == QLatin1Char('.'))
                for (++j; j < n && s[j].isDigit();)
                    ++j;
            // A letter glued to a number is refused instead of starting a new token, so "12abc"
            // and "1e5" both fail here. The message shows the digits and that first letter.
            if (j < n && (s[j].isLetter() || s[j] == QLatin1Char('_')))
                refuse(QStringLiteral("Valor inválido no critério: ") + s.mid(i, j - i + 1));
            t.kind = Token::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            // Keywords, function names and bare column names all arrive as Word; the parser tells
            // them apart by position. Letters are Unicode letters, so an accented column name
            // needs no quotes.
            t.kind = Token::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            t.kind = c == QLatin1Char('(') ? Token::Open : c == QLatin1Char(')') ? Token::Close : Token::Comma;
            t.text = c;
            ++i;
        } else if (c == QLatin1Char('-') && !(i + 1 < n && s[i + 1] == QLatin1Char('-'))) {
            // Only a lone minus gets here. Two in a row start an SQL comment: they fail the test
            // above, match no operator and are refused below.
            t.kind = Token::Minus;
            t.text = c;
            ++i;
        } else {
            // Two-character operators come first, since the first match wins: with "<" ahead of
            // "<=", the text "<=" would split into two tokens.
            static const QString operators[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                                QStringLiteral("!="), QStringLiteral("="),  QStringLiteral("<"),
                                                QStringLiteral(">")};
            for (const QString& op : operators)
                if (s.mid(i, op.size()) == op) {
                    t.kind = Token::Operator;
                    t.text = op;
                    break;
                }
            if (t.kind != Token::Operator)
                refuse(QStringLiteral("Caractere não permitido no critério: ") + s.mid(i, c == QLatin1Char('-') || c == QLatin1Char('/') ? 2 : 1));
            i += t.text.size();
        }
        out.push_back(t);
    }
    out.push_back(Token{.kind = Token::End, .text = {}, .at = n});
    return out;
}

// One method per precedence level, the loosest first, so "A = 1 OR B = 2 AND C = 3" groups the AND
// pair together. The column list is held by reference and must outlive the parser.
class Parser
{
public:
    Parser(const QString& text, const QStringList& columns, const QString& prefix)
        : m_tokens(tokenize(text)), m_columns(columns), m_prefix(prefix)
    {
    }

    FilterCriterion run()
    {
        if (peek().kind != Token::End) {
            orExpr();
            // orExpr stops at the first token it cannot use. Anything left over, such as a second
            // condition without AND or OR, has to be refused here or it would be dropped silently.
            if (peek().kind != Token::End)
                unexpected();
        }
        m_result.sql = m_out.join(QLatin1Char(' '));
        // Moves the result out, so a parser is good for one run.
        return std::move(m_result);
    }

private:
    // Clamped to the last token, which is End: looking or taking past the end yields End again,
    // never an index out of range.
    const Token& peek(size_t ahead = 0) const { return m_tokens[std::min(m_pos + ahead, m_tokens.size() - 1)]; }
    const Token& take() { return m_tokens[std::min(m_pos++, m_tokens.size() - 1)]; }
    bool isWord(const Token& t, const char* word) const
    {
        // Demands the Word kind, so a column called "AND" can still be used when it is written in
        // double quotes.
        return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char* word)
    {
        if (!isWord(peek(), word))
            return false;
        ++m_pos;
        // Writes the parser's own spelling of the keyword, not the user's: "and" goes out as AND.
        m_out << QString::fromLatin1(word);
        return true;
    }
    [[noreturn]] void unexpected() const
    {
        const Token& t = peek();
        if (t.kind == Token::End)
            refuse(QStringLiteral("Critério incompleto."));
        refuse(QStringLiteral("Critério inválido perto de: ") + t.text);
    }
    void expect(Token::Kind kind)
    {
        if (peek().kind != kind)
            unexpected();
        // Copies the token's text as it stands, which is fine for the parentheses it is called
        // with. Names and literals must go through column() and bind() instead.
        m_out << take().text;
    }

    void orExpr()
    {
        andExpr();
        while (acceptWord("OR"))
            andExpr();
    }
    void andExpr()
    {
        notExpr();
        while (acceptWord("AND"))
            notExpr();
    }
    void notExpr()
    {
        const bool nested = isWord(peek(), "NOT") || peek().kind == Token::Open;
        // Checked before descending, so the recursion is bounded however long the text is. The
        // depth drops again on the way out: groups side by side do not add up, only those inside
        // one another.
        if (nested && m_depth == kMaxNesting)
            refuse(QStringLiteral("Critério com mais de %1 níveis de parênteses ou NOT aninhados.").arg(kMaxNesting));
        if (acceptWord("NOT")) {
            ++m_depth;
            notExpr();
            --m_depth;
            return;
        }
        // A parenthesis here opens a whole condition, not a value, so "(A) = 1" is refused at the
        // closing parenthesis, where the predicate still lacks its operator.
        if (peek().kind == Token::Open) {
            ++m_depth;
            expect(Token::Open);
            orExpr();
            expect(Token::Close);
            --m_depth;
            return;
        }
        predicate();
    }
    void predicate()
    {
        operand();
        const Token& t = peek();
        if (t.kind == Token::Operator) {
            const QString op = take().text;
            m_out << (op == QLatin1String("!=") ? QStringLiteral("<>") : op);
            operand();
            return;
        }
        // Looks one word ahead before NOT is written. In "A NOT = 1" it is not accepted, and the
        // last branch refuses it.
        if (isWord(t, "NOT") && (isWord(peek(1), "LIKE") || isWord(peek(1), "BETWEEN")))
            acceptWord("NOT");
        if (acceptWord("LIKE")) {
            operand();
        } else if (acceptWord("BETWEEN")) {
            operand();
            // This AND belongs to BETWEEN and must be consumed here. In "A BETWEEN 1 AND 5 AND B =
            // 2" the first AND is taken now and the second is left for andExpr.
            if (!acceptWord("AND"))
                unexpected();
            operand();
        } else {
            unexpected();
        }
    }
    void operand()
    {
        const Token& t = peek();
        switch (t.kind) {
        case Token::Quoted:
            m_out << column(take().text);
            return;
        case Token::Text:
            bind(take().text, FieldType::String);
            return;
        case Token::Number:
            number(take().text);
            return;
        case Token::Minus:
            take();
            if (peek().kind != Token::Number)
                unexpected();
            // The sign joins the digits before conversion, so the lowest 64-bit integer still fits
            // as an integer.
            number(QLatin1Char('-') + take().text);
            return;
        case Token::Word:
            if (isWord(t, "TO_DATE") && peek(1).kind == Token::Open) {
                toDate();
                return;
            }
            // A word followed by a parenthesis would be a function call. TO_DATE has been handled
            // above, so any other is refused by name, even when a column has that name.
            if (peek(1).kind == Token::Open)
                refuse(QStringLiteral("Função não permitida no critério: ") + t.text);
            m_out << column(take().text);
            return;
        default:
            unexpected();
        }
    }
    QString column(const QString& name) const
    {
        for (const QString& c : m_columns)
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                return QLatin1Char('"') + c + QLatin1Char('"');
        refuse(QStringLiteral("Nome desconhecido no critério: ") + name);
    }
    // Whole numbers bind as 64-bit integers. One too large for that, such as 99999999999999999999,
    // falls through and binds as a floating-point value, as does anything with a decimal point.
    void number(const QString& text)
    {
        bool ok = false;
        if (!text.contains(QLatin1Char('.'))) {
            const qint64 v = text.toLongLong(&ok);
            if (ok) {
                bind(v, FieldType::Integer);
                return;
            }
        }
        const double d = text.toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("Valor inválido no critério: ") + text);
        bind(d, FieldType::Float);
    }
    // TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'): the date the filter's own buttons write.
    void toDate()
    {
        // Takes all six tokens before checking any. That is harmless on a cut-off call, because
        // the missing ones read as End and fail the kind tests.
        take();
        take();
        const Token value = take();
        const Token comma = take();
        const Token format = take();
        const Token close = take();
        static const QRegularExpression dayFirst(QStringLiteral("^DD[-/]MM[-/]YYYY$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (value.kind != Token::Text || comma.kind != Token::Comma || format.kind != Token::Text
            || close.kind != Token::Close || !dayFirst.match(format.text).hasMatch())
            refuse(QStringLiteral("Função não permitida no critério: TO_DATE"));
        // Both separators are accepted and need not match the format's. '5-3-2024' becomes
        // 5/3/2024 and binds as 5 March 2024; 31/02/2024 is not a valid date and is refused.
        QString text = value.text.trimmed();
        text.replace(QLatin1Char('-'), QLatin1Char('/'));
        const QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
        if (!date.isValid())
            refuse(QStringLiteral("Data inválida no critério: ") + value.text);
        bind(date, FieldType::Date);
    }
    void bind(const QVariant& value, FieldType type)
    {
        // Numbered from the values already stored, so it must be computed before the push. With
        // prefix P, "NOME = 'Ana' AND CODIGO > 10" gives "NOME" = :P1 AND "CODIGO" > :P2.
        const QString name = m_prefix + QString::number(m_result.values.size() + 1);
        m_result.values.push_back({.name = name, .value = value, .type = type});
        m_out << QLatin1Char(':') + name;
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    const QStringList& m_columns;
    QString m_prefix;
    QStringList m_out;
    FilterCriterion m_result;
};

bool plainName(const QString& name)
{
    // ASCII only, so a name with an accent or a space counts as not plain and keeps its quotes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

} // namespace

FilterCriterion ParseFilterCriterion(const QString& criterion, const QStringList& columns, const QString& paramPrefix)
{
    return Parser(criterion, columns, paramPrefix).run();
}

QString SafeOrdering(const QStringList& items, const QStringList& columns)
{
    QStringList out;
    for (const QString& raw : items) {
        QString item = raw.trimmed();
        // The direction is cut off before the quotes are, because it stands outside them: "CODIGO"
        // desc loses its last five characters, then its quotes, and CODIGO is looked up.
        const bool desc = item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        if (desc)
            item = item.chopped(5).trimmed();
        if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
            item = item.mid(1, item.size() - 2);
        const auto found = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
            return c.compare(item, Qt::CaseInsensitive) == 0;
        });
        if (found == columns.end())
            refuse(QStringLiteral("Nome desconhecido na classificação: ") + raw);
        const QString quoted = QLatin1Char('"') + *found + QLatin1Char('"');
        // Uses the listed spelling, not the item's. An ascending plain name goes out bare; a
        // descending one, or one that is not plain, is quoted.
        out << (desc ? quoted + QStringLiteral(" desc") : plainName(*found) ? *found : quoted);
    }
    return out.join(QLatin1Char(','));
}
