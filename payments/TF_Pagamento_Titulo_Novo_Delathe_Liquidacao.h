// The detail of a settlement by offsetting (a payment of origin 'LTP'): the payable titles of the
// payment transaction and the receivable titles settled against them.
#pragma once

#include "framework/Form.h"

#include <memory>

class DBGrid;
class Query;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Delathe_Liquidacao : public Form
{
    Q_OBJECT
public:
    /// transacao: the payment transaction whose detail is shown.
    explicit TF_Pagamento_Titulo_Novo_Delathe_Liquidacao(double transacao, QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Delathe_Liquidacao() override;

    double id_transacao_pagamento = 0;
    DBGrid* cxGridDetalhe = nullptr;
    DBGrid* cxGridCompensacao = nullptr;
    SpeedButton* B_Sair = nullptr;
    /// The payable titles the offsetting paid and the receivable titles it settled; parameter
    /// id_transacao_pagamento.
    std::unique_ptr<Query> Q_Detalhe;
    std::unique_ptr<Query> Q_Titulo_Compensacao;

    void B_SairClick() { close(); }
};
