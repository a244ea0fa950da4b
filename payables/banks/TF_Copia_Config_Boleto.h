// Copies a bank's bar-code type, with its field map, to another bank.
#pragma once

#include "framework/TFilter.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TF_Copia_Config_Boleto : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget* parent = nullptr);

    QLabel* L_BancoOrigem = nullptr;
    QLabel* L_TipoCodBarOrigem = nullptr;
    QLineEdit* edtBanco = nullptr;
    QPushButton* b_banco = nullptr;
    QLabel* L_NomeBanco = nullptr;

    qint64 codigoBancoOrigem = 0;
    qint64 idTipoCodBarOrigem = 0;

    void B_OKClick() override;
    void b_bancoClick();
    void edtBancoExit();

private:
    void CreateControls();
};
