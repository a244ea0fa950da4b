// The warning shown when a write-off starts and the suppliers of its titles hold open advances: one
// line per supplier with its balance; "&Prosseguir" goes on with the write-off, "Sair" ends it.
#pragma once

#include "framework/TF_Single_Form5.h"

#include <memory>

class Query;
class QLabel;
class QTextEdit;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento(QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento() override;

    SpeedButton* btnProsseguir = nullptr;
    QLabel* lblMensagem = nullptr;
    QTextEdit* richAdiantamentos = nullptr;
    /// Open advances per supplier related by CNPJ to those of IN-clause key 9.
    Query* Q_SaldoFornecedorAdiantamento = nullptr;

    void FormShow() override;
    void btnProsseguirClick();

private:
    std::unique_ptr<Query> m_saldo;
};
