// "Reabertura de Caixa": reopens the closed register that received a liquidation, after re-checking
// the user's database password, so that the liquidation can be cancelled.
#pragma once

#include "framework/TFilter.h"

class QLineEdit;
class TNumEdit;

class TF_Reabertura_Caixa : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Reabertura_Caixa(QWidget* parent = nullptr);

    QLineEdit* edtSenha = nullptr;
    /// "Referente à Transação": the liquidation transaction whose register is reopened.
    TNumEdit* edtTransacao = nullptr;

    void B_OKClick() override;

private:
    void CreateControls();
};
