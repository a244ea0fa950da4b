// The record dialog of one bar-code type of a bank, with its field map grouped by bar code and typable line.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <memory>

class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBText;
class QPushButton;
class TF_Config_Boleto;
class UpdateSQL;

class TF_TipoCodBar : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_TipoCodBar(QWidget* parent = nullptr);
    ~TF_TipoCodBar() override;

    DBText* DBText3 = nullptr;
    DBEdit* dbDescricaoTipo = nullptr;
    DBCheckBox* Chk_Padrao = nullptr;
    Query* Q_Config_Boleto = nullptr;
    UpdateSQL* UpdateSQL1 = nullptr;
    DataSource* DS_Config_Boleto = nullptr;
    DBGrid* grdCfgBoleto = nullptr;
    QPushButton* bt_Adiciona = nullptr;
    QPushButton* bt_Modifica = nullptr;
    QPushButton* bt_Excluir = nullptr;
    TF_Config_Boleto* F_Config_Boleto = nullptr;

    void ChamaCadastroConfigBoleto(QPushButton* botao);
    /// True when NOME_CAMPO names a column of the payment modality table (names are upper case there).
    static bool CampoValido(const QString& nome);

protected:
    void DetailShow() override;

private:
    void CreateControls();
    void Q_Config_BoletoAfterInsert();
    void Q_Config_BoletoBeforePost();

    std::unique_ptr<Query> m_campos;
    std::unique_ptr<UpdateSQL> m_updCampos;
};
