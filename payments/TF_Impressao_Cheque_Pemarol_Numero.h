// "Informe o número da cópia cheque...": the number of the first cheque copy.
#pragma once

#include "framework/TFilter.h"

class QLabel;
class QSpinBox;

class TF_Impressao_Cheque_Pemarol_Numero : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Pemarol_Numero(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;

    /// Closes with the OK result.
    void B_OKClick() override;
};
