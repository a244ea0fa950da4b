// Parses an anonymous block into a BlockProgram, translating each statement for SQLite.
#pragma once

#include "platform/db/BlockProgram.h"
#include "platform/db/SqlNode.h"
#include "platform/db/SqlRewriter.h"

#include <memory>

class BlockParser
{
public:
    explicit BlockParser(const SqlNodes& nodes, const DateCalls::ColumnTypes* columns = nullptr)
        : m_nodes(nodes), m_columns(columns)
    {
    }

    /// Raises DbError naming a statement or construct it does not support.
    std::shared_ptr<const BlockProgram> parse();
    /// The block's own parameters, upper case, in order of first appearance.
    const QStringList& params() const { return m_params; }

private:
    const SqlNode& at(size_t i) const;
    const SqlNode& current() const { return at(m_pos); }
    void advance();
    bool atWord(QStringView w) const { return current().isWord(w); }
    void expectWord(QStringView w);
    bool acceptOp(QStringView op);
    [[noreturn]] void unsupported(const QString& what) const;

    BlockStep block(BlockScope scope, bool root);
    void declarations(BlockStep& block, BlockScope& scope);
    BlockSteps statements(const BlockScope& scope, std::initializer_list<QStringView> stops);
    BlockStep statement(const BlockScope& scope);
    BlockStep ifStatement(const BlockScope& scope);
    BlockStep forLoop(const BlockScope& scope);
    BlockStep simple(const BlockScope& scope, SqlNodes nodes);
    BlockStep call(const BlockScope& scope, const SqlNodes& nodes);
    /// Nodes up to the next top-level ';' (consumed).
    SqlNodes untilSemicolon();
    SqlNodes until(std::initializer_list<QStringView> words);

    BlockSql translate(const BlockScope& scope, SqlNodes nodes);
    BlockSql expression(const BlockScope& scope, const SqlNodes& expr);
    BlockTarget target(const BlockScope& scope, const SqlNodes& nodes) const;

    const SqlNodes& m_nodes;
    const DateCalls::ColumnTypes* m_columns;
    size_t m_pos = 0;
    int m_handlerDepth = 0;
    int m_depth = 0;
    QStringList m_params;
};
