// The record dialog of one field of a bar-code type's map.
#pragma once

#include "framework/TF_DetailGrid2.h"

class DBEdit;
class DBRadioGroup;
class QPushButton;

class TF_Config_Boleto : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Config_Boleto(QWidget* parent = nullptr);

    DBEdit* DBEdit1 = nullptr; // Ordem
    DBEdit* DBEdit2 = nullptr; // Campo
    QPushButton* B_Campo = nullptr;
    DBEdit* DBEdit3 = nullptr; // Descrição
    DBEdit* DBEdit4 = nullptr; // Posição
    DBEdit* DBEdit5 = nullptr; // Tamanho
    DBRadioGroup* RG_Tipo = nullptr;

    void DBEdit2Exit();
    void B_CampoClick();

private:
    void CreateControls();
};
