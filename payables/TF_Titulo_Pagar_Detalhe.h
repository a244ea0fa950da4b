// The record dialog of one payable title: the register's current title with the things that hang on
// it (cost lines, favoured party, modalities, payments, occurrences, attachments, notes, cancelled
// payments and settlements, conversion, advance titles), one tab each.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "payables/RegrasExibicaoTitulo.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DataSource;
class DBCalcEdit;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class PageControl;
class Panel;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class SpeedButton;
class TabSheet;
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class UpdateSQL;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// parent: the register (TF_Titulo_Pagar) whose title data source the controls show.
    explicit TF_Titulo_Pagar_Detalhe(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Public fields, read and set by the register and the windows around this one.
    int oldOrigem = 0;
    QString sql_baixa;
    int gerou_parcela = 0;
    QString numero;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    /// Set by the caller before the window opens: true when the title may be edited.
    bool AtivaOuDesativa = false;
    /// Whether the title's goods-receipt note is closed; nothing sets it, so it stays false.
    bool v_nota_entrada_fechado = false;

    // Header panel.
    Panel* Panel1 = nullptr;
    DBText* DBText1 = nullptr;
    DBEdit* DBEdit20 = nullptr;
    SpeedButton* b_Empresa = nullptr;
    DBText* DBText2 = nullptr;
    DBEdit* DBEdit15 = nullptr;
    SpeedButton* B_Especie = nullptr;
    DBText* DBText3 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    SpeedButton* b_Fornecedor = nullptr;
    DBText* DBText4 = nullptr;
    DBText* DBText25 = nullptr;
    DBEdit* DBEdit13 = nullptr;
    SpeedButton* B_Local = nullptr;
    DBText* DBText16 = nullptr;
    DBEdit* DBEdit18 = nullptr;
    SpeedButton* B_Contrato = nullptr;
    QLabel* Label40 = nullptr;
    DBEdit* dbdtDocumento = nullptr;
    SpeedButton* b_Matricula = nullptr;
    QLabel* lblDocumento = nullptr;
    DBRadioGroup* RG_Origem = nullptr;
    QLabel* Label32 = nullptr;
    SpeedButton* b_parcela = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopupMenu4 = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QMenu* PopupMenu6 = nullptr;
    QMenu* PopupMenu7 = nullptr;

    PageControl* PageControl1 = nullptr;
    // "Documento"
    TabSheet* TabSheet1 = nullptr;
    QLabel* Label6 = nullptr;
    DBDateEdit* DBDateEdit1 = nullptr;
    DBDateEdit* DBDateEdit2 = nullptr;
    DBDateEdit* DBDateEdit3 = nullptr;
    DBEdit* DBEdit7 = nullptr;
    DBEdit* DBEdit4 = nullptr;
    SpeedButton* b_indice = nullptr;
    DBText* DBText5 = nullptr;
    DBCalcEdit* AdrockDBCalcEdit4 = nullptr;
    DBComboBox* DBComboBox1 = nullptr;
    DBDateEdit* DBDateEdit4 = nullptr;
    DBEdit* DBEdit16 = nullptr;
    DBEdit* DBEdit8 = nullptr;
    DBEdit* dbMultaPerc = nullptr;
    DBEdit* DBEdit9 = nullptr;
    DBEdit* dbMoraPerc = nullptr;
    DBEdit* DBEdit12 = nullptr;
    DBEdit* DBEdit14 = nullptr;
    DBText* DBText26 = nullptr;
    DBEdit* dbEdtTaxaBoleto = nullptr;
    DBEdit* DBEdit11 = nullptr;
    DBEdit* DBEdit10 = nullptr;
    SpeedButton* b_Banco = nullptr;
    DBText* DBText6 = nullptr;
    DBText* DBText7 = nullptr;
    /// "Valor Atualizado": VALOR_ATUALIZADO is in the national currency, whose symbol it shows.
    QLabel* lbValorAtualizado = nullptr;
    QLabel* Label45 = nullptr;
    DBText* DBText28 = nullptr;
    QWidget* pnlFechamentoCambio = nullptr;
    DBDateEdit* cxDBDateEdit1 = nullptr;
    DBEdit* DBEdit3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    PageControl* pgcObservacao = nullptr;
    DBMemo* edmObservacao = nullptr;
    DBMemo* edmObservacaoPagEletronico = nullptr;
    // "Distribuição Financeira"
    TabSheet* TabSheet2 = nullptr;
    Query* Q_Custo_Titulo_Pagar = nullptr;
    Query* Q_Total_Custo = nullptr;
    DBGrid* DBGrid2 = nullptr;
    SpeedButton* b_adiciona = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* b_exclui = nullptr;
    Panel* Panel12 = nullptr;
    QLineEdit* Edit2 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    QLabel* Label44 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    // "Favorecido"
    TabSheet* tbFavorecido = nullptr;
    DBEdit* edtFavorecido = nullptr;
    SpeedButton* btnFavorecido = nullptr;
    QLabel* lblCNPJ = nullptr;
    DBText* DBTextCGCFavorecido = nullptr;
    /// The CNPJ or CPF mask of the configuration (parameter TIPO_ENTIDADE "J" or "F", column MASCARA).
    Query* Q_Aux = nullptr;
    // "Modalidade Pagamento"
    TabSheet* TabSheet4 = nullptr;
    DBEdit* DBEditValorCarteira = nullptr;
    Query* Q_Titulo_Modalidade = nullptr;
    Query* Q_Total_Modalidade = nullptr;
    DBGrid* DBGrid3 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    // "Histórico Pagamento"
    TabSheet* TabSheet3 = nullptr;
    Query* Q_Baixa = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* b_imprimir = nullptr;
    QLabel* lbMoedaNacional = nullptr;
    QLabel* LbNacional = nullptr;
    QLabel* LbEstrangeira1 = nullptr;
    QLabel* LbEstrangeira2 = nullptr;
    // The payment summary below the history: legend, national, quotation and foreign panels.
    Query* Q_ConfigKorva = nullptr;
    Query* Q_Resumo = nullptr;
    QWidget* Panel3 = nullptr;
    Panel* pLegenda = nullptr;
    Panel* pMoedaNacional = nullptr;
    Panel* pCotacao = nullptr;
    Panel* pMoedaEstrangeira = nullptr;
    QLabel* lbMoedaEstrangeira = nullptr;
    DBText* DBTextLiquidadoNacional = nullptr;
    DBText* DBTextLiquidadoEstrangeira1 = nullptr;
    DBText* DBTextLiquidadoEstrangeira2 = nullptr;
    QLabel* LbEmAberto = nullptr;
    DBText* DBText11 = nullptr;
    QAction* MenuItem6 = nullptr;
    // "Ocorrências"
    TabSheet* TabSheet5 = nullptr;
    Query* Q_HistoricoOcorrencia = nullptr;
    DataSource* DS_HistoricoOcorrencia = nullptr;
    DBGrid* DBGrid4 = nullptr;
    SpeedButton* b_add_ocorrencia = nullptr;
    SpeedButton* b_del_ocorrencia = nullptr;
    // "Anexos"
    TabSheet* tabAnexos = nullptr;
    Query* Q_TituloPagarAnexos = nullptr;
    DataSource* DS_TituloPagarAnexos = nullptr;
    DBGrid* DBGridAnexos = nullptr;
    SpeedButton* B_AdicionaAnexos = nullptr;
    SpeedButton* B_ModificaAnexos = nullptr;
    SpeedButton* B_ExcluiAnexos = nullptr;
    // "Nota Entrada" / "Compensação"
    TabSheet* TabSheet6 = nullptr;
    Query* Q_NotaEntrada = nullptr;
    Query* Q_Total = nullptr;
    Query* Q_TipoBaixa = nullptr;
    QGroupBox* gbNotaEntrada = nullptr;
    Panel* p_Total = nullptr;
    QGroupBox* gbTipoBaixa = nullptr;
    DBGrid* DBGridTipoBaixa = nullptr;
    DBGrid* DBGridNotaEntrada = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* B_AnexosNotaEntrada = nullptr;
    // "Histórico Cancelamento PagFor"
    TabSheet* TabSheet7 = nullptr;
    Query* Q_HistoricoCancelamentoPagFor = nullptr;
    DBGrid* DBGridCancelamentoPagFor = nullptr;
    // "Conversão"
    TabSheet* tbs_Conversao = nullptr;
    Query* Q_ConversaoOrigem = nullptr;
    Query* Q_ConversaoDestino = nullptr;
    Query* Q_Conversao = nullptr;
    DBGrid* DBGridConversaoOrigem = nullptr;
    DBGrid* DBGridConversaoDestino = nullptr;
    QWidget* pnlConversao = nullptr;
    // "Títulos de Adiantamento"
    TabSheet* tabTitulosAdiantamento = nullptr;
    Query* Q_TitulosAdiantamento = nullptr;
    DBGrid* DBGridTitulosAdiantamento = nullptr;
    DBText* DBTextTotalPago = nullptr;
    // "Hist. Cancelamento Baixa"
    TabSheet* tbHistoricoCancelamentoBaixa = nullptr;
    Query* Q_HistoricoCancelamento = nullptr;
    DBGrid* DBGridCancelamentoBaixa = nullptr;

    /// Saves the title without a transaction of its own (merchandise-return mode): post, apply and
    /// clear the cached updates, then edit again. Any error puts the title back into edit and is
    /// raised again.
    void Gravar(Query& titulo);
    /// The base save, with the note links given up deleted inside its transaction.
    void Grava() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    /// Cost lines of the title and their check; a title without goods-receipt note whose species
    /// needs no distribution has none, so both leave the title as it is.
    void GeraCustoTituloPagar();
    void Verifica_Rateio();
    /// The two history viewers for the current title; the cancelled-payment tab shows only with rows.
    void AbreHistoricos();

    // Payment history, advance compensation, conversion and advance titles.
    /// The show-time steps of these tabs for the current title, in the order the window runs them.
    void AbreHistoricoTitulo();
    /// The history rebuilt from sql_baixa and opened for the title; printing only with rows.
    void AbreHistoricoPagamento();
    /// What the title paid outside the payment modalities, in its own currency: gross of payments, less
    /// gross of reversals. Throws SemCotacao when a payment's day has no quotation.
    double TotalPagoSemModalidade();
    void MostraPaineisMoeda(bool mostraEstrangeira);
    /// The currency captions and the lines of the payment summary.
    void AjustaResumoMoedas();
    /// Entering the history tab again.
    void TabSheet3Show();
    void b_imprimirClick();
    /// The notes tab of an advance title shows what compensated and reimbursed it.
    void AbreCompensacao();
    void AbreConversao();
    void AbreTitulosAdiantamento();

    // Values, charges and currency of the title being edited.
    Query* Q_ValorAtualizado = nullptr;
    Query* Q_Cotacao = nullptr;
    /// The amount payable today, by the workstation's date.
    double CalculaValorLiquidoHoje();
    /// The updated amount from the server and the amount payable today, written only while editing.
    void Calcula_Valor_Liquido();
    /// The index value at the server date; 1 when the index has none.
    double CotacaoIndice(const QVariant& indice);
    QString CifraMoeda(const QVariant& indice);
    /// Shows the exchange-closing fields for a foreign-currency title. A title being edited loses
    /// its closing values when the panel hides; a title only looked at is never touched.
    void AjustaPainelFechamentoCambio();
    void dbMultaPercExit();
    void dbMoraPercExit();
    /// The discount date may not be after the due date (exits of the fine and the discount date).
    void VerificaDataDesconto();
    void DBEdit12Exit();
    void DBEdit16Exit();
    void AdrockDBCalcEdit4Exit();
    void DBComboBox1Exit();
    void dbEdtTaxaBoletoExit();
    void ValorExit();
    void DBEdit4Exit();

    // Lookups and checks.
    void DBEdit1Exit();
    void DBDateEdit3Exit();
    void DBEdit2Exit();
    /// Completes the favoured party from the supplier's favoured accounts; any other code is refused.
    void edtFavorecidoExit();
    void DBEdit20Exit();
    void DBEdit13Exit();
    /// Only a species the user may use is kept; any other clears the species.
    void DBEdit15Exit();
    void DBEdit10Exit();
    /// A title of contracts takes only a contract of its supplier (or of none).
    void DBEdit18Exit();
    /// The original due date fills an empty due date.
    void DBDateEdit2Exit();
    void Edit2Exit();
    /// Raises "Empresa não permitida!" (focus on controle) for a company the user may not use.
    void VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle);
    /// Caption and mask of the favoured party's CNPJ or CPF by its person type.
    void MascaraFavorecido(const QString& tipoPessoa);
    void tbFavorecidoShow();
    // The searches of the code fields.
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_BancoClick();
    void b_indiceClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void btnFavorecidoClick();
    void SpeedButton4Click();
    /// operacao: 0 add, 1 change, 2 delete cost lines; true when allowed, else a message and an abort.
    bool VerificaPermissaoDistribuicao(int operacao);
    /// The stored title again after an occurrence changed it on the server; writes nothing.
    void RecarregaTitulo();

    // Origin.
    /// Reacts to a chosen origin; leaving the goods-receipt origins asks whether the note links go.
    void RG_OrigemClick(int indice);
    bool TemVinculosNotas();
    void RG_OrigemEnter();
    /// The header and tab that follow the origin's value: notes, contract and enrolment fields.
    void RG_OrigemChange();
    /// A contract title without an exchange contract goes on to its contract.
    void RG_OrigemExit();
    /// The local company of collection of a goods-receipt title, by company and user.
    void SugereLocalCobranca();
    /// The goods-receipt notes the title pays, for the title's key.
    void AbreNotasEntrada();
    /// Shown from the register, a loose ("D") or forecast ("P") title may only become "Outras Despesas".
    void desabilita_origem_avulso();
    /// A forecast edited while pending or seen reopens its dates, value, number and species.
    void habilita_origem_previsao();

    // Cost distribution tab and installments (TF_Titulo_Pagar_Detalhe_Custos.cpp).
    TF_Titulo_Pagar_Detalhe_Custo* F_Custo = nullptr;
    TF_GerarParcelasContasPagar* F_Parcelas = nullptr;
    DataSource* DS_Custo_Titulo_Pagar = nullptr;
    DataSource* DS_Total_Custo = nullptr;
    UpdateSQL* Upd_Custo_Titulo_Pagar = nullptr;
    QLabel* lbValorTitulo = nullptr;
    QLabel* lbDistribuido = nullptr;
    QLabel* lbADistribuir = nullptr;
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_parcelaClick();
    /// Adds the cost lines of the distribution table in Edit2, once the title's value is stored.
    void SpeedButton5Click();
    /// The installment window set up for this title, in contract or plain mode.
    void PreparaJanelaParcelas();
    void Q_Custo_Titulo_PagarAfterInsert();
    /// The eight checks of a line, in their order; each refusal shows its message and aborts.
    void Q_Custo_Titulo_PagarBeforePost();
    void Q_Custo_Titulo_PagarBeforeDelete();
    void Q_Total_CustoAfterOpen();
    /// The totals of the title's lines read again.
    void ReabreTotalCusto();
    /// Show time of the cost tab: the chart of accounts in use, the table panel, the lines and totals.
    void AbreCustos();

    // Occurrences, the goods-receipt note's due dates and attachments.
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void Q_HistoricoOcorrenciaAfterInsert();
    void Q_HistoricoOcorrenciaBeforePost();
    void Q_HistoricoOcorrenciaAfterPost();
    void Q_HistoricoOcorrenciaBeforeDelete();
    /// A click in the occurrence grid: the description column shows the observation.
    void DBGrid4CellClick(int coluna);
    /// "&Vencimentos": the titles of the current goods-receipt note.
    void SpeedButton6Click();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    /// Opens the current attachment's file.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    void Q_TituloPagarAnexosAfterOpen();
    void Q_TituloPagarAnexosAfterInsert();
    void Q_TituloPagarAnexosBeforePost();
    void tabAnexosShow();
    void B_AnexosNotaEntradaClick();
    void Q_NotaEntradaAfterScroll();
    /// Occurrences and attachments of the current title, read again (the notes: AbreNotasEntrada).
    void AbreOcorrenciasEAnexos();

    // Show time.
    /// What the show-time rules decide from: the title, the register, the configuration, the user.
    SituacaoExibicao SituacaoParaExibir();
    void AplicaRegrasExibicao(const DecisaoExibicao& decisao);
    /// The caller's choice between an editable title and a look (AtivaOuDesativa), alone.
    void AtivaDesativaControle();
    /// The issue date opens exactly when the register allows it for the title.
    void ConfiguraDataEmissao();

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The register this window belongs to (its owner), else the module-wide one.
    TF_Titulo_Pagar* registro() const;
    void CreateControls();
    QWidget* criaCabecalho(DataSource* ds);
    QWidget* criaDocumento(DataSource* ds);
    void criaAbas(DataSource* ds);
    void criaHistoricoPagamento(DataSource* ds);
    void criaCompensacao();
    void criaConversao();
    void criaTitulosAdiantamento();
    /// Places the summary's lines: "Em Aberto" under the last "Liquidado" line shown.
    void arrumaLinhasResumo();
    void criaAbaOcorrencias();
    void criaAbaAnexos();
    void ligaAbaNotaEntrada();
    /// Saves a title being edited without settlement date (or being inserted) and edits it again.
    void gravaTituloAntes(bool tambemInserido);
    bool modoDevolucao() const;
    /// The attachment dialog on a new attachment (novo) or the current one, the title saved first
    /// when it is new.
    void AbreAnexo(bool novo);
    std::unique_ptr<UpdateSQL> Upd_HistoricoOcorrencia;
    std::unique_ptr<UpdateSQL> UPD_TituloPagarAnexos;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Ocorrencia> m_ocorrencia;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos> m_anexos;
    void FormCreate();
    void ligaRegras();
    void ligaValores();
    void ligaPesquisas();
    /// The local company of collection for the title's company and the database user, when there is one.
    std::optional<std::pair<QVariant, QVariant>> localCobranca();
    /// Merchandise-return mode: company, supplier, value and issue date of the return.
    void preencheDevolucao();
    /// The minimum due term of FormClose; false when it stopped the close (message shown).
    bool prazoVencimentoAceito();
    /// The register reset to open titles of every company and searched again after installments.
    void refazPesquisaDoRegistro();
    void restauraLegendas();
    void reabilitaControles();
    /// The note links were given up: they are deleted by the next save, inside its transaction.
    bool m_excluiVinculosNotas = false;
    /// The origin item the header was last laid out for.
    int m_origemMostrada = -2;
    void ExcluiVinculosNotas();
    /// Post and apply without a transaction of its own (merchandise-return saves), with the note links.
    void aplicaTitulo(Query& titulo);
    void ligaCustos();
    std::unique_ptr<UpdateSQL> m_updCusto;
    /// A line of a title from a goods-receipt note inside the note-costing period.
    bool custoFixadoPelaNota();
    /// The title's VALOR differs from the stored one (or it is not stored yet).
    bool valorDiferenteDoGravado();

    std::vector<std::unique_ptr<Query>> m_consultas;
    Query* consulta(const char* nome, const QString& sql);
};

/// The register's detail window, created with it; null once the register is gone.
extern QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;
