// The liquidation editor: one provisional liquidation transaction of receivable titles, created from
// the titles "&Baixar" of the liquidation window listed (IN-clause list 2) and dropped again unless it
// is posted. The header holds the receiving account, the liquidation date, the receipt currency and
// its exchange value (TF_Liquidacao_Titulo_Detalhe_Moeda.cpp); the upper grid the titles with their
// values; the lower grid the payment types the money comes in by.
#pragma once

#include "framework/TFilter.h"
#include "liquidation/PainelTipoBaixa.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBText;
class Panel;
class Query;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class SpeedButton;
class TNumEdit;
class TF_Liquidacao_Titulo_Autenticacao;
class TF_Liquidacao_Titulo_Detalhe_Adiantamento;
class UpdateSQL;

class TF_Liquidacao_Titulo_Detalhe : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Detalhe(QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Detalhe() override;

    /// Key of the transaction being edited; 0 when none.
    double v_id_transacao_liquidacao = 0;
    double v_id_transacao_liquidacao_cancela = 0;
    bool vCancelamento = false;
    bool v_consultando = false;
    QString v_ramo_atividade;
    /// 1 opens the editor on a transaction made by its opener (partial cancellation).
    int Tag = 0;
    /// The receipt currency last applied to the transaction's values.
    int v_moeda_aplicada = 0;

    // Header.
    Panel* PanelCabecalho = nullptr;
    DBEdit* dbNumeroConta = nullptr;
    SpeedButton* b_conta = nullptr;
    DBText* dbNomeConta = nullptr;
    DBText* dbBanco = nullptr;
    DBText* dbAgencia = nullptr;
    DBDateEdit* dbdDataBaixa = nullptr;
    QLabel* lblMoeda = nullptr;
    DBEdit* dbMoeda = nullptr;
    SpeedButton* b_moeda = nullptr;
    DBText* dbDescricaoMoeda = nullptr;
    QLabel* lblCambio = nullptr;
    DBEdit* dbTcValor = nullptr;
    Panel* PanelSaldo = nullptr;
    Panel* PanelCaixa = nullptr;
    // Titles.
    QGroupBox* grpTitulos = nullptr;
    DBGrid* GridTitulos = nullptr;
    QLabel* lblTotalTitulos = nullptr;
    SpeedButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr, *b_detalhes = nullptr;
    // Payment types (TF_Liquidacao_Titulo_Detalhe_TiposBaixa.cpp) and, right of the grid, one page
    // per detail panel; the page of the current row's kind is shown.
    QGroupBox* grpTiposBaixa = nullptr;
    DBGrid* GridTiposBaixa = nullptr;
    QLabel* lblTotalTiposBaixa = nullptr;
    QStackedWidget* PaginasTipoBaixa = nullptr;
    QWidget* pgSemDetalhe = nullptr;
    QGroupBox* grpRecebimentoBanco = nullptr;
    QGroupBox* grpCheques = nullptr;
    QGroupBox* grpTitulosConversao = nullptr;
    QGroupBox* grpGraos = nullptr;
    QGroupBox* grpRetencao = nullptr;
    QGroupBox* grpObservacoes = nullptr;
    QGroupBox* grpTitulosPagar = nullptr;
    /// The titles panel's print button (promissory notes); enabled only while consulting.
    SpeedButton* b_imprime = nullptr;

    // Bank receipt (TF_Liquidacao_Titulo_Detalhe_Banco.cpp).
    DBEdit* dbContaRecebimento = nullptr;
    SpeedButton* b_conta_recebimento = nullptr;
    DBText* dbNomeContaRecebimento = nullptr;
    DBText* dbBancoRecebimento = nullptr;
    DBText* dbAgenciaRecebimento = nullptr;
    DBEdit* dbHistorico = nullptr;
    SpeedButton* b_historico = nullptr;
    DBText* dbDescricaoHistorico = nullptr;
    DBEdit* dbEspecie = nullptr;
    SpeedButton* b_especie = nullptr;
    DBEdit* dbDocumento = nullptr;
    DBText* dbValorRecebimento = nullptr;
    DBEdit* dbCreditoIndefinido = nullptr;

    // Grain receipt, retention receipt and cancellation notes (TF_Liquidacao_Titulo_Detalhe_Graos.cpp).
    TNumEdit* edFornecedor = nullptr;
    SpeedButton* b_fornecedor = nullptr;
    QLabel* lblFornecedor = nullptr;
    TNumEdit* edArmazem = nullptr;
    SpeedButton* b_armazem = nullptr;
    DBText* dbNomeArmazem = nullptr;
    DBText* dbCidadeArmazem = nullptr;
    DBText* dbCapacidadeArmazem = nullptr;
    DBText* dbUnidadeArmazem = nullptr;
    DBEdit* dbComprovanteRetencao = nullptr;
    DBDateEdit* dbDataPagamento = nullptr;
    DBEdit* dbNumeroFatura = nullptr;
    QPlainTextEdit* MemoObservacao = nullptr;
    QGroupBox* grpAdiantamentos = nullptr;
    SpeedButton* B_Sair = nullptr;

    Query* Q_Transacao_Liquidacao = nullptr;
    Query* Q_Transacao_Titulo_Receber = nullptr;
    Query* Q_Transacao_Tipo_Baixa = nullptr;
    Query* Q_Total_Transacao_Titulo_Receber = nullptr;
    Query* Q_Total_Transacao_Tipo_Baixa = nullptr;
    Query* Q_Gera_Transacao_Tipo_Baixa = nullptr;
    Query* Q_Transacao_Recebimento_Titulo = nullptr;
    Query* Q_Recebimento_Graos = nullptr;
    /// Items of the cheque, titles and offset panels; each panel's own code creates its dataset.
    Query* Q_Transacao_Recebimento_Cheque = nullptr;
    Query* Q_Transacao_Recebimento_Conversao = nullptr;
    Query* Q_TitulosPagar_Selecionados = nullptr;
    Query* Q_Saldo = nullptr;
    Query* Q_Moeda = nullptr;
    Query* Q_Config = nullptr;
    DataSource* DS_Transacao_Liquidacao = nullptr;
    DataSource* DS_Transacao_Titulo_Receber = nullptr;
    DataSource* DS_Transacao_Tipo_Baixa = nullptr;
    DataSource* DS_Saldo = nullptr;
    DataSource* DS_Transacao_Recebimento_Titulo = nullptr;
    DataSource* DS_Recebimento_Graos = nullptr;

    /// The pause after the authentication printer's reset; tests put a recorder here.
    std::function<void(int milissegundos)> Espera;

    void FormShow() override;
    /// "&OK": posts the provisional transaction in one database transaction, then stores the approval
    /// reports, refreshes the liquidation window's list, offers the receipt and closes
    /// (TF_Liquidacao_Titulo_Detalhe_Baixa.cpp).
    void B_OKClick() override;
    /// Partial cancellation: the cancelling of the transaction being cancelled, inside the posting.
    void CancelaLiquidacaoOriginal();
    /// Drops the transaction being edited (in partial cancellation, the mirror) and commits.
    void CancelaTransacaoEspelho();
    /// "&Cancela": in partial cancellation the mirror goes first; then the editor closes.
    void B_CancelaClick() override;
    /// Creates (or, in partial cancellation, reopens) the transaction and prepares the editor for
    /// its mode. A failed creation leaves the key 0 and raises.
    void validarTitulos();
    void Set_ID_TRANSACAO_LIQUIDACAO(double chave);
    /// International-currency mode (1 = on), as the last validarTitulos decided it.
    int ContaMoedaInternacional() const { return v_conta_moeda_internacional; }
    /// The company whose liquidation this is: the liquidation window's local company, in partial
    /// cancellation the cancellation window's.
    qint64 EmpresaLiquidacao() const;
    void AtualizaSaldo();
    /// Reopen a total; OK is enabled exactly when both totals agree to the cent.
    void AtualizaTotalTitulos();
    void AtualizaTotalTiposBaixa();
    /// Whether the account number is an active last-level account of the company of the liquidation
    /// (or of a company it is a branch of).
    bool ContaContabilAtiva(const QVariant& conta) const;

    // Header: the date guard and the rules of the receiving account, receipt currency and exchange value.
    void dbdDataBaixaEnter();
    void dbdDataBaixaExit();
    /// The liquidation date may change only while no item of a payment type was issued on another
    /// day; a refusal puts the remembered date back and aborts silently.
    void VerificaDataBaixa();
    void b_contaClick();
    void dbNumeroContaExit();
    void b_moedaClick();
    void dbMoedaExit();
    void dbTcValorExit();
    /// Posts the header, writes it, reopens it on the transaction and puts it back in edit.
    void SalvaCabecalho();

    /// "Adiciona": the settlement-values dialog brings another title in; "Modifica": its values.
    void b_adicionaClick();
    void b_modificaClick();
    /// "Exclui": the settlement-values dialog deletes the current title (after asking).
    void b_excluiClick();

    // Payment types.
    /// Makes panel's edits read-only with the button-face colour and disables its buttons and grids;
    /// LiberaPainel undoes it. Both walk nested group boxes and panels.
    void BloqueiaPainel(QWidget* painel);
    void LiberaPainel(QWidget* painel);
    /// The panel shown for the current payment-type row.
    PainelTipoBaixa PainelAtual() const;
    /// The current row's value column was left: posts the row; a cheque row without cheques then
    /// asks for its first cheque.
    void GridTiposBaixaColExit();
    /// The grid was left: posts the row; the receipt currency may change only while nothing is spread.
    void GridTiposBaixaExit();
    /// The receipt currency and its search are enabled only while the payment-type total is 0 or less;
    /// run whenever that total or a row's item total is read again.
    void HabilitaMoedaRecebimento();
    /// The handlers that run around a move to another payment-type row; they run again after a post
    /// that created or cleared the row's items.
    void Q_Transacao_Tipo_BaixaBeforeScroll();
    void Q_Transacao_Tipo_BaixaAfterScroll();

    // Bank receipt.
    void ConfiguraEdicaoRecebimentoBanco();
    /// A historico must be of a credit species and generate no undefined credit; a species must be a
    /// credit. Each refusal shows its message and aborts.
    void ValidaHistorico();
    void ValidaEspecie();
    void dbContaRecebimentoExit();
    void b_conta_recebimentoClick();
    void dbHistoricoExit();
    void b_historicoClick();
    void dbEspecieExit();
    void b_especieClick();

    // Grain receipt and cancellation notes.
    void edFornecedorExit();
    void b_fornecedorClick();
    void edArmazemExit();
    void b_armazemClick();
    /// Writes the memo to the current payment-type row's observation.
    void MemoObservacaoExit();
    void B_SairClick();


    // Items of the cheque, titles and offset panels (TF_Liquidacao_Titulo_Detalhe_Cheques.cpp,
    // _Titulos.cpp and _Compensacao.cpp).
    Query* Q_Total_Recebimento = nullptr;
    DataSource* DS_Transacao_Recebimento_Cheque = nullptr;
    DataSource* DS_Total_Recebimento = nullptr;
    DataSource* DS_Transacao_Recebimento_Conversao = nullptr;
    DataSource* DS_TitulosPagar_Selecionados = nullptr;
    DBGrid* GridCheques = nullptr;
    QLabel* lblTroco = nullptr;
    DBEdit* dbTroco = nullptr;
    DBText* dbTotalCheques = nullptr;
    SpeedButton *b_adicionaCheque = nullptr, *b_modificaCheque = nullptr, *b_excluiCheque = nullptr;
    DBGrid* GridConversao = nullptr;
    DBText* dbTotalConversao = nullptr;
    SpeedButton *b_adicionaConversao = nullptr, *b_modificaConversao = nullptr, *b_excluiConversao = nullptr;
    DBGrid* GridTitulosPagar = nullptr;
    SpeedButton *b_adicionaPagar = nullptr, *b_excluiPagar = nullptr;

    /// Reopens the item total of the current payment-type row (its items less its change).
    void AtualizaTotalRecebimento();
    /// The current payment-type row's value less its item total, to the cent.
    double ValorRestanteTipoBaixa();
    void b_adicionaChequeClick();
    void b_modificaChequeClick();
    void b_excluiChequeClick();
    /// Leaving "Troco": the payment-type row goes to the package with its change; the total follows.
    void dbTrocoExit();
    void b_adicionaConversaoClick();
    void b_modificaConversaoClick();
    void b_excluiConversaoClick();
    /// "Im&prime": the promissory note of the current planned title (consultation mode only).
    void b_imprimeClick();
    /// "Adiciona" of the payables: only for titles of one customer.
    void b_adicionaPagarClick();
    /// "Exclui" of the payables: the current one leaves key list 99 after a confirmation.
    void b_excluiPagarClick();
    void ExcluiTituloPagarClausulaIn(int chave, const QVariant& sequencialPagar);
    void AbreTitulosPagarSelecionados();
    /// The offset type's value: the chosen payables' total, never more than the titles' net total.
    void AplicaValorCompensacao();
    /// On showing: offers to offset the open payables of the titles' customer (and opens the dialog).
    void OfereceCompensacao();
    /// True when every title of the transaction has the first title's customer.
    bool TitulosMesmoCliente() const;
    /// After a payment-type row is posted: the alert "Existem Adiantamentos..." shows while a payment
    /// type of the transaction asks for it and the titles' customers have open advance credits.
    void VerificaAdiantamento();
    /// A click on the alert: the list of advance credits, modally.
    void MostraAdiantamentos();
    /// The list of advance credits; made at the first check, released with the editor.
    TF_Liquidacao_Titulo_Detalhe_Adiantamento* F_Adiantamento = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// Commits, as leaving them would, the memo, the bank receipt and the current payment-type row.
    void GravaPendentes();
    /// The supplier and warehouse of a grain row; a refusal shows its message and aborts.
    void ConfereGraos();
    /// Every cheque row's cheques less its change, and every conversion or promissory row's planned
    /// titles, must make the row's value; a refusal names the row and both amounts and aborts.
    void ConfereItensTiposBaixa();
    /// The posting itself, inside the open transaction.
    void Liquida(qint64 empresa);
    /// The authentication printer's reset: ESC "@", ESC "y0"; then the pause.
    void ReiniciaImpressora();
    /// The register rows of the posting: its "C" row, then one "+" row per title (printed and
    /// stamped through the authentication dialog after the commit when printing is on).
    void LancaCaixa(qint64 empresa);
    /// Prints what the committed posting stored to be stamped: the register header, then the dialog.
    void ImprimeCarimbos();
    /// Stamps stored inside the posting, printed once it is committed: no other user waits on the
    /// printer or on the clerk stamping.
    struct Carimbo
    {
        QStringList cabecalho;
        std::unique_ptr<TF_Liquidacao_Titulo_Autenticacao> dialogo;
    };
    std::vector<Carimbo> m_carimbos;
    /// Stores the cancellation-approval report of each title that has one; after the commit.
    void GravaRelatoriosAprovacao(double idTransacao, qint64 empresa);
    void CreateDatasets();
    void CreateControls();
    void CriaTiposBaixa();
    void CriaPainelBanco();
    void CriaPainelGraos();
    void CriaPainelRetencao();
    void CriaPainelObservacoes();
    void CriaPainelCheques();
    void CriaPainelConversao();
    void CriaPainelTitulosPagar();
    /// A cheque row without cheques asks for its first one.
    void NovoChequeSeVazio();
    void Q_Transacao_Tipo_BaixaBeforePost();
    void Q_Transacao_Tipo_BaixaAfterPost();
    /// Refuses a value in a cancellation, conversion or promissory row whose titles are in another
    /// currency than the receipt's: the value goes back to 0 and the action aborts.
    void VerificaMoedaTipoBaixa();
    void ConfereTotais();
    void MostraPainel(PainelTipoBaixa painel);
    void CriaRecebimentoBanco();
    void AcompanhaValorBanco();
    void Q_Transacao_Recebimento_TituloAfterPost();
    void ReabreGraos();
    void mostra();
    void Q_Transacao_Titulo_ReceberBeforePost();
    void Q_Transacao_LiquidacaoBeforePost();
    void MostraControlesMoeda();
    void DefineTcValor();
    /// The international mode's exchange rule for the chosen currency (applying a currency).
    void DefineTcValorMoeda(qint64 codigo, double tcValorMoeda, qint64 nacional, qint64 e1, qint64 e2, int internacional);
    void editaCabecalho();
    double tcValorJanela() const;
    void reabreTitulos();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void Q_Transacao_Recebimento_ChequeNewRecord();
    void Q_Transacao_Recebimento_ChequeBeforePost();
    void Q_Transacao_Recebimento_ConversaoNewRecord();
    void Q_Transacao_Recebimento_ConversaoBeforePost();
    /// Opens the payables dialog on the titles' customer, company and currency, then applies the rule.
    void abreAdicionarTituloPagar();
    std::unique_ptr<Query> m_totalRecebimento;
    std::unique_ptr<UpdateSQL> m_updCheques, m_updConversao;

    int utiliza_empresa_local = 0;
    int gera_doc_sequencial_bancario = 0;
    int utiliza_caixa_financeira = 0;
    bool autentica_documento_liquidacao = false;
    int v_conta_moeda_internacional = 0;
    QDate v_data_baixa_anterior;
    double valor_recibo2 = 0;
    QString observacoes;

    /// What the post of the current payment-type row did, for its after-post handler.
    enum class ClasseTipoBaixa { Inalterado, Novo, Excluido, Alterado } m_classeTipoBaixa = ClasseTipoBaixa::Inalterado;

    std::unique_ptr<Query> m_cabecalho, m_titulos, m_tiposBaixa, m_totalTitulos, m_saldo, m_moeda, m_config;
    std::unique_ptr<Query> m_totalTiposBaixa, m_geraTipoBaixa, m_recebimentoBanco, m_graos;
    std::unique_ptr<Query> m_cheques, m_conversao, m_titulosPagar;
    std::unique_ptr<UpdateSQL> m_updCabecalho, m_updTitulos, m_updTiposBaixa, m_updRecebimentoBanco;
};
