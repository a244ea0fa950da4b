// The payment window: the open payable titles of one criterion, marked for a write-off, with the
// datasets of the payment transaction that the write-off dialogs work on through F_Pagamento_Titulo_Novo.
#pragma once

#include "framework/TF_Single_Form.h"
#include "framework/routines/ConsultasDaJanela.h"
#include "framework/routines/TParametrizacaoImpressoraCheque.h"
#include "payments/ValoresLinhaTitulo.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class DataSource;
class DateEdit;
class DBGrid;
class Panel;
class PageControl;
class Query;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class SpeedButton;
class TabSheet;
class TNumEdit;
class TF_Pagamento_Titulo_Novo_Baixa;
class UpdateSQL;

class TF_Pagamento_Titulo_Novo : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo(QWidget* parent = nullptr);
    ~TF_Pagamento_Titulo_Novo() override;

    // State read and written by the payment's dialogs.
    double V_UtilizaEmpresaLocalConformeContaCorrente = 0;
    double empresa = 0;
    QString sql_anterior_titulo;
    QString sql_anterior_auxiliar;
    QString sql_anterior;
    QString v_sql_anterior_titulo;
    int moeda_nacional = 0;
    int moeda_estrangeira1 = 0;
    QString cifra_nacional;
    QString cifra_estrangeira1;
    int permite_cancelar = 0;
    int imprime_cheque_avulso = 0;
    double existe_retencao = 0;
    TParametrizacaoImpressoraCheque vParametrizacaoImpressoraCheque;
    int FBaixarPeloFechamentoViagem = 0;
    double codigo_fornecedor = 0;
    int Agrupa = 0;
    int indice_conta_default = 0;
    int indice_titulo = 0;
    int multa1 = 0, mora1 = 0, outros1 = 0, desconto_ate1 = 0, desconto_diario1 = 0, abatimento1 = 0;
    int multa2 = 0, mora2 = 0, outros2 = 0, desconto_ate2 = 0, desconto_diario2 = 0, abatimento2 = 0;
    double seqTransacaoPag = 0;
    /// The local company's account numbers of addition 1, addition 2, discount 1 and discount 2, read
    /// when a write-off starts and given to each new line.
    std::array<QString, 4> contasBaixa;

    // Controls.
    SpeedButton* b_detalhes = nullptr;
    Panel* Pnl_EmpresaLocal = nullptr;
    QLabel* Label_Local = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    DateEdit* DateEdit3 = nullptr;
    TNumEdit* EdtGrupoEmpenho = nullptr;
    SpeedButton* SpdB_GrupoEmpenho = nullptr;
    QLabel* Lbl_DescricaoGrupoEmpenho = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TNumEdit* Edit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    TNumEdit* Edit3 = nullptr;
    SpeedButton* b_fornecedor = nullptr;
    QLabel* Label2 = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    TNumEdit* edtRemessaPagto = nullptr;
    SpeedButton* B_RemessaPagto = nullptr;
    SpeedButton* b_executa = nullptr;
    TNumEdit* edtIndice = nullptr;
    SpeedButton* btnInidce = nullptr;
    QLabel* lblDescricaoIndice = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* TabSheet1 = nullptr;
    TabSheet* TabSheet2 = nullptr;
    TabSheet* TabS_BaixasEstornadas = nullptr;
    QLineEdit* Edit2 = nullptr;
    SpeedButton* b_banco = nullptr;
    QLabel* Label5 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    DBGrid* cxGridTitulosAbertos = nullptr;
    SpeedButton* SpB_MarcarTodos = nullptr;
    SpeedButton* SpB_DesmarcarTodos = nullptr;
    SpeedButton* SpB_InverteSelecao = nullptr;
    Panel* Pnl_Totais = nullptr;
    QLabel* Label_TotalNac = nullptr;
    QLabel* Label_TotalEst1 = nullptr;
    QLabel* VALOR_TOTAL_ABERTO_NAC = nullptr;
    QLabel* VALOR_TOTAL_ABERTO_EST1 = nullptr;

    // Datasets.
    Query* Q_Local = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_Tipo_Baixa = nullptr;
    Query* Q_ParametrosFinanceiro = nullptr;
    Query* Q_Indice = nullptr;
    Query* Q_AtualizaMoeda = nullptr;
    Query* Q_InsereMoeda = nullptr;
    Query* Q_ExcluiMoeda = nullptr;
    Query* Q_Titulo_Aberto = nullptr;
    DataSource* DS_Titulo_Aberto = nullptr;
    Query* Q_Auxiliar = nullptr;
    Query* Q_Pagamento_Titulo = nullptr;
    UpdateSQL* Upd_Pagamento_Titulo = nullptr;
    DataSource* DS_Pagamento_Titulo = nullptr;
    Query* Q_Transacao = nullptr;
    UpdateSQL* Upd_Transacao = nullptr;
    Query* Q_TransacaoPag = nullptr;
    UpdateSQL* Updt_TransacaoPag = nullptr;
    Query* Q_MovimentoBancario = nullptr;
    UpdateSQL* Upd_MovimentoBancario = nullptr;
    Query* Q_ValidaConta = nullptr;
    Query* Q_TitulosAdiantamento = nullptr;
    Query* Q_Verifica_Banco = nullptr;
    Query* Q_DescIndice = nullptr;

    void FormShow() override;
    void B_SairClick() override;

    // Company, local and write-off type.
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox2CloseUp();
    void b_bancoClick();
    void Edit2Exit();
    void b_detalhesClick();
    void SpB_MarcarTodosClick() { MarcaSelecao(0); }
    void SpB_DesmarcarTodosClick() { MarcaSelecao(1); }
    void SpB_InverteSelecaoClick() { MarcaSelecao(2); }
    void PageControl1Change();

    // Write-off.
    /// "&Baixar": checks the type, the marks and each title, creates the provisional transaction with
    /// one line per title and hands it to the write-off dialog.
    void SpeedButton3Click();
    /// "&Baixar" up to the dialog: the dialog, ready to show, over the new transaction and its lines;
    /// none for kind 'N', whose write-off is done by then.
    std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> IniciaBaixa();
    /// Refreshes the open-titles list after a write-off, a cancellation or a reversal.
    void Reativa_Sql();
    /// Runs "&Baixar"; true when the title is paid afterwards. Any refusal or cancel gives false.
    bool executarBaixa(double sequencialTitulo);
    void validaSelecaoTitulosExterior() {}

    // Criteria and searches.
    void preencheFiltroCriterio();
    void ComboBox1Change();
    void Edit1Exit();
    void Edit4Exit();
    void Edit3Exit();
    void edtRemessaPagtoExit();
    void EdtGrupoEmpenhoExit();
    void edtIndiceExit();
    void b_executaClick();
    void b_fornecedorClick();
    void B_RemessaPagtoClick();
    void SpdB_GrupoEmpenhoClick();
    void btnInidceClick();

    // Operations the payment's dialogs call.
    static double Redonda(unsigned char casas, double VR);
    double ValorIndice(int codigo_indice, const QDateTime& data_base);
    /// Units of the account's currency per unit of the title's on that day: a contracted exchange rate
    /// of the current line first; raises the quotation's refusal when the day has no rate.
    double ConversaoMoedas(int indice_titulo, int indice_conta, const QDateTime& data_base);
    void AtualizaMoeda(double moeda, double sequencial_titulo_pagar);
    /// Empties the session's payment currencies.
    void ExcluiMoeda();
    static bool ExisteParametro(Query& consulta, const QString& nome);
    void ValidaUsuarioEspecieTitulo(const QString& usuario, double titulo);
    /// 0 mark all, 1 unmark all, 2 invert.
    void MarcaSelecao(int modo);
    static double UtilizaEmpresaLocalContaCorrente(double codigo_empresa);
    void ValidaBaixaConversao(double titulo);
    bool InicializaDados(double empresaLocal, double empresa, double sequencialTitulo, double codigoTipoBaixa,
                         const QDateTime& Desconto, const QDateTime& dataBase, const QString& Tipo);
    void SetBaixarPeloFechamentoViagem(int valor) { FBaixarPeloFechamentoViagem = valor; }
    /// True when the account number is an active last-level account of the window's company or of a
    /// company it is a branch of.
    bool ContaContabilAtiva(double conta);

    /// The company's distribution flags (multa1 ... abatimento2) as the line-value routine takes them.
    std::array<ValoresLinhaTitulo::Slot, 2> SlotsDistribuicao() const
    {
        return {ValoresLinhaTitulo::Slot{.multa = multa1 == 1, .mora = mora1 == 1, .outros = outros1 == 1,
                                         .descontoAte = desconto_ate1 == 1, .descontoDiario = desconto_diario1 == 1,
                                         .abatimento = abatimento1 == 1},
                ValoresLinhaTitulo::Slot{.multa = multa2 == 1, .mora = mora2 == 1, .outros = outros2 == 1,
                                         .descontoAte = desconto_ate2 == 1, .descontoDiario = desconto_diario2 == 1,
                                         .abatimento = abatimento2 == 1}};
    }
    /// Code of the current row of Q_Empresa (0 = every company) and of Q_Local.
    qint64 EmpresaEscolhida() const;
    qint64 LocalEscolhido() const;

    // ---- Tab "Títulos Pagos": the payments of a period and their actions (TF_Pagamento_Titulo_Novo_Pagos.cpp,
    // TF_Pagamento_Titulo_Novo_Cancelar.cpp, TF_Pagamento_Titulo_Novo_Trocar_Cheque.cpp) ----
    DateEdit* dDataInicial = nullptr;
    DateEdit* dDataFinal = nullptr;
    SpeedButton* b_ExecutaTit = nullptr;
    DBGrid* cxGridMovimento = nullptr;
    SpeedButton* SpeedButton2 = nullptr;        // "C&ancelar" of the movement
    SpeedButton* b_trocar = nullptr;
    SpeedButton* b_DetalheLiquidacao = nullptr;
    QLabel* lblQuantidade = nullptr;
    /// The period's "Valor Total", one line per currency, never one figure over several: the national
    /// currency and the first foreign one (when configured) always, 0,00 without payments, as the open
    /// titles' totals; any other currency paid in the period after them, by its code.
    struct TotalMoeda
    {
        QLabel* legenda = nullptr; // "Valor Total (CIFRA) "
        QLabel* valor = nullptr;
    };
    std::vector<TotalMoeda> lblValorTotal;
    DBGrid* cxGridDetalhe = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* SpeedButton4 = nullptr;        // "C&ancelar" of the title
    SpeedButton* b_estornar = nullptr;
    Panel* Pn_Cheques = nullptr;
    DBGrid* cxGridCheques = nullptr;
    SpeedButton* B_imprimir_cheques = nullptr;
    Query* Q_Cheque = nullptr;
    Query* Q_Titulo = nullptr;
    Query* Q_Pagamento_Fatura = nullptr;
    Query* Q_ChequeMovimento = nullptr;
    Query* Q_Soma_Liquido = nullptr;
    DataSource* DS_Cheque = nullptr;
    DataSource* DS_Detalhe = nullptr;
    DataSource* DS_ChequeMovimento = nullptr;
    UpdateSQL* Upd_Pagamento_Titulo2 = nullptr;
    UpdateSQL* Upd_Pagamento_Titulo3 = nullptr;

    /// Searches the paid tab's period; sets the buttons by the rights and the current row.
    void b_ExecutaTitClick();
    /// The current payment's titles, cheques panel and buttons.
    void Q_ChequeAfterScroll();
    /// "&Modifica": the accounts, receipt number and observation of the selected title's payment.
    void b_modificaClick();
    void b_DetalheLiquidacaoClick();
    void B_imprimir_chequesClick() {}
    /// Refuses (warning, silent stop) a title whose payment transaction has an IVA retention receipt.
    void validaCancelamentoPagamentoRetencao(double Sequencial_Titulo_Pagar);
    /// "C&ancelar" of the movement: the whole write-off of the current row.
    void SpeedButton2Click();
    /// "C&ancelar" of the details: the payment of the selected title.
    void SpeedButton4Click();
    /// Cancels the current row's write-off; true when that title is open afterwards.
    bool executarCancelamento(double sequencialTitulo);
    static bool MovimentoConciliado(double movimento);
    void b_trocarClick();
    void HabilitaTroca(const QString& especie, int tipoBaixa);
    static bool PermissaoTipoBaixa(int tipoBaixa);
    void b_estornarClick();

    // Tab "Baixas Estornadas": the reversals of a period with their titles, and their undo.
    DateEdit* Edt_DataInicial = nullptr;
    DateEdit* Edt_DataFinal = nullptr;
    SpeedButton* SpB_BaixasEstornadas = nullptr;
    DBGrid* grdEstorno = nullptr;
    SpeedButton* SpdB_DesfazerBaixa = nullptr;
    DBGrid* grdTitulosEstornos = nullptr;
    Query* Qr_Estorno = nullptr;
    Query* Qr_TitulosEstornos = nullptr;
    /// Builds the tab's controls and datasets; called once by the window.
    void CriaBaixasEstornadas();
    /// Entering the tab searches today's reversals.
    void EntraBaixasEstornadas();
    void SpB_BaixasEstornadasClick();
    void SpdB_DesfazerBaixaClick();

    // Write-off by cancellation (kind 'N') and the payment receipt.
    /// "&Baixar" for kind 'N' once the provisional transaction exists: the cursor's title only.
    void BaixaPorCancelamento();
    /// Previews the payment receipt of the current write-off's lines in the configured layout.
    /// dono owns the preview (the window itself when none is given).
    void ImprimeReciboPagamento(QWidget* dono = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Busca
    {
        qint64 fornecedor = 0;
        QString chave = QStringLiteral("N");
        QString vencimento = QStringLiteral("N");
        qint64 sequencialPagamento = 0;
        QString codigoRetencao = QStringLiteral("0");
    };
    void CreateControls();
    void CreateDatasets();
    void ligaEventos();
    void posicionaEmpresa(QComboBox* lista, Query* consulta, qint64 codigo);
    void reabreParametrosFinanceiro(qint64 empresaLocal);
    void mostraEntradasCriterio();
    /// The blocks of the chosen criterion in both statements.
    void AtivaBlocos();
    void bindBusca(Query& q, const Busca& b, bool lista);
    /// The last part of every search: recording pass, list, buttons.
    void AtualizaTitulos(const Busca& b);
    /// The recording pass: the currency of every title Q_Auxiliar (blocks and parameters of the
    /// search) lists, as AtualizaMoeda records one title, in two statements for the whole list.
    void GravaMoedasListadas(const Busca& b);
    void Q_Titulo_AbertoAfterOpen();
    void Q_Pagamento_TituloBeforeOpen();
    void Q_Pagamento_TituloAfterInsert();
    void Q_Pagamento_TituloBeforePost();
    /// The message of a key or number not found, by the local company's release rule.
    QString mensagemNaoEncontrado(bool doisEspacos) const;
    bool utilizaLiberacao();
    void verificaAceite(const QVariant& origem, const QVariant& aprovacao);
    void atualizaDetalhes(bool regraBotao);
    /// Steps of "&Baixar" after the provisional transaction exists; the kind of the type.
    std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> baixaComTransacao(const QString& tipo);
    /// Fills the new current line from the current open title (rates into the payment currency).
    void preencheLinhaTitulo(double taxa, double taxaValor);

    // Paid tab.
    void CriaAbaPagos();
    void CriaConsultasPagos();
    void ligaEventosPagos();
    /// Rewrites lblValorTotal from the listed rows (VALOR_TOTAL_MOEDA of each INDICE_VALOR).
    void mostraTotaisPagos();
    /// The rules of step 4 of the search and of every row change that depend on the row's origin.
    void regraOrigem();
    /// The details' current title key (Q_Titulo or Q_Pagamento_Fatura).
    double tituloDoDetalhe() const;
    bool linhaDeMovimento() const;
    /// Reativa_Sql when the open-titles list was searched.
    void atualizaAbertos();
    /// Deletes the posted lines of a title left open with no payment (after a cancellation).
    static void limpaTransacaoTitulo(double titulo);

    ConsultasDaJanela m_queries;
    /// The currencies whose paid total always shows (code, symbol): the national and the first foreign.
    std::vector<std::pair<qint64, QString>> m_moedasTotais;
    QVBoxLayout* m_totaisPagos = nullptr;
    int m_criterioAnterior = 0;
};

/// The payment window while one exists.
extern QPointer<TF_Pagamento_Titulo_Novo> F_Pagamento_Titulo_Novo;
