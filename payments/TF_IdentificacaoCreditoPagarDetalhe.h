// One supplier credit and its settlements: payment rows of open titles of the credit's supplier,
// currency and company, each linked to the credit. Settlements are added ("&Baixar" at once,
// "Baixar(&Detalhes)" through the settlement dialog), their accounts changed and removed; after each
// change the credit's pending value is shown again and its identification follows the totals.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "platform/db/UpdateSQL.h"

#include <memory>

class DataSource;
class DBGrid;
class DBText;
class Query;
class QComboBox;
class QLineEdit;
class SpeedButton;
class TF_IdentificacaoCreditoPagarDetalheTitulo;

class TF_IdentificacaoCreditoPagarDetalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// credito and dsCredito: the register's Q_Credito and its data source; the current row is the
    /// credit shown.
    TF_IdentificacaoCreditoPagarDetalhe(Query& credito, DataSource* dsCredito, QWidget* parent = nullptr);
    ~TF_IdentificacaoCreditoPagarDetalhe() override;

    /// Set by callers showing the credit read-only: closing is then never refused.
    bool SomenteLeitura = false;

    Query* Q_Titulo = nullptr;
    Query* Q_Total = nullptr;
    Query* Q_Titulo_Selecionado = nullptr;
    Query* Q_Parametros = nullptr;
    Query* Q_ValidaConta = nullptr;
    UpdateSQL Upd_Titulo_Aberto;
    DataSource* DS_Titulo = nullptr;
    DataSource* DS_Total = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* edPesquisa = nullptr;
    SpeedButton* b_titulos = nullptr;
    SpeedButton* b_baixar = nullptr;
    SpeedButton* b_baixardetalhe = nullptr;
    SpeedButton* b_exclui = nullptr;
    SpeedButton* b_modifica = nullptr;
    DBGrid* DBGrid1 = nullptr;
    DBText* lbTotal = nullptr;

    std::unique_ptr<TF_IdentificacaoCreditoPagarDetalheTitulo> F_IdentificacaoCreditoPagarDetalheTitulo;

    Query& Credito() const { return m_credito; }
    /// The credit's company, supplier and currency as the current register row gives them.
    qint64 EmpresaCredito() const;

    void edPesquisaChange();
    void edPesquisaExit();
    void b_titulosClick();
    void b_baixarClick();
    void b_baixardetalheClick();
    void b_modificaClick();
    void b_excluiClick();

    void Q_TituloAfterInsert();
    void Q_TituloBeforePost();
    void Q_TituloBeforeDelete();

    /// Reopens Q_Total and shows the credit's pending value on the register's row (nothing written).
    void AtualizaTotal();
    /// Sets or clears the credit's identification date and user by the linked nets; run inside the
    /// transaction of the settlement that changed them.
    void AtualizaDataIdentificacao();
    /// Writes the link of the current Q_Titulo row to the credit (statement tag by caller).
    void InsereVinculo(const QString& sql);

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateDataSets();
    void reabreTitulos();
    void gravaCredito();
    /// A row left unsaved by a refusal that kept it can never be saved (it names no title).
    void descartaLinhaPendente();
    [[noreturn]] void recusaTitulo(const QString& mensagem);

    Query& m_credito;
    DataSource* m_dsCredito;
    bool m_acao = false;
};

/// Read-only use: edits read-only, buttons disabled except "&Sair", "&Novo" and "&Grava" put away;
/// closing is never refused.
void PreparaSomenteLeitura(TF_IdentificacaoCreditoPagarDetalhe& janela);
