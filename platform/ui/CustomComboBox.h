// Base of the data-aware combo boxes: a combo box that can be made read-only (the list does not
// open and keys and the wheel change nothing), which QComboBox cannot.
#pragma once

#include <QComboBox>

class CustomComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_readOnly = false;
};
