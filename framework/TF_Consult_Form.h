// First-generation consult window: the consult buttons and a print dialog, wired by descendants.
#pragma once

#include "framework/TF_Single_Form.h"

class QPrintDialog;

class TF_Consult_Form : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* parent = nullptr);

    SpeedButton* b_legenda = nullptr;
    SpeedButton* b_grafico = nullptr;
    SpeedButton* b_detalhe = nullptr;
    SpeedButton* b_imprime = nullptr;
    QPrintDialog* PrintDialog1 = nullptr;

private:
    void CreateControls();
};
