// The cheque request of payable titles: one line per title with its supplier, due date, amount, the
// late interest up to today and the discount, and the totals; the caller gives Q_Relatorio its
// statement.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <memory>

class Query;

class TF_Relatorio_Solicitacao_Cheque : public TF_Relatorio_Default
{
public:
    TF_Relatorio_Solicitacao_Cheque();
    ~TF_Relatorio_Solicitacao_Cheque() override;

    /// The titles asked for, with VALOR_MORA and VALOR_DESCONTO besides the view's columns.
    Query* Q_Relatorio = nullptr;

private:
    std::unique_ptr<Query> m_relatorio;
};
