// Data-aware spin edit: a whole number typed or stepped, written to its field on leaving (or when the
// window collects pending edits). A null field shows the minimum and stays null until the user edits.
#pragma once

#include "platform/ui/DataAwareControl.h"
#include "platform/ui/FieldDataLink.h"

#include <QSpinBox>

class DataSource;
class Field;

class DBSpinEdit : public QSpinBox, public DataAwareControl
{
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }

    FieldDataLink& dataLink() override { return m_link; }
    void UpdateRecord() override;
    /// The user changed the value since the field was last shown or written.
    bool Modified() const { return m_modified; }

protected:
    /// The whole number is selected on entering, so typing replaces it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reload();
    void userChanged();

    FieldDataLink m_link;
    bool m_loading = false;
    bool m_modified = false;
};
