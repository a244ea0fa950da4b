// The register of payable titles: a searchable grid of the titles of the companies the user may use,
// owning the title dataset Q_TituloPagar and its rules.
#pragma once

#include "framework/TF_EntryGrid2.h"
#include "payables/PainelPesquisaTitulos.h"
#include "payables/RegrasTituloPagar.h"

#include <QPointer>

#include <functional>
#include <memory>

class DataSource;
class QPrinter;
class RelatorioTitulosPagar;
class TF_Titulo_Pagar_DataPagamento;
class TF_Titulo_Pagar_Detalhe;
class DBGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpeedButton;
class UpdateSQL;

class TF_Titulo_Pagar : public TF_EntryGrid2, public ControlesPesquisaTitulos
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar() override;

    // Public fields read and written by the detail window and by callers.
    QString v_origem;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    bool titulo = false;
    bool v_CadastroContrato = false;
    double v_ValorContrato = 0;
    bool vCapitalGiro = false;
    bool v_atualiza_modalidade = false;
    /// The statement of Q_TituloPagar as designed, restored before each search.
    QString sql_titulo_pagar;

    Query* Q_TituloPagar = nullptr;
    UpdateSQL* UpdateSQL1 = nullptr;
    DataSource* DS_TituloPagar = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_BloqueiaAlteracaoTitulo = nullptr;
    std::unique_ptr<RegrasTituloPagar> Regras;

    QCheckBox* CheckBox4 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    /// "Solicitação de C&heque": kept invisible; callers click it.
    SpeedButton* b_solicitacao = nullptr;
    /// "&Recibo": shown when the configuration's Recibo_Titulo_Pagar is 1.
    SpeedButton* B_Recibo = nullptr;
    /// The print dialog of the cheque request on its printer: true when confirmed. The system's
    /// print dialog unless a caller replaces it.
    std::function<bool(QPrinter&)> ConfirmaImpressao;

    void FormShow() override;
    /// A new title in the detail window (insert defaults, installments allowed).
    void B_NovoClick() override;
    /// The current title in the detail window: for editing when it may be changed, else only shown;
    /// afterwards the window's totals are read again for the title.
    void B_AlteraClick() override;
    /// Deletes the current title through the detail window, its audit text composed first.
    void B_ExcluiClick() override;
    /// Prints the cheque request of the selected titles and marks them PEDIDO_CHEQUE = 1; with no
    /// selected row nothing is printed or marked.
    void b_solicitacaoClick();
    /// The payment receipt of the selected titles (the current row must be one of them) in the
    /// configured layout; layouts C and D ask for the payment date first.
    void B_ReciboClick();
    /// The dataset rows chosen in the grid, in grid order; none when nothing is chosen.
    QList<int> LinhasSelecionadas() const;
    /// The listing in a preview window, the dataset's controls disabled meanwhile.
    void B_PrintClick() override;
    /// The listing of the titles found, its marks and company taken from the search panel.
    std::unique_ptr<RelatorioTitulosPagar> CriaRelatorio();
    void B_PesquisaClick();
    void Combo_EmpresaCloseUp();
    void ComboBox1Change();
    void CheckBox2Click();
    void CheckBox4Click();
    /// Runs before every opening of Q_TituloPagar: the optional blocks from its parameters.
    void Q_TituloPagarBeforeOpen();
    /// The field criterion of the search panel on the statement's lines of block "CRITERIO-" + i.
    void AplicaOperadorPesquisa(int i);
    /// The audit text of the current title: for editing (with the local company) or for deleting.
    QString TextoAuditoria(bool excluindo) const;
    /// Whether the current title opens for editing: it has no approval and no seen row, or its
    /// company's ALTERA_TITULO_PAGAR is not 0 (Q_BloqueiaAlteracaoTitulo is reopened for it).
    bool AbreParaEdicao();
    /// The audit row of a saved change or a delete of the current title (the text kept in
    /// Log_Korva); called inside the save's transaction, so that it goes with a rollback.
    void GravaAuditoria(bool excluindo);
    /// Writes the audit row with the text already kept in Log_Korva (a delete composes it before
    /// the row goes).
    void GravaLogKorva(bool excluindo);
    /// The code of the company chosen in the selector (0 for "<Todas>").
    qint64 EmpresaEscolhida() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Query> m_titulo;
    std::unique_ptr<UpdateSQL> m_update;
    std::unique_ptr<Query> m_empresa;
    std::unique_ptr<Query> m_bloqueia;
    std::unique_ptr<QPrinter> m_impressora;
    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    TF_Titulo_Pagar_DataPagamento* m_recibo = nullptr;
    int m_retornoPagFor = 0;
    void CreateControls();
    /// The search: statement restored, parameters set, dataset opened.
    void pesquisa(bool retornoDosQuadros);
    void reabreEmpresas();
};

/// The module-wide register: whoever creates it stores it here before anything else runs.
extern QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;
