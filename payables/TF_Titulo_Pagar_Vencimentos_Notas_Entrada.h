// The payable titles of one goods-receipt note, with what is open and settled of each.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DBGrid;
class Query;

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    /// The note (KORVA_MAT.NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA), set before the window is shown.
    int pb_Sequencial_Nota_Entrada = 0;

    Query* Q_VencimentosNotaEntrada = nullptr;
    DBGrid* DBGrid1 = nullptr;

    void FormShow() override;
    void Q_VencimentosNotaEntradaBeforeOpen();
    void Q_VencimentosNotaEntradaAfterOpen();

private:
    std::unique_ptr<Query> m_vencimentos;
};
