// Data-aware number edit (TcxDBCalcEdit, RxLib's TRxDBCalcEdit): shows "1.234,50" when idle and the
// plain "1234,50" while editing; accepts only characters of a number; an empty text stores null.
#pragma once

#include "platform/ui/DataLineEdit.h"

class DBCalcEdit : public DataLineEdit
{
    Q_OBJECT
public:
    explicit DBCalcEdit(QWidget* parent = nullptr);

    /// Places shown; integer fields show none whatever this says.
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    /// A number mask ("#,##0.00") for the idle text; empty uses the field's, else grouping with Decimals.
    QString DisplayFormat;

protected:
    QString displayText(const Field& field) const override;
    QString editText(const Field& field) const override;
    /// Raises "'x' não é um valor válido" for a text that is not a number.
    void writeText(Field& field, const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int placesFor(const Field& field) const;

    int m_decimals = 2;
};
