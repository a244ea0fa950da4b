// The result of translating one Oracle-dialect text for SQLite.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct BlockProgram;

struct Translation
{
    /// The SQLite statement; empty when the text is an anonymous block.
    QString sql;
    /// The text's own parameters, upper case, in order of first appearance (":1" gives "1").
    QStringList paramNames;
    /// The parsed anonymous block (BEGIN ... END; or DECLARE ... BEGIN ... END;), else null.
    std::shared_ptr<const BlockProgram> block;
    /// True when the statement returns rows (a SELECT or WITH query).
    bool returnsRows = false;
};
