/*
 * Turns the node tree of one Oracle statement into SQLite in place, over several passes started by
 * rewrite(). The atoms() pass handles parameters, literals, division and names one node at a time;
 * concat() then folds "||" chains, which relies on what atoms() has already replaced. InlineViews
 * and SelectRewriter work on that result, and finalCheck() rejects the Oracle constructs still
 * left. Finished text becomes Raw nodes, so later passes don't take it apart, while keywords stay
 * Ident nodes that isWord() can still find. On the way, addParam() collects the parameter names
 * the caller must bind. A construct without a rewrite raises DbError.
 */
#include "platform/db/SqlRewriter.h"

#include "platform/db/DbError.h"
#include "platform/db/InlineViews.h"
#include "platform/db/OracleNames.h"
#include "platform/db/SelectRewriter.h"

using namespace SqlNodeTree;
using Kind = SqlNode::Kind;

namespace {

// Words that end an operand or follow a table name. A clause keyword absent here would be read as
// an alias: in "UPDATE S.T SET A = 1", table() finds no alias just because SET is listed. The set
// is built on first use and compared with upper-case parts.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),  QStringLiteral("FROM"),      QStringLiteral("WHERE"),   QStringLiteral("AND"),
        QStringLiteral("OR"),      QStringLiteral("NOT"),       QStringLiteral("AS"),      QStringLiteral("THEN"),
        QStringLiteral("ELSE"),    QStringLiteral("WHEN"),      QStringLiteral("END"),     QStringLiteral("CASE"),
        QStringLiteral("IS"),      QStringLiteral("IN"),        QStringLiteral("LIKE"),    QStringLiteral("BETWEEN"),
        QStringLiteral("ON"),      QStringLiteral("BY"),        QStringLiteral("GROUP"),   QStringLiteral("ORDER"),
        QStringLiteral("HAVING"),  QStringLiteral("UNION"),     QStringLiteral("ALL"),     QStringLiteral("DISTINCT"),
        QStringLiteral("EXCEPT"),  QStringLiteral("MINUS"),     QStringLiteral("INTERSECT"), QStringLiteral("ASC"),
        QStringLiteral("DESC"),    QStringLiteral("SET"),       QStringLiteral("VALUES"),  QStringLiteral("INTO"),
        QStringLiteral("JOIN"),    QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),   QStringLiteral("INNER"),
        QStringLiteral("OUTER"),   QStringLiteral("FULL"),      QStringLiteral("CROSS"),   QStringLiteral("NATURAL"),
        QStringLiteral("USING"),   QStringLiteral("CONNECT"),   QStringLiteral("START"),   QStringLiteral("WITH"),
        QStringLiteral("FOR"),     QStringLiteral("LIMIT"),     QStringLiteral("ESCAPE"),  QStringLiteral("EXISTS"),
        QStringLiteral("RETURNING"), QStringLiteral("NULLS"),   QStringLiteral("PRIOR"),   QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),  QStringLiteral("INSERT"),    QStringLiteral("LOOP"),    QStringLiteral("ELSIF"),
    };
    return words;
}

// The "* 1.0 /" entry is what atoms() turns "/" into. concat() runs after atoms(), so without it
// an operand such as A / B would be cut at the division.
bool isArithmetic(const SqlNode& n)
{
    return n.kind == Kind::Op
        && (n.text == QLatin1String("+") || n.text == QLatin1String("-") || n.text == QLatin1String("*")
            || n.text == QLatin1String("/") || n.text == QLatin1String("* 1.0 /"));
}

// Whether a group right after this node is its argument list. Raw counts because atoms() has by
// then replaced routine names with quoted raw text; a reserved word doesn't, so in "IN (1, 2)" the
// group stands alone.
bool isCallName(const SqlNode& n)
{
    return n.kind == Kind::Raw || (n.kind == Kind::Ident && !SqlRewriter::isReserved(n));
}

// Fills parts as well as text, since isWord() and isReserved() look at parts. A node made here is
// still recognised as a keyword or alias by later steps, which a Raw node would not be.
SqlNode word(const QString& w)
{
    return SqlNode{.kind = Kind::Ident, .text = w, .parts = {w.toUpper()}};
}

// With the quotes, SQLite reads a dotted name such as "S.T" as one identifier instead of as table
// T in schema S.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Start of the operand atom that ends at the significant node j; SIZE_MAX when j ends none.
size_t atomBack(const SqlNodes& nodes, size_t j)
{
    const SqlNode& n = nodes[j];
    // A call is one atom together with its name: for F(X) the start is F, for a bare (X) it is the
    // group itself.
    if (n.kind == Kind::Group) {
        const size_t k = prev(nodes, j);
        return k != SIZE_MAX && isCallName(nodes[k]) ? k : j;
    }
    // Tested before the reserved words, because END is one of them and would otherwise end no
    // operand. Walking back, END adds one and CASE takes one away, so a nested CASE ... END is
    // passed over and the outer CASE is returned. An END without its CASE gives SIZE_MAX.
    if (n.isWord(u"END")) {
        int depth = 0;
        for (size_t k = j; k != SIZE_MAX; k = prev(nodes, k)) {
            if (nodes[k].isWord(u"END"))
                ++depth;
            else if (nodes[k].isWord(u"CASE") && --depth == 0)
                return k;
        }
        return SIZE_MAX;
    }
    if (n.kind == Kind::Op || (n.kind == Kind::Ident && SqlRewriter::isReserved(n)))
        return SIZE_MAX;
    return j;
}

// Last node of the operand atom that starts at the significant node j; SIZE_MAX when none starts there.
size_t atomForward(const SqlNodes& nodes, size_t j)
{
    if (j >= nodes.size())
        return SIZE_MAX;
    const SqlNode& n = nodes[j];
    // A leading sign belongs to the atom after it, so "- F(X)" ends at the group. Repeated signs
    // recurse; if nothing follows, next() returns nodes.size() and the size check above ends the
    // recursion with SIZE_MAX.
    if (n.isOp(u"+") || n.isOp(u"-"))
        return atomForward(nodes, next(nodes, j + 1));
    // The mirror of the END scan in atomBack(), again ahead of the reserved-word test since CASE
    // is reserved.
    if (n.isWord(u"CASE")) {
        int depth = 0;
        for (size_t k = j; k < nodes.size(); k = next(nodes, k + 1)) {
            if (nodes[k].isWord(u"CASE"))
                ++depth;
            else if (nodes[k].isWord(u"END") && --depth == 0)
                return k;
        }
        return SIZE_MAX;
    }
    if (n.kind == Kind::Op || (n.kind == Kind::Ident && SqlRewriter::isReserved(n)))
        return SIZE_MAX;
    if (isCallName(n)) {
        const size_t k = next(nodes, j + 1);
        if (k < nodes.size() && nodes[k].kind == Kind::Group)
            return k;
    }
    return j;
}

// Extends the operand left of a "||" over a run of arithmetic, atom by atom. For A + 1 || B it
// starts at 1, sees "+", then takes A, so the operand is A + 1. SQLite binds "||" tighter than
// "+", so leaving the sum outside would change the result. SIZE_MAX means there is no operand at
// all.
size_t operandStart(const SqlNodes& nodes, size_t pipe)
{
    size_t j = prev(nodes, pipe);
    size_t start = j == SIZE_MAX ? SIZE_MAX : atomBack(nodes, j);
    while (start != SIZE_MAX) {
        const size_t k = prev(nodes, start);
        if (k == SIZE_MAX || !isArithmetic(nodes[k]))
            break;
        const size_t before = prev(nodes, k);
        const size_t s = before == SIZE_MAX ? SIZE_MAX : atomBack(nodes, before);
        // In X = -A || B the node before "-" is "=", which ends no atom, so the minus is a sign
        // and the operand starts there.
        start = s == SIZE_MAX ? k : s; // no atom before: a sign
        if (s == SIZE_MAX)
            break;
    }
    return start;
}

// Extends the operand right of a "||" in the same way, where from is the index just after the
// operator. It returns the last node included, not one past it, and SIZE_MAX when no atom follows.
size_t operandEnd(const SqlNodes& nodes, size_t from)
{
    size_t end = atomForward(nodes, next(nodes, from));
    while (end != SIZE_MAX) {
        const size_t k = next(nodes, end + 1);
        if (k >= nodes.size() || !isArithmetic(nodes[k]))
            break;
        const size_t e = atomForward(nodes, next(nodes, k + 1));
        if (e == SIZE_MAX)
            break;
        end = e;
    }
    return end;
}

} // namespace

// Dotted names, names with a link and quoted identifiers are never reserved, even if a part of
// them spells a keyword.
bool SqlRewriter::isReserved(const SqlNode& n)
{
    return n.kind == Kind::Ident && n.parts.size() == 1 && n.link.isEmpty() && reservedWords().contains(n.parts.first());
}

// Commas inside parentheses don't split, since they sit in a Group's children. The result has at
// least one part, even for empty input, and a trailing comma yields an empty last part.
std::vector<SqlNodes> SqlRewriter::splitCommas(const SqlNodes& nodes)
{
    std::vector<SqlNodes> out(1);
    for (const SqlNode& n : nodes) {
        if (n.isOp(u","))
            out.emplace_back();
        else
            out.back().push_back(n);
    }
    for (SqlNodes& part : out)
        trim(part);
    return out;
}

// Names come without the colon and are stored once per list. Own parameters go to both lists;
// block variables, SQL%ROWCOUNT and the DateCalls flags go to m_binds alone. Neither list is
// cleared by rewrite(), so a second call on the same object adds to them.
void SqlRewriter::addParam(const QString& name, bool own)
{
    if (own && !m_params.contains(name))
        m_params << name;
    if (!m_binds.contains(name))
        m_binds << name;
}

// The order matters. DateCalls sees the original names, before atoms() makes many of them Raw.
// concat() needs the replaced division and the raw call names to find its operands. finalCheck()
// must come last, because a (+) or ROWNUM is an error only if the earlier passes left it there.
void SqlRewriter::rewrite(SqlNodes& nodes, bool firstRowOnly)
{
    for (const QString& flag : DateCalls::run(nodes, m_columns, m_scope))
        addParam(flag, false);
    atoms(nodes);
    concat(nodes);
    InlineViews::run(nodes);
    SelectRewriter::run(nodes, firstRowOnly);
    finalCheck(nodes);
}

// The loop index is handed over to ident(), which may insert or erase nodes and returns the last
// index it dealt with. The reference n must therefore not be used after that call. A group is
// entered when the loop reaches it, thus after the name in front of it has been handled.
void SqlRewriter::atoms(SqlNodes& nodes)
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        SqlNode& n = nodes[i];
        switch (n.kind) {
        case Kind::Group:
            atoms(n.children);
            break;
        case Kind::Param:
            // Upper case makes :id and :ID the same parameter. The stored name drops the colon.
            n.text = n.text.toUpper();
            addParam(n.text.mid(1), true);
            break;
        case Kind::String:
            if (n.text == QLatin1String("''"))
                n = SqlNode::raw(QStringLiteral("NULL")); // Oracle keeps no empty text
            break;
        case Kind::Op:
            // 7 / 2 becomes 7 * 1.0 / 2, which is 3.5 in SQLite rather than 3. The replacement
            // stays a single Op node.
            if (n.text == QLatin1String("/"))
                n.text = QStringLiteral("* 1.0 /"); // SQLite would divide integers as integers
            break;
        case Kind::Ident:
            i = ident(nodes, i);
            break;
        default:
            break;
        }
    }
}

// Rewrites the identifier at i; returns the index of the last node it handled.
size_t SqlRewriter::ident(SqlNodes& nodes, size_t i)
{
    // Assigning to n overwrites the node, and inserting into nodes can leave n dangling. That is
    // why parts and link are copied below, and why no branch reads n after changing the list.
    SqlNode& n = nodes[i];
    const size_t nx = next(nodes, i + 1);
    const size_t p = prev(nodes, i);
    const size_t pp = p == SIZE_MAX ? SIZE_MAX : prev(nodes, p);
    // In INSERT INTO T (A, B) the group is a column list, so T must not be taken for a call.
    const bool insertTarget = p != SIZE_MAX && nodes[p].isWord(u"INTO") && pp != SIZE_MAX && nodes[pp].isWord(u"INSERT");
    const bool call = !insertTarget && nx < nodes.size() && nodes[nx].kind == Kind::Group;
    const QStringList parts = n.parts;
    const QString link = n.link;
    const QString linkSuffix = link.isEmpty() ? QString() : QLatin1Char('@') + link;
    // MASTER is the one link accepted; another one stops the rewrite here, before any branch could
    // drop it silently.
    if (!link.isEmpty() && link != QLatin1String("MASTER"))
        throw DbError(QStringLiteral("Database link não suportado: %1").arg(n.text));

    // Block names come first, so that no later branch treats them as columns or packages. A
    // variable V_ID becomes :KORVA_V_V_ID, and a loop record's R.ID becomes :KORVA_V_R__ID. A
    // variable name followed by a group is left alone as a call.
    if (m_scope && link.isEmpty()) {
        if (parts.size() == 1 && !call && m_scope->variables.contains(parts[0])) {
            const QString name = QLatin1String(kVariablePrefix) + parts[0];
            addParam(name, false);
            n = SqlNode{.kind = Kind::Param, .text = QLatin1Char(':') + name};
            return i;
        }
        if (parts.size() == 2 && m_scope->records.contains(parts[0])) {
            const QString name = QLatin1String(kVariablePrefix) + parts[0] + QLatin1String("__") + parts[1];
            addParam(name, false);
            n = SqlNode{.kind = Kind::Param, .text = QLatin1Char(':') + name};
            return i;
        }
        // SQL%FOUND arrives as three adjacent nodes: SQL, "%" and FOUND. The last two are erased
        // and the first becomes the raw text (:KORVA_SQL_ROWCOUNT > 0). Its parentheses keep the
        // comparison whole inside a larger expression.
        if (n.isWord(u"SQL") && i + 2 < nodes.size() && nodes[i + 1].isOp(u"%")
            && nodes[i + 2].kind == Kind::Ident) {
            const QString attr = nodes[i + 2].name();
            const QString param = QLatin1Char(':') + QLatin1String(kRowCountParam);
            QString text;
            if (attr == QLatin1String("ROWCOUNT"))
                text = param;
            else if (attr == QLatin1String("FOUND"))
                text = QStringLiteral("(%1 > 0)").arg(param);
            else if (attr == QLatin1String("NOTFOUND"))
                text = QStringLiteral("(%1 = 0)").arg(param);
            else
                throw DbError(QStringLiteral("Atributo não suportado: SQL%%1").arg(attr));
            addParam(QLatin1String(kRowCountParam), false);
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        nodes.begin() + static_cast<std::ptrdiff_t>(i) + 3);
            nodes[i] = SqlNode::raw(text);
            return i;
        }
    }

    // S.SEQ.NEXTVAL@MASTER becomes KORVA_NEXTVAL('S.SEQ@MASTER'). This has to precede the schema
    // branch, where a three-part name would turn into a quoted call with "()".
    const bool sequence = parts.size() >= 2
        && (parts.last() == QLatin1String("NEXTVAL") || parts.last() == QLatin1String("CURRVAL"));
    if (sequence) {
        const QString fn = parts.last() == QLatin1String("NEXTVAL") ? QStringLiteral("KORVA_NEXTVAL")
                                                                     : QStringLiteral("KORVA_CURRVAL");
        n = SqlNode::raw(QStringLiteral("%1('%2%3')").arg(fn, parts.mid(0, parts.size() - 1).join(QLatin1Char('.')),
                                                          linkSuffix));
        return i;
    }

    if (parts.size() == 1) {
        const QString& w = parts[0];
        // T@MASTER becomes MASTER."T" with T as its implicit alias, while a call F@MASTER(X) keeps
        // the link inside the quoted function name, as "F@MASTER"(X).
        if (!link.isEmpty()) { // name@MASTER
            if (call)
                n = SqlNode::raw(quoted(w + linkSuffix));
            else
                table(nodes, i, QStringLiteral("MASTER.") + quoted(w), w);
            return i;
        }
        // Oracle writes these without parentheses; SQLite would read the bare word as a column.
        // With a group already behind the word, nothing is added.
        if ((w == QLatin1String("SYSDATE") || w == QLatin1String("USER") || w == QLatin1String("UID")) && !call) {
            n = SqlNode::raw(w + QLatin1String("()"));
        } else if (w == QLatin1String("MINUS")) {
            // Made with word() and not raw(), so that EXCEPT is still seen as a reserved word by
            // the alias and operand checks.
            n = word(QStringLiteral("EXCEPT"));
        } else if (w == QLatin1String("DELETE")) {
            // DELETE T becomes DELETE FROM T. The loop then reaches T with FROM and DELETE before
            // it, which is how table() recognises the target of a change.
            if (nx < nodes.size() && !nodes[nx].isWord(u"FROM")) {
                nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             {SqlNode::space(), word(QStringLiteral("FROM"))});
            }
        } else if (w == QLatin1String("CONNECT") && nx < nodes.size() && nodes[nx].isWord(u"BY")) {
            throw DbError(QStringLiteral("Construção Oracle não suportada: CONNECT BY"));
        } else if (w == QLatin1String("START") && nx < nodes.size() && nodes[nx].isWord(u"WITH")) {
            throw DbError(QStringLiteral("Construção Oracle não suportada: START WITH"));
        } else if (w == QLatin1String("MERGE") && prev(nodes, i) == SIZE_MAX) {
            // Rejected only as the first significant node, so a column that happens to be called
            // MERGE passes.
            throw DbError(QStringLiteral("Construção Oracle não suportada: MERGE"));
        } else if (w == QLatin1String("FOR") && nx < nodes.size() && nodes[nx].isWord(u"UPDATE")) {
            // SQLite locks the whole database for writing; the row locks have nothing to add.
            size_t end = i;
            while (end < nodes.size() && !nodes[end].isOp(u";"))
                ++end;
            // Everything from FOR up to a ";" or the end of this level goes, including an OF list
            // or NOWAIT. Returning i - 1 lets the loop's increment land on the node that moved
            // into place i; for i = 0 the unsigned value wraps and comes back to 0.
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i), nodes.begin() + static_cast<std::ptrdiff_t>(end));
            return i - 1;
        } else if (w == QLatin1String("TABLE") && call && p != SIZE_MAX
                   && (nodes[p].isWord(u"FROM") || nodes[p].isWord(u"JOIN") || nodes[p].isOp(u","))) {
            // TABLE(f(args)) in a FROM list: SQLite calls a table function by its name alone.
            SqlNodes inner = nodes[nx].children;
            // inner is a copy because the erase below destroys the group that holds it.
            // TABLE(P.F(1)) X becomes P.F(1) X, and returning i - 1 makes the loop visit P.F next,
            // still behind its FROM, JOIN or comma, so it gets its own rewrite.
            trim(inner);
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i), nodes.begin() + static_cast<std::ptrdiff_t>(nx) + 1);
            nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i), inner.begin(), inner.end());
            return i - 1;
        } else if (w == QLatin1String("TRIM") && call) {
            trimCall(nodes, i);
        } else if (w == QLatin1String("COUNT") && call) {
            countDistinct(nodes, i);
        } else if (!isReserved(n)) {
            // With no implicit alias this changes something only for the target of an UPDATE or
            // DELETE, for example UPDATE T X, which needs AS before X.
            table(nodes, i, n.text, QString());
        }
        return i;
    }

    // Schema objects are addressed by their whole dotted name in quotes. S.P.F(X) becomes
    // "S.P.F"(X), and S.P.F without arguments gets "()" because SQLite needs them to call it. S.T
    // becomes the table "S.T" with T as implicit alias, behind MASTER. when it has the link.
    if (OracleNames::isSchema(parts[0])) {
        const QString full = parts.join(QLatin1Char('.'));
        if (call) {
            n = SqlNode::raw(quoted(full + linkSuffix));
        } else if (parts.size() == 3) {
            n = SqlNode::raw(quoted(full + linkSuffix) + QLatin1String("()"));
        } else if (parts.size() == 2) {
            table(nodes, i, (link.isEmpty() ? QString() : QStringLiteral("MASTER.")) + quoted(full), parts[1]);
        } else {
            throw DbError(QStringLiteral("Nome não suportado: %1").arg(n.text));
        }
        return i;
    }

    // A package name without its schema is completed: P.F with home schema S becomes "S.P.F", plus
    // "()" if no argument list follows. An empty home means the name isn't a known package, and it
    // goes on as alias.column.
    const QString home = parts.size() == 2 ? OracleNames::packageSchema(parts[0]) : QString();
    if (!home.isEmpty()) {
        n = SqlNode::raw(quoted(home + QLatin1Char('.') + parts.join(QLatin1Char('.')) + linkSuffix)
                         + (call ? QString() : QStringLiteral("()")));
        return i;
    }
    // By now the name is neither a block record, a schema object nor a known package, so a dotted
    // call can't be resolved.
    if (call)
        throw DbError(QStringLiteral("Rotina desconhecida: %1").arg(n.text));
    if (!link.isEmpty())
        throw DbError(QStringLiteral("Nome não suportado: %1").arg(n.text));
    // UPDATE T X SET X.A = X.B becomes SET A = X.B: the name before "=" loses its alias, the one
    // after it keeps it.
    if (parts.size() == 2 && setTarget(nodes, i))
        n = SqlNode::raw(parts[1]); // SQLite takes no qualified column on the left of SET
    return i; // alias.column
}

// Whether the identifier at i is the column assigned by an UPDATE's SET list: right after SET or
// one of the list's commas, before "=", with SET earlier at the same level and no clause between.
bool SqlRewriter::setTarget(const SqlNodes& nodes, size_t i)
{
    const size_t nx = next(nodes, i + 1);
    const size_t p = prev(nodes, i);
    if (nx >= nodes.size() || !nodes[nx].isOp(u"=") || p == SIZE_MAX)
        return false;
    if (!nodes[p].isWord(u"SET") && !nodes[p].isOp(u","))
        return false;
    // The comma alone doesn't prove an assignment, so the walk goes back to find SET. In SET A =
    // 1, X.B = 2 it passes 1, "=" and A and succeeds; a WHERE or FROM met first means another
    // clause. Subqueries don't disturb it, since their words are inside a Group and not on this
    // level.
    for (size_t q = p; q != SIZE_MAX; q = prev(nodes, q)) {
        if (nodes[q].isWord(u"SET"))
            return true;
        if (nodes[q].isWord(u"SELECT") || nodes[q].isWord(u"WHERE") || nodes[q].isWord(u"FROM")
            || nodes[q].isWord(u"UPDATE"))
            return false;
    }
    return false;
}

// A table name: schema tables become quoted names. In a FROM list a schema table without alias gets its
// own name as alias, since Oracle lets columns be qualified by it; UPDATE and DELETE need "AS" before one.
void SqlRewriter::table(SqlNodes& nodes, size_t i, const QString& text, const QString& implicitAlias)
{
    const size_t p = prev(nodes, i);
    const size_t pp = p == SIZE_MAX ? SIZE_MAX : prev(nodes, p);
    const bool insertTarget = p != SIZE_MAX && nodes[p].isWord(u"INTO") && pp != SIZE_MAX && nodes[pp].isWord(u"INSERT");
    const bool changeTarget = p != SIZE_MAX
        && (nodes[p].isWord(u"UPDATE") || (nodes[p].isWord(u"FROM") && pp != SIZE_MAX && nodes[pp].isWord(u"DELETE")));
    const bool fromItem = p != SIZE_MAX && (nodes[p].isWord(u"FROM") || nodes[p].isWord(u"JOIN") || nodes[p].isOp(u","));
    // UPDATE and DELETE targets go on even without an implicit alias, because an alias written
    // after them may still need AS.
    if (implicitAlias.isEmpty() && !changeTarget)
        return; // a plain word: a column, a function or a table that needs nothing
    // text may refer to this same node's own text, as in the call for plain words; raw() copies it
    // into a new node before the old one is replaced.
    nodes[i] = SqlNode::raw(text);
    // What follows an INSERT target is a column list, VALUES or a query, so no alias is added.
    if (insertTarget)
        return;
    const size_t nx = next(nodes, i + 1);
    // The reserved words decide here: in FROM S.T X the X is an alias, in FROM S.T WHERE the WHERE
    // is not.
    const bool hasAlias = nx < nodes.size()
        && (nodes[nx].isWord(u"AS")
            || (nodes[nx].kind == Kind::Ident && nodes[nx].parts.size() == 1 && !isReserved(nodes[nx]))
            || nodes[nx].kind == Kind::Quoted);
    SqlNodes extra;
    if (hasAlias) {
        // The written alias stays where it is; just AS is put in front of it, giving UPDATE "S.T"
        // AS X.
        if (changeTarget && !nodes[nx].isWord(u"AS"))
            extra = {SqlNode::space(), word(QStringLiteral("AS"))};
    } else if (!implicitAlias.isEmpty() && (changeTarget || fromItem)) {
        if (changeTarget)
            extra = {SqlNode::space(), word(QStringLiteral("AS"))};
        // FROM S.T becomes FROM "S.T" T, and UPDATE S.T becomes UPDATE "S.T" AS T, so that a
        // column written T.A still resolves.
        extra.push_back(SqlNode::space());
        extra.push_back(word(implicitAlias));
    }
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, extra.begin(), extra.end());
}

// TRIM(LEADING|TRAILING|BOTH 'c' FROM x) and TRIM('c' FROM x) become LTRIM/RTRIM/TRIM(x, 'c').
void SqlRewriter::trimCall(SqlNodes& nodes, size_t i)
{
    // Relies on ident() having checked that the next significant node is a Group. The operands are
    // moved around before being rewritten themselves; atoms() enters the group afterwards.
    SqlNode& group = nodes[next(nodes, i + 1)];
    SqlNodes& c = group.children;
    size_t from = SIZE_MAX;
    // Looks at the group's own level, so the FROM of a nested subquery isn't mistaken for TRIM's.
    for (size_t k = 0; k < c.size(); ++k)
        if (c[k].isWord(u"FROM"))
            from = k;
    const size_t first = next(c, 0);
    QString fn = QStringLiteral("TRIM");
    size_t charsStart = 0;
    if (first < c.size()) {
        if (c[first].isWord(u"LEADING"))
            fn = QStringLiteral("LTRIM");
        else if (c[first].isWord(u"TRAILING"))
            fn = QStringLiteral("RTRIM");
        if (c[first].isWord(u"LEADING") || c[first].isWord(u"TRAILING") || c[first].isWord(u"BOTH"))
            charsStart = first + 1;
    }
    // TRIM(X) is already valid in SQLite and stays as it is. LEADING, TRAILING or BOTH without
    // FROM has no rewrite.
    if (from == SIZE_MAX) {
        if (charsStart != 0)
            throw DbError(QStringLiteral("TRIM sem FROM não suportado"));
        return;
    }
    // Both slices are copies, taken before c is replaced. TRIM(LEADING '0' FROM X) gives chars '0'
    // and out X, hence LTRIM(X, '0'). With TRIM(LEADING FROM X) chars is empty and the result is
    // LTRIM(X), which strips spaces.
    const SqlNodes chars = slice(c, charsStart, from);
    SqlNodes out = slice(c, from + 1, c.size());
    if (!chars.empty()) {
        out.push_back(SqlNode::op(QStringLiteral(",")));
        out.push_back(SqlNode::space());
        out.insert(out.end(), chars.begin(), chars.end());
    }
    c = std::move(out);
    nodes[i] = SqlNode::raw(fn);
}

// COUNT(DISTINCT x) becomes KORVA_COUNT_DISTINCT(x): SQLite builds a temporary sort table for every
// run of a DISTINCT aggregate, a cost that dominates a per-row subquery, and refuses DISTINCT in a
// window (OVER), where ours also serves.
void SqlRewriter::countDistinct(SqlNodes& nodes, size_t i)
{
    const size_t g = next(nodes, i + 1);
    SqlNodes& c = nodes[g].children;
    const size_t first = next(c, 0);
    // COUNT(*) and COUNT(X) are left to SQLite's own function.
    if (first >= c.size() || !c[first].isWord(u"DISTINCT"))
        return;
    // Removes DISTINCT and anything in front of it, then the space behind it, so (DISTINCT X)
    // becomes (X).
    c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    trim(c);
    nodes[i] = SqlNode::raw(QStringLiteral("KORVA_COUNT_DISTINCT"));
}

// a || b || c becomes KORVA_CONCAT(a, b, c): Oracle skips null operands where SQLite's || gives null.
void SqlRewriter::concat(SqlNodes& nodes)
{
    // Inner groups go first, since the loop below moves whole groups into the new argument list
    // and then skips past it.
    for (SqlNode& n : nodes)
        if (n.kind == Kind::Group)
            concat(n.children);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isOp(u"||"))
            continue;
        const size_t start = operandStart(nodes, i);
        if (start == SIZE_MAX)
            throw DbError(QStringLiteral("Operando ausente antes de '||'"));
        SqlNodes args = slice(nodes, start, i);
        size_t pipe = i;
        size_t end = 0;
        // Gathers the whole chain into one call, one operand per turn. In N = A || '-' || B the
        // start is A, the turns add '-' and B, and the result is N = KORVA_CONCAT(A, '-', B). The
        // last value of end marks where the chain stops.
        for (;;) {
            end = operandEnd(nodes, pipe + 1);
            if (end == SIZE_MAX)
                throw DbError(QStringLiteral("Operando ausente depois de '||'"));
            args.push_back(SqlNode::op(QStringLiteral(",")));
            args.push_back(SqlNode::space());
            const SqlNodes operand = slice(nodes, pipe + 1, end + 1);
            args.insert(args.end(), operand.begin(), operand.end());
            const size_t k = next(nodes, end + 1);
            if (k >= nodes.size() || !nodes[k].isOp(u"||"))
                break;
            pipe = k;
        }
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(start), nodes.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(start),
                     {SqlNode::raw(QStringLiteral("KORVA_CONCAT")), SqlNode::group(std::move(args))});
        // The call takes two nodes, the name at start and its group after it. Setting i to the
        // group lets the increment continue behind it; the old i would no longer match the
        // shortened list.
        i = start + 1;
    }
}

// Looks for constructs that the SELECT rewriting should have consumed, at all depths of
// parentheses. Raw nodes aren't examined, and a quoted "ROWNUM" passes because it is a Quoted node
// and not a word.
void SqlRewriter::finalCheck(const SqlNodes& nodes) const
{
    for (const SqlNode& n : nodes) {
        if (n.kind == Kind::Group)
            finalCheck(n.children);
        else if (n.isOp(u"(+)"))
            throw DbError(QStringLiteral("Junção externa (+) fora de uma condição WHERE suportada"));
        else if (n.isWord(u"ROWNUM"))
            throw DbError(QStringLiteral("ROWNUM não suportado nesta posição"));
    }
}
