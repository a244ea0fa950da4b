// "Identificação de Crédito por Título / Cheque": one receivable title or one received cheque chosen,
// valued at a base date, and the pending credits that pay it allocated until they add up to its net
// value; "&Grava" writes one receipt (or cheque movement) per credit in one transaction.
#pragma once

#include "framework/TF_Single_Form.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

class DataSource;
class DateEdit;
class DBGrid;
class GridColumn;
class PageControl;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class Query;
class SpeedButton;
class TabSheet;
class TF_Identificacao_Credito;
class TF_Identificacao_Credito_Por_Cheque_Detalhe;
class TF_Identificacao_Credito_Por_Titulo_Detalhe;

class TF_Identificacao_Credito_Por_Titulo : public TF_Single_Form
{
    Q_OBJECT
public:
    /// FormCreate: the company list, the lists and both settlement dialogs. registro is the register
    /// that opens the window: its company, its identification window and its run button are used.
    explicit TF_Identificacao_Credito_Por_Titulo(TF_Identificacao_Credito& registro, QWidget* parent = nullptr);
    /// FormDestroy: releases both settlement dialogs.
    ~TF_Identificacao_Credito_Por_Titulo() override;

    TF_Identificacao_Credito& Registro() const { return m_registro; }
    /// The register's company: parameters, cheques and account checks are of it.
    qint64 EmpresaRegistro() const;

    // Datasets: never written back; the settlement dialogs post their rows in memory.
    Query* Q_Titulo = nullptr;
    DataSource* DS_Titulo = nullptr;
    Query* Q_Cheque_Selecionado = nullptr;
    DataSource* DS_Cheque = nullptr;
    Query* qryCreditoIndefinido = nullptr;
    DataSource* DS_CreditoIndefinido = nullptr;
    Query* qryCredito = nullptr;
    DataSource* DS_Credito = nullptr;
    Query* Q_ValidaConta = nullptr;
    Query* Q_Parametros = nullptr;
    Query* Q_Empresa = nullptr;
    /// What identifies a credit so far, and the two updates of its identification date.
    Query* Q_TotalIdentificado = nullptr;
    Query* Q_Identificado = nullptr;
    Query* Q_Pendente = nullptr;

    PageControl* PageControl1 = nullptr;
    TabSheet* TabTitulo = nullptr;
    TabSheet* TabCheque = nullptr;
    // Title tab.
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* edPesquisa = nullptr;
    SpeedButton* b_titulos = nullptr;
    SpeedButton* b_baixar = nullptr;
    SpeedButton* b_baixardetalhe = nullptr;
    // Cheque tab.
    QComboBox* ComboBox2 = nullptr;
    QLabel* lbBanco = nullptr;
    QLabel* lbAgencia = nullptr;
    QLabel* lbConta = nullptr;
    QLineEdit* edBanco = nullptr;
    QLineEdit* edAgencia = nullptr;
    QLineEdit* edConta = nullptr;
    QLineEdit* ePesqCheque = nullptr;
    SpeedButton* b_Cheque = nullptr;
    SpeedButton* b_baixarCh = nullptr;
    SpeedButton* b_baixardetalheCh = nullptr;
    /// The seven values of each tab: Número, Vencimento, Valor Aberto, Valor Bruto, Acréscimo,
    /// Desconto, Valor Líquido.
    QLabel* ValoresTitulo[7] = {};
    QLabel* ValoresCheque[7] = {};
    // Credits.
    QComboBox* DBLookupComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    SpeedButton* b_conta = nullptr;
    QLabel* lbNomeConta = nullptr;
    QLabel* lbCodigoBanco = nullptr;
    QLabel* lbNomeBanco = nullptr;
    QLabel* lbCodigoAgencia = nullptr;
    QLabel* lbNomeAgencia = nullptr;
    DateEdit* AdrockDateTimeEdit3 = nullptr;
    DateEdit* AdrockDateTimeEdit4 = nullptr;
    SpeedButton* b_executa = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* btnAdiciona = nullptr;
    SpeedButton* btnRemove = nullptr;
    DBGrid* DBGrid2 = nullptr;
    QLabel* lblTotalCreditos = nullptr;
    SpeedButton* SpeedButton3 = nullptr;

    TF_Identificacao_Credito_Por_Titulo_Detalhe* F_Identificacao_Credito_Por_Titulo_Detalhe = nullptr;
    TF_Identificacao_Credito_Por_Cheque_Detalhe* F_Identificacao_Credito_Por_Cheque_Detalhe = nullptr;

    // Window state (read and written by the settlement dialogs).
    QDate Data_Base() const { return FData_Base; }
    void setData_Base(const QDate& data) { FData_Base = data; }
    double vTituloSelecionado = 0;
    double vChequeSelecionado = 0;
    QString numero_titulo, codigo_especie;
    QDate vencimento, datadia;
    double valor = 0, valor_aberto = 0, valorabertodia = 0;
    double valor_bruto = 0, valor_liquido = 0;
    double acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    double conta_acrescimo1 = 0, conta_acrescimo2 = 0, conta_desconto1 = 0, conta_desconto2 = 0;
    double valor_liquido_titulo = 0, valor_liquido_cheque = 0;
    double sequencial_conta_corrente = 0;

    void FormShow() override;
    void LocalizaTitulo();
    void AtualizaDadosTitulo();
    void LocalizaChequePorCriterio();
    void AtualizaDadosCheque();
    void AtualizaTotalCreditos();

    void b_titulosClick();
    void edPesquisaExit();
    void b_baixarClick();
    void b_baixardetalheClick();
    void TabChequeShow();
    void ComboBox2Change();
    void b_ChequeClick();
    void ePesqChequeExit();
    void b_baixarChClick();
    void b_baixardetalheChClick();

    void b_contaClick();
    void Edit1Exit();
    void b_executaClick();
    void btnAdicionaClick();
    void btnRemoveClick();
    void DBGrid1TitleClick(GridColumn* coluna);
    void DBGrid2TitleClick(GridColumn* coluna);

    /// What a settlement dialog saved: the row's gross, net, slots and account keys become the
    /// window's (valor_liquido_cheque or valor_liquido_titulo too).
    void RecebeValores(const Query& linha, bool cheque);
    /// The ledger account key of an account number of the register's company or of a company it is a
    /// branch of; null when no account has that number.
    QVariant CodigoConta(const QVariant& numero) const;

    void Q_TituloBeforePost();
    void Q_Cheque_SelecionadoBeforePost();
    void qryCreditoBeforePost();

    /// "&Grava": the allocated credits written against the chosen title or cheque (one transaction).
    void SpeedButton3Click();
    /// The credit's identification date by what its receipts and cheque movements now add up to.
    void AtualizaDataCredito(const QVariant& credito, const QVariant& movimento, double valorCredito);
    void LimpaCampos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TF_Identificacao_Credito& m_registro;
    QDate FData_Base;
    std::vector<std::unique_ptr<Query>> m_consultas;
    /// The available list's statement as created (without the allocated credits' exclusion).
    QString m_sqlDisponiveis;
    /// Key and number filters and the criterion of the last cheque search.
    double m_filtroChave = 0;
    double m_filtroNumero = 0;
    /// The company's default account numbers, read when a cheque is loaded.
    double m_contasPadrao[4] = {};

    Query* novaConsulta(const QString& nome, const char* sql);
    void CreateControls();
    QWidget* criaAbaTitulo();
    QWidget* criaAbaCheque();
    QWidget* criaCreditos();
    /// The captions and boxes of a tab's seven values, on rows 1 and 2 of its grid.
    void criaValores(QGridLayout* grade, QLabel* (&valores)[7]);
    /// The company's finance parameters, reopened; refused when the company has none.
    Query& abreParametros();
    /// Reopens linha on the selected key (and the base date) unless it already shows that row; then
    /// the parameters too, which it returns. Null when linha already showed the row.
    Query* reabreSeOutro(Query& linha, const char* chave, const char* parametroChave, const char* parametroData,
                         double selecionado);
    /// What a title and a cheque row show alike: number, due date, amounts and the base date.
    void leValoresComuns(const Query& linha, const char* numero, const char* dataBase);
    void mostraValores(QLabel* const (&rotulos)[7]);
    void abreDisponiveis();
    void abreAlocados();
    void resolveContas(Query& linha);
    /// The allocated amount being typed is posted (with its check) before the lists move.
    void postaAlocado();
};

extern QPointer<TF_Identificacao_Credito_Por_Titulo> F_Identificacao_Credito_Por_Titulo;
