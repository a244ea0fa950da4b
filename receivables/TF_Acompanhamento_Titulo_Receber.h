// "Acompanhamento de Cobrança": one collection follow-up comment of a receivable title and, behind
// its check box, the date of the next follow-up; edits the detail window's comment list.
#pragma once

#include "framework/TF_DetailGrid5.h"

class DataSource;
class DBDateEdit;
class DBMemo;
class QCheckBox;
class QLabel;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* parent = nullptr);

    /// Binds the edits to the comment list (the detail window's Ds_Comentario).
    void setDs_Comentario(DataSource* ds);

    QLabel* Label1 = nullptr;
    DBMemo* DBRichEdit1 = nullptr;
    QCheckBox* cbProxAcompanhamento = nullptr;
    DBDateEdit* DBEDATA_PROX_OCORRENCIA = nullptr;

    /// The date edit follows the box; unticking keeps the date.
    void cbProxAcompanhamentoClick();

protected:
    void DetailShow() override;

private:
    void CreateControls();
};
