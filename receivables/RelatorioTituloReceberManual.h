// The report of one manual receivable title (ppReport_Ocorrencia), stored as a PDF when the title is
// sent for approval.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <QDate>

#include <memory>

class Query;
class ReportLabel;

class RelatorioTituloReceberManual : public TF_Relatorio_Default
{
public:
    RelatorioTituloReceberManual();
    ~RelatorioTituloReceberManual() override;

    Query* Q_RelatorioTituloReceber = nullptr;
    ReportLabel* ppUsuario = nullptr;

    /// Opens the title at that date; false when there is no such title.
    bool Abre(double chave, const QDate& hoje);

protected:
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;

private:
    std::unique_ptr<Query> m_titulo;
};
