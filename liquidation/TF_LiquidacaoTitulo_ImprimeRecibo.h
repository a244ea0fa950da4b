// The payer named on a liquidation's receipt: the titles' customer or another name typed here.
#pragma once

#include "framework/TFilter.h"

class QLineEdit;
class QRadioButton;

class TF_LiquidacaoTitulo_ImprimeRecibo : public TFilter
{
    Q_OBJECT
public:
    explicit TF_LiquidacaoTitulo_ImprimeRecibo(QWidget* parent = nullptr);

    QRadioButton* RB_Cliente = nullptr;
    QRadioButton* RB_Outro = nullptr;
    QLineEdit* E_Outro = nullptr;

    /// The payer of a receipt row: its customer (sacado) or the typed name, empty included.
    QString Pagador(const QString& sacado) const;

    void FormShow() override;
    void B_OKClick() override;
    /// Back to "Cliente" with the other name cleared, then the cancel result.
    void B_CancelaClick() override;
    void RB_ClienteClick();
    void RB_OutroClick();

private:
    void CreateControls();
};
