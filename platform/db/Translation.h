// The result of translating one Oracle-dialect text for SQLite.
#pragma once

#include "platform/db/ResultAggregates.h"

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
    /// For a reader that keeps every row: the statement with its whole-result aggregates replaced
    /// by per-row values, and those columns to total after reading; empty when there are none.
    QString sqlReadAll;
    std::vector<ResultAggregate> readAllAggregates;
    /// For a reader of the first row only: the statement that stops there (a select-list ROWNUM is
    /// then 1 instead of a number over every row); empty when it is the same as sql.
    QString sqlFirstRow;
};
