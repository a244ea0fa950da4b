// The box of radio buttons shared by the plain and the data-aware radio groups: items laid out in
// columns (filled top to bottom), one chosen at a time or none.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class RadioGroupBase : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroupBase(QWidget* parent = nullptr) : RadioGroupBase(QString(), parent) {}
    explicit RadioGroupBase(const QString& caption, QWidget* parent = nullptr);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    int Columns() const { return m_columns; }
    void setColumns(int columns);
    /// -1 when no item is chosen.
    int ItemIndex() const;
    void setItemIndex(int index);
    /// The control's own read-only flag: clicks change nothing.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QRadioButton* Buttons(int index) const { return m_buttons.value(index); }

signals:
    /// The user chose another item (not emitted by setItemIndex).
    void itemClicked(int index);

protected:
    /// Decides whether a click by the user may choose index; the default refuses only when read-only.
    virtual bool acceptClick(int index);
    /// Runs after the buttons were made again (new items or columns).
    virtual void itemsRebuilt() {}

private:
    void rebuild();

    QStringList m_items;
    QList<QRadioButton*> m_buttons;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_chosen = -1;
    int m_columns = 1;
    bool m_readOnly = false;
};
