// The record dialog of one receivable title: the register's current title (header and "Documento"
// controls bound to the register's data source) over twelve tabs, with the header's lookups, the
// ledger account's cost-object rule and the bank-account check the register runs before posting.
#pragma once

#include "receivables/AssistenteDevolucao.h"
#include "framework/TF_DetailGrid2.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class DataSource;
class QAbstractButton;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class DBGrid;
class QCheckBox;
class QRadioButton;
class QCloseEvent;
class QPushButton;
class PageControl;
class Panel;
class QGroupBox;
class QLabel;
class SpeedButton;
class TabSheet;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    /// Binds every title control to ds (the register's DS_Titulo_Receber) and makes the query behind it
    /// the window's MainTable. Null unbinds them.
    void setDS_Titulo_Receber(DataSource* ds);
    DataSource* DS_Titulo_Receber() const { return m_ds; }

    // Fields read and set by the register and the windows around this one.
    bool PesquisarConta = false;
    double NewCodBanco = 0;
    double OldCodBanco = 0;
    QVariant old_banco;
    QVariant old_conta;
    QVariant new_banco;
    QVariant new_conta;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;
    /// The register's rule whether the emission date of the title may be typed; empty: the edit is
    /// left as it is.
    std::function<bool()> habilitarDataEmissao;

    // Tool bar.
    SpeedButton* b_parcela = nullptr;
    SpeedButton* B_EnviarAprovacao = nullptr;

    // Header.
    Panel* Panel1 = nullptr;
    DBText* DBTextChave = nullptr;
    DBEdit* DBEdit30 = nullptr;
    SpeedButton* b_empresa = nullptr;
    DBText* DBTextEmpresa = nullptr;
    DBEdit* DBEdit11 = nullptr;
    SpeedButton* b_Local = nullptr;
    DBText* DBTextLocal = nullptr;
    DBEdit* DBEdit12 = nullptr;
    SpeedButton* B_Especie = nullptr;
    DBText* DBTextEspecie = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit2 = nullptr;
    SpeedButton* b_cliente = nullptr;
    DBText* DBTextCliente = nullptr;
    QLabel* Label32 = nullptr;
    DBEdit* edtCedente = nullptr;
    SpeedButton* btnCedente = nullptr;
    DBText* DBTextCedente = nullptr;
    DBEdit* DBEdit14 = nullptr;
    SpeedButton* b_emitente = nullptr;
    DBText* DBTextEmitente = nullptr;
    DBEdit* DBEdit16 = nullptr;
    SpeedButton* b_representante = nullptr;
    DBText* DBTextRepresentante = nullptr;
    QLabel* Label4 = nullptr;
    DBEdit* DBEdit3 = nullptr;
    SpeedButton* b_empenho = nullptr;
    DBText* DBTextEmpenho = nullptr;
    QLabel* Label48 = nullptr;
    DBEdit* DBEdit15 = nullptr;
    SpeedButton* b_objeto_custo = nullptr;
    DBText* DBText25 = nullptr;
    DBEdit* DBEdit8 = nullptr;
    SpeedButton* b_Especie_Cobranca = nullptr;
    DBText* DBTextEspecieCobranca = nullptr;
    DBEdit* DBEdit27 = nullptr;
    SpeedButton* b_banco = nullptr;
    DBText* DBTextBanco = nullptr;
    QLabel* lbContaCorrente = nullptr;
    DBEdit* DBEdit17 = nullptr;
    SpeedButton* b_conta_corrente = nullptr;
    DBText* DBText27 = nullptr;
    DBRadioGroup* AdrockDBRadioGroup1 = nullptr;
    QGroupBox* GroupBoxUsuarios = nullptr;

    PageControl* PageControl1 = nullptr;
    // "Documento"
    TabSheet* TabSheet1 = nullptr;
    QLabel* Label5 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit2 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit3 = nullptr;
    DBEdit* DBEdit4 = nullptr;
    QLabel* DBTextMoeda1 = nullptr;
    QLabel* DBTextMoeda2 = nullptr;
    DBEdit* DBEdit5 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    DBEdit* DBEdit7 = nullptr;
    DBDateEdit* DBDateEdit4 = nullptr;
    DBEdit* DBEdit9 = nullptr;
    DBText* DBTextAbatimento = nullptr;
    DBText* DBTextValorAtualizado = nullptr;
    DBEdit* DBEdit13 = nullptr;
    SpeedButton* b_indice = nullptr;
    DBText* DBTextIndice = nullptr;
    QLabel* Label45 = nullptr;
    DBText* DBText28 = nullptr;
    DBEdit* DBEditNotaSaida = nullptr;
    DBEdit* DBEditEspecieNota = nullptr;
    DBEdit* DBEditSerieNota = nullptr;
    QLabel* Label40 = nullptr;
    DBText* DBText26 = nullptr;
    DBEdit* DBEditNumeroTituloBanco = nullptr;
    Panel* Panel8 = nullptr;
    DBMemo* DBMemoObservacao = nullptr;
    // The other tabs, in their order.
    TabSheet* TabSheet5 = nullptr;
    TabSheet* TabBoleto = nullptr;
    TabSheet* TabSheet4 = nullptr;
    TabSheet* TabSheet2 = nullptr;
    TabSheet* TabConversao = nullptr;
    TabSheet* TabSerasa = nullptr;
    TabSheet* TabSheet7 = nullptr;
    TabSheet* TabSheet3 = nullptr;
    TabSheet* TabSheet6 = nullptr;
    TabSheet* TabSheet8 = nullptr;
    TabSheet* TabSheet9 = nullptr;

    /// Every column of KORVA_FIN.PARAMETROS for a company (parameter codigo_empresa).
    Query* Q_Parametro = nullptr;
    /// The ledger account standing for a commitment in a company or the company it is a branch of:
    /// cost-centre flag, number of allowed cost objects and the single one when there is one.
    Query* Q_ContaContabil = nullptr;
    /// The sales parameters of a company (KORVA_VEN.PARAMETROS, parameter codigo_empresa).
    Query* Q_ParametrosVenda = nullptr;

    /// The show steps of the header: configuration flags, the account's cost-object rule, the
    /// correspondent panel, the "Documento" tab, issuer and account controls, the company's
    /// cost-object requirement and the bank and account remembered for ValidaContaCorrente.
    void DetailShow() override;
    /// The emission-date edit editable exactly when habilitarDataEmissao allows it.
    void AjustaDataEmissao();

    // Ledger account and cost object.
    /// Sets, clears or locks the title's cost object after the ledger account codigo_empenho of the
    /// title's company; puts the title into edit when it is not.
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    void b_objeto_custoClick();
    /// Refuses an inactive or unknown cost object with "Objeto de Custo Desativado!!".
    void DBEdit15Exit();
    /// The company's name while editing; in every state the company's parameters, and the cost
    /// object shown for good once the company asks for one.
    void DBEdit30Exit();

    // Local company, issuer and bank account.
    void b_LocalClick();
    void DBEdit11Exit();
    void b_emitenteClick();
    /// Refuses an issuer whose entity is inactive.
    void DBEdit14Exit();
    void b_conta_correnteClick();
    /// A typed account number is looked up when the edit is left.
    void DBEdit17Change();
    /// Resolves a typed account number within the title's bank (and company scope); a number shared by
    /// several accounts opens the search; any failure empties the account without a message.
    void DBEdit17Exit();
    void DBEdit27Enter();
    /// The account search of the title's bank; the chosen row's column colunaRetorno (1-based: number,
    /// name, bank, agency, key), null when cancelled.
    QVariant pesquisaContaCorrente(int colunaRetorno);
    /// Empties the title's account key, number and name.
    void LimpaContaCorrente();

    // show and tabs
    /// The register's flags the show reads: opened for consultation, a supplier advance's title (the
    /// client fixed), opened from the collection parameters for consultation.
    bool emConsulta = false;
    bool AdiantamentoFornecedorDetalhe = false;
    bool ConsultaParametrosCobranca = false;
    /// The one-title viewer: no handler enables a control or puts the title in edit, and closing
    /// writes nothing.
    bool SomenteLeitura = false;
    /// Runs at close when installments were generated (the register searches its default list again)
    /// or an instruction left the title without value (the register searches again); empty: nothing.
    std::function<void()> pesquisaRegistro;
    std::function<void()> reiniciaPesquisaRegistro;
    /// The register's id_adiantamento_fornecedor, reset at close.
    std::function<void()> zeraAdiantamentoFornecedor;

    // Windows made with this one.
    QWidget* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
    QWidget* F_GerarParcelasContasReceber = nullptr;
    /// The goods-return wizard's flag this window reads; its own, never set here.
    std::unique_ptr<AssistenteDevolucao> m_assistenteDevolucao;
    AssistenteDevolucao* F_DevolucaoMercadoriaAssistente = nullptr;
    QWidget* F_Acompanhamento_Titulo_Receber = nullptr;

    // Datasets of the tabs.
    Query* Q_Documento = nullptr;
    Query* Q_Parametros = nullptr;
    Query* Q_Baixa = nullptr;
    Query* Q_Bordero = nullptr;
    Query* Q_Instrucao = nullptr;
    Query* Q_Observacao = nullptr;
    Query* Q_Comentario = nullptr;
    Query* Q_ConfigKorva = nullptr;
    Query* Q_Resumo = nullptr;
    Query* Q_Cotacao = nullptr;
    Query* Q_Comissao = nullptr;
    Query* Q_Comissao_Transferida = nullptr;
    Query* Q_HistCancelamentoBaixa = nullptr;
    Query* Q_Conversao = nullptr;
    Query* Q_Origem = nullptr;
    Query* Q_Destino = nullptr;
    Query* Q_OrigemSerasa = nullptr;
    Query* Q_BoletoSerasa = nullptr;
    Query* qryTituloReceberBoleto = nullptr;
    /// The receipts of the first and second foreign currency the title was received in (null when
    /// none), read by the last opening of Q_ConfigKorva.
    QVariant moeda_internacional1;
    QVariant moeda_internacional2;

    // Controls of the tabs.
    DBGrid* DBGrid1 = nullptr;
    Panel* Panel4 = nullptr;
    Panel* pMoedaNacional = nullptr;
    Panel* pCotacao = nullptr;
    Panel* pMoedaEstrangeira = nullptr;
    QLabel* lbMoedaNacional = nullptr;
    QLabel* lbMoedaEstrangeira = nullptr;
    QLabel* LbNacional = nullptr;
    QLabel* LbEstrangeira1 = nullptr;
    QLabel* LbEstrangeira2 = nullptr;
    QLabel* Label19 = nullptr;
    DBText* DBText29 = nullptr;
    DBText* DBText22 = nullptr;
    DBText* DBText30 = nullptr;
    DBText* DBText32 = nullptr;
    DBText* DBText8 = nullptr;
    DBText* DBText18 = nullptr;
    DBText* DBText39 = nullptr;
    DBGrid* DBGridBordero = nullptr;
    /// Who the batch was negotiated with; shown only, set as the batch opens.
    QRadioButton* cxRB_Banco = nullptr;
    QRadioButton* cxRB_Factoring = nullptr;
    QCheckBox* CheckBoxRetornado = nullptr;
    DBGrid* DBGrid2 = nullptr;
    DBGrid* DBGridObservacao = nullptr;
    DBGrid* DBGridComentario = nullptr;
    DBGrid* grdBoleto = nullptr;
    Panel* pnlBoletoBotao = nullptr;
    QPushButton* btnVisualizaBoleto = nullptr;
    QPushButton* btnEnvia = nullptr;
    QPushButton* btnNovoBoleto = nullptr;
    QPushButton* btnSubstituirBoleto = nullptr;
    QPushButton* btnComplementar = nullptr;
    DBGrid* grdOrigem = nullptr;
    DBGrid* grdDestino = nullptr;
    DBGrid* grdOrigemSerasa = nullptr;
    DBGrid* grdBoletoSerasa = nullptr;
    QPushButton* btnVisualizaBoletoSerasa = nullptr;
    DBGrid* Grd_Comissao = nullptr;
    Panel* Pnl_ComissaoConversao = nullptr;
    QLabel* Lbl_TituloConversao = nullptr;
    DBGrid* Grd_HistCancelamentoBaixa = nullptr;
    Panel* pnlSituacaoAprovacao = nullptr;
    QLabel* Label36 = nullptr;
    DBText* DBText_DESCRICAO_SITUACAO = nullptr;

    /// The title shown: the 39 show steps, from the configuration flags to the collapsed commission
    /// panel (DetailShow runs them).
    void FormShow_Titulo();
    void FormClose();
    /// Refreshes the tab chosen (conversions, credit bureau, commission, negotiation, boleto buttons),
    /// the instruction locks, and no current quotation for a settled title.
    void PageControl1Change();
    /// The locks of the fields by state, origin and the user's right to alter titles.
    void HabilitaPorEstado();
    /// The captions and places of the foreign rows of the receipt history.
    void AjustaLinhasMoeda();
    void MostraPaineisMoeda(bool estrangeira);
    void PintaSituacaoAprovacao();
    void ConfiguraEnvioAprovacao();
    void AjustaBotoesBoletoFornecedor();
    void RestringeBotoesBoleto();
    void FocaPrimeiroCampo();
    /// Refuses the boleto of a title whose electronic invoice is not authorised: raises while the
    /// register prints boletos in batch, else says so and aborts silently.
    void VerificaSituacaoNota(const QVariant& p_sequencial_titulo_receber);
    bool ExisteInstrucaoCampo(const QString& campo);
    void HabilitaEmpresaLocal(bool habilitar);
    void HabilitaDesconto(bool habilitar);
    /// The account's name into the title row; false, and nothing changed, for an unknown account.
    bool BuscarDadosConta(const QVariant& sequencial_conta_corrente);
    void AtualizaTituloReceber();
    /// The title row read again from the database: nothing written, nothing pending afterwards.
    void RecarregaTituloReceber(bool operacao = false);
    QString BuscaCifraMoeda(const QVariant& codigo);
    /// The exchange values of the title (value edit's exit).
    void AbreCotacao();
    /// The user may alter titles of any origin (KORVA_RH.FUNCIONARIO.ALTERAR_TITULO = "1").
    bool UsuarioAlteraTitulo();


private:
    void criaAbasConteudo();
    void ligaAbas();
    void abreBaixa();
    /// A field of a dataset as a number, 0 when null or closed.
    static double numero(Query* q, const char* campo);
    /// valor_recebido of Q_Baixa: one sum per opening, given to every row.
    double m_valorRecebido = 0;
    /// The show is running (the approval panel is laid out before the window appears).
    bool m_mostrando = false;
    /// The viewer's lock, applied again after every handler that may have enabled a control.
    void travaVisualizacao();
    /// Creates the instruction, installment and goods-return windows.
    void criaJanelas();

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    // end of show and tabs

    /// The title's bank account before a post: moves the title to a correspondent bank's account,
    /// refuses an account of another bank or company (message, then a silent abort), and remembers
    /// the bank and account that passed. A settled title, or one whose bank and account did not
    /// change since the last check, is not looked at again.
    void ValidaContaCorrente();

    // field rules
    /// What the field rules need from the tabs and datasets beside them; an empty entry does nothing.
    /// mostraPaineisMoeda: the currency panels for a foreign (true) or the national currency, with the
    /// foreign currency's symbol; abreCotacao: the title's exchange contract reopened (null: none);
    /// PageControl1Change: the active tab refreshed; ConfiguraAprovacao: the approval controls;
    /// formatoValor: the value's display format for the receipt history; adiantamentoFornecedor: the
    /// title pays back a supplier's advance (its client is fixed).
    struct LigacoesCampos
    {
        std::function<void(bool estrangeira, const QString& cifra)> mostraPaineisMoeda;
        std::function<Query*()> abreCotacao;
        std::function<void()> PageControl1Change;
        std::function<void()> ConfiguraAprovacao;
        std::function<void(const QString& formato)> formatoValor;
        std::function<bool()> adiantamentoFornecedor;
    } ligacoesCampos;
    /// Daily-interest and fine percentages of the registered collection species last chosen.
    double mora = 0;
    double multa = 0;

    // The searches (F3 in their edit): each writes the chosen code and runs the edit's exit.
    void b_clienteClick();
    void btnCedenteClick();
    void b_empenhoClick();
    void b_representanteClick();
    void b_bancoClick();
    void b_empresaClick();
    void B_EspecieClick();
    void b_indiceClick();
    void b_Especie_CobrancaClick();

    /// Names, entity checks (an inactive or unknown client, cedent or agent is refused; the code stays)
    /// and the cedent taken from the client when there is none.
    void edtCedenteExit();
    void DBEdit2Exit();
    void DBEdit16Exit();
    /// The commitment, or under the unified chart the ledger account, must be active, of the last
    /// level and open to finance.
    void DBEdit3Exit();
    void DBEdit7Enter();
    /// An empty discount becomes 0; the discount date follows it.
    void DBEdit7Exit();
    /// The bank's name and, when the bank changed and titles carry an account, its default account.
    void DBEdit27Exit();
    /// The profit-or-loss value of the open amount in the chosen index.
    void DBLookupComboBox3Exit();
    void DBEdit12Exit();
    /// A new or split title is due on its original due date.
    void AdrockDBDateTimeEdit2Exit();
    /// Currency name, the day's rate of a foreign one, and its display format on the amounts.
    void DBEdit13Exit();
    /// Converted amounts of a new title; fine and daily interest of a registered collection species.
    void DBEdit4Exit();
    /// A registered ("CO") collection species of a loose title sets and locks its bank and takes the
    /// species' fine and interest; any other frees them.
    void DBEdit8Exit();
    void AdrockDBRadioGroup1Change();

    /// The title's fields editable (true) or locked as for a billed title (false).
    void HabilitaCamposTitulo(bool editavel);
    /// Disables every edit, check box, button, combo box and memo of owner; edits and memos turn grey.
    static void BloqueiaComponentes(QWidget* owner);
    /// The discount date may be typed only beside a discount; otherwise it is cleared and locked.
    void AjustaDataDesconto();
    /// Today's value of the index on the server; 1 when there is none.
    double CotacaoIndiceAtual(double indice);
    /// Amount formats of a negotiation batch and its kind: bank, factoring, or neither for a batch
    /// of an associated company.
    static void Q_BorderoAfterOpen(DataSet& bordero, QAbstractButton* cxRB_Banco, QAbstractButton* cxRB_Factoring);
    /// Wires the searches, their F3 keys and the exits above; run once at creation.
    void ligaCampos();
    // end of field rules

private:
    void CreateControls();
    QWidget* criaCabecalho();
    QWidget* criaDocumento();
    void criaAbas();
    void FormCreate();
    void ligaPesquisas();
    /// Records a control bound to the title, to be bound by setDS_Titulo_Receber.
    template <class T>
    T* titulo(T* controle);
    bool editando() const;
    /// A column of the current title row.
    QVariant campo(const char* nome) const;
    void escreve(const char* nome, const QVariant& valor);
    /// The account's restriction to the local company and its branches, when accounts are limited.
    QString restricaoEmpresa() const;
    void leContaPorChave(const QVariant& chave);
    void recusaConta(const QString& mensagem);

    DataSource* m_ds = nullptr;
    std::vector<std::function<void(DataSource*)>> m_ligacoes;
    std::vector<std::unique_ptr<Query>> m_consultas;
    Query* consulta(const char* nome, const char* sql);

    // --- instruções e aprovação ---
public:
    /// Q_Instrucao's writes: a new instruction, the observation of one, its delete. Shared so that
    /// this header needs no complete type to release it.
    std::shared_ptr<class UpdateSQL> Upd_Instrucao;
    DataSource* DSQ_Instrucao_Titulo = nullptr;
    SpeedButton* b_add_instrucao = nullptr;
    SpeedButton* b_mod_Instrucao = nullptr;
    SpeedButton* b_del_instrucao = nullptr;
    class QMenu* PopupMenu3 = nullptr;
    class QAction* Adiciona2 = nullptr;
    class QAction* Exclui2 = nullptr;
    /// The instruction window made with this one (F_Titulo_Receber_Novo_Detalhe_Instrucao).
    class TF_Titulo_Receber_Novo_Detalhe_Instrucao* JanelaInstrucao() const;

    /// Saves the title, then a new one with the header's defaults.
    void B_NovoClick() override;
    /// Sends the title to approval or returns it to editing (state and report in one transaction).
    void B_EnviarAprovacaoClick();
    void b_add_instrucaoClick();
    /// Changes the observation of the current instruction.
    void b_mod_InstrucaoClick();
    /// Deletes the current instruction when the user may.
    void b_del_instrucaoClick();
    /// The whole observation of the current instruction, read only.
    void DBGrid2DblCick();
    void Q_InstrucaoAfterOpen();
    /// "Modifica" and "Exclui" after the current instruction.
    void Q_InstrucaoAfterScroll();
    void Q_InstrucaoAfterInsert();
    /// The checks before an instruction is written; each refusal says why and aborts the post.
    void Q_InstrucaoBeforePost();
    /// Instructions that update the title go newest first; none made by a financial return.
    void Q_InstrucaoBeforeDelete();
    void Q_InstrucaoAfterPost();

private:
    /// Builds the instruction tab and wires the approval button; run once at creation.
    void criaInstrucoesEAprovacao();
    /// The title saved (when it has changes) and left in edit, unless a goods return is making it.
    void gravaTituloParaInstrucao();
    // --- fim instruções e aprovação ---
    // --- parcelas, observações e comentários ---
public:
    /// "G&erar Parcelas": saves the title, runs the installment window, then edits the last
    /// installment created (the same title when none was).
    void b_parcelaClick();
    /// The installment window filled from the title (due date, value, one installment, "Projeção Dias").
    void PreparaGerarParcelas();
    // The observation rows (a day, an invoice and its series, a value) kept with the title.
    QPushButton* b_add_pagar = nullptr;
    QPushButton* b_modifica_pagar = nullptr;
    QPushButton* b_exclui_pagar = nullptr;
    class UpdateSQL* Upd_Observacao = nullptr;
    void b_add_pagarClick();
    void b_modifica_pagarClick();
    /// The row leaves the list; like every observation change it is written by the title's save.
    void b_exclui_pagarClick();
    void Q_ObservacaoAfterInsert();
    /// A row without day or value is dropped.
    void Q_ObservacaoAfterPost();
    void Q_ObservacaoAfterOpen();
    /// Posts the observation row, then the title's save (observations in its transaction), then
    /// the instruction locks.
    void B_GravaClick() override;
    /// The title's save, the cached observation changes written inside its transaction.
    void Grava() override;
    // Collection follow-up comments, written by the follow-up window's own save.
    QPushButton* b_add_adiciona = nullptr;
    QPushButton* b_Mod_Comentario = nullptr;
    QPushButton* b_Del_comentario = nullptr;
    class UpdateSQL* Upd_Comentario = nullptr;
    /// The comment deletion rights of a company for a user (parameters USUARIO, CODIGO_EMPRESA).
    Query* QParametroVenda = nullptr;
    void b_add_adicionaClick();
    /// Only the author may change a comment.
    void b_Mod_ComentarioClick();
    void b_exclui_comentarioClick();
    void DBGrid4DblClick();
    void Q_ComentarioAfterInsert();
    /// Whether the database user may delete the current comment under the company's sales parameters.
    bool PodeExcluirComentario();

private:
    void ligaParcelasObservacoes();
    void criaAcompanhamento();
    // Shared: the window's other files never see the type whole.
    std::vector<std::shared_ptr<class UpdateSQL>> m_atualizacoes;
public:
    // --- boleto ---
    /// Value-changing instructions of a title that has a boleto (parameter SEQUENCIAL_TITULO_RECEBER).
    Query* Q_InstrucaoValor = nullptr;
    /// The title came from a substitute or complementary boleto.
    Query* Q_VerficaConversao = nullptr;
    /// 1 when the title has the instruction that withdraws it from the bank.
    Query* Q_RetiradaBanco = nullptr;
    /// The choices the issue dialog stored on the register in a run.
    struct EscolhasBoleto
    {
        QString imprimeVisualiza;
        QDate dataBase;
        QString justificativa;
        int valorDocumento = 0;
    };
    /// What a register run hands over: its count of new boletos, the stored choices, and where an
    /// inconsistency of a title goes. Empty: none.
    std::function<int()> BoletosNovosLote;
    std::function<EscolhasBoleto()> EscolhasLote;
    std::function<void(const QString& mensagem, double titulo)> InsereInconsistenciaLote;
    /// "Atualizar": a new boleto for the title, or, while ImpressaoBoletoPelaTelaTituloReceber is set,
    /// for every marked title of the register without one.
    void btnNovoBoletoClick();
    void btnVisualizaBoletoClick();
    /// E-mails the newest stored boleto through the notification composer.
    void btnEnviaClick();
    void btnSubstituirBoletoClick();
    void btnComplementarClick();
    /// The boleto of the credit-bureau item, made on a provisional title inside one transaction.
    void btnVisualizaBoletoSerasaClick();

private:
    void ligaAcoesBoleto();
    void NovoBoletoLote();
    bool possuiBoleto();
    bool possuiRecebimento();
    bool possuiInstrucaoValor();
    bool homologado(bool avisar);
    bool origemBoletoConvertido();
    int retiradaBanco();
    QString instrucaoCancelamento();
    void abreComplementar(const QString& processo);
};

/// The register's detail window, created with it; null once it is gone.
extern QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;
