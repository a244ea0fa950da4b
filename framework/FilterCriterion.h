// The filter dialog's criterion is text the user may type into. Before it reaches the database it is
// parsed and rebuilt: only the query's own columns, comparisons, LIKE, BETWEEN, AND/OR/NOT,
// parentheses, literal values and TO_DATE of a literal date are accepted, and every literal becomes a
// bound parameter. Anything else is refused, so the text can never change the statement's shape.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct FilterCriterion
{
    struct Value
    {
        QString name;
        QVariant value;
        FieldType type = FieldType::Unknown;
    };
    /// The rebuilt condition, columns in double quotes and literals as ":name" parameters.
    QString sql;
    std::vector<Value> values;
};

/// Parses criterion over the columns (matched without regard to case; the listed spelling is used).
/// Parameters are named paramPrefix + 1, 2, ... Raises KorvaError with a Portuguese message naming
/// the first thing refused. An empty (blank) criterion gives an empty condition.
FilterCriterion ParseFilterCriterion(const QString& criterion, const QStringList& columns,
                                     const QString& paramPrefix);

/// Checks an ordering item list ("NOME", "\"CODIGO\" desc", ...) against the columns and rebuilds it
/// as quoted names with an optional " desc". Raises KorvaError for an unknown name or anything else.
QString SafeOrdering(const QStringList& items, const QStringList& columns);
