// Data-aware radio group (TcxDBRadioGroup, TDBRadioGroup): item i stands for Values[i] (its caption
// when Values is shorter); a click writes the value at once. No item is chosen when the field holds
// none of the values.
#pragma once

#include "platform/ui/FieldDataLink.h"
#include "platform/ui/RadioGroupBase.h"

class DataSource;
class Field;

class DBRadioGroup : public RadioGroupBase
{
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr) : DBRadioGroup(QString(), parent) {}
    explicit DBRadioGroup(const QString& caption, QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }

    QStringList Values() const { return m_values; }
    void setValues(const QStringList& values);
    /// The value item index stands for.
    QString valueOf(int index) const;

protected:
    bool acceptClick(int index) override;
    void itemsRebuilt() override { reload(); }

private:
    void reload();

    FieldDataLink m_link;
    QStringList m_values;
};
