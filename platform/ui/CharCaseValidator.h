// The edit's character case (CharCase of the form designer): typed and pasted letters become upper or
// lower case as they arrive. Set with QLineEdit::setValidator.
#pragma once

#include <QValidator>

class CharCaseValidator : public QValidator
{
public:
    enum Case { Upper, Lower };
    explicit CharCaseValidator(Case charCase, QObject* parent = nullptr) : QValidator(parent), m_case(charCase) {}

    State validate(QString& input, int&) const override
    {
        input = m_case == Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    Case m_case;
};
