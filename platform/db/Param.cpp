/*
 * Holds the named values of a statement and converts them between C++ types and QVariant. The
 * typed setters mark a parameter as bound, fill in a type only while none is declared, and store
 * empty text and invalid dates as null; the getters turn null into an empty, zero or false value.
 * ParamList owns each parameter on the heap, so a pointer to one survives growth of the list.
 * ResetTo fits the list to a set of names, and ValueToBind hands out the values.
 */
#include "platform/db/Param.h"

#include "platform/core/DateValue.h"
#include "platform/db/DbError.h"

bool Param::IsNull() const
{
    return Value.isNull() || !Value.isValid();
}

// Null counts as a given value: the parameter is bound afterwards, so ValueToBind returns the null
// instead of raising. The declared type stays.
void Param::Clear()
{
    Value = QVariant();
    Bound = true;
}

void Param::setAsString(const QString& v)
{
    Bound = true;
    // A type already declared wins: a Date parameter given text stays a Date, and only Value takes
    // the new form.
    if (DataType == FieldType::Unknown)
        DataType = FieldType::String;
    Value = v.isEmpty() ? QVariant() : QVariant(v);
}

void Param::setAsInteger(qint64 v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Integer;
    Value = v;
}

void Param::setAsFloat(double v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Float;
    Value = v;
}

void Param::setAsCurrency(double v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Currency;
    Value = v;
}

void Param::setAsBoolean(bool v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Boolean;
    Value = v;
}

void Param::setAsDate(const QDate& v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Date;
    Value = v.isValid() ? QVariant(QDateTime(v, QTime(0, 0))) : QVariant();
}

void Param::setAsDateTime(const QDateTime& v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::DateTime;
    Value = v.isValid() ? QVariant(v) : QVariant();
}

void Param::setAsBlob(const QByteArray& v)
{
    Bound = true;
    if (DataType == FieldType::Unknown)
        DataType = FieldType::Blob;
    // Only a null array becomes null; an empty array that is not null stays an empty blob, unlike
    // empty text.
    Value = v.isNull() ? QVariant() : QVariant(v);
}

void Param::setValue(const QVariant& v)
{
    Bound = true;
    // Returns before the type is touched: a null says nothing about it, so an undeclared parameter
    // stays Unknown until a real value comes.
    if (!v.isValid() || v.isNull()) {
        Value = QVariant();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        setAsString(v.toString());
        break;
    case QMetaType::QDate:
        setAsDate(v.toDate());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(v.toDateTime());
        break;
    case QMetaType::Bool:
        setAsBoolean(v.toBool());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        setAsInteger(v.toLongLong());
        break;
    case QMetaType::QByteArray:
        setAsBlob(v.toByteArray());
        break;
    default:
        Value = v;
    }
}

QString Param::AsString() const
{
    if (IsNull())
        return {};
    // Only the day is written; the time of day is dropped.
    if (Value.typeId() == QMetaType::QDateTime)
        return Value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return Value.toString();
}

qint64 Param::AsInteger() const
{
    return IsNull() ? 0 : Value.toLongLong();
}

double Param::AsFloat() const
{
    return IsNull() ? 0.0 : Value.toDouble();
}

QDateTime Param::AsDateTime() const
{
    if (IsNull())
        return DateValue::zeroDate();
    // Numbers are read as Julian days, so a value set through setAsFloat or setAsInteger can still
    // be read as a date.
    if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::LongLong)
        return DateValue::fromJulian(Value.toDouble());
    return Value.toDateTime();
}

bool Param::AsBoolean() const
{
    return !IsNull() && Value.toBool();
}

namespace {

// Parameter names are looked up for every row a statement runs for, nearly always in ASCII: equal
// lengths first (case folding keeps a name's length), then letters compared without case, and the
// full Unicode folding only when another character differs.
bool sameName(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t cx = x[i].unicode();
        const char16_t cy = y[i].unicode();
        if (cx == cy)
            continue;
        if (cx >= 128 || cy >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 folds ASCII case: 'N' (0x4E) becomes 'n' (0x6E). The range test is
        // needed because the bit also joins pairs that are not letters, such as '[' (0x5B) and '{'
        // (0x7B).
        const char16_t lower = cx | 0x20;
        if (lower != (cy | 0x20) || lower < u'a' || lower > u'z')
            return false;
    }
    return true;
}

} // namespace

ParamList::ParamList(const ParamList& other)
{
    *this = other;
}

ParamList& ParamList::operator=(const ParamList& other)
{
    // Without this test, assigning a list to itself would clear the source before it is copied.
    // The copies are new objects, so pointers to this list's former parameters end with the clear.
    if (this == &other)
        return *this;
    m_items.clear();
    for (const auto& p : other.m_items)
        m_items.push_back(std::make_unique<Param>(*p));
    return *this;
}

Param* ParamList::FindParam(const QString& name)
{
    for (auto& p : m_items)
        if (sameName(p->Name, name))
            return p.get();
    return nullptr;
}

const Param* ParamList::FindParam(const QString& name) const
{
    return const_cast<ParamList*>(this)->FindParam(name);
}

Param& ParamList::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name))
        return *p;
    throw DbError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

const Param& ParamList::ParamByName(const QString& name) const
{
    return const_cast<ParamList*>(this)->ParamByName(name);
}

const QVariant& ParamList::ValueToBind(const QString& name) const
{
    const Param* p = FindParam(name);
    // An output parameter passes unbound, with its null; an InputOutput one does not, since the
    // statement also reads it.
    if (p && (p->Bound || p->ParamType == ParamDirection::Output))
        return p->Value;
    throw DbError(QStringLiteral("Nenhum valor atribuído ao parâmetro '%1'").arg(name));
}

Param& ParamList::CreateParam(const QString& name, FieldType type, ParamDirection dir)
{
    m_items.push_back(std::make_unique<Param>(name, type, dir));
    return *m_items.back();
}

void ParamList::ResetTo(const QStringList& names)
{
    // A statement run again keeps its list as it is.
    if (m_items.size() == static_cast<size_t>(names.size())) {
        size_t i = 0;
        while (i < m_items.size() && sameName(m_items[i]->Name, names[static_cast<qsizetype>(i)]))
            ++i;
        if (i == m_items.size())
            return;
    }
    std::vector<std::unique_ptr<Param>> next;
    for (const QString& n : names) {
        bool moved = false;
        for (auto& p : m_items) {
            // A moved parameter leaves a null pointer behind, hence the test of p, and cannot be
            // taken twice: from A, B the names B, A, A give the old B, the old A and a new,
            // unbound A.
            if (p && sameName(p->Name, n)) {
                next.push_back(std::move(p));
                moved = true;
                break;
            }
        }
        if (!moved)
            next.push_back(std::make_unique<Param>(n));
    }
    // Parameters that no name took are destroyed here with their values; pointers to those that
    // stayed remain good.
    m_items = std::move(next);
}
