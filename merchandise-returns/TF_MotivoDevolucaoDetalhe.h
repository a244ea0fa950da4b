// The record dialog of a return reason, bound to the reason list's dataset.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <memory>

class DataSource;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBText;
class TF_MotivoDevolucao;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// lista: the reason list whose dataset the controls edit and which is reopened on close.
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista);
    ~TF_MotivoDevolucaoDetalhe() override;

    DBText* DBText1 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBCheckBox* DBCheckBox1 = nullptr;
    DBCheckBox* DBCheckBox2 = nullptr;
    DBCheckBox* DBCheckBox3 = nullptr;
    DBLookupComboBox* DBLookupComboBox1 = nullptr;
    Query* Q_Setor = nullptr;
    DataSource* DS_Setor = nullptr;

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TF_MotivoDevolucao* m_lista;
    std::unique_ptr<Query> m_setor;
};
