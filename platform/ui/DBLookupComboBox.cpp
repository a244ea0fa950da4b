/*
 * Fills a combo box from the list dataset, with the shown field as item text and the key as item
 * data, and keeps the selection equal to the bound field. List changes go through reloadList,
 * which ends in reload; field refreshes go straight to reload. A user's choice goes through
 * choose, which writes the key and then shows the field again. m_loading keeps these paths from
 * re-entering each other.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : CustomComboBox(parent)
{
    setEditable(false);
    connect(&m_link, &FieldDataLink::refresh, this, &DBLookupComboBox::reload);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(::DataSource* source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (m_listSource)
        connect(m_listSource, &::DataSource::dataChanged, this, &DBLookupComboBox::reloadList);
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& names)
{
    m_listField = names;
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    // A field refresh arriving while the list is half filled is ignored. The flag must drop before
    // the final reload(), which would otherwise return at once.
    m_loading = true;
    clear();
    ::DataSet* ds = m_listSource ? m_listSource->DataSet() : nullptr;
    const Field* key = ds && ds->Active() ? ds->FindField(m_keyField) : nullptr;
    const Field* shown = ds && ds->Active() ? ds->FindField(m_listField.section(QLatin1Char(';'), 0, 0)) : nullptr;
    if (key && shown) {
        const int rows = ds->RecordCount();
        for (int r = 0; r < rows; ++r)
            addItem(ds->DisplayTextAt(r, shown->Index()), ds->ValueAt(r, key->Index()));
    }
    m_loading = false;
    reload();
}

void DBLookupComboBox::reload()
{
    if (m_loading)
        return;
    m_loading = true;
    const Field* f = field();
    int index = -1;
    if (f && !f->IsNull()) {
        const QVariant value = f->Value();
        // The first match wins. The text comparison lets a numeric key 7 match a field holding
        // "7".
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i) == value || itemData(i).toString() == value.toString())
                index = i;
    }
    setCurrentIndex(index);
    m_loading = false;
}

QVariant DBLookupComboBox::KeyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void DBLookupComboBox::choose(int index)
{
    if (m_loading)
        return;
    // When editing is refused, the selection goes back to the field's row.
    if (!m_link.Edit()) {
        reload();
        QApplication::beep();
        return;
    }
    try {
        field()->setValue(itemData(index));
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    // Runs after failure too, so the box shows what the field holds rather than the rejected
    // choice.
    reload();
}
