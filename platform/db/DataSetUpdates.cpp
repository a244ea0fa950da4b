// DataSet: the cached-update log (apply, commit, cancel).
#include "platform/db/DataSet.h"

#include <algorithm>

// Writes nothing; ApplyUpdates calls it once for each changed row, with the fields already showing
// that row.
void DataSet::applyUpdate(UpdateKind) {}

// Sends the changed rows in the order the changes were made, not in row order: sequence numbers 5,
// 2 and 9 go out as 2, 5, 9. Statuses and old values are left alone, so if applyUpdate throws, the
// log is still whole; CommitUpdates is what empties it.
void DataSet::ApplyUpdates()
{
    checkActive();
    CheckBrowseMode();
    std::vector<Row*> pending;
    for (Row* r : m_order)
        if (r->status != usUnmodified)
            pending.push_back(r);
    std::sort(pending.begin(), pending.end(), [](const Row* a, const Row* b) { return a->changeSeq < b->changeSeq; });
    // An inserted row has no old values, so each field gets a null one.
    const std::vector<QVariant> none(m_fields.size());
    for (Row* r : pending) {
        switch (r->status) {
        case usModified: {
            ApplyScope scope(*this, &r->x->values, &oldValuesOf(*r));
            applyUpdate(ukModify);
            break;
        }
        case usInserted: {
            ApplyScope scope(*this, &materialize(*r), &none);
            applyUpdate(ukInsert);
            break;
        }
        case usDeleted: {
            ApplyScope scope(*this, &r->x->original, &r->x->original);
            applyUpdate(ukDelete);
            break;
        }
        case usUnmodified:
            break;
        }
    }
}

void DataSet::CommitUpdates()
{
    if (!Active())
        return;
    // Deleted rows stay in m_order until here, because ApplyUpdates still needs them.
    std::erase_if(m_order, [](const Row* r) { return r->status == usDeleted; });
    for (Row* r : m_order) {
        if (r->x)
            r->x->original.clear();
        r->changeSeq = 0;
        r->status = usUnmodified;
    }
    m_nextSeq = 0;
}

void DataSet::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    // Taken after Cancel, which may itself change the current row.
    const Row* keep = currentRow();
    std::erase_if(m_order, [](const Row* r) { return r->status == usInserted; });
    for (Row* r : m_order) {
        if (r->x) {
            if (!r->x->original.empty())
                r->x->values = std::move(r->x->original);
            // A moved-from vector has no guaranteed content, and an empty original is what marks a
            // row without old values.
            r->x->original.clear();
        }
        r->changeSeq = 0;
        r->status = usUnmodified;
    }
    m_nextSeq = 0;
    // The loop above reset only rows still in m_order, so a dropped insert still carries
    // usInserted here.
    if (keep && keep->status == usInserted)
        keep = nullptr;
    rebuildView(keep);
    m_eof = m_bof = m_view.empty();
    calculateCurrent();
    notify(DataSetObserver::Event::DataSetChanged);
}

void DataSet::RevertRecord()
{
    checkActive();
    Cancel();
    Row* r = currentRow();
    if (!r || r->status == usUnmodified)
        return;
    if (r->status == usInserted) {
        std::erase(m_order, r);
    } else {
        r->x->values = std::move(r->x->original);
        r->x->original.clear();
        r->status = usUnmodified;
    }
    rebuildView(r);
    calculateCurrent();
    notify(DataSetObserver::Event::DataSetChanged);
}

// Looks through m_order rather than m_view, so deleted rows count too.
bool DataSet::UpdatesPending() const
{
    return std::any_of(m_order.begin(), m_order.end(), [](const Row* r) { return r->status != usUnmodified; });
}

RecordStatus DataSet::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    const Row* r = currentRow();
    return r ? r->status : usUnmodified;
}
