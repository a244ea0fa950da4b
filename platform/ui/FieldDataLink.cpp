/*
 * Relays a data source's signals to the bound control as refresh and stateChanged, and answers
 * questions about the field from the source's present state. No Field pointer is kept: field()
 * looks it up by name on each call. CanModify() builds on field(), and Edit() on CanModify() and
 * Editing().
 */
#include "platform/ui/FieldDataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent)
{
}

void FieldDataLink::setDataSource(::DataSource* source)
{
    if (source == m_source)
        return;
    // Without this the old source would go on refreshing the control.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    connectSource();
    emit stateChanged();
    emit refresh();
}

void FieldDataLink::setDataField(const QString& name)
{
    m_fieldName = name;
    emit refresh();
}

void FieldDataLink::connectSource()
{
    if (!m_source)
        return;
    connect(m_source, &::DataSource::dataChanged, this, &FieldDataLink::refresh);
    connect(m_source, &::DataSource::stateChanged, this, &FieldDataLink::stateChanged);
    // A null field refreshes whatever the binding; otherwise only the bound field does.
    connect(m_source, &::DataSource::recordChanged, this, [this](Field* changed) {
        if (!changed || changed == field())
            emit refresh();
    });
    // QPointer is already null when destroyed is emitted, so listeners find no field.
    connect(m_source, &QObject::destroyed, this, [this] {
        emit stateChanged();
        emit refresh();
    });
}

Field* FieldDataLink::field() const
{
    if (!m_source || !m_source->Enabled() || m_fieldName.isEmpty())
        return nullptr;
    ::DataSet* ds = m_source->DataSet();
    if (!ds || !ds->Active())
        return nullptr;
    return ds->FindField(m_fieldName);
}

bool FieldDataLink::Editing() const
{
    const DataSetState state = m_source ? m_source->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

bool FieldDataLink::CanModify() const
{
    const Field* f = field();
    return f && !f->ReadOnly && f->Kind == FieldKind::Data && !f->dataSet().ReadOnly;
}

bool FieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (Editing())
        return true;
    try {
        m_source->DataSet()->Edit();
    } catch (...) {
        handleApplicationException(std::current_exception());
        return false;
    }
    // The state is read again, since returning without an exception does not prove the dataset is
    // editing.
    return Editing();
}
