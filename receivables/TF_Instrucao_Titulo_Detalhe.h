// The small dialog of the instruction batch that asks the complement, date and observation of the
// pending row being added, on the batch window's pending list.
#pragma once

#include "framework/TFilter.h"

class DBDateEdit;
class DBEdit;
class DBMemo;
class QAction;
class TF_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* lote);

    DBEdit* DBEdit1 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    DBMemo* DBMemo1 = nullptr;
    QAction* Ok1 = nullptr;
    QAction* Cancela1 = nullptr;

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void CreateControls();
    TF_Instrucao_Titulo* m_lote;
};
