// A dataset over rows held in memory, for control and grid tests that need no database.
#pragma once

#include "platform/db/DataSet.h"

#include <QVariantList>

#include <functional>
#include <vector>

class MemoryDataSet : public DataSet
{
public:
    struct Column
    {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;
    };
    MemoryDataSet(std::vector<Column> columns, std::vector<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    /// count integer rows made by a function of the row number, read through the compact cell path.
    MemoryDataSet(std::vector<Column> columns, int count, std::function<qint64(int row, int column)> cell)
        : m_columns(std::move(columns)), m_count(count), m_cell(std::move(cell))
    {
    }

protected:
    void doOpen() override
    {
        std::vector<ColumnDef> defs;
        for (const Column& c : m_columns)
            defs.push_back({.name = c.name, .type = c.type, .size = c.size});
        setColumns(defs);
        for (const QVariantList& row : m_rows) {
            std::vector<QVariant> values;
            for (size_t i = 0; i < m_columns.size(); ++i)
                values.push_back(Field::toStorage(m_columns[i].type, row.value(static_cast<int>(i))));
            appendRow(std::move(values));
        }
        for (int r = 0; r < m_count; ++r) {
            for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
                addCell(m_cell(r, c));
            endRow();
        }
    }

private:
    std::vector<Column> m_columns;
    std::vector<QVariantList> m_rows;
    int m_count = 0;
    std::function<qint64(int, int)> m_cell;
};
