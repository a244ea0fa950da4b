// "Créditos": the pending credits of the suppliers whose titles the host is paying
// (KORVA_FIN.TEMP_PAGAMENTO), listed by the write-off dialog's alert; "&Detalhes" shows one credit's
// settlements read-only.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DBGrid;
class DataSource;
class Query;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Baixa_Credito : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo_Baixa_Credito(QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Baixa_Credito() override;

    SpeedButton* b_detalhes = nullptr;
    DBGrid* DBGrid1 = nullptr;
    Query* Q_Credito = nullptr;

    /// A register holding only the current credit, whatever its situation, and its detail window
    /// over it read-only.
    void b_detalhesClick();

private:
    std::unique_ptr<Query> m_credito;
    DataSource* DS_Credito = nullptr;
    void Q_CreditoAfterOpen();
};
