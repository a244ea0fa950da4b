/*
 * Makes one radio button per item, with the item's index as its id in the button group. A user's
 * click passes acceptClick first: a refused one is undone from m_chosen, an accepted one is stored
 * there and emitted. Choices made by setItemIndex skip both the check and the signal.
 */
#include "platform/ui/RadioGroupBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroupBase::RadioGroupBase(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (!acceptClick(id)) {
            // The clicked button already shows itself checked; put the previous choice back.
            setItemIndex(m_chosen);
            QApplication::beep();
            return;
        }
        m_chosen = id;
        emit itemClicked(id);
    });
}

void RadioGroupBase::setItems(const QStringList& items)
{
    m_items = items;
    rebuild();
}

void RadioGroupBase::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

void RadioGroupBase::rebuild()
{
    // Read before the buttons are deleted, as the group loses its checked button with them; an
    // index that no longer exists ends as none chosen.
    const int chosen = ItemIndex();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const int rows = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new QRadioButton(m_items[i], this);
        m_group->addButton(button, i);
        // Columns fill downwards: 5 items in 2 columns give 3 rows, so item 3 goes to row 0 of
        // column 1.
        m_layout->addWidget(button, i % qMax(rows, 1), i / qMax(rows, 1));
        m_buttons << button;
    }
    setItemIndex(chosen);
    itemsRebuilt();
}

int RadioGroupBase::ItemIndex() const
{
    return m_group->checkedId();
}

void RadioGroupBase::setItemIndex(int index)
{
    m_chosen = index >= 0 && index < m_buttons.size() ? index : -1;
    // An exclusive group cannot show "none chosen" once a button is checked.
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
    m_group->setExclusive(true);
}

bool RadioGroupBase::acceptClick(int)
{
    return !m_readOnly;
}
