// Plain number edit (RxLib's TCurrencyEdit): right-aligned, "1.234,50" when idle, "1234,50" while
// editing; accepts only characters of a number.
#pragma once

#include "platform/ui/CustomEdit.h"

class CurrencyEdit : public CustomEdit
{
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    /// 0 for an empty or unreadable text.
    double Value() const;
    void setValue(double value);
    int DecimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int decimals);
    /// A number mask ("#,##0.00") for the idle text; empty groups thousands with DecimalPlaces.
    QString DisplayFormat() const { return m_format; }
    void setDisplayFormat(const QString& mask);

signals:
    void valueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue(double value, bool editing);

    int m_decimals = 2;
    QString m_format;
};
