// An anonymous block (BEGIN ... END; or DECLARE ... BEGIN ... END;) parsed into steps that SQLite can run.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct BlockStep;
using BlockSteps = std::vector<BlockStep>;

/// Where a step writes a value: a parameter of the block or a local variable (upper case, bare name).
struct BlockTarget
{
    enum class Kind { None, Param, Variable };
    Kind kind = Kind::None;
    QString name{};
};

/// A translated SQLite statement and every parameter it binds: the block's own parameters by name, local
/// variables as ":KORVA_V_<NAME>" and SQL%ROWCOUNT as ":KORVA_SQL_ROWCOUNT".
struct BlockSql
{
    QString sql{};
    QStringList binds{};
};

struct BlockVariable
{
    QString name{};
    /// "SELECT <default> FROM DUAL"; empty when the variable starts null.
    BlockSql initial{};
};

struct BlockBranch
{
    /// "SELECT CASE WHEN <condition> THEN 1 ELSE 0 END FROM DUAL"; empty for ELSE.
    BlockSql condition{};
#ifdef __clang__
    // clang instantiates a {} initializer here, while BlockStep is still incomplete; gcc's
    // missing-initializer warning on designated initializers wants it.
    BlockSteps steps;
#else
    BlockSteps steps{};
#endif
};

struct BlockStep
{
    enum class Kind {
        Sql,        // INSERT, UPDATE or DELETE
        SelectInto, // sql is the query; targets receive the columns of its single row
        Call,       // sql is SELECT "PROC"(args) FROM DUAL; targets: one per argument
        Assign,     // sql is SELECT <expr> FROM DUAL; targets: one
        Commit,
        Rollback,
        Null,
        Raise,      // re-raises the error being handled
        RaiseError, // RAISE_APPLICATION_ERROR: sql gives the message
        Block,      // variables, steps, handler
        If,         // branches
        ForLoop,    // sql is the query; record names the loop record; steps run per row
    };

    Kind kind = Kind::Null;
    /// The statement as written, for error messages.
    QString text{};
    BlockSql sql{};
    std::vector<BlockTarget> targets{};
    std::vector<BlockVariable> variables{};
    BlockSteps steps{};
    /// EXCEPTION WHEN OTHERS THEN handler (a Block only).
    bool handlesErrors = false;
    BlockSteps handler{};
    std::vector<BlockBranch> branches{};
    QString record{};
};

struct BlockProgram
{
    /// A Block step.
    BlockStep root;
};
