/*
 * Keeps the raw mask beside its parsed form, so that Text() can turn the masked display into the
 * stored value.
 */
#include "platform/ui/MaskEdit.h"

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskEdit::setEditMask(const QString& mask)
{
    m_mask = mask;
    m_entrada = ParseEditMask(mask);
    setInputMask(m_entrada.inputMask);
}

QString MaskEdit::Text() const
{
    if (m_mask.isEmpty())
        return text();
    return ValueFromMaskedText(m_entrada, displayText());
}
