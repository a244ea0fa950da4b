// "Impressão de Recibos": previews or prints the receipts of the cheques selected in the batch window.
#pragma once

#include "framework/reports/TF_Print_Form.h"

#include <functional>

class Report;
class TF_Impressao_Cheque_Pemarol;

class TF_Relatorio_Recibo : public TF_Print_Form
{
    Q_OBJECT
public:
    explicit TF_Relatorio_Recibo(TF_Impressao_Cheque_Pemarol& janela);

    /// Both buttons run it; Sender tells which was pressed.
    void B_ImprimeClick(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override { B_ImprimeClick(Sender); }

    /// The printer dialog; false when the user cancelled it.
    std::function<bool()> DialogoImpressora;

private:
    TF_Impressao_Cheque_Pemarol& m_janela;
};
