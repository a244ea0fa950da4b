// The conversion road of a receipt: the receipts window's work rows (the origins, all of one client)
// are settled by new receivable titles of that client (the destinations, promissory notes by default)
// whose values add up to the origins' gross total. Each destination is saved as it is typed; "&OK"
// ties origins and destinations to one conversion, any other way out deletes the destinations again.
#pragma once

#include "framework/TFilter.h"
#include "framework/TF_DetailGrid2.h"

#include <QPointer>

#include <functional>
#include <memory>

class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
class Query;
class QLabel;
class SpeedButton;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao;
class UpdateSQL;

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao& conversao, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Conversao_Detalhe() override;

    /// 1: the ledger item is a ledger account ("Conta Contábil").
    int plano_contas_unificado = 0;

    DBText* DBText1 = nullptr;
    DBEdit* DBEdit11 = nullptr;
    DBText* DBText_Local = nullptr;
    SpeedButton* b_Local = nullptr;
    DBEdit* DBEdit30 = nullptr;
    QLabel* Label42 = nullptr;
    SpeedButton* b_empresa = nullptr;
    DBEdit* DBEdit12 = nullptr;
    DBText* DBText_Especie = nullptr;
    SpeedButton* B_Especie = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit16 = nullptr;
    DBText* DBText_Representante = nullptr;
    SpeedButton* b_representante = nullptr;
    DBEdit* DBEdit2 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label_Empenho = nullptr;
    DBEdit* DBEdit3 = nullptr;
    DBText* DBText_Empenho = nullptr;
    SpeedButton* b_empenho = nullptr;
    DBEdit* DBEdit8 = nullptr;
    DBText* DBText_Especie_Cobranca = nullptr;
    SpeedButton* b_Especie_Cobranca = nullptr;
    DBEdit* DBEdit27 = nullptr;
    QLabel* Label36 = nullptr;
    SpeedButton* b_banco = nullptr;
    DBDateEdit* DBDateEdit_Emissao = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit2 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit3 = nullptr;
    DBEdit* DBEdit13 = nullptr;
    DBText* DBText_Indice = nullptr;
    SpeedButton* b_indice = nullptr;
    DBEdit* DBEdit_Valor = nullptr;
    DBEdit* DBEdit_Multa = nullptr;
    DBEdit* DBEdit_Mora = nullptr;
    DBEdit* DBEdit7 = nullptr;
    DBDateEdit* DBDateEdit4 = nullptr;
    DBEdit* DBEdit_NumeroBanco = nullptr;
    DBEdit* DBEdit9 = nullptr;
    DBMemo* DBMemo1 = nullptr;

    // Field rules, run when the edit is left.
    void DBEdit11Exit();
    void DBEdit30Exit();
    void DBEdit12Exit();
    void DBEdit16Exit();
    void DBEdit3Exit();
    void DBEdit8Exit();
    void DBEdit27Exit();
    void DBEdit13Exit();
    void AdrockDBDateTimeEdit2Exit();
    void DBEdit7Enter();
    void DBDateEdit4Enter();

    // The eight searches.
    void b_LocalClick();
    void b_empresaClick();
    void B_EspecieClick();
    void b_representanteClick();
    void b_empenhoClick();
    void b_Especie_CobrancaClick();
    void b_bancoClick();
    void b_indiceClick();

protected:
    void DetailShow() override;

private:
    void CreateControls();
    bool editando() const;
    /// Opens the shared search on sql; a chosen value goes into campo and its edit's exit runs.
    void abrePesquisa(QWidget* edit, const QString& sql, int resultado, bool palavras, const char* campo,
                  void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)(), const QVariantMap& parametros = {});
    TF_Recebimento_Titulo_Conversao& m_conversao;
};

class TF_Recebimento_Titulo_Conversao : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(TF_Recebimento_Titulo& janela, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    QLabel* lbCliente = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QLabel* lbTotal = nullptr;
    SpeedButton* b_exclui_origem = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QLabel* lbTotalTitulo = nullptr;
    SpeedButton* b_adiciona = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* b_exclui = nullptr;
    SpeedButton* b_imprime = nullptr;

    Query* Q_Total = nullptr;
    Query* Q_Titulo_Destino = nullptr;
    UpdateSQL* Upd_Titulo_Destino = nullptr;
    DataSource* DS_Titulo_Destino = nullptr;
    std::unique_ptr<TF_Recebimento_Titulo_Conversao_Detalhe> F_Recebimento_Titulo_Conversao_Detalhe;

    void FormShow() override;
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_imprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    /// Drops the origins from the work-row dataset and deletes every saved destination title.
    void Cancelar_Operacao();
    /// One write of the dialog as a unit: its own transaction, or a savepoint inside a goods return.
    void grava(const QString& oQue, const std::function<void()>& escrita);
    /// Sums the destinations' values into lbTotalTitulo; the sum.
    double Total_Titulo();
    /// The origins' gross total (Q_Total reopened).
    double TotalOrigens();
    /// The amount the next new title proposes.
    double ValorNovoTitulo() const { return valor_novo_titulo; }

    TF_Recebimento_Titulo& Recebimento() const { return m_janela; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateDatasets();
    void CreateControls();
    void Q_Titulo_DestinoAfterInsert();
    void Q_Titulo_DestinoBeforePost();

    TF_Recebimento_Titulo& m_janela;
    double valor_novo_titulo = 0;
    /// Set by "&OK" once the conversion is written: closing then undoes nothing.
    bool m_convertido = false;
    std::unique_ptr<Query> m_total;
    std::unique_ptr<Query> m_destino;
    std::unique_ptr<UpdateSQL> m_updDestino;
};

/// The one current conversion window while one exists.
extern QPointer<TF_Recebimento_Titulo_Conversao> F_Recebimento_Titulo_Conversao;
