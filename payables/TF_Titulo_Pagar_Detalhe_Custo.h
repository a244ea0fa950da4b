// The record dialog of one cost-distribution line of a payable title ("Distribuição Financeira"):
// amount, commitment (or ledger account in the unified chart), cost object, observation and the
// accounting history, on the detail window's Q_Custo_Titulo_Pagar.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <memory>

class DBEdit;
class DBMemo;
class DBText;
class Panel;
class QGroupBox;
class QLabel;
class SpeedButton;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    int plano_contas_unificado = 0;
    /// The ledger account of the last commitment verifica_conta_contabil looked at.
    Query* Q_ContaContabil = nullptr;

    DBEdit* DBEdit1 = nullptr; // VALOR
    QGroupBox* GroupBox1 = nullptr;
    DBEdit* DBEdit2 = nullptr; // CODIGO_OBJETO_CUSTO
    SpeedButton* b_objeto = nullptr;
    DBText* DBText1 = nullptr;
    QLabel* Label3 = nullptr;
    DBEdit* DBEdit3 = nullptr; // CODIGO_EMPENHO
    SpeedButton* b_empenho = nullptr;
    DBText* DBText2 = nullptr;
    QLabel* L_Conta_Contabil = nullptr;
    DBMemo* DBMemo1 = nullptr;
    Panel* Panelhistorico = nullptr;
    DBEdit* DBEdit4 = nullptr; // CODIGO_HISTORICO
    SpeedButton* btn_historico = nullptr;
    DBText* DBText3 = nullptr;
    QLabel* lbDistribuido = nullptr;
    QLabel* lbADistribuir = nullptr;

    void b_objetoClick();
    void b_empenhoClick();
    void btn_historicoClick();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    /// Opens Q_ContaContabil for the commitment and the title's company and fixes, frees or clears
    /// the cost object by the account's cost centre and listed objects.
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    /// Cost objects listed for the account of the last verifica_conta_contabil (0 without one).
    int PossuiObjetoCusto() const;
    void B_GravaClick() override;

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// A word search over sql with valores bound; the chosen value goes into the line's campo (the
    /// third column into terceiraColuna when asked). Null when nothing was chosen.
    QVariant pesquisaNaLinha(const QString& sql, int resultado, const QVariantMap& valores, const QString& campo,
                             QVariant* terceiraColuna = nullptr);
    TF_Titulo_Pagar_Detalhe* m_detalhe;
    std::unique_ptr<Query> m_conta;
    void CreateControls();
    bool devolucao() const;
    QVariant empresa() const;
    /// The cost objects the user may charge to the line's commitment ("Descrição", "Código").
    QString sqlObjetos() const;
    /// The commitments the user may charge ("Descrição", code).
    QString sqlEmpenhos() const;
    void atualizaContaContabil();
    bool objetoHabilitado() const;
};
