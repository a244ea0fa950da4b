// Data-aware date edit (TcxDBDateEdit, RxLib's TDBDateEdit): "dd/MM/yyyy"; an empty text stores null.
#pragma once

#include "platform/ui/DataLineEdit.h"

class DBDateEdit : public DataLineEdit
{
    Q_OBJECT
public:
    using DataLineEdit::DataLineEdit;

protected:
    QString displayText(const Field& field) const override;
    QString editText(const Field& field) const override;
    /// Raises "'x' não é uma data válida" for a text that is not a date.
    void writeText(Field& field, const QString& text) override;
};
