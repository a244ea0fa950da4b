// What data sources (and through them the windows) hear from a dataset.
#pragma once

class DataSet;
class Field;

class DataSetObserver
{
public:
    enum class Event { DataSetChanged, Scrolled, RecordChanged, StateChanged };
    /// field is set for RecordChanged only; a RecordChanged without field concerns every field of the
    /// current row.
    virtual void dataSetEvent(DataSet& dataSet, Event event, Field* field) = 0;
    /// The dataset is being destroyed; forget it.
    virtual void dataSetDestroyed(DataSet& dataSet) = 0;

protected:
    ~DataSetObserver() = default;
};
