// The record dialog of one statement description of a bank and its credit and debit history codes.
#pragma once

#include "framework/TF_DetailGrid2.h"

class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class QPushButton;

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(QWidget* parent = nullptr);

    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    QPushButton* b_banco = nullptr;
    DBText* DBText_DescCre = nullptr;
    DBEdit* DBEdit3 = nullptr;
    QPushButton* b_bancoDeb = nullptr;
    DBText* DBText_DescDeb = nullptr;
    DBCheckBox* DBCheckBox1 = nullptr;
    DBRadioGroup* RG_FormaBusca = nullptr;

    void DBEdit2Exit();
    void DBEdit3Exit();
    void b_bancoClick();
    void b_bancoDebClick();

protected:
    void DetailShow() override;

private:
    void CreateControls();
    /// Checks the history code of campo against species type tipo ("C" or "D") and fills its description.
    void ConfereHistorico(DBEdit* edit, const QString& campo, const QString& descricao, const QString& tipo,
                          const QString& mensagemTipo);
    void pesquisa(DBEdit* edit, const QString& campo, const QString& tipo);
};
