// "Identificação de Créditos": the undefined credits of one company by account, period and status;
// manual credits entered, altered and deleted; a pending credit reversed or its reversal undone; the
// identification window of one credit opened on the current row. Also used, never shown, as the
// read-only viewer of one advance credit (MostraCredito).
#pragma once

#include "framework/TF_EntryGrid2.h"

#include <QVariant>

#include <memory>

class DataSource;
class DateEdit;
class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class TF_Identificacao_Credito_Detalhe;
class UpdateSQL;
struct GridCell;
struct GridCellStyle;

/// The bank history and species of a new manual credit must be of a credit species, and the history
/// may neither generate undefined credits (statement only) nor be a transfer; refuses (error, abort).
void VerificaHistoricoNovoCredito(const QVariant& historico, const QVariant& especie);

class TF_Identificacao_Credito : public TF_EntryGrid2
{
    Q_OBJECT
public:
    /// FormCreate: the company list on the current company, the list as MainTable, the identification
    /// window.
    explicit TF_Identificacao_Credito(QWidget* parent = nullptr);
    /// FormDestroy: releases the identification window.
    ~TF_Identificacao_Credito() override;

    /// The credits with their pending value and status (cached updates, UpdateSQL1).
    Query* Q_Identificao_Credito = nullptr;
    DataSource* DS_Identificacao_Credito = nullptr;
    UpdateSQL* UpdateSQL1 = nullptr;
    Query* Q_Empresa = nullptr;
    /// The current credit when it has no title and no cheque identification (reversal allowed).
    Query* q_VerificaCredito = nullptr;
    DataSource* DS_Empresa = nullptr;

    /// The companies of Q_Empresa; choosing one makes it Q_Empresa's current row.
    QComboBox* DBLookupComboBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    SpeedButton* b_Conta = nullptr;
    QLabel* lbNomeConta = nullptr;
    QLabel* lbCodigoBanco = nullptr;
    QLabel* lbNomeBanco = nullptr;
    QLabel* lbCodigoAgencia = nullptr;
    QLabel* lbNomeAgencia = nullptr;
    DateEdit* AdrockDateTimeEdit1 = nullptr;
    DateEdit* AdrockDateTimeEdit2 = nullptr;
    SpeedButton* b_executa = nullptr;
    QAction* Executar1 = nullptr;
    QCheckBox* cbPendentes = nullptr;
    QCheckBox* cbIdentificados = nullptr;
    QCheckBox* cbEstornados = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* bEstornar = nullptr;
    SpeedButton* btnPorTitulo = nullptr;

    /// Lives as long as the register.
    TF_Identificacao_Credito_Detalhe* F_Identificacao_Credito_Detalhe = nullptr;

    // Public fields read by the identification windows.
    double sequencial_conta_corrente = 0;
    double sequencial_agencia = 0;
    int indice_conta = 0;
    QString indice_descr;
    int plano_contas_unificado = 0;
    double id_credito_indefinido = 0;
    bool chamadaDoAcertoPasta = false;
    QVariant codigoCliente;
    QVariant v_sequencialConta;
    QString new_value;
    bool pEstornar = false;

    /// The company chosen in the company list.
    QVariant EmpresaSelecionada() const;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    /// The base's listing step, then the report options over the list (modal).
    void B_PrintClick() override;
    void DBGrid1DblClick();
    void b_ContaClick();
    void Edit2Exit();
    void CliqueCheck(QCheckBox* Sender);
    void b_executaClick();
    void Executar1Click();
    void bEstornarClick();
    /// "Por &Título / Cheque": the identification by title or cheque over this register's account,
    /// period, company and the current credit's date, shown modally.
    void btnPorTituloClick();
    void DBGrid1DrawColumnCell(const GridCell& cell, GridCellStyle& style);

    void Q_Identificao_CreditoBeforeOpen();
    void Q_Identificao_CreditoAfterOpen();
    void Q_Identificao_CreditoAfterScroll();
    void Q_Identificao_CreditoAfterInsert();
    void Q_Identificao_CreditoBeforePost();
    void Q_Identificao_CreditoAfterPost();

    /// The viewer of one credit: the list opened on that credit alone (PENDENTE block) and the
    /// identification window shown read-only over it; the register itself is never shown.
    void MostraCredito(double chave, double contaCorrente, const QDate& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Query> m_lista;
    std::unique_ptr<UpdateSQL> m_atualiza;
    std::unique_ptr<Query> m_empresa;
    std::unique_ptr<Query> m_verifica;
    /// The viewer's opening skips the filter step.
    bool m_visualizacao = false;
    /// The bank movement of the manual credit being deleted.
    QVariant m_movimentoExcluido;

    void CreateControls();
};
