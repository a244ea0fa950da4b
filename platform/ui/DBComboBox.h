// Data-aware combo box (TDBComboBox): a list of texts; the chosen (or, when editable, typed) text is
// the field's value. A choice from the list is written at once, typed text on leaving.
#pragma once

#include "platform/ui/CustomComboBox.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/FieldDataLink.h"

#include <functional>

class DataSource;
class Field;

class DBComboBox : public CustomComboBox, public DataAwareControl
{
    Q_OBJECT
public:
    /// editable false is the drop-down list style: only texts of the list.
    explicit DBComboBox(bool editable = false, QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }
    void setItems(const QStringList& items);
    /// Chooses the item shown for the field's value; by default the item whose text is the value.
    void setEscolhaDoItem(std::function<int(const QString& valor)> escolha);

    FieldDataLink& dataLink() override { return m_link; }
    void UpdateRecord() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reload();
    void write(const QString& text);

    FieldDataLink m_link;
    bool m_loading = false;
    bool m_typed = false;
    std::function<int(const QString&)> m_escolha;
};
