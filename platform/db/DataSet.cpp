/*
 * Keeps a dataset's rows in memory with a cursor over them and a buffer for the row being edited.
 * doOpen() loads the rows, rebuildView() derives the visible list from the ordered one, and m_cur
 * indexes that list, with -1 for no row. Edit and insert work only on m_buffer; Post either writes
 * the change at once through applyUpdate() or, with CachedUpdates, marks the row for later, and
 * Cancel drops the buffer. Cursor moves first settle a pending edit through CheckBrowseMode(), and
 * Before and After events and observer notifications surround each change.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataSetObserver.h"
#include "platform/db/DbError.h"
#include "platform/db/FilterExpression.h"

#include <algorithm>

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    // Iterates over a copy, so an observer may unregister itself while it is being told.
    const auto copy = m_observers;
    for (DataSetObserver* o : copy)
        o->dataSetDestroyed(*this);
}

// --- open and close ---------------------------------------------------------------------------

void DataSet::checkActive() const
{
    if (!Active())
        throw DbError(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

void DataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen);
    clearRows();
    // The state is still inactive here, so a failed open only has to drop the partly read rows and
    // release what doOpen() acquired before the error goes on.
    try {
        doOpen();
    } catch (...) {
        clearRows();
        doClose();
        throw;
    }
    m_state = dsBrowse;
    rebuildView(nullptr);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    calculateCurrent();
    notify(DataSetObserver::Event::StateChanged);
    notify(DataSetObserver::Event::DataSetChanged);
    if (AfterOpen) {
        AfterOpen(*this);
        // The handler sets the fields up (display formats, masks): the controls, which showed the
        // row before it ran, show it again as set up.
        if (Active())
            notify(DataSetObserver::Event::RecordChanged);
    }
    // Fired after AfterOpen, so its handler finds the fields already set up, and only when there
    // is a row to stand on.
    if (!IsEmpty())
        fire(AfterScroll);
}

void DataSet::Close()
{
    if (!Active())
        return;
    // Runs while the dataset is still open, so the handler can read the rows. Observers and
    // AfterClose come after the rows are gone.
    fire(BeforeClose);
    m_state = dsInactive;
    clearRows();
    doClose();
    notify(DataSetObserver::Event::StateChanged);
    notify(DataSetObserver::Event::DataSetChanged);
    fire(AfterClose);
}

void DataSet::reopenRows()
{
    const int recNo = m_cur;
    const DataSetState saved = m_state;
    clearRows();
    // Inactive while loading, so a failure leaves the dataset closed. The former state returns
    // only after doOpen() succeeds.
    m_state = dsInactive;
    try {
        doOpen();
    } catch (...) {
        clearRows();
        doClose();
        notify(DataSetObserver::Event::StateChanged);
        throw;
    }
    m_state = saved;
    // The cursor returns by position, not by key: if rows were added or removed in the database,
    // the same index may show a different row.
    m_cur = recNo;
    rebuildView(nullptr);
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    calculateCurrent();
}

void DataSet::Refresh()
{
    checkActive();
    // A pending edit is posted or cancelled first, because reloading replaces the rows it belongs
    // to.
    CheckBrowseMode();
    fire(BeforeRefresh);
    reopenRows();
    notify(DataSetObserver::Event::DataSetChanged);
    fire(AfterRefresh);
}

// --- cursor -----------------------------------------------------------------------------------

void DataSet::First()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
}

void DataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    // Gives -1 for an empty view, the same value as no current row.
    m_cur = static_cast<int>(m_view.size()) - 1;
    // The end flag is set by the move, not by standing on the last row: reaching that row with
    // MoveBy leaves it false until a further step is tried.
    m_eof = true;
    m_bof = m_view.empty();
    calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
}

int DataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    // On an empty view both flags are set, so no distance gets past this test.
    if (!((distance > 0 && !m_eof) || (distance < 0 && !m_bof)))
        return 0;
    m_bof = m_eof = false;
    const int size = static_cast<int>(m_view.size());
    // Moves past an end are clamped and set that end's flag. With 10 rows and m_cur 8, a distance
    // of 5 aims at 13, stops at 9, sets m_eof and returns 1. From the last row a distance of 1
    // returns 0 but sets m_eof, which is what ends a loop that steps until the end.
    int target = m_cur + distance;
    if (target >= size) {
        target = size - 1;
        m_eof = true;
    }
    if (target < 0) {
        target = size > 0 ? 0 : -1;
        m_bof = true;
    }
    const int moved = target - m_cur;
    m_cur = target;
    if (moved != 0)
        calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
    return moved;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    // Record numbers start at 1 while m_cur starts at 0. A number out of range, or that of the
    // current row, is ignored without events or changes to the flags.
    if (recNo < 1 || recNo > RecordCount() || recNo == RecNo())
        return;
    fire(BeforeScroll);
    m_cur = recNo - 1;
    m_bof = m_eof = false;
    calculateCurrent();
    notify(DataSetObserver::Event::Scrolled);
    fire(AfterScroll);
}

// --- editing ----------------------------------------------------------------------------------

void DataSet::checkCanModify() const
{
    if (ReadOnly)
        throw DbError(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura"));
}

void DataSet::Edit()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit);
    // A copy of the row's values. The row itself stays untouched until Post, which is why Cancel
    // needs only to discard the buffer.
    m_buffer = materialize(*currentRow());
    m_state = dsEdit;
    m_modified = false;
    notify(DataSetObserver::Event::StateChanged);
    fire(AfterEdit);
}

void DataSet::Insert()
{
    beginInsert(false);
}

void DataSet::Append()
{
    beginInsert(true);
}

void DataSet::beginInsert(bool atEnd)
{
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    if (atEnd) {
        m_insertBefore = nullptr;
        m_cur = static_cast<int>(m_view.size()) - 1;
    } else {
        // Post places the new row before this one; a null pointer means at the end of the order.
        m_insertBefore = currentRow();
    }
    m_buffer.assign(m_fields.size(), QVariant());
    m_state = dsInsert;
    // The insert state is already set, so OnNewRecord can fill the new row's fields. If it throws,
    // the dataset goes back to browsing without the row.
    try {
        calculate(m_buffer);
        fire(OnNewRecord);
    } catch (...) {
        m_state = dsBrowse;
        m_buffer.clear();
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes, so moving away from a new row nobody
    // touched cancels it instead of posting it.
    m_modified = false;
    notify(DataSetObserver::Event::StateChanged);
    notify(DataSetObserver::Event::DataSetChanged);
    fire(AfterInsert);
    fire(AfterScroll);
}

// Must run before the row takes its new values, since it saves the current ones as the originals.
// Only the first change does so: later posts keep the first originals and sequence number, and an
// inserted row stays inserted.
void DataSet::markChanged(Row& row)
{
    materialize(row);
    if (row.x->original.empty() && row.status == usUnmodified)
        row.x->original = row.x->values;
    if (row.status == usUnmodified) {
        row.status = usModified;
        row.changeSeq = ++m_nextSeq;
    }
}

void DataSet::Post()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforePost);
    // Checked before anything is written or stored, so after this error the dataset is still in
    // its edit or insert state and the value can be filled in.
    for (const auto& f : m_fields)
        if (f->Required && f->Kind == FieldKind::Data && f->IsNull())
            throw DbError(QStringLiteral("Campo '%1' deve ter um valor").arg(f->FieldName));
    if (m_state == dsEdit) {
        Row* r = currentRow();
        const std::vector<QVariant>& stored = materialize(*r);
        // A field outside the updates (a selection mark) changes the row without making it a change
        // to write.
        bool changed = false;
        for (size_t i = 0; i < m_buffer.size() && !changed; ++i)
            changed = (i >= stored.size() || stored[i] != m_buffer[i])
                      && (i >= m_fields.size() || (m_fields[i]->ProviderFlags & pfInUpdate));
        // The database is written before the row takes the buffer. If applyUpdate() throws, the
        // row keeps its old values and the state is still dsEdit.
        if (changed && !CachedUpdates && writesThrough()) {
            std::vector<QVariant> old = r->x->values;
            ApplyScope scope(*this, &m_buffer, &old);
            applyUpdate(ukModify);
        }
        if (changed && CachedUpdates)
            markChanged(*r);
        // Done even when nothing counts as changed, so that fields outside the updates keep their
        // new values too.
        r->x->values = std::move(m_buffer);
    } else {
        if (!CachedUpdates && writesThrough()) {
            const std::vector<QVariant> none(m_fields.size());
            ApplyScope scope(*this, &m_buffer, &none);
            applyUpdate(ukInsert);
        }
        // m_order and m_view hold pointers to these rows, so m_store must never move its elements
        // when it grows.
        Row& r = m_store.emplace_back();
        if (!keepAsCells(r, m_buffer)) {
            r.x = std::make_unique<RowValues>();
            r.x->values = std::move(m_buffer);
        }
        r.id = ++m_nextId;
        if (CachedUpdates) {
            r.status = usInserted;
            r.changeSeq = ++m_nextSeq;
        }
        if (!m_insertBefore && !m_filtered) {
            // Unfiltered, the view is every row of the order not deleted; a row appended at the end
            // so ends both, and rebuilding the view would make every append cost the whole grid.
            m_order.push_back(&r);
            m_view.push_back(&r);
            m_cur = static_cast<int>(m_view.size()) - 1;
        } else {
            // Searched in the full order, not in the view, so the row also lands in the right
            // place among rows a filter hides.
            auto pos = m_insertBefore ? std::find(m_order.begin(), m_order.end(), m_insertBefore) : m_order.end();
            m_order.insert(pos, &r);
            rebuildView(&r);
        }
        m_eof = m_bof = false;
    }
    backToBrowse();
    fire(AfterPost);
}

// A posted new row goes into the cell store as a row read would, so a dataset that many rows are
// appended to (a bank return's grid) does not hold one QVariant per value; it gets its values back
// when it is edited or written. Values the cells do not hold as they are stay in the row.
bool DataSet::keepAsCells(Row& row, const std::vector<QVariant>& values)
{
    if (m_hasCalc || values.size() != static_cast<size_t>(m_dataFields))
        return false;
    // All types are checked before the first cell is added, so a refused row leaves no partial
    // cells behind. Other types, such as int or a date, keep the whole row as QVariants.
    for (const QVariant& v : values) {
        const int id = v.typeId();
        if (v.isValid() && id != QMetaType::QString && id != QMetaType::Double && id != QMetaType::LongLong)
            return false;
    }
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::QString: {
            // Short ASCII texts (codes, names, numbers as text) are the usual case: no UTF-8 copy.
            const QString& t = *static_cast<const QString*>(v.constData());
            char ascii[64];
            qsizetype n = 0;
            if (t.size() <= qsizetype(sizeof ascii)) {
                for (const QChar c : t) {
                    if (c.unicode() >= 0x80)
                        break;
                    ascii[n++] = static_cast<char>(c.unicode());
                }
            }
            // Equal only if every character was copied. "São" stops at n = 1 of 3 and takes the
            // UTF-8 path, as does any text over 64 characters, where n stays 0; an empty text
            // matches with 0 and is stored as an empty text cell.
            if (n == t.size()) {
                addTextCell(ascii, static_cast<int>(n));
            } else {
                const QByteArray utf8 = t.toUtf8();
                addTextCell(utf8.constData(), static_cast<int>(utf8.size()));
            }
            break;
        }
        case QMetaType::Double:
            addCell(v.toDouble());
            break;
        case QMetaType::LongLong:
            addCell(static_cast<qint64>(v.toLongLong()));
            break;
        default:
            addNullCell();
        }
    }
    row.cell = finishCells();
    return true;
}

void DataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforeCancel);
    backToBrowse();
    fire(AfterCancel);
}

void DataSet::backToBrowse()
{
    m_buffer.clear();
    m_state = dsBrowse;
    m_modified = false;
    // Comes after the state change, so the calculation applies to the stored row and no longer to
    // the edit buffer.
    calculateCurrent();
    notify(DataSetObserver::Event::StateChanged);
    notify(DataSetObserver::Event::DataSetChanged);
}

void DataSet::Delete()
{
    checkActive();
    // The new row is not in the store yet, so deleting it means only giving up the insert.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        throw DbError(QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio"));
    checkCanModify();
    fire(BeforeDelete);
    fire(BeforeScroll);
    // Taken after the two events, whose handlers may have moved the cursor.
    Row* r = currentRow();
    if (!CachedUpdates && writesThrough()) {
        ApplyScope scope(*this, &materialize(*r), &oldValuesOf(*r));
        applyUpdate(ukDelete);
    }
    m_buffer.clear();
    m_state = dsBrowse;
    m_modified = false;
    // A row the database knows stays in m_order as deleted, so the deletion can be written later.
    // A row inserted only in the cache is dropped outright, since there is nothing to delete
    // there.
    if (CachedUpdates && r->status != usInserted) {
        markChanged(*r);
        r->status = usDeleted;
    } else {
        std::erase(m_order, r);
    }
    const int at = m_cur;
    rebuildView(nullptr);
    // The index stays, so the following row becomes current. Deleting the last of 5 rows gives
    // min(4, 3) = 3, the row before it; deleting the only row gives -1.
    m_cur = std::min(at, static_cast<int>(m_view.size()) - 1);
    m_eof = m_view.empty();
    m_bof = m_view.empty();
    calculateCurrent();
    notify(DataSetObserver::Event::StateChanged);
    notify(DataSetObserver::Event::DataSetChanged);
    fire(AfterDelete);
    fire(AfterScroll);
}

// Leaves a pending edit before the cursor moves or rows reload. If Post throws, the error reaches
// the caller before it has moved anything, and the user stays on the row.
void DataSet::CheckBrowseMode()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

// --- appending without editing ----------------------------------------------------------------

