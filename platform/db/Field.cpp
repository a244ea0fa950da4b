/*
 * Reads and writes one column of a dataset's current row in whatever type the caller asks for. A
 * Field holds no value itself: reads go to the owning DataSet by m_index, and writes end in
 * setValue, which converts with toStorage before handing the result over. In the cached form dates
 * are Julian day numbers, integers and booleans are qint64 and null is an empty QVariant;
 * fromStorage, textOf and the typed readers turn that back. Some readers try directCell first and
 * fall back to the stored QVariant when it gives no cell they can use.
 */
#include "platform/db/Field.h"

#include "platform/core/DateValue.h"
#include "platform/core/EditMask.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"

#include <QFile>

#include <cmath>

// The index is not set here and stays -1; DataSet, a friend, assigns the position that the reads
// pass back to it. The owner is held by reference, so it must outlive the field.
Field::Field(DataSet& owner, QString name, FieldType type, FieldKind kind)
    : FieldName(std::move(name)), DataType(type), Kind(kind), m_owner(owner)
{
}

QVariant Field::stored() const
{
    return m_owner.storedValue(m_index);
}

namespace {

bool isDate(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime;
}

bool isText(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

// Lenient reading of a cached value: text that strToFloat refuses counts as 0 here, while numberOf
// and AsInteger raise DbError for it.
double storedNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return ::DisplayFormat::strToFloat(v.toString(), &d) ? d : 0.0;
    }
    return v.toDouble();
}

} // namespace

// Null and empty text are settled first, then the field type decides, and for an Unknown type the
// value's own type does. Text that cannot be read as the field's type raises DbError, so nothing
// is written in that case.
QVariant Field::toStorage(FieldType type, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.typeId();
    if (id == QMetaType::QString && v.toString().isEmpty())
        return {}; // Oracle keeps an empty text as null
    // Tested before the dates, so a date put into a text field is kept as text and not as a day
    // number.
    if (isText(type))
        return v.toString();
    // A date value becomes a day number in any field that is not text, even an Integer or Unknown
    // one.
    if (isDate(type) || id == QMetaType::QDateTime || id == QMetaType::QDate) {
        if (id == QMetaType::QDateTime)
            return DateValue::toJulian(v.toDateTime());
        if (id == QMetaType::QDate)
            return DateValue::toJulian(v.toDate());
        if (id == QMetaType::QString) {
            const QDateTime dt = ::DisplayFormat::strToDateTime(v.toString());
            if (!dt.isValid())
                throw DbError(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
            return DateValue::toJulian(dt);
        }
        // A number given to a date field is taken to be a day number already.
        return v.toDouble();
    }
    switch (type) {
    case FieldType::Integer:
    case FieldType::Boolean:
        if (id == QMetaType::QString) {
            bool ok = false;
            const qint64 i = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw DbError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
            return i;
        }
        // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
        if (id == QMetaType::Double || id == QMetaType::Float)
            return static_cast<qint64>(std::llround(v.toDouble()));
        return v.toLongLong();
    case FieldType::Float:
    case FieldType::Currency:
        if (id == QMetaType::QString) {
            double d = 0;
            if (!::DisplayFormat::strToFloat(v.toString(), &d))
                throw DbError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(v.toString()));
            return d;
        }
        return v.toDouble();
    case FieldType::Blob:
        return v.toByteArray();
    default:
        break;
    }
    // Only the Unknown type gets here. Whole numbers and booleans are widened to qint64 and float
    // to double, the two number types that the readers test for; other values are kept as they
    // come.
    switch (id) {
    case QMetaType::Bool:
        return static_cast<qint64>(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Float:
        return v.toDouble();
    default:
        return v;
    }
}

QVariant Field::fromStorage(FieldType type, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // The leading :: is needed throughout the class, because inside Field the plain name
        // DisplayFormat means the mask member.
        if (v.typeId() == QMetaType::Double)
            return ::DisplayFormat::floatToStr(v.toDouble());
        return v.toString();
    case FieldType::Integer:
        // A cached qint64 is passed on untouched; anything else goes through double and is
        // rounded, so 7.5 reads as 8.
        return v.typeId() == QMetaType::LongLong ? v : QVariant(static_cast<qint64>(std::llround(storedNumber(v))));
    case FieldType::Float:
    case FieldType::Currency:
        return storedNumber(v);
    case FieldType::Boolean:
        return storedNumber(v) != 0.0;
    case FieldType::Date:
    case FieldType::DateTime:
        return DateValue::fromJulian(storedNumber(v));
    case FieldType::Blob:
        return v.toByteArray();
    case FieldType::Unknown:
        break;
    }
    return v;
}

QVariant Field::Value() const
{
    return fromStorage(DataType, stored());
}

void Field::setValue(const QVariant& v)
{
    m_owner.setStoredValue(*this, toStorage(DataType, v));
}

QVariant Field::OldValue() const
{
    return fromStorage(DataType, m_owner.storedOldValue(m_index));
}

bool Field::IsNull() const
{
    // The cell answers without building a QVariant; when directCell gives none, the stored value
    // is asked instead.
    if (const auto* c = m_owner.directCell(m_index))
        return c->type == DataSet::Cell::Null;
    const QVariant v = stored();
    return v.isNull() || !v.isValid();
}

QString Field::AsString() const
{
    if (const auto* c = m_owner.directCell(m_index)) {
        if (c->type == DataSet::Cell::Null)
            return {};
        // The bytes are shown as they are only for text and Unknown fields. Text held in a date,
        // number or boolean field still has to pass through textOf.
        if (c->type == DataSet::Cell::Text && (isText(DataType) || DataType == FieldType::Unknown))
            return QString::fromUtf8(m_owner.m_cells.bytes(*c), static_cast<qsizetype>(c->bytes));
        // Numbers as the stored value below would give them, without a QVariant.
        const bool number = c->type == DataSet::Cell::Int || c->type == DataSet::Cell::Real;
        // A whole number in a Float or Currency field is made a double first, so that it takes the
        // same floatToStr path as in textOf.
        if (number && (DataType == FieldType::Float || DataType == FieldType::Currency))
            return ::DisplayFormat::floatToStr(c->type == DataSet::Cell::Int ? static_cast<double>(c->i) : c->d);
        if (number && (DataType == FieldType::Integer || isText(DataType) || DataType == FieldType::Unknown))
            return c->type == DataSet::Cell::Int ? QString::number(c->i) : ::DisplayFormat::floatToStr(c->d);
    }
    // Dates, booleans and blobs end up here, because their text differs from the plain number or
    // bytes in the cell.
    return textOf(DataType, stored());
}

QString Field::textOf(FieldType type, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
        return ::DisplayFormat::floatToStr(storedNumber(v));
    case FieldType::Date:
    case FieldType::DateTime:
        return ::DisplayFormat::formatDateTime(QString(), DateValue::fromJulian(storedNumber(v)));
    case FieldType::Boolean:
        return storedNumber(v) != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    default:
        // The cast reads the QString inside the variant directly, which is valid only because
        // typeId was checked just before.
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        if (v.typeId() == QMetaType::Double)
            return ::DisplayFormat::floatToStr(v.toDouble());
        return v.toString();
    }
}

// Null reads as 0, so only IsNull tells it from a stored zero. Text must be a whole number once
// trimmed: " 12 " gives 12 and "12.5" raises DbError. A real number is rounded, not cut.
qint64 Field::AsInteger() const
{
    if (const auto* c = m_owner.directCell(m_index)) {
        if (c->type == DataSet::Cell::Null)
            return 0;
        if (c->type == DataSet::Cell::Int)
            return c->i;
    }
    const QVariant v = stored();
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qint64*>(v.constData());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
        return i;
    }
    return static_cast<qint64>(std::llround(v.toDouble()));
}

double Field::AsFloat() const
{
    if (const auto* c = m_owner.directCell(m_index)) {
        switch (c->type) {
        case DataSet::Cell::Null:
            return 0.0;
        case DataSet::Cell::Real:
            return c->d;
        case DataSet::Cell::Int:
            return static_cast<double>(c->i);
        // Other cell types need conversion, which numberOf does from the stored value.
        default:
            break;
        }
    }
    return numberOf(stored());
}

// Null counts as 0, but unreadable text raises DbError instead of passing for a zero.
double Field::numberOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0.0;
    if (v.typeId() == QMetaType::Double)
        return *static_cast<const double*>(v.constData());
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!::DisplayFormat::strToFloat(v.toString(), &d))
            throw DbError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = stored();
    // Null gives DateValue::zeroDate() and not an invalid QDateTime, so callers that must notice a
    // null should ask IsNull.
    if (v.isNull() || !v.isValid())
        return DateValue::zeroDate();
    if (v.typeId() == QMetaType::QString) {
        const QDateTime dt = ::DisplayFormat::strToDateTime(v.toString());
        if (!dt.isValid())
            throw DbError(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
        return dt;
    }
    return DateValue::fromJulian(v.toDouble());
}

bool Field::AsBoolean() const
{
    const QVariant v = stored();
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // Any other text is false, "N" and "0" included. Trimming and upper-casing come first, so
        // " s " is true.
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") || s == QLatin1String("1");
    }
    return v.toDouble() != 0.0;
}

QByteArray Field::AsBlob() const
{
    const QVariant v = stored();
    // Text is handed out as UTF-8 bytes, whereas textOf reads a blob's bytes as Latin-1.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setAsString(const QString& v)
{
    setValue(v.isEmpty() ? QVariant() : QVariant(v));
}

void Field::setAsInteger(qint64 v)
{
    setValue(QVariant(static_cast<qlonglong>(v)));
}

void Field::setAsFloat(double v)
{
    setValue(v);
}

void Field::setAsDateTime(const QDateTime& v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

void Field::setAsDate(const QDate& v)
{
    if (!v.isValid())
        return setValue(QVariant());
    // Stored as its day number: a local date-time built for it would ask the time zone each time
    // (and has no midnight on some past daylight-saving dates). A text field keeps the date-time text.
    if (isText(DataType))
        return setValue(QVariant(QDateTime(v, QTime(0, 0))));
    setValue(QVariant(v));
}

void Field::setAsBoolean(bool v)
{
    setValue(v);
}

void Field::setAsBlob(const QByteArray& v)
{
    // Only a null array clears the field; an empty array that is not null goes to setValue as a
    // value.
    setValue(v.isNull() ? QVariant() : QVariant(v));
}

QString Field::Text() const
{
    QString text = AsString();
    // The handler may replace the text and takes a non-const Field, hence the const_cast in a
    // const method. The false asks for the edit text.
    if (OnGetText)
        OnGetText(const_cast<Field&>(*this), text, false);
    return text;
}

QString Field::DisplayText() const
{
    QString text;
    // Null skips both masks. AsFloat would give 0 for it, and a mask such as "#,##0.00" would then
    // show a zero where the column is empty.
    if (!IsNull() && !DisplayFormat.isEmpty()) {
        if (DataType == FieldType::Float || DataType == FieldType::Currency || DataType == FieldType::Integer)
            text = ::DisplayFormat::formatFloat(DisplayFormat, AsFloat());
        else if (isDate(DataType))
            text = ::DisplayFormat::formatDateTime(DisplayFormat, AsDateTime());
        else
            text = AsString();
    } else if (!IsNull() && !EditMask.isEmpty() && !isDate(DataType) && DataType != FieldType::Float
               && DataType != FieldType::Currency && DataType != FieldType::Integer) {
        // A text kept without its mask's literals (a CNPJ's digits) is shown with them.
        text = FormatMaskText(EditMask, AsString());
    } else {
        text = AsString();
    }
    // Runs last and for null too, so a handler sees the masked text and can also fill in an empty
    // one.
    if (OnGetText)
        OnGetText(const_cast<Field&>(*this), text, true);
    return text;
}

// Use this rather than assigning EditMask, since only this path notifies the dataset's observers.
// An unchanged mask sends no notice.
void Field::setEditMask(const QString& mask)
{
    if (mask == EditMask)
        return;
    EditMask = mask;
    m_owner.notify(DataSetObserver::Event::RecordChanged, this);
}

void Field::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Não foi possível abrir o arquivo \"%1\"").arg(path));
    setAsBlob(f.readAll());
}

void Field::SaveToFile(const QString& path) const
{
    QFile f(path);
    // The value is fetched before the file is opened with Truncate, so an error while reading it
    // leaves an existing file as it was.
    const QByteArray data = AsBlob();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw DbError(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path));
}
