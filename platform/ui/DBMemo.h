// Data-aware multi-line edit (TDBMemo, TcxDBMemo): the field's text, written back on leaving.
#pragma once

#include "platform/ui/DataAwareControl.h"
#include "platform/ui/FieldDataLink.h"

#include <QPlainTextEdit>

class DataSource;
class Field;

class DBMemo : public QPlainTextEdit, public DataAwareControl
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }
    QString Text() const { return toPlainText(); }
    /// At most this many characters (0: no limit); typing or pasting past it keeps what fits.
    int MaxLength = 0;

    FieldDataLink& dataLink() override { return m_link; }
    void UpdateRecord() override;
    bool Modified() const { return m_modified; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reload();
    void userEdited();

    FieldDataLink m_link;
    bool m_loading = false;
    bool m_modified = false;
};
