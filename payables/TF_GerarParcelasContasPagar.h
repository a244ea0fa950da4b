// "Gerar Parcelas Contas Pagar": turns the detail window's title into a series of installments
// (plain mode) or completes a contract's series (contract mode), with a copy of its cost lines each.
#pragma once

#include "framework/TF_Single_Form.h"

class DateEdit;
class Panel;
class QLabel;
class QLineEdit;
class RadioGroup;
class TNumEdit;
class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe);

    /// Key of the last title generated, 0 when none.
    qint64 v_new_sequencial = 0;
    /// Number of the last title generated.
    QString v_numero_titulo;
    /// Contract mode, set by the detail window with the contract value.
    bool contrato = false;
    double valorContrato = 0;

    QLineEdit* Edit1 = nullptr;
    RadioGroup* AdrockRadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    DateEdit* cxDateEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label9 = nullptr;
    TNumEdit* edtDiaFixo = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* DBText1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    RadioGroup* cxRadioGroup1 = nullptr;
    Panel* Panel2 = nullptr;
    QLineEdit* EditEmpresaLocal = nullptr;
    SpeedButton* B_Local = nullptr;
    QLabel* Label10 = nullptr;
    DateEdit* cxDateEdit2 = nullptr;
    SpeedButton* B_OK = nullptr;

    void FormShow() override;
    void AdrockRadioGroup1Click();
    void cxRadioGroup1Click();
    void B_LocalClick();
    void EditEmpresaLocalExit();
    void Edit1Exit();
    void B_OKClick();

private:
    TF_Titulo_Pagar_Detalhe* m_detalhe;
    void CreateControls();
};
