// The write-off dialog: the user completes the provisional payment transaction that "&Baixar" of the
// payment window created (account, history, species, document, date, payee, exchange rate), reviews
// its title lines and posts it ("&OK") or cancels it ("&Cancela"). It owns no copy of the
// transaction: its controls are bound to the payment window's Q_TransacaoPag and Q_Pagamento_Titulo.
// The means of payment of later steps (own cheques and their reader, receipts, retention, offsetting,
// advances, received cheques, credits) have their groups here, hidden until they are built; the
// handlers test those groups' visibility, so each fills in where it belongs.
#pragma once

#include "framework/TFilter.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class DataSource;
class DBDateEdit;
class LeitorCheque;
class QLineEdit;
class QPrinter;
class Report;
class UpdateSQL;
class DBEdit;
class DBGrid;
class DBText;
class Panel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTextEdit;
class Query;
class SpeedButton;
class TF_Pagamento_Titulo_Novo;
class TF_Pagamento_Titulo_Novo_Baixa_Detalhe;
class TF_Pagamento_Titulo_Novo_Baixa_Adiantamento;
class TF_Pagamento_Titulo_Novo_Baixa_Credito;

class TF_Pagamento_Titulo_Novo_Baixa : public TFilter
{
    Q_OBJECT
public:
    /// janela: the payment window whose transaction and lines the dialog works on.
    explicit TF_Pagamento_Titulo_Novo_Baixa(TF_Pagamento_Titulo_Novo& janela, QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo_Baixa() override;

    // State.
    QString operacao;
    int utiliza_leitor_cheque = 0;
    bool liquidacao_cheque_fracionada = false;
    double valor_limite_cobranca = 0;
    int liquida_varios_cheques = 0;
    double codigo_fornecedor = 0;
    double existe_retencao = 0;
    double valor_retencao = 0;
    double TotalCompensacao = 0;
    double ValorBrutoBaixa = 0;
    double ValorLiquidoBaixa = 0;
    bool CompensouTitulosReceber = false;
    double v_id_transacao_liquidacao = 0;
    double idPagamentoAdiantamento = 0;
    int v_codigo_indice = 0;
    QVariant v_sequencialConta;
    QString new_value;
    double NumeroConta = 0;
    double Historico = 0;
    bool VerificaExcecao = true;
    /// The totals bar as numbers: the lines' net sum ("Total"), the amount to offset and the net to
    /// pay ("Líquido"); the labels only show them.
    double total = 0;
    double totalCompensar = 0;
    double liquido = 0;

    // Header.
    DBEdit* dbNumeroConta = nullptr;
    SpeedButton* b_conta = nullptr;
    DBText* dbLbNomeConta = nullptr;
    QLabel *Label16 = nullptr, *Label22 = nullptr, *Label17 = nullptr, *Label11 = nullptr;
    DBEdit* dbHistBanc = nullptr;
    SpeedButton* b_historico = nullptr;
    DBText* dbLbDescHistBanc = nullptr;
    DBEdit* dbEspMov = nullptr;
    SpeedButton* b_especie = nullptr;
    DBEdit* dbDocumento = nullptr;
    DBDateEdit* dbdDataBaixa = nullptr;
    DBEdit* dbNominal = nullptr;
    Panel* PanelChequePre = nullptr;
    QCheckBox* CbDtVencimento = nullptr;
    DBDateEdit* dbdVencimento = nullptr;
    Panel* PanelRecibo = nullptr;
    QCheckBox* CheckNumRecibo = nullptr;
    DBEdit* dbNumeroRecibo = nullptr;
    QGroupBox* gbLiqChequeFracionada = nullptr;
    QCheckBox* cbLiqChequeFracionada = nullptr;
    QLabel* lblValorLimite = nullptr;
    DBEdit* dbValorLimiteLiqCheque = nullptr;
    Panel* pnlValorcambio = nullptr;
    QLabel* Label18 = nullptr;
    DBEdit* dbTcValor = nullptr;
    // Title lines.
    QGroupBox* grpTitulos = nullptr;
    DBGrid* View_Titulos = nullptr;
    SpeedButton *b_exclui = nullptr, *b_modifica = nullptr, *b_adiciona = nullptr;
    // Totals.
    QLabel* Label9 = nullptr;
    QLabel* lblTotalCompValor = nullptr;
    QLabel* lblLiquidoValor = nullptr;
    DBText* DBText1 = nullptr;
    // The cheque reader: "&Leitor", "CodBar &Manual" and its lamp on the tool bar.
    SpeedButton *B_Porta = nullptr, *b_CodBarManual = nullptr;
    QWidget* ComLed1 = nullptr;
    LeitorCheque* Leitor = nullptr;
    // Own cheques: "Valor Cheque" and "Qtd Cheques", and the group "Cheques" over Q_Cheques.
    QLineEdit* EdtValor = nullptr;
    QLabel* lblQtdCheques = nullptr;
    DBGrid* GridCheques = nullptr;
    std::unique_ptr<Query> Q_Cheques;
    std::unique_ptr<UpdateSQL> upd_Cheques;
    std::unique_ptr<Query> Q_insereCheques;
    std::unique_ptr<Query> Q_DeleteCheques;
    std::unique_ptr<Query> q_rateio;
    // Groups of later means of payment, hidden for now.
    QGroupBox* gbAdiantamentos = nullptr;
    Panel* Pn_ChequesSelecionados = nullptr;
    Panel* Pn_CompensacaoFinanceira = nullptr;
    Panel* pnlComprovanteRetencao = nullptr;
    Panel* pnlQtdeValorCheque = nullptr;
    QGroupBox* grpCheques = nullptr;
    Panel* PanelAdiantamento = nullptr;
    Panel* PanelCredito = nullptr;
    Panel* pnlAdiantamentosFornecedor = nullptr;
    QTextEdit* richAdiantamentos = nullptr;

    TF_Pagamento_Titulo_Novo_Baixa_Detalhe* F_Detalhe = nullptr;

    // Receipts (TF_Pagamento_Titulo_Novo_Baixa_Recibo.cpp, ComprovanteRetencaoIva.cpp): the supplier's
    // receipt number, the IVA retention receipt of companies of country 5860 and the payment receipt.
    DBEdit* dbComprovanteRetencao = nullptr;
    QLabel* lblTotalRetencao = nullptr;
    std::unique_ptr<Query> Q_ComprovanteRetencao;
    std::unique_ptr<UpdateSQL> upd_ComprovanteRetencao;
    std::unique_ptr<Query> Q_Imprime_Comprovante_Retencao;
    std::unique_ptr<Query> ppQ_Reports;
    std::unique_ptr<Report> CurrentReport;
    void CheckNumReciboClick();
    void AtualizaTotalRetencao();
    void ImprimeReciboBaixa();
    /// Prints the retention receipt of the dialog's receipt row with the company's stored layout on
    /// ImpressoraComprovante() and marks it printed.
    void ImprimeComprovanteRetencao(Query& dados);
    void ConfiguraPapelComprovante();
    /// The form set on the printer itself (nothing is registered for other programs).
    static void SetCustomPaperForm(QPrinter& impressora, const QString& nome, int larguraCm, int alturaCm);
    /// The printer of the retention receipt: the system's default until a caller points it elsewhere.
    QPrinter& ImpressoraComprovante();
    // Offsetting receivable titles (EncontroContas.cpp): the chosen titles (IN-clause key 7) in the
    // panel " Título a Receber Selecionados ".
    std::unique_ptr<Query> Q_Titulo_Compensacao;
    DBGrid* GridCompensacao = nullptr;
    SpeedButton *btn_AdicionaCompensacao = nullptr, *btn_ExcluiCompensacao = nullptr;
    void btn_AdicionaCompensacaoClick();
    void btn_ExcluiCompensacaoClick();
    /// "Líquido" from the lines' net sum less the amount to offset.
    void Q_Titulo_CompensacaoAfterOpen();
    /// Offsets the chosen receivables against the lines' titles on the server, in the caller's
    /// transaction.
    void EncontroContasReceber();

    void FormShow() override;
    void ArmazenaPropriedades();

    // Own cheques.
    /// Leaving "Valor Cheque": a value of 0 or less, or not a number, is refused.
    void EdtValorExit();
    void AtualizaCheques();
    /// Rewrites the session's cheques for "Valor Cheque" and the total.
    void RateiaCheques();
    /// Whether the cheques add up to the total, to the cent, and carry their due dates.
    bool ValidaTotalCheques();
    void dbdVencimentoChange();
    /// One reading of the cheque reader (or "CodBar &Manual"): the account of its bank and agency.
    void ComDataPacket1Packet(const QString& pacote);

    // History, species, document, split liquidation, lines.
    bool ValidaHistorico();
    bool ValidaEspecie();
    void AtualizaLiquidacaoFracionada();
    double TotalLiquidoTitulos();
    void dbHistBancExit(QObject* Sender);
    void dbEspMovExit(QObject* Sender);
    void dbDocumentoExit();
    void b_historicoClick();
    void b_especieClick();
    void CbDtVencimentoClick();
    void cbLiqChequeFracionadaClick();
    void b_modificaClick();
    void b_excluiClick();
    /// "Total" from the lines, then the net-to-pay rule and the "&OK" rule of type "CD".
    void AtualizaTotais();
    /// "Líquido" from "Total" and the amount to offset.
    void RegraLiquido();

    // Totals and exchange rate.
    double CalculaTotalCompensar();
    void b_adicionaClick();
    void dbTcValorExit();

    // Account.
    void dbNumeroContaExit(QObject* Sender);
    void b_contaClick();

    void B_OKClick() override;
    void B_CancelaClick() override;

    // Advances (type "A") and the alert on unconsumed advances (TF_Pagamento_Titulo_Novo_Baixa_Adiantamentos.cpp).
    TF_Pagamento_Titulo_Novo_Baixa_Adiantamento* F_Adiantamento = nullptr;
    std::unique_ptr<Query> Q_Adiantamentos;
    std::unique_ptr<UpdateSQL> upd_Adiantamentos;
    std::unique_ptr<Query> Q_InsereAdiantamento;
    std::unique_ptr<Query> Q_DeleteAdiantamentos;
    DBGrid* View_Adiantamentos = nullptr;
    SpeedButton *b_add_receber = nullptr, *b_exclui_receber = nullptr;
    QLabel* lbExistemAdiantamento = nullptr;
    /// The group "Adiantamentos" in place of the header fields type "A" does not use.
    void ConfiguraTelaAdiantamento();
    void b_add_receberClick();
    void b_exclui_receberClick();
    void lbExistemAdiantamentoClick();
    /// Types an amount on the current advance row and posts it, as the grid's editor does.
    void EditaValorAdiantamento(const QString& texto);
    /// Show steps of the advances: the group for type "A", the alert for types that ask for it.
    void MostraAdiantamentos();
    /// Check 3 of "&OK": the advances add up to the lines' total to the cent (shows its own message).
    bool ConfereAdiantamentos();
    /// The pending credits of the suppliers being paid, listed by "Existem Créditos...".
    TF_Pagamento_Titulo_Novo_Baixa_Credito* F_Credito = nullptr;
    QLabel* lbExistemCredito = nullptr;
    void lbExistemCreditoClick();
    /// Show step of the credits: the alert only while the list has rows.
    void MostraCreditos();

    // Received customer cheques (type "T"; TF_Pagamento_Titulo_Novo_Baixa_ChequesTerceiro.cpp).
    std::unique_ptr<Query> Q_ChequesSelecionados;
    DBGrid* View_Cheques = nullptr;
    SpeedButton *btn_AdicionaCheque = nullptr, *btn_ExcluiCheque = nullptr;
    /// Shows the panel and its cheques for type "T".
    void MostraChequesTerceiro();
    void AbreChequesSelecionados();
    void btn_AdicionaChequeClick();
    void btn_ExcluiChequeClick();
    /// Check 5 of "&OK": cheques chosen, adding up to the lines' total l (shows its own message).
    bool ConfereChequesTerceiro(double l);
    /// Road 2: the lines' payments and the cheques' liquidation in one database transaction.
    void BaixaChequesTerceiro();
    void gera_transacao_liquidacao_chq(double P_id_transacao_liquidacao);
    void gera_transacao_tipo_baixa_chq(double P_id_transacao_liquidacao);
    void liquidacao_Cheques(double P_id_transacao_liquidacao);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void criaCheques();
    QString tipoBaixa() const;
    bool adiantamentosVisivel() const;
    bool chequesVisivel() const;
    /// The header row in edit.
    void editaCabecalho();
    /// The shared search dialog (or one of its own when the host has none) on sql; the chosen value or
    /// null. prepara binds the statement's parameters.
    QVariant pesquisa(const QString& sql, int resultField, bool wordSearch,
                      const std::function<void(Query&)>& prepara = {});
    void mostraValores();
    /// Recomputes every qualifying line in the payment currency; fator gives (open-value factor,
    /// line rate) of a line or nothing to leave it as it is.
    double recalculaLinhas(const std::function<std::optional<std::pair<double, double>>()>& fator, int moedaPagamento,
                           bool gravaMoeda);
    /// The rate field and its label for the payment currency a (the account's currency rule).
    void cambioDaConta(int a, int ci, int mn, bool temEstrangeira);
    /// The posting of road 1, in one database transaction.
    bool efetivaBaixa();
    /// The cheques of the posted transaction on the workstation's printer, after the commit.
    void imprimeCheques();
    /// "Valor Cheque" shown with the total and "Qtd Cheques" 1 when the panel applies; else both hidden
    /// with the group "Cheques".
    void mostraValorCheque();
    void cancelaTransacao(bool aoRecusar);
    // Receipt steps of the show, "&OK", the posting and "&Cancela".
    void criaRecibos();
    void mostraRecibos();
    void verificaComprovanteRetencao();
    void preencheComprovanteRetencao();
    void gravaComprovanteRetencao();
    void relacionaComprovanteRetencao();
    void imprimeRecibos(bool sucesso, bool recusou);
    void criaImpressaoComprovante();
    void CriaRelatorioComprovante();
    void AbreDadosComprovante(const QVariant& chave);
    void RemoveDadosComprovante();
    std::unique_ptr<Query> m_dadosComprovante;
    std::unique_ptr<QPrinter> m_impressoraComprovante;
    // Offsetting (EncontroContas.cpp).
    void criaCompensacao();
    /// The show step of the offsetting panel: type "CD" shows it, other types offer it; false when
    /// the write-off was abandoned.
    bool mostraCompensacao(const QString& tipo);
    /// The "&OK" road of type "CD" with titles to offset: the offsetting alone is the write-off.
    void baixaCompensacao();
    /// The offsetting step of the posting; whether lines remain to be posted.
    bool compensaAntesDaBaixa();
    void criaAdiantamentos();
    void criaCreditos();
    void criaChequesTerceiro();
    void abreAdiantamentos();

    TF_Pagamento_Titulo_Novo& m_janela;
    DataSource* DS_TransacaoPag = nullptr;
    DataSource* DS_DescIndice = nullptr;
    DataSource* DS_Cheques = nullptr;
};
