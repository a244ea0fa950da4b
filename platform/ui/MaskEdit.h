// A plain edit with an edit mask written as the business windows give it: "mask;save-literals;blank".
// '0' is a required digit, '9' an optional one, '!' trims leading blanks, other characters are literals.
#pragma once

#include "platform/core/EditMask.h"

#include <QLineEdit>

class MaskEdit : public QLineEdit
{
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    /// Empty removes the mask (the edit then takes any text).
    void setEditMask(const QString& mask);
    QString EditMask() const { return m_mask; }
    /// The value as stored: without the literals when the mask says not to save them, without blanks.
    QString Text() const;

private:
    QString m_mask;
    EditMaskInput m_entrada;
};
