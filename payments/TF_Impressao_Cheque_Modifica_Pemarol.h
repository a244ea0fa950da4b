// "Modificar Cheque": the payee of a batch cheque, changed in the work table only; the movement takes
// it when the cheque's front is printed.
#pragma once

#include "framework/TF_Detail_Grid.h"

class DBEdit;
class DataSource;
class TF_Impressao_Cheque_Pemarol;

class TF_Impressao_Cheque_Modifica_Pemarol : public TF_Detail_Grid
{
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Modifica_Pemarol(TF_Impressao_Cheque_Pemarol* janela);

    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    DBEdit* DBEdit3 = nullptr;
};

