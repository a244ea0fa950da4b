// "Detalhes Devolução Crédito": one new return of part of a credit, a debit movement of the account
// the money leaves and its link to the credit, written in one transaction.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QVariant>

class DataLineEdit;
class DBDateEdit;
class DBText;
class QLabel;
class TF_Identificacao_Credito_Detalhe;

class TF_Identificacao_Credito_Detalhe_Devolucao : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Detalhe_Devolucao(TF_Identificacao_Credito_Detalhe& detalhe, QWidget* parent = nullptr);
    ~TF_Identificacao_Credito_Detalhe_Devolucao() override;

    DataLineEdit* edHistorico = nullptr;
    SpeedButton* b_Historico = nullptr;
    DBText* lbHistorico = nullptr;
    DataLineEdit* edEspecie = nullptr;
    SpeedButton* b_Especie = nullptr;
    DataLineEdit* edDocumento = nullptr;
    DBDateEdit* edData = nullptr;
    DataLineEdit* edValor = nullptr;
    QLabel* lbEmpenho = nullptr;
    DataLineEdit* edEmpenho = nullptr;
    SpeedButton* b_Empenho = nullptr;
    DBText* lbDescricaoEmpenho = nullptr;
    DataLineEdit* edNominal = nullptr;
    DataLineEdit* edConta = nullptr;
    SpeedButton* b_Conta = nullptr;
    DBText* lbNomeConta = nullptr;
    DBText* lbCodigoBanco = nullptr;
    DBText* lbNomeBanco = nullptr;
    DBText* lbCodigoAgencia = nullptr;
    DBText* lbNomeAgencia = nullptr;

    /// Removes the current return: its link and its debit movement, in one transaction.
    void ExcluiRegistro(Query& MTable);

    void b_HistoricoClick();
    void edHistoricoExit();
    void b_EspecieClick();
    void b_EmpenhoClick();
    void edEmpenhoExit();
    void b_ContaClick();
    void edContaExit();

protected:
    void DetailShow() override;

private:
    TF_Identificacao_Credito_Detalhe& m_detalhe;
    QVariant m_movimentoExcluido;

    void CreateControls();
    Query& Devolucao() const;
    bool editando() const;
};
