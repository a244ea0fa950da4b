// Links a dataset to the data-aware controls of a window (and to detail queries).
#pragma once

#include "platform/db/DataSetObserver.h"
#include "platform/db/DataSetTypes.h"

#include <QObject>

class DataSet;
class Field;

class DataSource : public QObject, private DataSetObserver
{
    Q_OBJECT
public:
    explicit DataSource(::DataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    ::DataSet* DataSet() const { return m_dataSet; }
    void setDataSet(::DataSet* dataSet);
    /// A disabled source forwards nothing; enabling it again announces a full change.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// The dataset's state, dsInactive without a dataset.
    DataSetState State() const;

signals:
    /// The rows or the current row changed (open, close, scroll, post, cancel, delete, refresh).
    void dataChanged();
    /// One field of the current row changed.
    void recordChanged(Field* field);
    /// The dataset entered or left edit, insert or browse.
    void stateChanged();

private:
    void dataSetEvent(::DataSet& dataSet, Event event, Field* field) override;
    void dataSetDestroyed(::DataSet& dataSet) override;

    ::DataSet* m_dataSet = nullptr;
    bool m_enabled = true;
};
