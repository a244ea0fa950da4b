// "Identificação de Créditos": one undefined credit and what it pays for. The header shows and (for
// a new credit) edits the credit; the tabs "Títulos", "Cheques" and "Devoluções Créditos" hold its
// title receipts, cheque movements and returns. Every row added is committed at once; the totals
// give the pending value and decide whether the credit is identified.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "platform/db/UpdateSQL.h"

#include <QVariant>

#include <memory>
#include <vector>

class DataLineEdit;
class DataSet;
class Field;
class DataSource;
class DateEdit;
class DBDateEdit;
class DBGrid;
class DBRadioGroup;
class DBText;
class PageControl;
class QComboBox;
class QLineEdit;
class QLabel;
class TabSheet;
class TF_Identificacao_Credito;
class TF_Identificacao_Credito_Cheque;
class TF_Identificacao_Credito_Detalhe_Devolucao;
class TF_Identificacao_Credito_Titulo;

/// The value of a title, cheque or return row being posted that is not yet in the totals: the whole
/// value of a new row, only the change of the value of a saved row being modified.
double ValorPendenteDaLinha(const DataSet& linha, const QString& campoValor);

/// Refuses a title receipt or cheque movement whose gross or net value is negative: it would take money
/// back from the title or cheque and free the credit's value for others.
void RecusaValoresNegativos(const DataSet& linha);

class TF_Identificacao_Credito_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// FormCreate: the header over the register's list, the tabs and their dialogs.
    explicit TF_Identificacao_Credito_Detalhe(TF_Identificacao_Credito& registro, QWidget* parent = nullptr);
    /// FormDestroy: releases the dialogs.
    ~TF_Identificacao_Credito_Detalhe() override;

    TF_Identificacao_Credito& Registro() const { return m_registro; }
    /// A query on "Data_Base" holding sql, owned by the window (released after its controls).
    Query* NovaConsulta(const QString& nome, const char* sql);
    /// The register's list; its current row is the credit shown.
    Query& Credito() const;

    /// Allocated total last computed (titles + cheques + returns + a pending row value).
    double ValorTotal = 0;
    /// 1 while a title row is added through the detailed title dialog.
    int baixa_detalhes = 0;
    bool vMostraOrdemVenda = false;
    /// Shown over a browse row (the viewer of one credit): the opening writes nothing.
    bool Visualizacao = false;

    // Header.
    DBRadioGroup* rgTipo = nullptr;
    QWidget* pnDataAlteracao = nullptr;
    DBDateEdit* edDataAlteracao = nullptr;
    QWidget* pnCliente = nullptr;
    DataLineEdit* edCliente = nullptr;
    SpeedButton* b_Cliente = nullptr;
    DBText* lbRazaoCliente = nullptr;
    DBDateEdit* edData = nullptr;
    DataLineEdit* edHistorico = nullptr;
    SpeedButton* b_Historico = nullptr;
    DBText* lbHistorico = nullptr;
    DataLineEdit* edEspecie = nullptr;
    SpeedButton* b_Especie = nullptr;
    DataLineEdit* edDocumento = nullptr;
    DataLineEdit* edValor = nullptr;
    DataLineEdit* edTipoBaixa = nullptr;
    SpeedButton* b_TipoBaixa = nullptr;
    DBText* lbTipoBaixa = nullptr;
    QLabel* lbValorPendente = nullptr;

    PageControl* PageControl1 = nullptr;
    TabSheet* TabCheques = nullptr;
    TabSheet* TabDevolucao = nullptr;

    // Totals (one parameter each).
    Query* Q_Total = nullptr;
    Query* Q_Total_Cheque = nullptr;
    Query* Q_Total_Devolucao = nullptr;
    DataSource* DS_Total = nullptr;
    DataSource* DS_Total_Cheque = nullptr;
    DataSource* DS_Total_Devolucao = nullptr;

    // Returns tab.
    Query* Q_DevolucaoCredito = nullptr;
    UpdateSQL Upd_DevolucaoCredito;
    DataSource* DS_DevolucaoCredito = nullptr;
    DBGrid* DBGridDevolucao = nullptr;
    SpeedButton* b_AdicionaDevolucao = nullptr;
    SpeedButton* b_ExcluiDevolucao = nullptr;
    DBText* lbTotalDevolucao = nullptr;
    std::unique_ptr<TF_Identificacao_Credito_Detalhe_Devolucao> F_Identificacao_Credito_Detalhe_Devolucao;


    /// The viewer of one credit: every data control read-only, "Sair" enabled, "Novo" and "Grava" put
    /// away; the credit row stays in browse mode and the opening writes nothing.
    void PreparaVisualizacao();

    void FormShow() override;
    void rgTipoClick();
    void PageControl1Change();
    void b_ClienteClick();
    void edClienteExit();
    void b_HistoricoClick();
    void edHistoricoExit();
    void b_EspecieClick();
    void b_TipoBaixaClick();
    void edTipoBaixaExit();
    void B_GravaClick() override;
    void B_NovoClick() override;
    void B_SairClickDetalhe();

    /// Reopens the three totals; ValorTotal := pendente + their sum; shows the pending value.
    double AtualizaTotais(double pendente);
    /// True (after the error message) when the totals plus pendente exceed the credit's value.
    bool TotalUltrapassaCredito(double pendente);
    /// The four account numbers of a title or cheque row (CONTA_CA1 ...) checked against the company's
    /// chart and turned into the row's account keys (CONTA_ACRESCIMO1 ...); an empty or 0 number
    /// clears its key.
    void ValidaContasDaLinha(Query& linha);
    /// Sets or clears DATA_IDENTIFICACAO by the totals as they are open.
    void AtualizaDataIdentificacao();
    /// Writes (code not 0) or clears CLIENTE_PRIMEIRA_IDENTIFICACAO, in the table and the row.
    void GravaClientePrimeiraIdentificacao(double cliente);
    /// The header is editable only while the credit is inserted.
    void AjustaControlesCabecalho();
    /// After a save: the credit row carries its bank movement.
    void GaranteMovimentoBancario();
    double MovimentoBancarioDoCredito(double credito);
    /// Saves a credit being edited or inserted before a title, cheque or return is added to it.
    void GravaCreditoAntesDeAdicionar();
    /// True when the pair of clients is refused.
    bool ClienteForaDaRede(double referencia, double cliente, double cedente);
    /// True when every settled title of key list 2 fits the credit's client or its network.
    bool TitulosDoClienteOuRede(int criterio);
    void VerificaRedeNovoTitulo(qint64 cliente, qint64 cedente);
    void VerificaRedeTitulos();
    void AbreTitulos(const QVariant& movimento);
    void AbreCheques(const QVariant& movimento);
    bool ControleFinanceiroOrdemVenda(const QVariant& empresa, const QVariant& itemOrdemPagamento);

    // Returns tab.
    void b_AdicionaDevolucaoClick();
    void b_ExcluiDevolucaoClick();
    void Q_DevolucaoCreditoAfterInsert();
    void Q_DevolucaoCreditoBeforePost();

    // --- Titles tab: built in TF_Identificacao_Credito_Detalhe_Titulos.cpp ---
    TabSheet* TabTitulos = nullptr;
    /// The identified titles of the credit's bank movement (parameter sequencial_movimento_bancario);
    /// rows carry CODIGO_CLIENTE, CODIGO_CEDENTE and VALOR_LIQUIDO. Cached updates (Upd_Titulo_Aberto).
    Query* Q_Titulo = nullptr;
    DataSource* DS_Titulo = nullptr;
    UpdateSQL Upd_Titulo_Aberto;
    Query* Q_Titulo_Selecionado = nullptr;
    Query* Q_Parametros = nullptr;
    Query* Q_ValidaConta = nullptr;
    /// The title search box, focused after a refusal of the network rule.
    QWidget* PesquisaTitulo = nullptr;
    /// The titles' identification date.
    DateEdit* DataIdentificacaoTitulo = nullptr;
    QComboBox* cbCriterioTitulo = nullptr;
    QLineEdit* edPesquisaTitulo = nullptr;
    SpeedButton* b_PesquisaTitulo = nullptr;
    SpeedButton* b_BaixarTitulo = nullptr;
    SpeedButton* b_BaixarDetalhesTitulo = nullptr;
    DBGrid* DBGridTitulo = nullptr;
    SpeedButton* b_ModificaTitulo = nullptr;
    SpeedButton* b_ExcluiTitulo = nullptr;
    DBText* lbTotalTitulo = nullptr;
    /// The settlement-values dialog of the titles; a child of the window, released with it.
    TF_Identificacao_Credito_Titulo* F_Identificacao_Credito_Titulo = nullptr;
    /// Builds the titles tab on TabTitulos with its data and dialogs; the constructor calls it once.
    void criaAbaTitulos();
    /// The search criterion back to its first item ("Chave"), at opening.
    void iniciaAbaTitulos();
    void b_PesquisaTituloClick();
    /// "&Baixar": the title of the search box settled at once with the computed values.
    void b_BaixarTituloClick();
    /// "Baixar(&Detalhes)": the values shown in the dialog first.
    void b_BaixarDetalhesTituloClick();
    void b_ModificaTituloClick();
    void b_ExcluiTituloClick();
    /// The values of a new title row (Q_Titulo's insert handler).
    void Q_TituloAfterInsert();
    void Q_TituloBeforePost();
    /// "A" when the named open title is approved (or none is found).
    QString SituacaoAprovacaoTitulo();
    /// The open title of a permitted company that the search box names; key 0 when none.
    std::pair<qint64, qint64> LocalizaTitulo();
    /// The key of the title when the bank holds it (an instruction remitted), else 0.
    qint64 TituloRegistradoNoBanco(qint64 titulo);
    /// The quick settlement's commit hook: the link of the new receipt to the credit.
    void InsereCreditoIdentificado(bool exclusao);
    /// Client and assignor of the title LocalizaTitulo found last; the receipt key of the last new row.
    qint64 vClienteTitulo = 0;
    qint64 vCedenteTitulo = 0;
    QVariant vRecebimentoNovo;
    // --- end of the titles tab ---

    // --- Cheques tab: built in TF_Identificacao_Credito_Detalhe_Cheques.cpp ---
    /// The cheque movements of the credit's bank movement (parameter sequencial_movimento_bancario),
    /// linked or not. Cached updates (Upd_Cheque_Aberto); only the accounts of a saved one change.
    Query* Q_Cheque = nullptr;
    DataSource* DS_Cheque = nullptr;
    UpdateSQL Upd_Cheque_Aberto;
    /// One cheque at a base date (parameters DATA_BASE, CHEQUE).
    Query* Q_Cheque_Selecionado = nullptr;
    QComboBox* cbCriterioCheque = nullptr;
    QLineEdit* edPesquisaCheque = nullptr;
    SpeedButton* b_PesquisaCheque = nullptr;
    /// Bank, agency and account of a cheque named by number; shown only for that criterion.
    QLabel* lbBancoCheque = nullptr;
    QLabel* lbAgenciaCheque = nullptr;
    QLabel* lbContaCheque = nullptr;
    QLineEdit* edBancoCheque = nullptr;
    QLineEdit* edAgenciaCheque = nullptr;
    QLineEdit* edContaCheque = nullptr;
    SpeedButton* b_BaixarCheque = nullptr;
    SpeedButton* b_BaixarDetalhesCheque = nullptr;
    /// The cheques' identification date.
    DateEdit* DataIdentificacaoCheque = nullptr;
    DBGrid* DBGridCheque = nullptr;
    SpeedButton* b_ModificaCheque = nullptr;
    SpeedButton* b_ExcluiCheque = nullptr;
    DBText* lbTotalCheque = nullptr;
    /// The cheque settlement dialog; a child of the window, released with it.
    TF_Identificacao_Credito_Cheque* F_Identificacao_Credito_Cheque = nullptr;
    /// The cheque LocalizaCheque found last (0: none); its dialog's commit hook links it.
    qint64 vChequeSelecionado = 0;
    void criaAbaCheques();
    /// Entering the tab: criterion "Chave", the number's boxes hidden, the search box cleared and
    /// focused, the list reopened and the totals refreshed.
    void iniciaAbaCheques();
    void b_PesquisaChequeClick();
    void cbCriterioChequeChange();
    /// Finds the open cheque the search box names (vChequeSelecionado); refuses one that is missing
    /// or of another currency than the credit.
    void LocalizaCheque();
    /// "&Baixar": the named cheque settled at once with the computed values.
    void b_BaixarChequeClick();
    /// "Baixar(&Detalhes)": the values shown in the dialog first.
    void b_BaixarDetalhesChequeClick();
    void b_ModificaChequeClick();
    void b_ExcluiChequeClick();
    /// The values of a new cheque movement (Q_Cheque's insert handler).
    void Q_ChequeAfterInsert();
    void Q_ChequeBeforePost();
    /// The links of the movement being deleted go first, in the delete's transaction.
    void Q_ChequeBeforeDelete();
    /// The quick settlement's commit hook: the link of the new movement to the credit.
    void InsereCreditoIdentificadoCheque(bool exclusao);
    // --- end of the cheques tab ---

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TF_Identificacao_Credito& m_registro;
    std::vector<std::unique_ptr<Query>> m_consultas;

    void CreateControls();
    void CreateDataSets();
    void criaAbaDevolucao();
    /// The returns list open on the current credit (opened again only for another credit).
    void abreDevolucoes();
    bool creditoEmEdicao() const;
    /// Before a title is settled: the credit saved (a failure refused as the settlement's), and a title
    /// of an invoice not yet authorized refused with naoAutorizado.
    void gravaAntesDaBaixa(const QString& naoAutorizado);
    Field& campo(const char* nome) const;
    /// Writes a field of the credit row while it is edited or inserted, when the value changes.
    void escreve(const char* nome, const QVariant& valor);
    /// With a client and titles: every settled title fits the client or its network (save and leave).
    void verificaClienteDosTitulos();
};
