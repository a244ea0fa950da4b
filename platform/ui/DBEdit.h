// Data-aware single-line edit (the form designer's TDBEdit): the field's text, written back on leaving.
#pragma once

#include "platform/ui/DataLineEdit.h"

class DBEdit : public DataLineEdit
{
    Q_OBJECT
public:
    using DataLineEdit::DataLineEdit;
};
