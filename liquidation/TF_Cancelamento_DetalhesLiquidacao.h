// "Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)": the receivable titles of an
// offset transaction and the payable titles it offset.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DataSource;
class DBGrid;
class Query;

class TF_Cancelamento_DetalhesLiquidacao : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Cancelamento_DetalhesLiquidacao(QWidget* parent = nullptr);
    ~TF_Cancelamento_DetalhesLiquidacao() override;

    std::unique_ptr<Query> Q_Receber;
    std::unique_ptr<Query> Q_Pagar;
    DBGrid* grdReceber = nullptr;
    DBGrid* grdPagar = nullptr;

    void setIdTransacaoLiquidacao(qint64 id) { m_transacao = id; }
    qint64 IdTransacaoLiquidacao() const { return m_transacao; }

    void FormShow() override;

private:
    qint64 m_transacao = 0;
};
