// "Adicionar Cheques": puts cheque movements of the batch window's account back into its batch, the
// unnumbered ones or those numbered within a period.
#pragma once

#include "framework/TF_Single_Form.h"

class DBGrid;
class DataSource;
class DateEdit;
class Query;
class RadioGroup;
class TF_Impressao_Cheque_Pemarol;

class TF_Impressao_Cheque_Adiciona_Pemarol : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Adiciona_Pemarol(TF_Impressao_Cheque_Pemarol& janela);
    ~TF_Impressao_Cheque_Adiciona_Pemarol() override;

    RadioGroup* RG_Tipo = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    SpeedButton* b_executa = nullptr;
    SpeedButton* B_Cancela = nullptr;
    DBGrid* DBGrid1 = nullptr;
    Query* Q_Cheques = nullptr;
    DataSource* DS_Cheques = nullptr;

    void RG_TipoClick();
    void b_executaClick();
    /// Adds the list's current cheque to the batch; the dialog stays open ("&OK", Esc, double click).
    void B_SairClick() override;
    void B_CancelaClick();

private:
    void CreateControls();
    void AbreLista();

    TF_Impressao_Cheque_Pemarol& m_janela;
};
