// Read-only viewer of the observation of one occurrence of a payable title.
#pragma once

#include "framework/TF_Single_Form.h"

class QPlainTextEdit;

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr);

    QPlainTextEdit* mObservacao = nullptr;
};
