// Rewrites one Oracle-dialect statement, as a node tree, into SQLite.
#pragma once

#include "platform/db/DateCalls.h"
#include "platform/db/SqlNode.h"

#include <QSet>
#include <QStringList>

/// Names that an anonymous block's statements see besides their own parameters.
struct BlockScope
{
    /// Local variables (upper case); a reference becomes the parameter ":KORVA_V_<NAME>".
    QSet<QString> variables;
    /// Loop records; "REC.COLUMN" becomes the parameter ":KORVA_V_REC__COLUMN".
    QSet<QString> records;
    /// Variables declared DATE (upper case).
    QSet<QString> dateVariables;
};

class SqlRewriter
{
public:
    /// Prefix of the parameters that carry a block's local variables.
    static constexpr char kVariablePrefix[] = "KORVA_V_";
    /// Parameter that carries SQL%ROWCOUNT inside a block.
    static constexpr char kRowCountParam[] = "KORVA_SQL_ROWCOUNT";

    /// columns: the connection's declared column types, which tell TRUNC/ROUND of a date; may be null.
    explicit SqlRewriter(const BlockScope* scope = nullptr, const DateCalls::ColumnTypes* columns = nullptr)
        : m_scope(scope), m_columns(columns)
    {
    }

    /// Rewrites the nodes in place; raises DbError naming a construct that has no faithful rewrite.
    /// firstRowOnly: the reader takes only the statement's first row (see SelectRewriter::run).
    void rewrite(SqlNodes& nodes, bool firstRowOnly = false);

    /// The statement's own parameters, upper case, in order of first appearance.
    const QStringList& params() const { return m_params; }
    /// Every parameter the rewritten text binds (own parameters, variables, SQL%ROWCOUNT).
    const QStringList& binds() const { return m_binds; }

    /// Words that end an expression operand and can never be an alias.
    static bool isReserved(const SqlNode& n);
    /// Splits nodes at top-level commas (each part trimmed).
    static std::vector<SqlNodes> splitCommas(const SqlNodes& nodes);

private:
    void atoms(SqlNodes& nodes);
    size_t ident(SqlNodes& nodes, size_t i);
    void table(SqlNodes& nodes, size_t i, const QString& text, const QString& implicitAlias);
    static bool setTarget(const SqlNodes& nodes, size_t i);
    void trimCall(SqlNodes& nodes, size_t i);
    void countDistinct(SqlNodes& nodes, size_t i);
    void concat(SqlNodes& nodes);
    void finalCheck(const SqlNodes& nodes) const;
    void addParam(const QString& name, bool own);

    const BlockScope* m_scope;
    const DateCalls::ColumnTypes* m_columns;
    QStringList m_params;
    QStringList m_binds;
};
