// The engine that turns one record table and the current rows into the record's text.
#pragma once

#include "remittance/RecordContext.h"
#include "remittance/RecordLayout.h"

#include <QString>

class DataSet;
class Field;

#include <vector>

class RecordFormatter
{
public:
    explicit RecordFormatter(const RecordSpec& spec);

    const RecordSpec& spec() const { return *m_spec; }
    /// The record's text, field after field; a value longer than its field is written whole.
    /// Raises when a column is missing or a value cannot be read or computed.
    QString format(RecordContext& ctx) const;
    /// The same text written over record, whose room serves record after record.
    void format(RecordContext& ctx, QString& record) const;

    /// The text of one field alone (for messages and tests).
    static QString fieldText(const FieldSpec& field, const RecordContext& ctx);

private:
    struct Entry
    {
        const FieldSpec* spec;
        QString name; // kept so that the datasets' name cache recognises it
        QString text; // a literal's finished text, or the date pattern
        bool done = false; // text is the field's text whatever the row
        bool plainDate = false; // a date whose pattern is written digit by digit
        // The column found the last time, in that dataset: found again by position.
        mutable const DataSet* set = nullptr;
        mutable const Field* column = nullptr;
    };
    static bool readsColumn(Source::Kind kind);
    static const Field& columnOf(const Entry& e, const RecordContext& ctx);
    const RecordSpec* m_spec;
    std::vector<Entry> m_fields;
    bool m_usesClock = false;

    /// column is the field's column when its source reads one.
    static QString value(const FieldSpec& field, const Field* column, const QString& text, const RecordContext& ctx);
    static QString apply(QString text, const FieldSpec& field);
};
