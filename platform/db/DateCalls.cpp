/*
 * Infers whether the argument of a TRUNC or ROUND call is a date, and renames or wraps the call to
 * match. run builds one Typer, whose constructor gathers the statement's tables before rewrite
 * changes a node, since a select list is reached before its FROM. rewrite asks callType about a
 * call, and of then takes the argument term by term through call, atom and caseType, which return
 * to of for nested expressions. Number also stands for unknown and leaves the call as it was.
 */
#include "platform/db/DateCalls.h"

#include "platform/db/OracleNames.h"
#include "platform/db/SqlRewriter.h"
#include "platform/db/Statement.h"

#include <QHash>

using namespace SqlNodeTree;
using Kind = SqlNode::Kind;

namespace {

struct Type
{
    enum class Of { Number, Date, Param };
    Of of = Of::Number;
    QString param{}; // Param: the parameter whose bound value decides
};

using Sig = std::vector<const SqlNode*>;

bool isDateDecl(const QString& decl)
{
    return Statement::typeFromDecl(decl) == FieldType::DateTime;
}

class Typer
{
public:
    Typer(const SqlNodes& statement, const DateCalls::ColumnTypes* columns, const BlockScope* scope)
        : m_columns(columns), m_scope(scope)
    {
        if (m_columns)
            collectTables(statement);
    }

    // Works on one list and then descends, so an outer call is typed while the calls inside it
    // still have their Oracle names; call therefore has to know TRUNC and ROUND too.
    void rewrite(SqlNodes& nodes, QStringList& flags) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const SqlNode& n = nodes[i];
            if (!(n.isWord(u"TRUNC") || n.isWord(u"ROUND")))
                continue;
            const size_t g = next(nodes, i + 1);
            if (g >= nodes.size() || nodes[g].kind != Kind::Group)
                continue;
            const Type t = callType(SqlRewriter::splitCommas(nodes[g].children));
            const QString dateFn = n.parts.first() + QLatin1String("_DATE");
            if (t.of == Type::Of::Date) {
                nodes[i] = SqlNode::raw(dateFn);
            } else if (t.of == Type::Of::Param) {
                // Chosen when bound: the text is translated once for values of either type.
                const QString flag = QLatin1String(DateCalls::kDateFlagPrefix) + t.param;
                if (!flags.contains(flag))
                    flags << flag;
                // Copied because the arguments go into both branches and the original is erased
                // below. TRUNC(:D) becomes a group reading CASE WHEN :KORVA_DATE_D = 1 THEN
                // TRUNC_DATE(:D) ELSE TRUNC(:D) END.
                const SqlNode args = nodes[g];
                SqlNode choice = SqlNode::group({SqlNode::raw(QStringLiteral("CASE WHEN :%1 = 1 THEN %2").arg(flag, dateFn)),
                                                 args, SqlNode::raw(QLatin1String(" ELSE ") + n.parts.first()), args,
                                                 SqlNode::raw(QStringLiteral(" END"))});
                // Removes what follows the name, up to and including the argument group; the
                // name's own slot stays and takes the CASE.
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            nodes.begin() + static_cast<std::ptrdiff_t>(g) + 1);
                nodes[i] = std::move(choice);
            }
        }
        // Runs after the renaming, so it also enters the groups just built: a call nested in a
        // parameter's argument is rewritten in both copies.
        for (SqlNode& n : nodes)
            if (n.kind == Kind::Group)
                rewrite(n.children, flags);
    }

private:
    // Every schema table of the statement, by its own name and by its alias.
    void collectTables(const SqlNodes& nodes)
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const SqlNode& n = nodes[i];
            if (n.kind == Kind::Group) {
                collectTables(n.children);
                continue;
            }
            if (n.kind != Kind::Ident)
                continue;
            const size_t nx = next(nodes, i + 1);
            if (nx < nodes.size() && nodes[nx].kind == Kind::Group)
                continue; // a call
            const bool schemaTable = n.parts.size() == 2 && OracleNames::isSchema(n.parts[0]);
            const bool linkedTable = n.parts.size() == 1 && !n.link.isEmpty();
            if (!schemaTable && !linkedTable)
                continue;
            const QString table = n.name() + (n.link.isEmpty() ? QString() : QLatin1Char('@') + n.link);
            m_tables << table;
            // Columns may be qualified by the bare table name, so KORVA_FIN.TITULO_PAGAR T is
            // filed under TITULO_PAGAR and, below, under T. One name can hold several tables, as
            // sub-selects may reuse an alias.
            m_aliases[n.parts.last()] << table;
            size_t a = nx;
            if (a < nodes.size() && nodes[a].isWord(u"AS"))
                a = next(nodes, a + 1);
            if (a < nodes.size() && nodes[a].kind == Kind::Ident && nodes[a].parts.size() == 1 && nodes[a].link.isEmpty()
                && !SqlRewriter::isReserved(nodes[a]))
                m_aliases[nodes[a].parts.first()] << table;
        }
    }

    QString columnType(const QString& table, const QString& column) const { return (*m_columns)(table, column); }

    // The first table filed under the qualifier that declares the column settles the answer, date
    // or not; an empty declaration means unknown and moves on to the next. Linked names and names
    // of more than two parts are not looked up.
    bool columnIsDate(const SqlNode& n) const
    {
        if (!m_columns || !n.link.isEmpty() || n.parts.size() > 2)
            return false;
        const QString& column = n.parts.last();
        if (n.parts.size() == 2) {
            for (const QString& table : m_aliases.value(n.parts.first())) {
                const QString decl = columnType(table, column);
                if (!decl.isEmpty())
                    return isDateDecl(decl);
            }
        }
        // Unqualified, or qualified by an inline view: a table of the statement that declares it.
        for (const QString& table : m_tables)
            if (isDateDecl(columnType(table, column)))
                return true;
        return false;
    }

    // A date outweighs a parameter and a parameter outweighs a number, whatever their order:
    // NVL(:P, SYSDATE) is a date, NVL(:P, 0) follows the value bound to P. Of several parameters
    // the first decides; an empty list gives Number.
    static Type combine(const std::vector<Type>& types)
    {
        for (const Type& t : types)
            if (t.of == Type::Of::Date)
                return t;
        for (const Type& t : types)
            if (t.of == Type::Of::Param)
                return t;
        return {};
    }

    // TRUNC(x [, fmt]) and ROUND(x [, fmt]): a date unit (a text that is no number) makes it a date.
    Type callType(const std::vector<SqlNodes>& args) const
    {
        if (args.size() == 2) {
            const Sig unit = significant(args[1]);
            if (unit.size() == 1 && unit[0]->kind == Kind::String) {
                bool number = false;
                // Drops the quotes and reads a decimal comma as a point, so '2' counts as a number
                // while 'MM' is taken for a date unit.
                unit[0]->text.mid(1, unit[0]->text.size() - 2).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
                return number ? Type{} : Type{.of = Type::Of::Date};
            }
            if (unit.size() == 1 && unit[0]->kind == Kind::Number)
                return {};
        }
        if (args.empty() || args.size() > 2)
            return {};
        return of(args[0]);
    }

    Type call(const SqlNode& name, const SqlNode& group) const
    {
        if (name.kind == Kind::Raw)
            return name.text.endsWith(QLatin1String("_DATE")) ? Type{.of = Type::Of::Date} : Type{};
        if (name.parts.size() != 1 || !name.link.isEmpty())
            return {};
        const QString& fn = name.parts.first();
        const std::vector<SqlNodes> args = SqlRewriter::splitCommas(group.children);
        std::vector<Type> types;
        if (fn == QLatin1String("TO_DATE") || fn == QLatin1String("ADD_MONTHS") || fn == QLatin1String("LAST_DAY")
            || fn == QLatin1String("NEXT_DAY"))
            return {.of = Type::Of::Date};
        if (fn == QLatin1String("TRUNC") || fn == QLatin1String("ROUND"))
            return callType(args);
        if (fn == QLatin1String("NVL") || fn == QLatin1String("COALESCE") || fn == QLatin1String("GREATEST")
            || fn == QLatin1String("LEAST") || fn == QLatin1String("MAX") || fn == QLatin1String("MIN")) {
            for (const SqlNodes& a : args)
                types.push_back(of(a));
        } else if (fn == QLatin1String("NVL2")) {
            for (size_t k = 1; k < args.size(); ++k)
                types.push_back(of(args[k]));
        } else if (fn == QLatin1String("DECODE")) {
            // DECODE(e, s1, r1, s2, r2, d) returns what stands at 2 and 4; the values compared in
            // between do not matter. With an even count, six here, the last argument is the
            // default and is added as well.
            for (size_t k = 2; k < args.size(); k += 2)
                types.push_back(of(args[k]));
            if (args.size() > 3 && args.size() % 2 == 0)
                types.push_back(of(args.back()));
        }
        return combine(types);
    }

    Type atom(const SqlNode& n) const
    {
        switch (n.kind) {
        case Kind::Param:
            // Without its leading marker and in upper case, so :d and :D share one flag.
            return {.of = Type::Of::Param, .param = n.text.mid(1).toUpper()};
        case Kind::Group: {
            if (n.isSubquery())
                return selectItem(n.children);
            const std::vector<SqlNodes> parts = SqlRewriter::splitCommas(n.children);
            return parts.size() == 1 ? of(parts[0]) : Type{};
        }
        case Kind::Ident:
            break;
        default:
            return {};
        }
        if (n.isWord(u"SYSDATE"))
            return {.of = Type::Of::Date};
        // Block names are tested before columns, so a variable hides a column of the same name. A
        // variable not known to be a date becomes a Param under its prefixed name, and field F of
        // record R one under the prefix plus R__F, so the bound value decides.
        if (m_scope && n.link.isEmpty()) {
            if (n.parts.size() == 1 && m_scope->variables.contains(n.parts[0]))
                return m_scope->dateVariables.contains(n.parts[0])
                    ? Type{.of = Type::Of::Date}
                    : Type{.of = Type::Of::Param, .param = QLatin1String(SqlRewriter::kVariablePrefix) + n.parts[0]};
            if (n.parts.size() == 2 && m_scope->records.contains(n.parts[0]))
                return {.of = Type::Of::Param,
                        .param = QLatin1String(SqlRewriter::kVariablePrefix) + n.parts[0] + QLatin1String("__") + n.parts[1]};
        }
        return columnIsDate(n) ? Type{.of = Type::Of::Date} : Type{};
    }

    // The first item of a sub-select's list.
    Type selectItem(const SqlNodes& body) const
    {
        const Sig sig = significant(body);
        // Starts at 1 to step over SELECT. Commas inside parentheses belong to a group node, so a
        // comma met here ends the item.
        size_t from = 1;
        if (from < sig.size() && (sig[from]->isWord(u"DISTINCT") || sig[from]->isWord(u"ALL")))
            ++from;
        SqlNodes item;
        for (size_t k = from; k < sig.size() && !sig[k]->isWord(u"FROM") && !sig[k]->isOp(u","); ++k)
            item.push_back(*sig[k]);
        // A trailing alias is no operand.
        if (item.size() >= 2 && item.back().kind == Kind::Ident && !SqlRewriter::isReserved(item.back())
            && item[item.size() - 2].kind != Kind::Op)
            item.pop_back();
        // Left over once the alias behind it is gone; in D AS X both must go, or of would meet an
        // unexpected word and answer Number.
        if (!item.empty() && item.back().isWord(u"AS"))
            item.pop_back();
        return of(item);
    }

    // A sum of terms: a date plus or minus numbers is a date, a date minus a date a number.
    Type of(const SqlNodes& expr) const
    {
        // Dates are summed by sign and parameters kept with theirs. SYSDATE - 1 ends with dates at
        // 1, a date; SYSDATE minus a date column ends with 1 - 1 = 0, a number.
        const Sig sig = significant(expr);
        int dates = 0;
        std::vector<std::pair<int, QString>> params;
        int sign = 1;
        Type term;
        bool product = false;
        bool operand = true;
        // Must run before sign is set for the next term. A term with *, / or || adds nothing,
        // whatever its last factor was.
        auto endTerm = [&] {
            if (!product && term.of == Type::Of::Date)
                dates += sign;
            else if (!product && term.of == Type::Of::Param)
                params.emplace_back(sign, term.param);
            term = {};
            product = false;
        };
        for (size_t k = 0; k < sig.size(); ++k) {
            const SqlNode& n = *sig[k];
            if (operand) {
                if (n.isOp(u"+") || n.isOp(u"-")) {
                    if (n.isOp(u"-"))
                        sign = -sign;
                    continue;
                }
                if (n.isWord(u"CASE")) {
                    size_t end = k;
                    term = caseType(sig, k, end);
                    k = end;
                } else if (k + 1 < sig.size() && sig[k + 1]->kind == Kind::Group
                           && (n.kind == Kind::Raw || (n.kind == Kind::Ident && !SqlRewriter::isReserved(n)))) {
                    term = call(n, *sig[k + 1]);
                    ++k;
                } else {
                    term = atom(n);
                }
                operand = false;
                continue;
            }
            if (n.isOp(u"+") || n.isOp(u"-")) {
                endTerm();
                sign = n.isOp(u"-") ? -1 : 1;
            } else if (n.isOp(u"*") || n.isOp(u"/") || n.isOp(u"||")) {
                product = true;
            } else {
                return {}; // a condition or anything else: no date
            }
            operand = true;
        }
        endTerm();
        if (dates == 1)
            return {.of = Type::Of::Date}; // parameters beside a date are day counts
        // :P + 1 follows the value of P. Two parameters, or one that is subtracted, give a number,
        // as in :A - :B or 10 - :P.
        if (dates == 0 && params.size() == 1 && params[0].first == 1)
            return {.of = Type::Of::Param, .param = params[0].second};
        return {};
    }

    // CASE ... END starting at sig[k]: the type of its first THEN; end receives the index of its END.
    Type caseType(const Sig& sig, size_t k, size_t& end) const
    {
        // Counts open CASEs, so the words of a nested CASE are ignored and its END does not stop
        // the scan. In CASE WHEN X = 1 THEN D ELSE E END, then is 6 and thenEnd 7, which leaves D
        // as the branch.
        int depth = 0;
        size_t then = SIZE_MAX;
        size_t thenEnd = SIZE_MAX;
        for (end = k; end < sig.size(); ++end) {
            const SqlNode& n = *sig[end];
            if (n.isWord(u"CASE")) {
                ++depth;
            } else if (n.isWord(u"END") && --depth == 0) {
                break;
            } else if (depth == 1) {
                if (n.isWord(u"THEN") && then == SIZE_MAX)
                    then = end + 1;
                else if ((n.isWord(u"WHEN") || n.isWord(u"ELSE")) && then != SIZE_MAX && thenEnd == SIZE_MAX)
                    thenEnd = end;
            }
        }
        if (then == SIZE_MAX)
            return {};
        if (thenEnd == SIZE_MAX)
            thenEnd = std::min(end, sig.size());
        SqlNodes branch;
        for (size_t j = then; j < thenEnd; ++j)
            branch.push_back(*sig[j]);
        return of(branch);
    }

    const DateCalls::ColumnTypes* m_columns;
    const BlockScope* m_scope;
    QStringList m_tables;
    QHash<QString, QStringList> m_aliases;
};

} // namespace

namespace DateCalls {

// Changes nodes in place. With null columns no column counts as a date; with a null scope names
// are not tested as block variables. Each returned flag has to be bound, since the text now refers
// to it.
QStringList run(SqlNodes& nodes, const ColumnTypes* columns, const BlockScope* scope)
{
    QStringList flags;
    Typer(nodes, columns, scope).rewrite(nodes, flags);
    return flags;
}

} // namespace DateCalls
