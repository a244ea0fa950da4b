// "Relação Cheques Emitidos": the cheques of a print run, one line per title paid (or per cheque of
// a commitment), grouped by supplier with the group's and the run's totals.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <memory>

class Query;

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default
{
public:
    /// nomeBanco: the bank's name as the window shows it. The movements are those listed under the
    /// batch window's key of KORVA.CLAUSULA_IN.
    explicit TF_Rel_Cheque_Emitido(const QString& nomeBanco);
    ~TF_Rel_Cheque_Emitido();

    Query* Q_Cheques = nullptr;

private:
    std::unique_ptr<Query> m_cheques;
};
