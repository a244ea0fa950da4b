// The host's return window as korva-host builds it: the design statement of the result grid, its
// persistent fields, and the statement of Q_LocalizaPagamento.
#pragma once

#include "host/TF_Processar_Retorno.h"

class ProcessarRetorno : public TF_Processar_Retorno
{
public:
    explicit ProcessarRetorno(Database* db, QWidget* parent = nullptr);

    /// The design statement of Q_Retorno: one row of empty values that fixes the columns.
    static QString sqlRetorno();
};
