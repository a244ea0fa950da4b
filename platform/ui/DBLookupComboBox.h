// Data-aware lookup combo box (TDBLookupComboBox, RxLib's lookup combo): lists ListField of the
// rows of ListSource's dataset and writes the chosen row's KeyField into DataField, at once.
// Reading the list never moves the list dataset.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/CustomComboBox.h"
#include "platform/ui/FieldDataLink.h"

#include <QPointer>

class Field;

class DBLookupComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }

    ::DataSource* ListSource() const { return m_listSource.data(); }
    void setListSource(::DataSource* source);
    QString KeyField() const { return m_keyField; }
    void setKeyField(const QString& name);
    /// "NOME" or "NOME;CODIGO": the first field is shown, the others are ignored.
    QString ListField() const { return m_listField; }
    void setListField(const QString& names);

    /// The key of the row shown; null when none.
    QVariant KeyValue() const;
    /// Re-reads the list rows (done by itself when the list dataset changes).
    void reloadList();

private:
    void reload();
    void choose(int index);

    FieldDataLink m_link;
    QPointer<::DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    bool m_loading = false;
};
