// The whole observation of a collection instruction, read only.
#pragma once

#include "framework/TFilter.h"

class DataSource;
class DBMemo;

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter
{
    Q_OBJECT
public:
    /// ds: the detail window's DSQ_Instrucao_Titulo.
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(DataSource* ds, QWidget* parent = nullptr);

    DBMemo* DBMemo1 = nullptr;

    /// A vertical scroll bar only for an observation longer than 500 characters.
    void FormShow() override;
};
