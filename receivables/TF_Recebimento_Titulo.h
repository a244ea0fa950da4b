// The receipts window: the open receivable titles of a local company chosen by one of six criteria,
// received at a base date by a write-off type. A direct write-off writes one invoice receipt; a bank or
// cheque receipt hands the session's work rows (WORK_RECEBIMENTO) to its own window, which writes
// through this window's datasets and reaches it through F_Recebimento_Titulo.
#pragma once

#include "framework/TF_Single_Form.h"
#include "framework/routines/ConsultasDaJanela.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSource;
class DateEdit;
class DBGrid;
class DBText;
class PageControl;
class Query;
class QComboBox;
class QLabel;
class QLineEdit;
class SpeedButton;
class TabSheet;
class TNumEdit;
class UpdateSQL;

class TF_Recebimento_Titulo : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo() override;

    // Public fields the caller and the sub-windows read or set.
    bool devolucao = false;
    bool devolucao_integral = false;
    QString v_tipo_baixa;
    QDate v_data_base;
    int permite_cancelar = 0;
    int v_total_cheques_inserido = 0;
    /// Goods-return mode: the caller's open-titles statement (a local of 0 means every local).
    QString sql_titulo_devolucao;
    /// Goods-return mode: what each receipt or cancellation that went through wrote, in the caller's
    /// transaction (which the caller commits when the window closes).
    QStringList gravados_devolucao;

    // Controls.
    SpeedButton* b_detalhes = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    DateEdit* DataBase = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TNumEdit* Edit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    TNumEdit* Edit2 = nullptr;
    SpeedButton* b_cliente = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label_Mes = nullptr;
    TNumEdit* Edit_Mes = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    SpeedButton* b_executa = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* TabSheet1 = nullptr;
    TabSheet* TabSheet2 = nullptr;
    TNumEdit* Edit3 = nullptr;
    SpeedButton* b_tipobaixa = nullptr;
    QLabel* Label4 = nullptr;
    SpeedButton* b_baixar = nullptr;
    DBGrid* DBGrid3 = nullptr;

    // Datasets.
    Query* Q_Local = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_Titulo_Aberto = nullptr;
    DataSource* DS_Titulo_Aberto = nullptr;
    Query* Q_Recebimento_Titulo = nullptr;
    UpdateSQL* Upd_Recebimento_Titulo = nullptr;
    DataSource* DS_Recebimento_Titulo = nullptr;
    Query* Q_Movimento = nullptr;
    UpdateSQL* Upd_Movimento = nullptr;
    Query* Q_Cheque_Pre = nullptr;
    UpdateSQL* UpdateSQL3 = nullptr;
    DataSource* DS_Cheque_Pre = nullptr;
    Query* Q_Parametros = nullptr;

    void FormShow() override;
    void ComboBox1Change();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void b_executaClick();
    void b_clienteClick();
    void DataBaseEnter();
    void DataBaseExit();
    void DBLookupComboBox1CloseUp();
    void b_tipobaixaClick();
    /// The type's exit; false when the type is 0, unknown, forbidden or of another kind.
    bool Edit3Exit();
    /// "&Baixar".
    void b_baixarClick();
    void b_detalhesClick();
    /// Refreshes the open titles after a receipt.
    void Reativa_Sql();

    // ---- "Títulos Liquidados" tab (TF_Recebimento_Titulo_Liquidados.cpp) ----
    DateEdit* AdrockDateTimeEdit1 = nullptr;
    DateEdit* AdrockDateTimeEdit2 = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    DBText* DBText_Valor_Total = nullptr;
    DBText* DBText_Quantidade = nullptr;
    DBGrid* DBGrid2 = nullptr;
    SpeedButton* b_cancelar = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* B_Imprime = nullptr;
    Query* Q_Tipo_Baixa = nullptr;
    Query* Q_Baixa = nullptr;
    DataSource* DS_Baixa = nullptr;
    Query* Q_Recebimento_Fatura = nullptr;
    Query* Q_Recebimento = nullptr;
    Query* Q_Recebimento_Titulo_Cheque = nullptr;
    Query* Q_Recebimento_Conversao = nullptr;
    Query* Q_Soma_Liquido = nullptr;
    UpdateSQL* Upd_Recebimento_Titulo2 = nullptr;
    UpdateSQL* Upd_Recebimento_Titulo3 = nullptr;
    UpdateSQL* Upd_Recebimento_Titulo4 = nullptr;

    void PageControl1Change();
    /// Searches the settled lines of the period and type.
    void SpeedButton1Click();
    /// "C&ancelar": the whole current line.
    void b_cancelarClick();
    /// "Ca&ncelar" of "Detalhes do Movimento": the current title out of the current movement.
    void SpeedButton2Click();
    /// "&Modifica": the ledger accounts of the current title's receipt.
    void b_modificaClick();
    /// "Im&prime": the promissory notes of the current conversion.
    void B_ImprimeClick();

    /// The local of the statements: the current open title's in goods-return mode, else the chosen one.
    qint64 Local() const;
    qint64 EmpresaEscolhida() const;
    /// Marks (or unmarks) the current open title.
    void Marca(bool marcado = true);

    /// Runs one receipt or cancellation. In goods-return mode it is a savepoint of the caller's
    /// transaction: done, it is released there and oQue is added to gravados_devolucao; failed, only
    /// it is undone, the user is told what was undone (the earlier receipts stay) and the failure goes on.
    /// Outside that mode acao runs as it is.
    void UnidadeDevolucao(const QString& oQue, const std::function<void()>& acao);
    /// The title numbers of the work rows, for what a receipt names.
    QString TitulosDaBaixa();

    /// The windows a receipt opens; tests replace them to act on the dialog before it is shown.
    std::function<void()> AbreBanco;
    std::function<void()> AbreCheque;
    std::function<void()> AbreConversao;
    /// The receipt detail dialog of a direct write-off: run on the current work row; true when confirmed.
    std::function<bool()> DetalheBaixaDireta;
    /// Set by the cheque window while it exists: the key of the deposit account its box validated
    /// (null when none), and a way to focus that box.
    std::function<QVariant()> ContaCheque;
    std::function<void()> FocaContaCheque;

private:
    void CreateDatasets();
    void CreateControls();
    void ligaEventos();
    void preencheLista(QComboBox* lista, Query* q);
    void posiciona(QComboBox* lista, Query* q, qint64 codigo);
    void adicionaTitulo(const QVariant& chave, const QString& mensagem, QWidget* edit);
    void abreTitulos(const QString& condicao);
    bool verificaEspecie();
    bool verificaAprovacao();
    bool leParametros();
    void insereWork();
    void baixaDireta();
    void baixaVarios();
    void Q_Recebimento_TituloBeforePost();
    void Q_Cheque_PreAfterInsert();
    void Q_Cheque_PreBeforePost();
    void mostraCriterio();
    void CreateLiquidados();
    void Q_BaixaAfterOpen();
    void Q_BaixaAfterScroll();
    void abreTitulosBaixa();
    /// The lines' source, then the titles' sources of a title, movement, cheque and conversion line.
    std::vector<DataSource*> m_fontesLiquidados;

    QString sql_anterior;
    QString sql_anterior_titulo;
    QString sql_anterior_cheque;
    QString clausula_in_titulo;
    ConsultasDaJanela m_queries;
};

/// The one current receipts window while one exists.
extern QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

/// Goods-return mode, as the goods-return flow prepares the window before showing it: the local list
/// with "<Todas>", both boxes at 0, base date today, criterion "Cliente" on the client, the criteria
/// locked; integral makes direct write-offs of zero amounts; sqlTitulos is the flow's open-titles
/// statement.
void PreparaRecebimentoDevolucao(TF_Recebimento_Titulo& janela, double cliente, const QString& nomeCliente,
                                 bool integral, const QString& sqlTitulos);
