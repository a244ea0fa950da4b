// Base of the single-line data-aware edits: shows the field (display text when idle, edit text while
// focused), puts the dataset in edit state on the first change, and writes the text back on leaving
// or on Enter. Esc puts the field's text back.
#pragma once

#include "platform/ui/CustomEdit.h"
#include "platform/ui/DataAwareControl.h"
#include "platform/ui/FieldDataLink.h"

class DataSource;
class Field;

class DataLineEdit : public CustomEdit, public DataAwareControl
{
    Q_OBJECT
public:
    explicit DataLineEdit(QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }

    FieldDataLink& dataLink() override { return m_link; }
    void UpdateRecord() override;
    /// The user changed the text since the field was last shown or written.
    bool Modified() const { return m_modified; }

protected:
    /// The text shown while the control does not have the focus.
    virtual QString displayText(const Field& field) const;
    /// The text shown while editing.
    virtual QString editText(const Field& field) const;
    /// Converts the typed text and writes it; raises on a text the field cannot take.
    virtual void writeText(Field& field, const QString& text);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Shows the field again and forgets what was typed.
    void reload();

private:
    void userEdited();
    /// Follows the field's edit mask (set or cleared by the window while the row is shown).
    void aplicaMascara(const Field* f);
    /// The text to write: through the mask when there is one.
    QString textoDigitado() const;

    FieldDataLink m_link;
    bool m_modified = false;
    bool m_entering = false;
    QString m_mascara;
};
