// The values of a row appended without editing it (DataSet::AppendPlainRow): each data column's
// value in the form a field would store it, numbers and texts without a QVariant each. One object
// serves many rows: clear() between them keeps its room.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

#include <cstring>
#include <string>
#include <vector>

#include "platform/db/Field.h"

class DataSet;

class PlainRow
{
public:
    /// Every column of the dataset null.
    void clear(const DataSet& dataSet);

    /// What Field::setAsFloat, setAsString, setAsDate and Clear would store in the field.
    void setNumber(const Field& field, double value)
    {
        if (field.DataType != FieldType::Float && field.DataType != FieldType::Currency)
            return setStored(field, Field::toStorage(field.DataType, value));
        Value& v = at(field);
        v = Value{};
        v.kind = Value::Real;
        v.d = value;
    }
    void setText(const Field& field, const QString& value);
    /// The same for a text given as Latin-1 bytes. ASCII bytes are not copied: they must stay as
    /// they are until the row is appended or the row cleared.
    void setText(const Field& field, QByteArrayView latin1)
    {
        // The usual case, an ASCII text for a text column, is written here.
        if (latin1.isEmpty())
            return setNull(field);
        if ((field.DataType != FieldType::String && field.DataType != FieldType::Memo) || !ascii(latin1))
            return setLatin1(field, latin1);
        Value& v = at(field);
        v = Value{};
        v.kind = Value::Text;
        v.bytes = static_cast<quint32>(latin1.size());
        v.held = true;
        v.outside = latin1.data();
    }
    void setDate(const Field& field, const QDate& value);
    void setNull(const Field& field) { at(field) = Value{}; }
    /// The field's value as the row holds it (the stored form Field::textOf and numberOf read).
    QVariant stored(const Field& field) const;

private:
    friend class DataSet;
    // Sixteen bytes: a row's values are cleared for every row appended.
    struct Value
    {
        enum Kind : quint8 { Null, Int, Real, Text };
        Kind kind = Null;
        /// A text's bytes are held by the caller (outside) rather than in m_text (offset).
        bool held = false;
        quint32 bytes = 0;
        union {
            qint64 i;
            double d;
            size_t offset;
            const char* outside;
        };
        Value() : i(0) {}
    };
    Value& at(const Field& field)
    {
        const auto i = static_cast<size_t>(field.Index());
        if (i >= m_values.size())
            notInRow(field);
        return m_values[i];
    }
    [[noreturn]] static void notInRow(const Field& field);
    /// ASCII is its own UTF-8. Eight bytes are tested at a time, the last eight overlapping.
    static bool ascii(QByteArrayView latin1)
    {
        const char* p = latin1.data();
        const qsizetype n = latin1.size();
        quint64 altos = 0;
        if (n >= 8) {
            quint64 oito;
            for (qsizetype i = 0; i + 8 <= n; i += 8) {
                std::memcpy(&oito, p + i, 8);
                altos |= oito;
            }
            std::memcpy(&oito, p + n - 8, 8);
            altos |= oito;
        } else {
            for (qsizetype i = 0; i < n; ++i)
                altos |= static_cast<unsigned char>(p[i]);
        }
        return !(altos & 0x8080808080808080ull);
    }
    /// setText for Latin-1 that is not ASCII or a column that is not text.
    void setLatin1(const Field& field, QByteArrayView latin1);
    const char* textOf(const Value& v) const { return v.held ? v.outside : m_text.data() + v.offset; }
    /// A value in the form Field::toStorage gives it.
    void setStored(const Field& field, const QVariant& stored);
    void setUtf8(Value& v, const char* data, qsizetype size);

    std::vector<Value> m_values;
    /// The texts' bytes (UTF-8), one after another.
    std::string m_text;
};
