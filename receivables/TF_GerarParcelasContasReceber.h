// "Gerar Parcelas Contas Receber": copies the detail window's title into further installments,
// numbered after its own installment, due a number of days apart or all on its original due date.
#pragma once

#include "framework/TF_Single_Form.h"

#include <QString>

class DBText;
class QLabel;
class QLineEdit;
class RadioGroup;
class SpeedButton;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_GerarParcelasContasReceber : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe);

    /// Number and key of the last installment created; the key is 0 when none was (or a run failed).
    QString v_numero_titulo;
    double v_new_sequencial = 0;

    QLineEdit* Edit1 = nullptr;
    RadioGroup* AdrockRadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label6 = nullptr;
    DBText* DBText1 = nullptr;
    SpeedButton* B_OK = nullptr;

    void FormShow() override;
    /// "Fixo" shows the title's due date, "Projeção Dias" the interval.
    void AdrockRadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TF_Titulo_Receber_Novo_Detalhe* m_detalhe;
    void CreateControls();
};
