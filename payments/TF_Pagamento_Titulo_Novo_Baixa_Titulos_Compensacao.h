// The chooser of receivable titles a write-off offsets: the open receivables of the supplier as
// customer, in one company and currency, not yet chosen (IN-clause key 7). "&OK" adds the ticked
// ones to key 7; the ticks stay in the window.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DBGrid;
class Query;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao(QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao() override;

    /// The sum of the lines' open values, kept for the callers; nothing reads it.
    double vValorTotalTituloSelecionados = 0;
    /// True once "&OK" added at least one title.
    bool InseriuCompensacao = false;

    /// Parameters CODIGO_CLIENTE (the supplier's code: the customer whose entity it is),
    /// CODIGO_EMPRESA and MOEDA (0 or empty: any).
    Query* Q_Titulo_Compensacao = nullptr;
    DBGrid* GridTitulos = nullptr;
    SpeedButton* btnAdiciona = nullptr;
    SpeedButton *b_DesmarcarTodos = nullptr, *b_MarcarTodos = nullptr, *b_InverterSelecao = nullptr;

    void btnAdicionaClick();
    void B_SairClick() override;
    void b_DesmarcarTodosClick() { MarcaTodos(0); }
    void b_MarcarTodosClick() { MarcaTodos(1); }
    void b_InverterSelecaoClick() { InverteSelecao(); }
    void Q_Titulo_CompensacaoAfterOpen();
    void FormShow() override;

    void MarcaTodos(int valor);
    void InverteSelecao();
    int ContaSelecionados();

private:
    std::unique_ptr<Query> m_lista;
};
