// DataSet: searching, bookmarks, filtering and reading rows other than the current one.
#include "platform/db/DataSet.h"

#include "platform/db/DbError.h"
#include "platform/db/FilterExpression.h"

#include <cmath>

namespace {

// A value that is not a list becomes a list of one, even an invalid QVariant, so the count check
// in findRow sees one value for one field.
QVariantList asList(const QVariant& values)
{
    if (values.typeId() == QMetaType::QVariantList)
        return values.toList();
    if (values.typeId() == QMetaType::QStringList) {
        QVariantList out;
        for (const QString& s : values.toStringList())
            out << s;
        return out;
    }
    return {values};
}

// "CODE; NAME" gives "CODE" and "NAME"; a trailing semicolon adds no entry.
QStringList splitFields(const QString& fields)
{
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

// Compares a cached value with a search key the way the field's type reads it.
bool matches(const Field& field, const QVariant& stored, const QVariant& key, unsigned options)
{
    const bool storedNull = stored.isNull() || !stored.isValid();
    const QVariant k = Field::toStorage(field.DataType, key);
    const bool keyNull = k.isNull() || !k.isValid();
    // Null matches only null, and the search options play no part in it.
    if (storedNull || keyNull)
        return storedNull && keyNull;
    switch (field.DataType) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Boolean:
    case FieldType::Date:
    case FieldType::DateTime: {
        bool okA = false, okB = false;
        const double a = stored.toDouble(&okA);
        const double b = k.toDouble(&okB);
        // The tolerance grows with the stored value, so rounding in large numbers does not hide a
        // match: for 1000000 it is 0.001, for anything up to 1 it stays 1e-9. A value that does
        // not convert to a number matches nothing.
        return okA && okB && std::fabs(a - b) < 1e-9 * std::max(1.0, std::fabs(a));
    }
    default:
        break;
    }
    const QString a = Field::fromStorage(field.DataType, stored).toString();
    const QString b = k.toString();
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

} // namespace

// Returns the position in m_view of the first row whose keys all match, or -1. Rows the view
// leaves out are not found. Fields and values pair up by position, so their counts must agree.
int DataSet::findRow(const QStringList& fields, const QVariantList& values, unsigned options) const
{
    std::vector<const Field*> keys;
    for (const QString& name : fields)
        keys.push_back(&FieldByName(name));
    if (keys.size() != static_cast<size_t>(values.size()))
        throw DbError(QStringLiteral("Número de valores diferente do número de campos da pesquisa"));
    for (size_t row = 0; row < m_view.size(); ++row) {
        const Row* r = m_view[row];
        bool all = true;
        for (size_t k = 0; all && k < keys.size(); ++k)
            all = matches(*keys[k], cellValue(*r, static_cast<size_t>(keys[k]->Index())), values[static_cast<qsizetype>(k)], options);
        if (all)
            return static_cast<int>(row);
    }
    return -1;
}

// BeforeScroll fires even when nothing is found, AfterScroll only after a move. The search comes
// after that event because its result is an index into the view, which a handler could change. On
// failure the cursor stays where it was.
bool DataSet::Locate(const QString& keyFields, const QVariant& values, unsigned options)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    const int row = findRow(splitFields(keyFields), asList(values), options);
    if (row < 0)
        return false;
    m_cur = row;
    m_bof = m_eof = false;
    calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
    return true;
}

// Reads the found row's cells directly, so the cursor stays put and no event fires. The search is
// exact and case-sensitive. One result field gives the bare value, several give a list in the
// order asked, and a closed dataset or a missing row gives an invalid QVariant.
QVariant DataSet::Lookup(const QString& keyFields, const QVariant& values, const QString& resultFields) const
{
    if (!Active())
        return {};
    const int row = findRow(splitFields(keyFields), asList(values), 0);
    if (row < 0)
        return {};
    const Row* r = m_view[static_cast<size_t>(row)];
    QVariantList out;
    for (const QString& name : splitFields(resultFields)) {
        const Field& f = FieldByName(name);
        out << Field::fromStorage(f.DataType, cellValue(*r, static_cast<size_t>(f.Index())));
    }
    return out.size() == 1 ? out.first() : QVariant(out);
}

Bookmark DataSet::GetBookmark() const
{
    const Row* r = currentRow();
    return r ? Bookmark{r->id} : Bookmark{};
}

bool DataSet::BookmarkValid(const Bookmark& bookmark) const
{
    return bookmark.isValid()
        && std::any_of(m_view.begin(), m_view.end(), [&](const Row* r) { return r->id == bookmark.rowId; });
}

// Unlike Locate, a missing row throws before any scroll event fires. The row is sought after
// CheckBrowseMode, in the view as that call left it.
void DataSet::GotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    CheckBrowseMode();
    const auto it = std::find_if(m_view.begin(), m_view.end(), [&](const Row* r) { return r->id == bookmark.rowId; });
    if (!bookmark.isValid() || it == m_view.end())
        throw DbError(QStringLiteral("Registro não encontrado"));
    fire(BeforeScroll);
    m_cur = static_cast<int>(it - m_view.begin());
    m_bof = m_eof = false;
    calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
}

void DataSet::setFilter(const QString& expression)
{
    // Parsing comes first: if it throws, the previous filter and its text both stay in place.
    m_filter = expression.trimmed().isEmpty() ? nullptr : FilterExpression::parse(expression);
    m_filterText = expression;
    if (m_filtered && Active()) {
        CheckBrowseMode();
        rebuildView(nullptr);
        First();
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // Must come before the flag flips, so that a pending edit is dealt with under the old filter
    // setting.
    if (Active())
        CheckBrowseMode();
    m_filtered = filtered;
    if (Active()) {
        rebuildView(nullptr);
        First();
    }
}

// Lends the fields another row's values for the length of one read, without moving the cursor. The
// current row is read straight from its fields; a row out of range gives a default-made result.
template <class Read>
auto DataSet::readAtRow(int row, int fieldIndex, Read read) -> decltype(read(std::declval<Field&>()))
{
    if (row == m_cur)
        return read(Fields(fieldIndex));
    if (row < 0 || row >= RecordCount())
        return {};
    Row* r = m_view[static_cast<size_t>(row)];
    std::vector<QVariant> values = materialize(*r);
    calculate(values);
    // The scope points at values, so values is declared before it and outlives it.
    ApplyScope scope(*this, &values, nullptr);
    return read(Fields(fieldIndex));
}

QVariant DataSet::ValueAt(int row, int fieldIndex)
{
    return readAtRow(row, fieldIndex, [](Field& f) { return f.Value(); });
}

QString DataSet::DisplayTextAt(int row, int fieldIndex)
{
    return readAtRow(row, fieldIndex, [](Field& f) { return f.DisplayText(); });
}
