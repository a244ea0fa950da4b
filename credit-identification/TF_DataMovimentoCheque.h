// "Detalhes Identificação Crédito Cheques" (movement date): a valid movement date for a cheque whose
// last movement is later than the date chosen; "OK" writes it into the cheque row's DATA.
#pragma once

#include "framework/TFilter.h"

class DateEdit;
class Query;

class TF_DataMovimentoCheque : public TFilter
{
    Q_OBJECT
public:
    /// linha: the cheque dialog's row; the edit starts at its DATA.
    explicit TF_DataMovimentoCheque(Query& linha, QWidget* parent = nullptr);

    DateEdit* DATA = nullptr;

    void B_OKClick() override;

private:
    Query& m_linha;
};
