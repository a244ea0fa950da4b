// Base of the datasets: rows read once into a cache, a cursor over them, the browse/edit/insert
// states with their events, cached updates, searches, filters and calculated fields.
#pragma once

#include "platform/db/CellStore.h"
#include "platform/db/DataSetObserver.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Field.h"

#include <QVariant>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class FilterExpression;
class PlainRow;

class DataSet
{
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    /// Used in messages only.
    QString Name;

    // --- opening ---------------------------------------------------------------------------
    DataSetState State() const { return m_state; }
    bool Active() const { return m_state != dsInactive; }
    void setActive(bool active) { active ? Open() : Close(); }
    /// Runs BeforeOpen, reads every row, then AfterOpen (the controls then show the fields as it set them
    /// up) and (when there is a row) AfterScroll.
    void Open();
    /// Discards pending edits and cached changes.
    void Close();
    /// Re-reads the rows keeping the position (by record number); cached changes are dropped.
    void Refresh();

    // --- cursor ------------------------------------------------------------------------------
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    /// Returns how far the cursor moved.
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_view.empty(); }
    int RecordCount() const { return static_cast<int>(m_view.size()); }
    /// Memory the rows kept as cells take in cell blocks (texts apart).
    size_t CellBytes() const { return m_cells.blockBytes(); }
    /// 1-based; 0 when empty.
    int RecNo() const { return m_cur + 1; }
    void setRecNo(int recNo);

    // --- fields ------------------------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& Fields(int index) const { return *m_fields.at(static_cast<size_t>(index)); }
    /// Case-insensitive; raises DbError "Campo 'X' não encontrado".
    Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;
    /// Fields that survive reopening; their values come from OnCalcFields.
    Field& CreateCalculatedField(const QString& name, FieldType type, int size = 0);
    /// Value of resultField in lookupDataSet at the row whose lookupKeyFields equal this row's keyFields.
    Field& CreateLookupField(const QString& name,
                             FieldType type,
                             const QString& keyFields,
                             DataSet* lookupDataSet,
                             const QString& lookupKeyFields,
                             const QString& resultField);

    // --- editing -----------------------------------------------------------------------------
    /// Edit on an empty dataset inserts, as the desktop datasets did.
    void Edit();
    void Insert();
    void Append();
    /// Applies at once when there is no cached update log and the dataset writes through.
    void Post();
    void Cancel();
    void Delete();
    /// Posts a modified edit, cancels an untouched one.
    void CheckBrowseMode();
    /// A field changed since Edit/Insert.
    bool Modified() const { return m_modified; }
    bool ReadOnly = false;

    // --- appending without editing -----------------------------------------------------------
    /// Whether AppendPlainRow may stand for Append, the field writes and Post: the dataset browses,
    /// is writable, unfiltered, writes nothing at Post, and has nothing those steps would run or
    /// check (insert, post, scroll and calculation events, field handlers, calculated, required or
    /// read-only fields), every field of a type the row's cells hold.
    bool CanAppendPlainRows() const;
    /// Appends a row at the end, the cursor on it, as Append, the field writes and Post would when
    /// CanAppendPlainRows: without an edit buffer, per-field events or a view rebuilt per row. The
    /// caller asks CanAppendPlainRows once before its rows; per row only the state is checked again.
    void AppendPlainRow(const PlainRow& row);

    // --- cached updates ----------------------------------------------------------------------
    bool CachedUpdates = false;
    /// Writes every pending change (in the order the rows were first changed); the log stays
    /// until CommitUpdates, so a rolled-back transaction can be applied again or cancelled.
    void ApplyUpdates();
    void CommitUpdates();
    /// Drops every cached change: edited rows get their values back, deleted rows return.
    void CancelUpdates();
    bool UpdatesPending() const;
    RecordStatus UpdateStatus() const;
    /// Drops the cached change of the current row only.
    void RevertRecord();

    // --- searching ---------------------------------------------------------------------------
    /// keyFields "A;B"; values a single value or a QVariantList. Moves only when found.
    bool Locate(const QString& keyFields, const QVariant& values, unsigned options = 0);
    /// The result field(s) of the first matching row without moving; null when none matches.
    QVariant Lookup(const QString& keyFields, const QVariant& values, const QString& resultFields) const;
    Bookmark GetBookmark() const;
    /// Raises DbError "Registro não encontrado" when the row is gone.
    void GotoBookmark(const Bookmark& bookmark);
    void FreeBookmark(Bookmark& bookmark) { bookmark = {}; }
    bool BookmarkValid(const Bookmark& bookmark) const;

    // --- filtering ---------------------------------------------------------------------------
    QString Filter() const { return m_filterText; }
    /// Conditions such as "STATUS = 'A' and VALOR > 0"; a trailing '*' in a text matches a prefix.
    void setFilter(const QString& expression);
    bool Filtered() const { return m_filtered; }
    void setFiltered(bool filtered);
    std::function<void(DataSet&, bool& accept)> OnFilterRecord;

    // --- data-aware controls -----------------------------------------------------------------
    void DisableControls() { ++m_disabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }
    void addObserver(DataSetObserver* observer);
    void removeObserver(DataSetObserver* observer);
    /// The value a grid shows for a row other than the current one, without scrolling.
    QString DisplayTextAt(int row, int fieldIndex);
    QVariant ValueAt(int row, int fieldIndex);

    // --- events (a handler may throw SilentAbort to stop the action) -------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll, OnCalcFields, BeforeRefresh, AfterRefresh;

    // --- used by Field -----------------------------------------------------------------------
    QVariant storedValue(int index) const;
    QVariant storedOldValue(int index) const;
    void setStoredValue(Field& field, QVariant value);

protected:
    struct ColumnDef
    {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
    };

    /// Reads the rows: calls setColumns once, then appendRow for every row.
    virtual void doOpen() = 0;
    virtual void doClose() {}
    /// Writes one change; Field::Value gives the new values and Field::OldValue the old ones.
    virtual void applyUpdate(UpdateKind kind);
    /// Whether a Post or Delete outside cached updates calls applyUpdate.
    virtual bool writesThrough() const { return false; }

    /// Keeps the Field objects of columns that keep their names, so references stay valid.
    void setColumns(const std::vector<ColumnDef>& columns);
    int dataFieldCount() const { return m_dataFields; }
    /// values hold the data columns in storage form (see Field::toStorage).
    void appendRow(std::vector<QVariant>&& values);
    /// The compact way to read rows: one add call per data column, then endRow.
    void addNullCell();
    void addCell(qint64 v);
    void addCell(double v);
    void addTextCell(const char* utf8, int bytes);
    void addBlobCell(const void* data, int bytes);
    void endRow();
    /// Keeps a cell for this data column in every row read from now on, null or not, so that
    /// forEachReadCell can reach and overwrite it. Call after setColumns, before the rows.
    void keepEveryCell(int column);
    /// Visits one data column's cell in every row read so far (totals set after reading); the
    /// column must have been given to keepEveryCell before the rows were read.
    void forEachReadCell(int column, const std::function<void(CellStore::Cell&)>& visit);
    /// The bytes of a text or blob cell forEachReadCell gave.
    const char* readCellBytes(const CellStore::Cell& c) const { return m_cells.bytes(c); }
    /// Puts the rows just read in the order of their keys (one per row, in reading order), equal
    /// keys keeping their reading order; positions among the rows read follow the new order.
    void orderReadRows(const std::vector<qint64>& keys);
    /// Replaces the current row's data values (a refresh from the database; nothing is pending after).
    void replaceCurrentRow(std::vector<QVariant>&& values);
    /// Position of the current row among the rows read at open; -1 for a row inserted since.
    int currentFetchIndex() const;
    void checkActive() const;
    void notify(DataSetObserver::Event event, Field* field = nullptr);
    void fire(const Event& e) { if (e) e(*this); }

private:
    void beginInsert(bool atEnd);
    friend class Field;
    // Rows as read are kept as cells in a CellStore; a row gets QVariant values only when it is
    // edited or has calculated fields, so opening a large query allocates almost nothing per row.
    // A row's cells start with a presence mask (a bit per data column, two 64-bit words per cell)
    // followed by the cells of the columns present: wide queries are mostly null, and writing a
    // cell for every null made storing rows cost as much as reading them.
    using Cell = CellStore::Cell;
    struct RowValues
    {
        std::vector<QVariant> values;
        /// Values before the first change since the last commit; empty when unchanged.
        std::vector<QVariant> original;
    };
    // The change order lives in the row itself: a row appended under cached updates and kept as
    // cells then needs no values object of its own. It shares a word with the status, so a row read
    // costs no more than before; the count starts again whenever nothing is pending.
    struct Row
    {
        quint64 id = 0;
        size_t cell = kNoCell;
        RecordStatus status = usUnmodified;
        quint32 changeSeq = 0;
        std::unique_ptr<RowValues> x;
    };
    static constexpr size_t kNoCell = ~size_t(0);
    // While a change is written, fields read the row being written: new values and old values.
    class ApplyScope
    {
    public:
        ApplyScope(DataSet& ds, std::vector<QVariant>* values, const std::vector<QVariant>* old)
            : m_ds(ds), m_prev(ds.m_override), m_prevOld(ds.m_overrideOld)
        {
            ds.m_override = values;
            ds.m_overrideOld = old;
        }
        ~ApplyScope()
        {
            m_ds.m_override = m_prev;
            m_ds.m_overrideOld = m_prevOld;
        }
        ApplyScope(const ApplyScope&) = delete;
        ApplyScope& operator=(const ApplyScope&) = delete;

    private:
        DataSet& m_ds;
        std::vector<QVariant>* m_prev;
        const std::vector<QVariant>* m_prevOld;
    };

    Row* currentRow() const;
    void rebuildView(const Row* keep);
    bool accepts(Row& row);
    void calculate(std::vector<QVariant>& values);
    void calculateCurrent();
    /// Ends an edit or insert: the buffer dropped, browse state, observers told.
    void backToBrowse();
    /// Reads a field of a row of the view other than the current one, through that row's values.
    template <class Read>
    auto readAtRow(int row, int fieldIndex, Read read) -> decltype(read(std::declval<Field&>()));
    void markChanged(Row& row);
    void checkCanModify() const;
    void clearRows();
    void indexFields();
    void reopenRows();
    int findRow(const QStringList& fields, const QVariantList& values, unsigned options) const;
    /// The cached cell behind a field of the current row when nothing overrides it (fast reads).
    const Cell* directCell(int index) const;
    std::vector<QVariant>& oldValuesOf(Row& row);
    std::vector<QVariant>& materialize(Row& row);
    bool keepAsCells(Row& row, const std::vector<QVariant>& values);
    QVariant cellValue(const Row& row, size_t index) const;
    QVariant decode(const Cell& c) const;
    /// The cell of a data column of a row kept as cells; a null cell when the row has none for it.
    const Cell& storedCell(size_t rowCell, size_t index) const;
    size_t maskCells() const { return (static_cast<size_t>(m_dataFields) + 127) / 128; }
    /// Sets the presence bit of the column being added.
    void markPresent() { m_rowMask[m_rowColumn / 64] |= quint64(1) << (m_rowColumn % 64); }
    /// The cell of the column being added, marked present; the next add goes to the next column.
    Cell& presentCell()
    {
        if (!m_rowBegun)
            beginCells();
        if (m_rowColumn >= static_cast<size_t>(m_dataFields))
            tooManyCells();
        markPresent();
        ++m_rowColumn;
        return m_rowCells[m_rowUsed++];
    }
    [[noreturn]] void tooManyCells() const;
    /// A text cell of the data column (its room in m_lastText made), sharing the column's last
    /// text when equal.
    void setTextCell(Cell& c, size_t column, const char* utf8, int bytes);
    /// Reserves the room of a row whose first cell is about to be added.
    void beginCells();
    /// Writes the mask of the row just added and returns where its cells start.
    size_t finishCells();

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Field>> m_retired;
    std::unordered_multimap<size_t, int> m_fieldIndex;
    // Loops look the same literal names up on every row; remember where each text lived.
    struct NameHit
    {
        const QChar* data = nullptr;
        int field = -1;
    };
    mutable std::array<NameHit, 256> m_nameCache{};
    int m_dataFields = 0;
    bool m_hasCalc = false;

    std::deque<Row> m_store;
    CellStore m_cells;
    size_t m_rowStart = 0;
    // The row being added: its next data column, whether its room is reserved, its mask, its
    // cells (mask first) and how many of them are written.
    size_t m_rowColumn = 0;
    bool m_rowBegun = false;
    std::vector<quint64> m_rowMask;
    Cell* m_rowCells = nullptr;
    size_t m_rowUsed = 0;
    // Per data column, the last text kept: a value equal to it shares its bytes (wide results
    // repeat the same names and codes row after row).
    std::vector<Cell> m_lastText;
    // Data columns that keep a cell even when null (keepEveryCell).
    std::vector<quint64> m_everyCell;
    std::vector<Row*> m_order;
    std::vector<Row*> m_view;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    quint64 m_nextId = 0;
    quint64 m_openBaseId = 0;
    quint64 m_fetchedRows = 0;
    quint32 m_nextSeq = 0;

    DataSetState m_state = dsInactive;
    std::vector<QVariant> m_buffer;
    const Row* m_insertBefore = nullptr;
    bool m_modified = false;

    std::vector<QVariant>* m_override = nullptr;
    const std::vector<QVariant>* m_overrideOld = nullptr;

    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filter;
    bool m_filtered = false;

    int m_disabled = 0;
    bool m_changedWhileDisabled = false;
    std::vector<DataSetObserver*> m_observers;
};

inline void DataSet::addCell(qint64 v)
{
    Cell& c = presentCell();
    c = Cell{};
    c.type = Cell::Int;
    c.i = v;
}

inline void DataSet::addCell(double v)
{
    Cell& c = presentCell();
    c = Cell{};
    c.type = Cell::Real;
    c.d = v;
}

inline void DataSet::addNullCell()
{
    if (!m_rowBegun)
        beginCells();
    if (!m_everyCell.empty() && m_rowColumn / 64 < m_everyCell.size()
        && (m_everyCell[m_rowColumn / 64] >> (m_rowColumn % 64) & 1)) {
        presentCell() = Cell{};
        return;
    }
    if (m_rowColumn >= static_cast<size_t>(m_dataFields))
        tooManyCells();
    ++m_rowColumn;
}

/// A lasting QString for a column name given as a literal or static text (its address is
/// remembered): the dataset's name cache keys on the text's data, so loops that name columns by
/// literal look them up without building the text again.
const QString& literalFieldName(const char* name);
