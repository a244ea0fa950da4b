#include "platform/ui/DBComboBox.h"

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QLineEdit>

DBComboBox::DBComboBox(bool editable, QWidget* parent) : CustomComboBox(parent)
{
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    connect(&m_link, &FieldDataLink::refresh, this, [this] {
        if (!m_loading)
            reload();
    });
    connect(this, &QComboBox::activated, this, [this](int index) { write(itemText(index)); });
    if (QLineEdit* edit = lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this] {
            m_loading = true;
            const bool editing = m_link.Edit();
            m_loading = false;
            if (!editing) {
                reload();
                QApplication::beep();
                return;
            }
            m_typed = true;
        });
}

void DBComboBox::setItems(const QStringList& items)
{
    m_loading = true;
    clear();
    addItems(items);
    m_loading = false;
    reload();
}

void DBComboBox::setEscolhaDoItem(std::function<int(const QString&)> escolha)
{
    m_escolha = std::move(escolha);
    reload();
}

void DBComboBox::reload()
{
    m_loading = true;
    m_typed = false;
    const Field* f = field();
    const QString value = f ? f->AsString() : QString();
    const int index = m_escolha ? m_escolha(value) : findText(value);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(value);
    m_loading = false;
}

void DBComboBox::write(const QString& text)
{
    if (m_loading)
        return;
    if (!m_link.Edit()) {
        reload();
        QApplication::beep();
        return;
    }
    try {
        field()->setAsString(text);
    } catch (...) {
        handleApplicationException(std::current_exception());
        reload();
    }
}

void DBComboBox::UpdateRecord()
{
    if (!m_typed)
        return;
    if (Field* f = field())
        f->setAsString(currentText());
    m_typed = false;
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    try {
        UpdateRecord();
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    CustomComboBox::focusOutEvent(event);
}
