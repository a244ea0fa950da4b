// The supplier's advance titles, in two uses by the write-off dialog: choosing an open advance to
// offset (write-off type "A", "&Adicionar" closes with OK on the current row) and listing settled
// advances not yet consumed (the alert "Existem Adiantamentos...", "&Detalhes" shows one).
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class DBGrid;
class DataSource;
class Query;
class SpeedButton;

class TF_Pagamento_Titulo_Novo_Baixa_Adiantamento : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo_Baixa_Adiantamento(QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Baixa_Adiantamento() override;

    /// True to choose an advance to offset; false to list the unconsumed ones. Set by each caller.
    bool CompensacaoDeAdiantamentos = false;

    SpeedButton* btnAdicionar = nullptr;
    SpeedButton* b_detalhes = nullptr;
    DBGrid* grdAdiantamentos = nullptr;
    DBGrid* DBGrid1 = nullptr;
    /// The open advances of a supplier's group (parameters CGC_FORNECEDOR, CODIGO_EMPRESA).
    Query* Q_TitulosAdiantamento = nullptr;
    /// Settled advances of the suppliers of the titles being paid (KORVA_FIN.TEMP_PAGAMENTO).
    Query* Q_Titulo = nullptr;

    void FormShow() override;
    void btnAdicionarClick();
    void b_detalhesClick();

private:
    std::unique_ptr<Query> m_titulosAdiantamento;
    std::unique_ptr<Query> m_titulo;
    DataSource* DS_TitulosAdiantamento = nullptr;
    DataSource* DS_Titulo = nullptr;
};
