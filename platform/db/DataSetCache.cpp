// DataSet: fields, the row cache and observers.
#include "platform/db/DataSet.h"

#include "platform/db/DataSetObserver.h"
#include "platform/db/DbError.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/PlainRow.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace {

// Case-insensitive hash of a field name, without building an upper-case copy.
size_t nameHash(const QString& name)
{
    size_t h = 1469598103934665603ull;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // ASCII letters are folded by arithmetic ('a', 97, becomes 65) and only characters from
        // 128 up pay for toUpper. Names that differ in letter case must hash alike here, because
        // FindField compares only the fields that share the hash.
        const char16_t up = (u >= 'a' && u <= 'z') ? static_cast<char16_t>(u - 32) : (u < 128 ? u : c.toUpper().unicode());
        h = (h ^ up) * 1099511628211ull;
    }
    return h;
}

} // namespace
// --- fields -----------------------------------------------------------------------------------

Field* DataSet::FindField(const QString& name) const
{
    // Literal texts can lie a few bytes apart: mix every bit of the address into the slot.
    const quint64 address = reinterpret_cast<quintptr>(name.constData());
    // QChar data is two-byte aligned, so the lowest address bit says nothing and is shifted out.
    // The top 8 bits of the product give a slot from 0 to 255.
    NameHit& hit = m_nameCache[((address >> 1) * 0x9E3779B97F4A7C15ull >> 56) % m_nameCache.size()];
    if (hit.data == name.constData() && hit.field >= 0) {
        Field* f = m_fields[static_cast<size_t>(hit.field)].get();
        // The same address may later hold another text, so a remembered slot is a hint and the
        // name is compared again before it is trusted.
        if (f->FieldName == name || f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    const auto [begin, end] = m_fieldIndex.equal_range(nameHash(name));
    for (auto it = begin; it != end; ++it) {
        Field* f = m_fields[static_cast<size_t>(it->second)].get();
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0) {
            // A colliding name simply takes over the slot; the loser goes through the hash index
            // next time. Names that are not found are not remembered.
            hit = {name.constData(), it->second};
            return f;
        }
    }
    return nullptr;
}

// Keyed by the pointer, not the characters, so the text at that address must never change. Map
// elements stay put when the map grows, so the returned reference lasts as long as the calling
// thread.
const QString& literalFieldName(const char* name)
{
    thread_local std::unordered_map<const char*, QString> names;
    auto it = names.find(name);
    if (it == names.end())
        it = names.emplace(name, QString::fromLatin1(name)).first;
    return it->second;
}

Field& DataSet::FieldByName(const QString& name) const
{
    if (Field* f = FindField(name))
        return *f;
    throw DbError(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

QStringList DataSet::FieldNames() const
{
    QStringList out;
    for (const auto& f : m_fields)
        out << f->FieldName;
    return out;
}

// Must run after any change to m_fields: the name cache and the index hold positions in that
// vector, and a stale position would lead to another field.
void DataSet::indexFields()
{
    m_nameCache.fill({});
    m_fieldIndex.clear();
    m_hasCalc = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = static_cast<int>(i);
        m_fieldIndex.emplace(nameHash(m_fields[i]->FieldName), static_cast<int>(i));
        m_hasCalc = m_hasCalc || m_fields[i]->Kind != FieldKind::Data;
    }
}

// Allowed only while closed, because rows are given one value slot per field when they are stored.
// Calculated fields stay behind the data columns: with 3 data columns, the first calculated field
// has index 3.
Field& DataSet::CreateCalculatedField(const QString& name, FieldType type, int size)
{
    if (Active())
        throw DbError(QStringLiteral("Não é possível criar o campo '%1' com o conjunto de dados aberto").arg(name));
    auto f = std::make_unique<Field>(*this, name, type, FieldKind::Calculated);
    f->Size = size;
    m_fields.push_back(std::move(f));
    indexFields();
    return *m_fields.back();
}

Field& DataSet::CreateLookupField(const QString& name,
                                  FieldType type,
                                  const QString& keyFields,
                                  DataSet* lookupDataSet,
                                  const QString& lookupKeyFields,
                                  const QString& resultField)
{
    Field& f = CreateCalculatedField(name, type);
    // The field was indexed as Calculated, which already set m_hasCalc; Lookup is not Data either,
    // so no new indexing is needed.
    f.Kind = FieldKind::Lookup;
    f.KeyFields = keyFields;
    f.LookupDataSet = lookupDataSet;
    f.LookupKeyFields = lookupKeyFields;
    f.LookupResultField = resultField;
    return f;
}

// Old data fields are moved to m_retired and taken back by name, so a Field keeps its address and
// its handlers across reopenings. Fields whose column is gone stay in m_retired, which keeps
// references to them valid and lets them return if the column does.
void DataSet::setColumns(const std::vector<ColumnDef>& columns)
{
    std::vector<std::unique_ptr<Field>> next;
    std::vector<std::unique_ptr<Field>> calc;
    for (auto& f : m_fields)
        (f->Kind == FieldKind::Data ? m_retired : calc).push_back(std::move(f));
    m_fields.clear();
    for (const ColumnDef& c : columns) {
        std::unique_ptr<Field> field;
        for (auto& old : m_retired) {
            // A slot already taken is null. When two columns share a name, the first takes the old
            // field and the second gets a new one, unless another retired field matches.
            if (old && old->FieldName.compare(c.name, Qt::CaseInsensitive) == 0) {
                field = std::move(old);
                break;
            }
        }
        if (field) {
            field->FieldName = c.name;
            field->DataType = c.type;
        } else {
            field = std::make_unique<Field>(*this, c.name, c.type, FieldKind::Data);
        }
        field->Size = c.size;
        next.push_back(std::move(field));
    }
    std::erase(m_retired, nullptr);
    m_dataFields = static_cast<int>(next.size());
    // These are kept by column position, which may now mean another column. This is why
    // keepEveryCell has to be called after setColumns.
    m_everyCell.clear();
    m_lastText.clear();
    // Data columns come first, so data column i is field i; the cell code relies on this.
    for (auto& f : calc)
        next.push_back(std::move(f));
    m_fields = std::move(next);
    indexFields();
}

// --- row cache --------------------------------------------------------------------------------

void DataSet::appendRow(std::vector<QVariant>&& values)
{
    // Adds null slots for the calculated fields. Such a row has no cells and is read from its
    // values alone.
    values.resize(m_fields.size());
    // A deque does not move its elements when it grows at the end, so the Row pointers in m_order
    // and m_view stay valid.
    Row& r = m_store.emplace_back();
    r.x = std::make_unique<RowValues>();
    r.x->values = std::move(values);
    r.id = ++m_nextId;
    m_order.push_back(&r);
    ++m_fetchedRows;
}

// Reserves for the worst case, a mask and a cell for each data column; finishCells commits only
// what was used. With 130 columns the mask takes (130 + 127) / 128 = 2 cells, that is 4 words.
void DataSet::beginCells()
{
    const size_t masks = maskCells();
    m_rowMask.assign(masks * 2, 0);
    m_rowCells = m_cells.reserve(masks + static_cast<size_t>(m_dataFields));
    m_rowStart = m_cells.size();
    m_rowUsed = masks;
    m_rowColumn = 0;
    m_rowBegun = true;
}

size_t DataSet::finishCells()
{
    // A row for which no add call was made still needs a mask, here with no bit set, so that its
    // columns read as null.
    if (!m_rowBegun)
        beginCells();
    // The mask is copied over whole cells, two words in each, so the two sizes must agree.
    static_assert(sizeof(Cell) == 2 * sizeof(quint64));
    if (!m_rowMask.empty())
        std::memcpy(static_cast<void*>(m_rowCells), m_rowMask.data(), m_rowMask.size() * sizeof(quint64));
    m_cells.commit(m_rowUsed);
    m_rowBegun = false;
    return m_rowStart;
}

void DataSet::tooManyCells() const
{
    throw DbError(QStringLiteral("Linha com mais valores que as %1 colunas do conjunto de dados %2")
                      .arg(m_dataFields)
                      .arg(Name));
}

void DataSet::addTextCell(const char* utf8, int bytes)
{
    if (bytes <= 0) {
        addNullCell(); // Oracle has no empty text
        return;
    }
    // Taken before presentCell moves on to the next column. Before the row has begun, m_rowColumn
    // may still hold the previous row's count, and beginCells will restart it at 0.
    const size_t column = m_rowBegun ? m_rowColumn : 0;
    Cell& c = presentCell();
    // setColumns and clearRows empty this list, so it is sized again at the first text that
    // follows.
    if (m_lastText.size() != static_cast<size_t>(m_dataFields))
        m_lastText.assign(static_cast<size_t>(m_dataFields), Cell{});
    setTextCell(c, column, utf8, bytes);
}

namespace {
/// Whether n bytes, sizeof(W) to 2 * sizeof(W) of them, are the same: two words cover them,
/// overlapping in the middle.
template <class W>
bool sameWords(const char* a, const char* b, size_t n)
{
    // For n = 11 and 8-byte words, the first pair covers bytes 0 to 7 and the second bytes 3 to
    // 10. The memcpy calls allow texts at any alignment.
    W a0, b0, a1, b1;
    std::memcpy(&a0, a, sizeof(W));
    std::memcpy(&b0, b, sizeof(W));
    std::memcpy(&a1, a + n - sizeof(W), sizeof(W));
    std::memcpy(&b1, b + n - sizeof(W), sizeof(W));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// Codes and numbers are short: compared a word at a time rather than through a library call.
bool sameBytes(const char* a, const char* b, size_t n)
{
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return sameWords<quint64>(a, b, n);
    if (n >= 4)
        return sameWords<quint32>(a, b, n);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

// Inline: only this file writes text cells, once per text of every row read or appended.
inline void DataSet::setTextCell(Cell& c, size_t column, const char* utf8, int bytes)
{
    c = Cell{};
    c.type = Cell::Text;
    c.bytes = static_cast<quint32>(bytes);
    Cell& last = m_lastText[column];
    // Only the column's last kept text is compared: for SP, SP, RJ, SP the second shares the first
    // one's bytes, while the fourth is stored again.
    if (last.type == Cell::Text && last.bytes == c.bytes && sameBytes(m_cells.bytes(last), utf8, static_cast<size_t>(bytes))) {
        c.offset = last.offset;
        return;
    }
    c.offset = m_cells.keep(utf8, static_cast<size_t>(bytes));
    last = c;
}

bool DataSet::CanAppendPlainRows() const
{
    // Without cached updates, a dataset that writes through would have to call applyUpdate at
    // Post, which the plain path never does.
    if (m_state != dsBrowse || ReadOnly || m_filtered || m_hasCalc || (!CachedUpdates && writesThrough()))
        return false;
    if (BeforeInsert || AfterInsert || OnNewRecord || BeforePost || AfterPost || BeforeScroll || AfterScroll || OnCalcFields)
        return false;
    // Calculated and lookup fields have no cell, so all fields must be data columns.
    if (m_fields.size() != static_cast<size_t>(m_dataFields))
        return false;
    for (const auto& f : m_fields) {
        if (f->Kind != FieldKind::Data || f->OnValidate || f->OnChange || f->Required || f->ReadOnly
            || f->DataType == FieldType::Blob)
            return false;
    }
    return true;
}

// Writes the same layout as the add calls, then does what posting would leave behind: the row in
// store, order and view, its cached-update mark, the cursor on it and one notification. The row
// must have exactly one value per data column.
void DataSet::AppendPlainRow(const PlainRow& row)
{
    checkActive();
    // The fields and handlers were asked about once, by CanAppendPlainRows, before the rows.
    if (m_state != dsBrowse || ReadOnly || m_filtered || m_hasCalc || row.m_values.size() != static_cast<size_t>(m_dataFields))
        throw DbError(QStringLiteral("Linha que não pode ser acrescentada diretamente ao conjunto de dados %1").arg(Name));
    // The row's cells written in one pass, as the add calls would write them one by one.
    if (m_lastText.size() != static_cast<size_t>(m_dataFields))
        m_lastText.assign(static_cast<size_t>(m_dataFields), Cell{});
    if (!m_rowBegun)
        beginCells();
    // Starts after the mask cells, which finishCells fills in once the bits are known.
    Cell* out = m_rowCells + m_rowUsed;
    quint64* mask = m_rowMask.data();
    const size_t columns = row.m_values.size();
    const PlainRow::Value* values = row.m_values.data();
    // A word of the mask at a time: the present cells' bits gathered, the columns that keep a cell
    // in every row known for the whole word.
    for (size_t first = 0; first < columns; first += 64) {
        const size_t word = first / 64;
        const quint64 every = word < m_everyCell.size() ? m_everyCell[word] : 0;
        const size_t end = std::min(columns, first + 64);
        quint64 present = 0;
        for (size_t i = first; i < end; ++i) {
            const PlainRow::Value& v = values[i];
            const quint64 bit = quint64(1) << (i - first);
            // Most columns of a wide row are empty: they are tested first.
            if (v.kind == PlainRow::Value::Null) {
                // An empty column normally takes no cell and no bit. One given to keepEveryCell
                // gets a null cell that is marked present, so it can be found and overwritten
                // later.
                if (!(every & bit))
                    continue;
                *out = Cell{};
            } else if (v.kind == PlainRow::Value::Text) {
                setTextCell(*out, i, row.textOf(v), static_cast<int>(v.bytes));
            } else {
                *out = Cell{};
                if (v.kind == PlainRow::Value::Real) {
                    out->type = Cell::Real;
                    out->d = v.d;
                } else {
                    out->type = Cell::Int;
                    out->i = v.i;
                }
            }
            // Bit and cell must go together: storedCell finds a cell by counting the bits before
            // it, so a bit without its cell would shift the columns after it.
            present |= bit;
            ++out;
        }
        mask[word] |= present;
    }
    m_rowUsed = static_cast<size_t>(out - m_rowCells);
    m_rowColumn = columns;
    Row& r = m_store.emplace_back();
    r.cell = finishCells();
    // m_fetchedRows is not raised, so this id lies beyond the fetched range and currentFetchIndex
    // gives -1 for the row.
    r.id = ++m_nextId;
    if (CachedUpdates) {
        r.status = usInserted;
        // Records the order of changes in which ApplyUpdates writes them.
        r.changeSeq = ++m_nextSeq;
    }
    m_order.push_back(&r);
    // Appending to the view without rebuilding it is right only because filtered datasets were
    // refused above.
    m_view.push_back(&r);
    m_cur = static_cast<int>(m_view.size()) - 1;
    m_eof = m_bof = false;
    notify(DataSetObserver::Event::DataSetChanged);
}

void DataSet::addBlobCell(const void* data, int bytes)
{
    Cell& c = presentCell();
    c = Cell{};
    c.type = Cell::Blob;
    // A negative length counts as 0. An empty blob still gets a cell, so it stays distinct from
    // null.
    c.bytes = static_cast<quint32>(std::max(bytes, 0));
    c.offset = m_cells.keep(static_cast<const char*>(data), c.bytes);
}

void DataSet::endRow()
{
    const size_t start = finishCells();
    Row& r = m_store.emplace_back();
    r.cell = start;
    r.id = ++m_nextId;
    m_order.push_back(&r);
    // Counting the row as fetched puts its id within the range currentFetchIndex recognises.
    // Columns left out at the end of the row have no presence bit and read as null.
    ++m_fetchedRows;
}

void DataSet::keepEveryCell(int column)
{
    if (column < 0)
        return;
    const size_t word = static_cast<size_t>(column) / 64;
    if (m_everyCell.size() <= word)
        m_everyCell.resize(word + 1, 0);
    m_everyCell[word] |= quint64(1) << (static_cast<size_t>(column) % 64);
}

void DataSet::forEachReadCell(int column, const std::function<void(CellStore::Cell&)>& visit)
{
    const size_t col = static_cast<size_t>(column);
    // Without this check a null could resolve to the constant cell storedCell shares among absent
    // columns, and the visitor would be writing to that one.
    if (column < 0 || col / 64 >= m_everyCell.size() || !(m_everyCell[col / 64] >> (col % 64) & 1))
        throw DbError(QStringLiteral("A coluna %1 não guarda uma célula em cada linha").arg(column));
    for (Row& r : m_store)
        if (r.cell != kNoCell)
            visit(const_cast<Cell&>(storedCell(r.cell, col)));
}

void DataSet::orderReadRows(const std::vector<qint64>& keys)
{
    // Holds only straight after reading: a row inserted or taken out since would break the match
    // between keys and rows.
    if (keys.size() != m_store.size() || m_order.size() != m_store.size() || m_fetchedRows != m_store.size())
        throw DbError(QStringLiteral("Ordem pedida para linhas que não são as lidas"));
    std::vector<std::pair<qint64, Row*>> rows;
    rows.reserve(m_store.size());
    size_t k = 0;
    for (Row& r : m_store)
        rows.emplace_back(keys[k++], &r);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (k = 0; k < rows.size(); ++k) {
        m_order[k] = rows[k].second;
        // The store keeps its reading order; only m_order and the ids change. Keys 30, 10, 20 put
        // the second row first with id base + 1, so currentFetchIndex gives the sorted position.
        m_order[k]->id = m_openBaseId + 1 + k;
    }
}

namespace {

// Set bits of a mask word, inline where the target has no population-count instruction (the
// library routine otherwise called costs more than the rest of a field read).
inline size_t bitsSet(quint64 x)
{
#if defined(__POPCNT__) || !defined(__GNUC__)
    return static_cast<size_t>(std::popcount(x));
#else
    // Counts bits in pairs, then in fours, then in bytes; the multiplication adds the bytes up
    // into the top one. For binary 1011 the pairs hold 1 and 2, which add up to 3. The largest
    // sum, 64, fits in a byte.
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<size_t>((x * 0x0101010101010101ull) >> 56);
#endif
}

} // namespace

const DataSet::Cell& DataSet::storedCell(size_t rowCell, size_t index) const
{
    static const Cell kNull{};
    // A row's cells lie side by side in one block: its mask words first, then the present cells.
    const Cell* row = &m_cells[rowCell];
    const auto* masks = reinterpret_cast<const unsigned char*>(row);
    const size_t word = index / 64;
    quint64 mine = 0;
    std::memcpy(&mine, masks + word * sizeof(quint64), sizeof mine);
    const quint64 bit = quint64(1) << (index % 64);
    if (!(mine & bit))
        return kNull;
    // Present cells before this one: the full words before its word, then the lower bits of its own.
    size_t before = bitsSet(mine & (bit - 1));
    for (size_t w = 0; w < word; ++w) {
        quint64 other = 0;
        std::memcpy(&other, masks + w * sizeof(quint64), sizeof other);
        before += bitsSet(other);
    }
    return row[maskCells() + before];
}

// Text and blob bytes are copied into the result, so the value does not depend on the cell store
// afterwards.
QVariant DataSet::decode(const Cell& c) const
{
    switch (c.type) {
    case Cell::Int:
        return static_cast<qlonglong>(c.i);
    case Cell::Real:
        return c.d;
    case Cell::Text:
        return QString::fromUtf8(m_cells.bytes(c), static_cast<qsizetype>(c.bytes));
    case Cell::Blob:
        return QByteArray(m_cells.bytes(c), static_cast<qsizetype>(c.bytes));
    case Cell::Null:
        break;
    }
    return {};
}

// Once a row has values they win over its cells, which may be out of date. A calculated field of a
// row kept only as cells reads as null.
QVariant DataSet::cellValue(const Row& row, size_t index) const
{
    if (row.x && !row.x->values.empty())
        return row.x->values[index];
    if (row.cell != kNoCell && index < static_cast<size_t>(m_dataFields))
        return decode(storedCell(row.cell, index));
    return {};
}

// Gives nullptr whenever the value may come from somewhere else: an override, the edit buffer or
// the row's own values. An absent column still gives a pointer, to the shared null cell.
const DataSet::Cell* DataSet::directCell(int index) const
{
    if (m_override || m_state != dsBrowse || index >= m_dataFields)
        return nullptr;
    const Row* r = currentRow();
    if (!r || r->cell == kNoCell || (r->x && !r->x->values.empty()))
        return nullptr;
    return &storedCell(r->cell, static_cast<size_t>(index));
}

// An empty values vector means the row is still held as cells. The first call decodes them and
// leaves the calculated slots null; later calls return the same vector, so changes made through it
// last.
std::vector<QVariant>& DataSet::materialize(Row& row)
{
    if (!row.x)
        row.x = std::make_unique<RowValues>();
    if (row.x->values.empty()) {
        row.x->values.resize(m_fields.size());
        if (row.cell != kNoCell)
            for (size_t i = 0; i < static_cast<size_t>(m_dataFields); ++i)
                row.x->values[i] = decode(storedCell(row.cell, i));
    }
    return row.x->values;
}

int DataSet::currentFetchIndex() const
{
    const Row* r = currentRow();
    // Fetched rows hold consecutive ids after m_openBaseId. With base 100 and 50 rows read, id 103
    // gives 2 and id 151, inserted later, gives -1.
    if (!r || r->id <= m_openBaseId || r->id > m_openBaseId + m_fetchedRows)
        return -1;
    return static_cast<int>(r->id - m_openBaseId - 1);
}

void DataSet::replaceCurrentRow(std::vector<QVariant>&& values)
{
    Row* r = currentRow();
    if (!r)
        return;
    values.resize(m_fields.size());
    materialize(*r) = std::move(values);
    r->x->original.clear();
    r->status = usUnmodified;
    // Calculated fields come before the notification, so that observers do not read the null slots
    // left by the resize.
    calculateCurrent();
    notify(DataSetObserver::Event::DataSetChanged);
}

void DataSet::clearRows()
{
    m_view.clear();
    m_order.clear();
    m_store.clear();
    m_cells.clear();
    m_rowStart = 0;
    m_rowBegun = false;
    // These cells point at texts in m_cells, which has just been cleared; a later match would
    // share bytes that are gone.
    m_lastText.clear();
    m_buffer.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
    // Ids go on counting across reopenings, so a row of an earlier opening never shares its id
    // with a new one.
    m_openBaseId = m_nextId;
    m_fetchedRows = 0;
    m_nextSeq = 0;
}

DataSet::Row* DataSet::currentRow() const
{
    return m_cur >= 0 && m_cur < static_cast<int>(m_view.size()) ? m_view[static_cast<size_t>(m_cur)] : nullptr;
}

bool DataSet::accepts(Row& row)
{
    if (row.status == usDeleted)
        return false;
    if (!m_filtered || (!m_filter && !OnFilterRecord))
        return true;
    // The override makes field reads see this row without moving the cursor, and the scope ends it
    // even if the handler throws. Each row tested gets its QVariant values, so filtering gives up
    // the saving of rows kept as cells.
    ApplyScope scope(*this, &materialize(row), nullptr);
    if (m_filter && !m_filter->matches(*this))
        return false;
    // The expression and the handler must both accept. The handler is asked only about rows the
    // expression let through, and accepts unless it says otherwise.
    bool accept = true;
    if (OnFilterRecord)
        OnFilterRecord(*this, accept);
    return accept;
}

void DataSet::rebuildView(const Row* keep)
{
    m_view.clear();
    m_view.reserve(m_order.size());
    for (Row* r : m_order)
        if (accepts(*r))
            m_view.push_back(r);
    if (keep) {
        const auto it = std::find(m_view.begin(), m_view.end(), keep);
        if (it != m_view.end()) {
            m_cur = static_cast<int>(it - m_view.begin());
            return;
        }
    }
    // When the row to keep is not in the view, the cursor keeps its position within the new
    // bounds: 7 becomes 4 in a view of 5 rows, and an empty view gives -1.
    m_cur = std::min(std::max(m_cur, 0), static_cast<int>(m_view.size()) - 1);
}

// Fills the calculated slots of values, which must have one slot per field. Under the override,
// setStoredValue writes straight into values and returns early, so OnCalcFields can assign fields
// without edit mode and without starting another calculation.
void DataSet::calculate(std::vector<QVariant>& values)
{
    if (!m_hasCalc)
        return;
    const DataSetState saved = m_state;
    ApplyScope scope(*this, &values, nullptr);
    m_state = dsCalcFields;
    try {
        for (const auto& f : m_fields) {
            if (f->Kind == FieldKind::Data)
                continue;
            // Starting from null clears the previous result, so a field the handler does not set,
            // or a lookup into a closed dataset, ends up null.
            QVariant v;
            if (f->Kind == FieldKind::Lookup && f->LookupDataSet && f->LookupDataSet->Active()) {
                QVariantList keys;
                for (const QString& k : f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    keys << FieldByName(k.trimmed()).Value();
                v = Field::toStorage(f->DataType,
                                     f->LookupDataSet->Lookup(f->LookupKeyFields,
                                                              keys.size() == 1 ? keys.first() : QVariant(keys),
                                                              f->LookupResultField));
            }
            values[static_cast<size_t>(f->Index())] = v;
        }
        // Runs after the loop so that the handler can read the lookup results and its own
        // assignments are not overwritten.
        fire(OnCalcFields);
    } catch (...) {
        // The scope restores only the override; the state has to be put back by hand before the
        // exception goes on.
        m_state = saved;
        throw;
    }
    m_state = saved;
}

void DataSet::calculateCurrent()
{
    if (!m_hasCalc)
        return;
    // During an edit or insert the row itself stays untouched until Post, so the buffer is what
    // gets calculated.
    if (m_state == dsEdit || m_state == dsInsert)
        calculate(m_buffer);
    else if (Row* r = currentRow())
        calculate(materialize(*r));
}

// The sources are tried in order: the override of a filter, calculation or update, then the edit
// buffer, then the current row. With no current row the value is null.
QVariant DataSet::storedValue(int index) const
{
    const auto i = static_cast<size_t>(index);
    if (m_override)
        return i < m_override->size() ? (*m_override)[i] : QVariant();
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer[i];
    if (const Row* r = currentRow())
        return cellValue(*r, i);
    return {};
}

std::vector<QVariant>& DataSet::oldValuesOf(Row& row)
{
    materialize(row);
    // An empty original means nothing has changed since the last commit, so the current values are
    // also the old ones.
    return row.x->original.empty() ? row.x->values : row.x->original;
}

QVariant DataSet::storedOldValue(int index) const
{
    const auto i = static_cast<size_t>(index);
    if (m_overrideOld)
        return i < m_overrideOld->size() ? (*m_overrideOld)[i] : QVariant();
    // Filters and calculations set an override without old values, and a row being inserted has
    // none, so these read as null rather than as another row's.
    if (m_override || m_state == dsInsert)
        return {};
    if (const Row* r = currentRow()) {
        // In an edit the new values are in the buffer, so the row still gives the earlier ones;
        // after a cached change, original goes back to before the first change.
        if (r->x && !r->x->original.empty())
            return r->x->original[i];
        return cellValue(*r, i);
    }
    return {};
}

void DataSet::setStoredValue(Field& field, QVariant value)
{
    const auto i = static_cast<size_t>(field.Index());
    if (m_override) {
        (*m_override)[i] = std::move(value);
        return;
    }
    if (m_state != dsEdit && m_state != dsInsert)
        throw DbError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    if (field.ReadOnly)
        throw DbError(QStringLiteral("O campo '%1' não pode ser modificado").arg(field.FieldName));
    // The new value goes in before OnValidate so that the handler can read it from the field. If
    // it throws, the old value returns and the record is not marked as modified.
    QVariant previous = std::exchange(m_buffer[i], std::move(value));
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            m_buffer[i] = std::move(previous);
            throw;
        }
    }
    m_modified = true;
    if (field.OnChange)
        field.OnChange(field);
    // Only data fields trigger a recalculation; after a write to a calculated field it would
    // replace the value just set.
    if (field.Kind == FieldKind::Data)
        calculate(m_buffer);
    notify(DataSetObserver::Event::RecordChanged, &field);
}

// --- observers --------------------------------------------------------------------------------

void DataSet::addObserver(DataSetObserver* observer)
{
    // An observer added twice is kept once and so gets each event once.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver* observer)
{
    std::erase(m_observers, observer);
}

void DataSet::notify(DataSetObserver::Event event, Field* field)
{
    // Events raised while controls are disabled are not queued; only the fact that something
    // changed is kept for EnableControls.
    if (m_disabled > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    // Looping over a copy lets an observer add or remove observers during the event without
    // invalidating the loop.
    const auto copy = m_observers;
    for (DataSetObserver* o : copy)
        o->dataSetEvent(*this, event, field);
}

void DataSet::EnableControls()
{
    // Calls nest: only the one that brings the count back to 0 notifies, with one DataSetChanged
    // for all that was held back. A surplus call does nothing.
    if (m_disabled > 0 && --m_disabled == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notify(DataSetObserver::Event::DataSetChanged);
    }
}
