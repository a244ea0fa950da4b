// One token of an Oracle-dialect text, grouped by parentheses into a tree.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct SqlNode;
using SqlNodes = std::vector<SqlNode>;

struct SqlNode
{
    enum class Kind {
        Space,
        Comment, // block or line comment; a line comment keeps its ending newline
        Ident,   // a word or a dotted name, with an optional "@LINK"
        Quoted,  // "quoted identifier"
        String,  // 'literal'
        Number,
        Param,   // :NAME or :1
        Op,      // operators and punctuation, "(+)" included
        Group,   // ( children )
        Raw,     // already rewritten SQLite text; later passes treat it as one atom
    };

    Kind kind = Kind::Op;
    /// The text to emit (for a Group, nothing: its children are emitted inside parentheses).
    QString text{};
    /// Ident: the dotted parts, upper case.
    QStringList parts{};
    /// Ident: the database link after '@', upper case; empty when none.
    QString link{};
    SqlNodes children{};

    bool significant() const { return kind != Kind::Space && kind != Kind::Comment; }
    /// A one-part identifier equal to the keyword (given in upper case).
    bool isWord(QStringView keyword) const
    {
        return kind == Kind::Ident && parts.size() == 1 && link.isEmpty() && parts.first() == keyword;
    }
    bool isOp(QStringView op) const { return kind == Kind::Op && text == op; }
    /// The upper-case dotted name of an Ident.
    QString name() const { return parts.join(QLatin1Char('.')); }
    /// A Group whose content starts with SELECT or WITH.
    bool isSubquery() const;

    static SqlNode raw(const QString& text) { return SqlNode{.kind = Kind::Raw, .text = text}; }
    static SqlNode op(const QString& text) { return SqlNode{.kind = Kind::Op, .text = text}; }
    static SqlNode space() { return SqlNode{.kind = Kind::Space, .text = QStringLiteral(" ")}; }
    static SqlNode group(SqlNodes children)
    {
        return SqlNode{.kind = Kind::Group, .children = std::move(children)};
    }
};

namespace SqlNodeTree {

/// Splits a text into the node tree. Raises DbError for an unterminated literal, comment or parenthesis.
SqlNodes parse(const QString& text);
/// The text of a node list (groups with their parentheses).
QString render(const SqlNodes& nodes);
QString render(const SqlNode& node);
/// Index of the next significant node at or after i; nodes.size() when none.
size_t next(const SqlNodes& nodes, size_t i);
/// Index of the previous significant node before i; SIZE_MAX when none.
size_t prev(const SqlNodes& nodes, size_t i);
/// The nodes [from, to) without leading and trailing spaces and comments-free edges kept.
SqlNodes slice(const SqlNodes& nodes, size_t from, size_t to);
/// Drops leading and trailing whitespace nodes.
void trim(SqlNodes& nodes);
/// The significant nodes only.
std::vector<const SqlNode*> significant(const SqlNodes& nodes);

} // namespace SqlNodeTree
