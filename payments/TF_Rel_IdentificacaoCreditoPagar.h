// The credit register's report: the credits grouped by supplier and currency with their value and
// pending value, and a summary of both per currency symbol.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

class Query;

class TF_Rel_IdentificacaoCreditoPagar : public TF_Relatorio_Default
{
public:
    /// credito: the register's credits; resumo: the totals per currency (CIFRA_INDICE, VALOR,
    /// VALOR_PENDENTE). Both stay the caller's.
    TF_Rel_IdentificacaoCreditoPagar(Query* credito, Query* resumo);

    ReportLabel* pplbPeriodo = nullptr;
    ReportLabel* pplbSituacao = nullptr;
    /// Runs before each preparation, after the logo is loaded.
    std::function<void()> AntesDeImprimir;

protected:
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;
};
