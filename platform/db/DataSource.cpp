/*
 * Passes the events of one dataset on to the windows as Qt signals. It observes the dataset
 * without owning it, registering in setDataSet and letting go there, in the destructor or when the
 * dataset dies. While disabled it stays registered but drops what it hears.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

DataSource::DataSource(::DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->removeObserver(this);
}

void DataSource::setDataSet(::DataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeObserver(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addObserver(this);
    if (m_enabled) {
        emit stateChanged();
        emit dataChanged();
    }
}

// Both directions emit, so listeners also refresh when the source is switched off.
void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit stateChanged();
    emit dataChanged();
}

DataSetState DataSource::State() const
{
    return m_dataSet ? m_dataSet->State() : dsInactive;
}

void DataSource::dataSetEvent(::DataSet&, Event event, Field* field)
{
    if (!m_enabled)
        return;
    switch (event) {
    case Event::DataSetChanged:
    case Event::Scrolled:
        emit dataChanged();
        break;
    case Event::RecordChanged:
        emit recordChanged(field);
        break;
    case Event::StateChanged:
        emit stateChanged();
        break;
    }
}

void DataSource::dataSetDestroyed(::DataSet& dataSet)
{
    if (&dataSet != m_dataSet)
        return;
    // Cleared before the signals, so a slot that asks for State() gets dsInactive instead of
    // reaching the dying dataset.
    m_dataSet = nullptr;
    if (m_enabled) {
        emit stateChanged();
        emit dataChanged();
    }
}
