// "Relatório Identificação de Crédito": the register of undefined credits printed as it is filtered,
// analytic or synthetic, to the preview or the printer.
#pragma once

#include "credit-identification/RelatorioIdentificacaoCredito.h"
#include "framework/reports/TF_Print_Form.h"

#include <memory>

class QRadioButton;
class TF_Identificacao_Credito;

/// The header lines the register's filter gives: company, account, bank, agency, period and user.
CabecalhoIdentificacaoCredito CabecalhoDoRegistro(const TF_Identificacao_Credito& registro);

class TF_Rel_Identificacao_credito : public TF_Print_Form
{
    Q_OBJECT
public:
    /// Works on the register's list as it stands.
    explicit TF_Rel_Identificacao_credito(TF_Identificacao_Credito& registro);
    ~TF_Rel_Identificacao_credito() override;

    QRadioButton* RbAnalitico = nullptr;
    QRadioButton* RbSintetico = nullptr;

    RelatorioIdentificacaoCredito* ppReport1() const { return m_analitico.get(); }
    RelatorioIdentificacaoCredito* ppReport2() const { return m_sintetico.get(); }

    /// "&Visualiza" previews the chosen report; "&Imprime" prints it at once on Printer() (a file
    /// when the printer has an output file name). The register's current credit stays current.
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override { B_VisualizaClick(Sender); }

private:
    void CreateControls();

    TF_Identificacao_Credito& m_registro;
    std::unique_ptr<RelatorioIdentificacaoCredito> m_analitico;
    std::unique_ptr<RelatorioIdentificacaoCredito> m_sintetico;
};
