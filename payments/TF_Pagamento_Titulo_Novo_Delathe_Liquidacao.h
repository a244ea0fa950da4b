// The detail of a settlement by offsetting (a payment of origin 'LTP'): the payable titles of the
// payment transaction and the receivable titles settled against them.
#pragma once

#include "framework/Form.h"

class DBGrid;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Delathe_Liquidacao : public Form
{
    Q_OBJECT
public:
    /// transacao: the payment transaction whose detail is shown.
    explicit TF_Pagamento_Titulo_Novo_Delathe_Liquidacao(double transacao, QWidget* parent = nullptr);

    double id_transacao_pagamento = 0;
    DBGrid* cxGridDetalhe = nullptr;
    DBGrid* cxGridCompensacao = nullptr;
    SpeedButton* B_Sair = nullptr;

    void B_SairClick() { close(); }
};
