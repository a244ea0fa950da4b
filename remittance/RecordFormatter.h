// The engine that turns one record table and the current rows into the record's text.
#pragma once

#include "remittance/RecordContext.h"
#include "remittance/RecordLayout.h"

#include <QString>

#include <vector>

class RecordFormatter
{
public:
    explicit RecordFormatter(const RecordSpec& spec);

    const RecordSpec& spec() const { return *m_spec; }
    /// The record's text, field after field; a value longer than its field is written whole.
    /// Raises when a column is missing or a value cannot be read or computed.
    QString format(RecordContext& ctx) const;

    /// The text of one field alone (for messages and tests).
    static QString fieldText(const FieldSpec& field, const RecordContext& ctx);

private:
    struct Entry
    {
        const FieldSpec* spec;
        QString name; // kept so that the datasets' name cache recognises it
    };
    const RecordSpec* m_spec;
    std::vector<Entry> m_fields;
    bool m_usesClock = false;

    static QString value(const FieldSpec& field, const QString& name, const RecordContext& ctx);
    static QString apply(QString text, const FieldSpec& field);
};
