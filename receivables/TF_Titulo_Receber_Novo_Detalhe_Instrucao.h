// The record dialog of one collection instruction of a receivable title, on the detail window's
// instruction list: a new row takes date, instruction and complement; an existing one only its
// observation. Made with the detail window, opened by its instruction buttons.
#pragma once

#include "framework/TF_DetailGrid2.h"

class DataSource;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class Query;
class SpeedButton;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// ds: the detail window's DSQ_Instrucao_Titulo, which every control shows; titulo: the query of
    /// the title the instructions belong to (the detail window's MainTable when it opens this one).
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(DataSource* ds, std::function<Query*()> titulo, QWidget* parent = nullptr);

    DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    SpeedButton* b_instrucao = nullptr;
    DBText* DBText3 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    DBMemo* DBMemo1 = nullptr;

    /// A new instruction is added after the others.
    void Novo() override;
    void B_NovoClick() override;
    /// The instruction search: only instructions given from titles that the user may use.
    void b_instrucaoClick();
    /// What the chosen instruction asks of the complement; an invalid one is said, a forbidden one
    /// refused.
    void DBEdit1Exit();
    /// The code edit focused when it can take the focus.
    void FocaInstrucao();
    /// The complement edit can take the focus (a new instruction that takes a complement).
    bool ComplementoEditavel() const;

protected:
    void DetailShow() override;

private:
    void CreateControls();
    void habilitaComplemento(bool habilitar);
    std::function<Query*()> m_titulo;
};
