// Binds one control to one field of a data source's dataset: finds the field, tells the control when
// to show it again, and puts the dataset in edit state when the user starts typing.
#pragma once

#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Field;

class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldDataLink(QObject* parent = nullptr);

    ::DataSource* DataSource() const { return m_source.data(); }
    void setDataSource(::DataSource* source);
    QString DataField() const { return m_fieldName; }
    void setDataField(const QString& name);

    /// The bound field; null when there is no source, no active dataset or no field of that name.
    Field* field() const;
    /// The dataset is active and the field exists.
    bool Active() const { return field() != nullptr; }
    /// The dataset is in edit or insert state.
    bool Editing() const;
    /// A value may be written: an active, writable dataset and a writable data field.
    bool CanModify() const;
    /// Puts the dataset in edit state when needed. False when the field cannot be modified or the
    /// dataset refused (its handler aborted or failed: that failure is reported, not thrown).
    bool Edit();

signals:
    /// The control should show the field again (another row, a reload, a cancel, or this field changed).
    void refresh();
    /// The dataset entered or left edit state (the control may look different).
    void stateChanged();

private:
    void connectSource();

    QPointer<::DataSource> m_source;
    QString m_fieldName;
};
