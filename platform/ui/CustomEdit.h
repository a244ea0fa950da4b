// Base of the single-line edits that are not plain edits (date, number and data-aware edits): the
// routines that switch controls between editable and read-only treat a plain QLineEdit and these apart.
#pragma once

#include <QLineEdit>

class CustomEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
