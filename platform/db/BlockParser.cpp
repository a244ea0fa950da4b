/*
 * Parses an anonymous block by recursive descent, from a node list into a tree of steps. parse()
 * places the cursor m_pos, then block(), statements() and statement() call each other, each
 * leaving the cursor on what the next one must read. Expressions, conditions and routine calls are
 * wrapped as SELECT ... FROM DUAL, so that everything evaluated goes through translate(), which
 * rewrites it with the names in scope and collects its parameters. The result is a whole program
 * or a DbError at the first construct that is not supported.
 */
#include "platform/db/BlockParser.h"

#include "platform/db/DbError.h"
#include "platform/db/NestingLimit.h"
#include "platform/db/OracleNames.h"

using namespace SqlNodeTree;
using Kind = SqlNode::Kind;

namespace {

SqlNode word(const char* w)
{
    const QString s = QString::fromLatin1(w);
    return SqlNode{.kind = Kind::Ident, .text = s, .parts = {s}};
}

// SELECT <expr> FROM DUAL, built from words so that the rewriter reads it as any SELECT.
SqlNodes selectFromDual(const SqlNodes& head, const SqlNodes& expr, const SqlNodes& tail)
{
    // head and tail are joined to expr with nothing between, so the caller supplies any spaces
    // they need.
    SqlNodes out{word("SELECT"), SqlNode::space()};
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), expr.begin(), expr.end());
    out.insert(out.end(), tail.begin(), tail.end());
    out.insert(out.end(), {SqlNode::space(), word("FROM"), SqlNode::space(), word("DUAL")});
    return out;
}

QString firstWord(const SqlNodes& nodes)
{
    // A qualified name gives its first part alone, and a start that is not a name gives an empty
    // string, which matches no keyword in simple().
    const size_t i = next(nodes, 0);
    return i < nodes.size() && nodes[i].kind == Kind::Ident ? nodes[i].parts.first() : QString();
}

} // namespace

const SqlNode& BlockParser::at(size_t i) const
{
    // Static because a reference to it is returned. Reading past the end yields this empty node,
    // so the lookahead tests need no bounds check of their own.
    static const SqlNode kEnd;
    return i < m_nodes.size() ? m_nodes[i] : kEnd;
}

void BlockParser::advance()
{
    m_pos = next(m_nodes, m_pos + 1);
}

void BlockParser::expectWord(QStringView w)
{
    if (!atWord(w))
        unsupported(QStringLiteral("esperado %1 em vez de '%2'").arg(w, render(current()).left(40)));
    advance();
}

bool BlockParser::acceptOp(QStringView op)
{
    // The cursor moves only on a match, so callers can use this for optional marks as well as
    // required ones.
    if (!current().isOp(op))
        return false;
    advance();
    return true;
}

void BlockParser::unsupported(const QString& what) const
{
    throw DbError(QStringLiteral("Bloco anônimo não suportado: %1").arg(what), render(m_nodes));
}

std::shared_ptr<const BlockProgram> BlockParser::parse()
{
    m_pos = next(m_nodes, 0);
    auto program = std::make_shared<BlockProgram>();
    program->root = block(BlockScope{}, true);
    acceptOp(u"/");
    // Anything after the optional "/" is refused, so a second block in the same text is not
    // silently dropped.
    if (m_pos < m_nodes.size())
        unsupported(QStringLiteral("texto depois do END final: '%1'").arg(render(current()).left(40)));
    return program;
}

// The scope is taken by value: names declared here are added to this copy, so inner blocks see
// them together with the outer ones, and they vanish at END.
BlockStep BlockParser::block(BlockScope scope, bool root)
{
    BlockStep b{.kind = BlockStep::Kind::Block, .text = QStringLiteral("BEGIN")};
    if (atWord(u"DECLARE")) {
        advance();
        declarations(b, scope);
    }
    expectWord(u"BEGIN");
    // The stop word is left unread, for the tests below to consume.
    b.steps = statements(scope, {u"EXCEPTION", u"END"});
    if (atWord(u"EXCEPTION")) {
        advance();
        expectWord(u"WHEN");
        if (!atWord(u"OTHERS"))
            unsupported(QStringLiteral("EXCEPTION WHEN %1 (só WHEN OTHERS)").arg(render(current())));
        advance();
        expectWord(u"THEN");
        // Counts the handlers open around the cursor. statement() accepts RAISE only while it is
        // above zero, which includes blocks nested inside a handler.
        ++m_handlerDepth;
        // WHEN is a stop too, so that a second handler gets its own message instead of being
        // reported as an unknown command.
        b.handler = statements(scope, {u"END", u"WHEN"});
        --m_handlerDepth;
        if (atWord(u"WHEN"))
            unsupported(QStringLiteral("mais de um tratador de exceção"));
        // Set apart from the step list, so a handler with no steps still differs from no handler.
        b.handlesErrors = true;
    }
    expectWord(u"END");
    // END is not taken for a label, so "END END;" is reported as a missing semicolon.
    if (current().kind == Kind::Ident && current().parts.size() == 1 && !current().isWord(u"END"))
        advance(); // END label
    // Only the outermost END may go without its semicolon.
    if (!acceptOp(u";") && !root)
        unsupported(QStringLiteral("';' ausente depois de END"));
    return b;
}

void BlockParser::declarations(BlockStep& block, BlockScope& scope)
{
    // Also stops at the end of the text; block() then reports the missing BEGIN.
    while (m_pos < m_nodes.size() && !atWord(u"BEGIN")) {
        const SqlNode& name = current();
        static const QStringView kUnsupported[] = {u"CURSOR", u"TYPE", u"PRAGMA", u"PROCEDURE", u"FUNCTION", u"SUBTYPE"};
        for (QStringView w : kUnsupported)
            if (name.isWord(w))
                unsupported(QStringLiteral("declaração %1").arg(w));
        if (name.kind != Kind::Ident || name.parts.size() != 1 || SqlRewriter::isReserved(name))
            unsupported(QStringLiteral("declaração '%1'").arg(render(name)));
        const QString var = name.parts.first();
        advance();
        SqlNodes decl = untilSemicolon();
        size_t assign = SIZE_MAX;
        // The first ":=" or DEFAULT separates the type from the initial value.
        for (size_t i = 0; i < decl.size() && assign == SIZE_MAX; ++i)
            if (decl[i].isOp(u":=") || decl[i].isWord(u"DEFAULT"))
                assign = i;
        const size_t typeAt = next(decl, 0);
        if (typeAt < decl.size() && decl[typeAt].isWord(u"EXCEPTION"))
            unsupported(QStringLiteral("declaração de EXCEPTION"));
        BlockVariable v{.name = var};
        // Translated before the variable itself joins the scope, so an initial value sees only
        // earlier names: in "A NUMBER := 1; B NUMBER := A + 1;" the second finds A, but not B.
        if (assign != SIZE_MAX)
            v.initial = expression(scope, slice(decl, assign + 1, decl.size()));
        block.variables.push_back(std::move(v));
        scope.variables.insert(var);
        // Only a type that starts with the word DATE is recorded here; dateVariables reaches the
        // rewriter through the scope.
        if (typeAt < decl.size() && decl[typeAt].isWord(u"DATE"))
            scope.dateVariables.insert(var);
    }
}

BlockSteps BlockParser::statements(const BlockScope& scope, std::initializer_list<QStringView> stops)
{
    BlockSteps out;
    for (;;) {
        if (m_pos >= m_nodes.size())
            unsupported(QStringLiteral("END ausente"));
        // Stops are looked for between statements only. The END of a CASE in "X := CASE WHEN A = 1
        // THEN 2 END;" does not close the list, because the statement is read whole up to its
        // semicolon.
        for (QStringView w : stops)
            if (atWord(w))
                return out;
        out.push_back(statement(scope));
    }
}

BlockStep BlockParser::statement(const BlockScope& scope)
{
    const SqlNode& n = current();
    const bool inner = n.isWord(u"BEGIN") || n.isWord(u"DECLARE");
    if (inner || n.isWord(u"IF") || n.isWord(u"FOR")) {
        // Compound statements are parsed, and later run, by recursion.
        if (m_depth == kMaxNesting)
            unsupported(QStringLiteral("mais de %1 níveis de BEGIN, IF ou FOR aninhados").arg(kMaxNesting));
        // Counts the compound statements open around this one: kMaxNesting of them are accepted
        // and one more inside is refused. The root block comes straight from parse() and is not
        // counted.
        ++m_depth;
        BlockStep s = inner ? block(scope, false) : n.isWord(u"IF") ? ifStatement(scope) : forLoop(scope);
        --m_depth;
        return s;
    }
    struct Simple
    {
        QStringView word;
        BlockStep::Kind kind;
    };
    static const Simple kSimple[] = {
        {.word = u"NULL", .kind = BlockStep::Kind::Null},
        {.word = u"COMMIT", .kind = BlockStep::Kind::Commit},
        {.word = u"ROLLBACK", .kind = BlockStep::Kind::Rollback},
        {.word = u"RAISE", .kind = BlockStep::Kind::Raise},
    };
    for (const Simple& s : kSimple) {
        if (!n.isWord(s.word))
            continue;
        const QString text = n.text;
        advance();
        // WORK is optional after COMMIT and ROLLBACK. Any other word before the semicolon is
        // refused, so "ROLLBACK TO X" and "RAISE E" fail here.
        if (atWord(u"WORK") && s.kind != BlockStep::Kind::Raise && s.kind != BlockStep::Kind::Null)
            advance();
        if (!acceptOp(u";"))
            unsupported(QStringLiteral("'%1' seguido de '%2'").arg(text, render(current()).left(40)));
        if (s.kind == BlockStep::Kind::Raise && m_handlerDepth == 0)
            unsupported(QStringLiteral("RAISE fora de um tratador de exceção"));
        return BlockStep{.kind = s.kind, .text = text};
    }
    // ELSIF, ELSE and WHEN get here only when misplaced, since the lists that expect them stop
    // before calling statement(). CASE is refused as a command but can still appear inside an
    // expression.
    static const QStringView kUnsupported[] = {u"WHILE", u"LOOP",  u"EXIT",  u"RETURN", u"GOTO",  u"EXECUTE",
                                               u"OPEN",  u"FETCH", u"CLOSE", u"CASE",   u"MERGE", u"SAVEPOINT",
                                               u"LOCK",  u"SET",   u"ELSIF", u"ELSE",   u"WHEN"};
    for (QStringView w : kUnsupported)
        if (n.isWord(w))
            unsupported(QStringLiteral("comando %1").arg(w));
    // What remains is an assignment, an SQL command or a routine call.
    return simple(scope, untilSemicolon());
}

BlockStep BlockParser::ifStatement(const BlockScope& scope)
{
    BlockStep step{.kind = BlockStep::Kind::If, .text = QStringLiteral("IF")};
    // Each pass adds one branch. IF matches on the first pass only: a nested IF is consumed by
    // statements(), which returns here at ELSIF, ELSE or END.
    while (atWord(u"IF") || atWord(u"ELSIF")) {
        advance();
        SqlNodes cond = until({u"THEN"});
        expectWord(u"THEN");
        // The condition becomes a number: "X > 5" is evaluated as SELECT CASE WHEN X > 5 THEN 1
        // ELSE 0 END FROM DUAL. A null condition gives 0, just as IF does not take a branch whose
        // condition is null.
        SqlNodes head{word("CASE"), SqlNode::space(), word("WHEN"), SqlNode::space()};
        SqlNodes tail{SqlNode::space(), word("THEN"), SqlNode::raw(QStringLiteral(" 1 ")), word("ELSE"),
                      SqlNode::raw(QStringLiteral(" 0 ")), word("END")};
        BlockBranch branch{.condition = translate(scope, selectFromDual(head, cond, tail))};
        branch.steps = statements(scope, {u"ELSIF", u"ELSE", u"END"});
        step.branches.push_back(std::move(branch));
    }
    if (atWord(u"ELSE")) {
        advance();
        // ELSE is a branch with no condition set, and it comes last, so the order of branches must
        // be kept.
        step.branches.push_back(BlockBranch{.steps = statements(scope, {u"END"})});
    }
    expectWord(u"END");
    expectWord(u"IF");
    if (!acceptOp(u";"))
        unsupported(QStringLiteral("';' ausente depois de END IF"));
    return step;
}

BlockStep BlockParser::forLoop(const BlockScope& scope)
{
    advance();
    const SqlNode& rec = current();
    if (rec.kind != Kind::Ident || rec.parts.size() != 1)
        unsupported(QStringLiteral("FOR sem registro"));
    BlockStep step{.kind = BlockStep::Kind::ForLoop, .text = QStringLiteral("FOR"), .record = rec.parts.first()};
    advance();
    expectWord(u"IN");
    // Numeric ranges such as "1..10" and named cursors are refused here.
    if (!current().isSubquery())
        unsupported(QStringLiteral("FOR só sobre uma consulta entre parênteses"));
    // Translated with the outer scope, because the record has no row yet while its own query is
    // being read. Only the body below sees the record, through a copy of the scope.
    step.sql = translate(scope, current().children);
    advance();
    expectWord(u"LOOP");
    BlockScope inner = scope;
    inner.records.insert(step.record);
    step.steps = statements(inner, {u"END"});
    expectWord(u"END");
    expectWord(u"LOOP");
    if (!acceptOp(u";"))
        unsupported(QStringLiteral("';' ausente depois de END LOOP"));
    return step;
}

SqlNodes BlockParser::untilSemicolon()
{
    const size_t start = m_pos;
    while (m_pos < m_nodes.size() && !current().isOp(u";"))
        ++m_pos;
    if (m_pos >= m_nodes.size())
        unsupported(QStringLiteral("';' ausente no fim de '%1'").arg(render(slice(m_nodes, start, m_pos)).left(60)));
    SqlNodes out = slice(m_nodes, start, m_pos);
    // Steps over the semicolon, which is not part of the returned nodes.
    advance();
    return out;
}

SqlNodes BlockParser::until(std::initializer_list<QStringView> words)
{
    const size_t start = m_pos;
    // Looks at the nodes of this level only, since parenthesised text sits in the children of a
    // group. Unlike untilSemicolon(), it leaves the cursor on the word found.
    for (; m_pos < m_nodes.size(); m_pos = next(m_nodes, m_pos + 1))
        for (QStringView w : words)
            if (atWord(w))
                return slice(m_nodes, start, m_pos);
    unsupported(QStringLiteral("%1 ausente").arg(words.begin()->toString()));
}

BlockStep BlockParser::simple(const BlockScope& scope, SqlNodes nodes)
{
    // Rendered first, because the nodes are moved or cut further down and the step keeps the
    // statement as written.
    const QString text = render(nodes);
    // A ":=" outside parentheses makes the statement an assignment, whatever its first word. The
    // left side must be a parameter or a variable in scope.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isOp(u":="))
            continue;
        BlockStep step{.kind = BlockStep::Kind::Assign, .text = text};
        step.targets.push_back(target(scope, slice(nodes, 0, i)));
        if (step.targets.front().kind == BlockTarget::Kind::None)
            unsupported(QStringLiteral("atribuição a '%1'").arg(render(slice(nodes, 0, i))));
        step.sql = expression(scope, slice(nodes, i + 1, nodes.size()));
        return step;
    }
    const QString first = firstWord(nodes);
    if (first == QLatin1String("INSERT") || first == QLatin1String("UPDATE") || first == QLatin1String("DELETE"))
        return BlockStep{.kind = BlockStep::Kind::Sql, .text = text, .sql = translate(scope, std::move(nodes))};
    if (first == QLatin1String("SELECT")) {
        size_t into = SIZE_MAX, from = SIZE_MAX;
        // Takes the first INTO and the first FROM after it; what lies between them is the target
        // list. "SELECT A, B INTO X, Y FROM T" gives the targets X and Y.
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].isWord(u"INTO") && into == SIZE_MAX)
                into = i;
            if (nodes[i].isWord(u"FROM") && into != SIZE_MAX && from == SIZE_MAX)
                from = i;
        }
        if (into == SIZE_MAX || from == SIZE_MAX)
            unsupported(QStringLiteral("SELECT sem INTO"));
        BlockStep step{.kind = BlockStep::Kind::SelectInto, .text = text};
        for (const SqlNodes& t : SqlRewriter::splitCommas(slice(nodes, into + 1, from))) {
            step.targets.push_back(target(scope, t));
            if (step.targets.back().kind == BlockTarget::Kind::None)
                unsupported(QStringLiteral("INTO '%1'").arg(render(t)));
        }
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(into), nodes.begin() + static_cast<std::ptrdiff_t>(from));
        // The cut ran up to FROM and took the blank before it, so one is put back to keep the
        // words apart. The example above is left as SELECT A, B FROM T.
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(into), SqlNode::space());
        step.sql = translate(scope, std::move(nodes));
        return step;
    }
    if (first == QLatin1String("RAISE_APPLICATION_ERROR")) {
        const size_t g = next(nodes, next(nodes, 0) + 1);
        const auto args = g < nodes.size() && nodes[g].kind == Kind::Group ? SqlRewriter::splitCommas(nodes[g].children)
                                                                             : std::vector<SqlNodes>{};
        if (args.size() < 2)
            unsupported(QStringLiteral("RAISE_APPLICATION_ERROR sem mensagem"));
        // Only the second argument, the message, is translated for evaluation. The error number
        // stays just in the step's text.
        return BlockStep{.kind = BlockStep::Kind::RaiseError, .text = text, .sql = expression(scope, args[1])};
    }
    return call(scope, nodes);
}

BlockStep BlockParser::call(const BlockScope& scope, const SqlNodes& nodes)
{
    const QString text = render(nodes);
    const size_t at = next(nodes, 0);
    const size_t args = next(nodes, at + 1);
    const bool hasArgs = args < nodes.size() && nodes[args].kind == Kind::Group;
    // The statement must be one name that is not reserved, with at most one parenthesised list and
    // nothing after it.
    if (at >= nodes.size() || nodes[at].kind != Kind::Ident || SqlRewriter::isReserved(nodes[at])
        || next(nodes, hasArgs ? args + 1 : at + 1) < nodes.size())
        unsupported(QStringLiteral("comando '%1'").arg(text.left(60)));
    const SqlNode& name = nodes[at];
    QString full;
    // A name that starts with a schema is used as it is. A two-part name gets the schema of its
    // package in front, and any other, including a name of one part, is unknown.
    if (name.parts.size() >= 2 && OracleNames::isSchema(name.parts.first()))
        full = name.name();
    else if (name.parts.size() == 2 && !OracleNames::packageSchema(name.parts.first()).isEmpty())
        full = OracleNames::packageSchema(name.parts.first()) + QLatin1Char('.') + name.name();
    else
        throw DbError(QStringLiteral("Rotina desconhecida: %1").arg(name.text));
    if (!name.link.isEmpty()) {
        if (name.link != QLatin1String("MASTER"))
            throw DbError(QStringLiteral("Database link não suportado: %1").arg(name.text));
        // The link stays in the routine's name, so the local and the linked routine are called
        // under different names.
        full += QLatin1String("@MASTER");
    }

    BlockStep step{.kind = BlockStep::Kind::Call, .text = text};
    // Quoted as a single identifier, because the full name contains dots and perhaps "@".
    SqlNodes callNodes{SqlNode::raw(QLatin1Char('"') + full + QLatin1Char('"'))};
    if (hasArgs) {
        for (const SqlNodes& a : SqlRewriter::splitCommas(nodes[args].children)) {
            for (const SqlNode& n : a)
                if (n.isOp(u"=>"))
                    unsupported(QStringLiteral("argumentos por nome em '%1'").arg(text.left(60)));
            // One target per argument, in the same order. An argument that is an expression gets
            // kind None, which is not an error here as it is in an assignment, and it keeps later
            // positions aligned.
            step.targets.push_back(target(scope, a));
        }
        callNodes.push_back(nodes[args]);
    } else {
        // A procedure may be called without parentheses, but the function call in the SELECT needs
        // them, so an empty pair is added.
        callNodes.push_back(SqlNode::group({}));
    }
    step.sql = translate(scope, selectFromDual({}, callNodes, {}));
    return step;
}

BlockTarget BlockParser::target(const BlockScope& scope, const SqlNodes& nodes) const
{
    const auto sig = significant(nodes);
    // Only a lone name or parameter can receive a value: "X" qualifies, while "X + 1" gives None.
    if (sig.size() != 1)
        return {};
    const SqlNode& n = *sig.front();
    // Drops the leading mark and folds to upper case, so ":valor" and ":VALOR" are the same
    // target.
    if (n.kind == Kind::Param)
        return {.kind = BlockTarget::Kind::Param, .name = n.text.mid(1).toUpper()};
    // A record's field has two parts, so it is not a target, and neither is a name that no
    // enclosing block declared.
    if (n.kind == Kind::Ident && n.parts.size() == 1 && n.link.isEmpty() && scope.variables.contains(n.parts.first()))
        return {.kind = BlockTarget::Kind::Variable, .name = n.parts.first()};
    return {};
}

BlockSql BlockParser::expression(const BlockScope& scope, const SqlNodes& expr)
{
    return translate(scope, selectFromDual({}, expr, {}));
}

BlockSql BlockParser::translate(const BlockScope& scope, SqlNodes nodes)
{
    // A new rewriter for each fragment keeps its binds separate from those of other fragments. It
    // edits the nodes in place, so they are rendered only afterwards.
    SqlRewriter rewriter(&scope, m_columns);
    rewriter.rewrite(nodes);
    // m_params gathers the parameters of the whole block, each once, in the order in which
    // translation first meets them.
    for (const QString& p : rewriter.params())
        if (!m_params.contains(p))
            m_params << p;
    return BlockSql{.sql = render(nodes), .binds = rewriter.binds()};
}
