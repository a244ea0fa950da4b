/*
 * Gathers the values of one row to append, in slots found by field index. clear must come first,
 * as it gives the row one slot per field; the setters then write a number, or a text's length and
 * its place in the shared m_text buffer. Values whose type does not fit the field take the way
 * through Field::toStorage and setStored, and stored turns a slot back into a QVariant.
 */
#include "platform/db/PlainRow.h"

#include "platform/core/DateValue.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QVariant>

#include <cstring>
#include <type_traits>

void PlainRow::clear(const DataSet& dataSet)
{
    const auto columns = static_cast<size_t>(dataSet.FieldCount());
    // The memset relies on both: a member that cannot be copied as bytes, or a Null that is not
    // zero, stops the build here.
    static_assert(std::is_trivially_copyable_v<Value> && Value::Null == 0);
    // A null value is all zero bytes: a row is cleared for every row appended.
    if (m_values.size() == columns)
        std::memset(static_cast<void*>(m_values.data()), 0, columns * sizeof(Value));
    else
        m_values.assign(columns, Value{});
    m_text.clear();
}

void PlainRow::notInRow(const Field& field)
{
    throw DbError(QStringLiteral("Campo '%1' fora da linha").arg(field.FieldName));
}

void PlainRow::setUtf8(Value& v, const char* data, qsizetype size)
{
    if (size <= 0) {
        v = Value{}; // Oracle has no empty text
        return;
    }
    v.kind = Value::Text;
    // The slot keeps an offset and not a pointer, as m_text may move when a later text makes it
    // grow. Setting a field again leaves its old bytes there until clear.
    v.offset = m_text.size();
    v.bytes = static_cast<quint32>(size);
    m_text.append(data, static_cast<size_t>(size));
}

void PlainRow::setStored(const Field& field, const QVariant& stored)
{
    Value& v = at(field);
    v = Value{};
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return;
    case QMetaType::Double:
        v.kind = Value::Real;
        v.d = stored.toDouble();
        return;
    case QMetaType::LongLong:
        v.kind = Value::Int;
        v.i = stored.toLongLong();
        return;
    case QMetaType::QString: {
        const QByteArray utf8 = stored.toString().toUtf8();
        setUtf8(v, utf8.constData(), utf8.size());
        return;
    }
    default:
        // DataSet::CanAppendPlainRows leaves out the fields that store anything else.
        throw DbError(QStringLiteral("Campo '%1': valor que a linha não guarda").arg(field.FieldName));
    }
}

void PlainRow::setText(const Field& field, const QString& value)
{
    if (value.isEmpty())
        return setNull(field);
    if (field.DataType != FieldType::String && field.DataType != FieldType::Memo)
        return setStored(field, Field::toStorage(field.DataType, value));
    Value& v = at(field);
    v = Value{};
    // Short ASCII texts (codes, names, numbers as text) are the usual case: no UTF-8 copy.
    char ascii[64];
    qsizetype n = 0;
    if (value.size() <= qsizetype(sizeof ascii)) {
        for (const QChar c : value) {
            if (c.unicode() >= 0x80)
                break;
            ascii[n++] = static_cast<char>(c.unicode());
        }
    }
    // n reaches the full size only when the text fitted and was all ASCII: "São" stops at 1 of 3
    // and goes through toUtf8 as four bytes, and a text of 65 characters leaves n at 0.
    if (n == value.size()) {
        setUtf8(v, ascii, n);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    setUtf8(v, utf8.constData(), utf8.size());
}

void PlainRow::setLatin1(const Field& field, QByteArrayView latin1)
{
    setText(field, QString::fromLatin1(latin1));
}

void PlainRow::setDate(const Field& field, const QDate& value)
{
    if (!value.isValid())
        return setNull(field);
    if (field.DataType == FieldType::String || field.DataType == FieldType::Memo)
        return setStored(field, Field::toStorage(field.DataType, QDateTime(value, QTime(0, 0))));
    Value& v = at(field);
    v = Value{};
    v.kind = Value::Real;
    // The slot holds the Julian day as a real number, so stored gives back a double and not a
    // QDate.
    v.d = DateValue::toJulian(value);
}


QVariant PlainRow::stored(const Field& field) const
{
    const auto i = static_cast<size_t>(field.Index());
    // A field beyond the row, or any field before the first clear, reads as an invalid QVariant
    // here, where the setters raise through at.
    if (i >= m_values.size())
        return {};
    const Value& v = m_values[i];
    switch (v.kind) {
    case Value::Int:
        return QVariant(static_cast<qlonglong>(v.i));
    case Value::Real:
        return v.d;
    case Value::Text:
        return QString::fromUtf8(textOf(v), static_cast<qsizetype>(v.bytes));
    case Value::Null:
        break;
    }
    return {};
}
