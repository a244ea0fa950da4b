// The report of the differences between the bank parameters homologated for boleto printing and those
// in use, as the homologation check of the boleto issue recorded them for this session.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <memory>

class Query;
class ReportLabel;

class TF_Rel_DivergenciaHomologacao : public TF_Relatorio_Default
{
public:
    TF_Rel_DivergenciaHomologacao();
    ~TF_Rel_DivergenciaHomologacao() override;

    Query* Q_DivergenciaHomologacaoBoleto = nullptr;
    ReportLabel* ppUsuario = nullptr;

    /// Reads the divergences and previews the report; the query is closed afterwards, also on error.
    void Pr_ImprimeDivergenciaHomologacao();
    /// Reads the divergences and sets the labels, as the preview does before it prepares the report.
    void Prepara();

private:
    std::unique_ptr<Query> m_divergencias;
};
