// The attachments of one goods-receipt note together with those of the titles that pay it; a click
// on a file name opens that file.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DBGrid;
class Query;

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    /// Parameter SEQUENCIAL_NOTA_ENTRADA.
    Query* Q_NotaEntradaAnexos = nullptr;
    DBGrid* cxGridAnexos = nullptr;

    /// Opens the current row's file (the note's own or a title's).
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();

private:
    std::unique_ptr<Query> m_anexos;
};
