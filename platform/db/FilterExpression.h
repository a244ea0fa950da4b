// The filter condition of a dataset: comparisons of fields with literals joined by AND, OR and NOT.
#pragma once

#include <QString>

#include <memory>

class DataSet;

class FilterExpression
{
public:
    /// Raises DbError "Expressão de filtro inválida: ..." when the text cannot be read.
    static std::unique_ptr<FilterExpression> parse(const QString& text);
    virtual ~FilterExpression() = default;
    /// Evaluated on the dataset's current row; fields are looked up by name each time.
    virtual bool matches(const DataSet& dataSet) const = 0;
};
