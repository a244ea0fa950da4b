// "Cancelamento de Liquidação de Título": the liquidation transactions of a period (or the receipts
// that bank-return files created) and their integral cancellation, one transaction at a time, in one
// database transaction that a failure anywhere undoes whole.
#pragma once

#include "framework/TF_Single_Form.h"
#include "framework/routines/ConsultasDaJanela.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class DataSource;
class ParamList;
class DateEdit;
class DBGrid;
class Query;
class QCheckBox;
class QComboBox;
class QLabel;
class SpeedButton;
class TNumEdit;
class TF_Liquidacao_Titulo_Autenticacao;

class TF_Cancelamento_Liquidacao_Titulo : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Cancelamento_Liquidacao_Titulo(QWidget* parent = nullptr);
    ~TF_Cancelamento_Liquidacao_Titulo() override;

    // Read by the liquidation editor in partial-cancellation mode.
    Query* Q_Local = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_Transacao = nullptr;
    DataSource* DS_Transacao = nullptr;

    // Controls.
    QComboBox* DBLookupComboBox1 = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    QCheckBox* CheckBoxCaixa = nullptr;
    QCheckBox* CheckBoxRetorno = nullptr;
    TNumEdit* edtConta = nullptr;
    SpeedButton* b_conta = nullptr;
    QLabel* lblNomeConta = nullptr;
    QLabel* lblBanco = nullptr;
    QLabel* lblAgencia = nullptr;
    DateEdit* DateEdit1 = nullptr;
    DateEdit* DateEdit2 = nullptr;
    SpeedButton* b_executa = nullptr;
    SpeedButton* B_Reabertura = nullptr;
    DBGrid* grdMovimento = nullptr;
    QLabel* lblTotalLiquido = nullptr;
    QLabel* lblTotalBruto = nullptr;
    QLabel* lblQuantidade = nullptr;
    SpeedButton* B_Cancelar_Parcial = nullptr;
    SpeedButton* B_Cancelar_Integral = nullptr;
    SpeedButton* B_Detalhe = nullptr;

    // Window state.
    int utiliza_empresa_local = 0;
    bool autentica_documento_liquidacao = false;
    int utiliza_caixa_financeira = 0;
    QString v_impressora_padrao;
    /// The user's cancel right (KORVA_RH.FUNCIONARIO.CANCELAR_LIQUIDACAO = 1).
    bool v_cancelar = false;
    /// Key of the chosen account; 0 when none.
    qint64 v_sequencial_conta_corrente = 0;

    qint64 LocalEscolhido() const;
    qint64 EmpresaEscolhida() const;

    void FormShow() override;

    // Routines.
    void CarregaCaixaUsuario();
    /// True (after the message) when a bank movement of the transaction is in a reconciled statement.
    bool VerificaConciliacao(qint64 transacao);
    static QString TipoRemessaTitulo(qint64 titulo);
    /// Whether the transaction has a payment type of kind 'CD' (an offset).
    static bool VerificaEncontroContas(qint64 transacao);
    static bool VerificaIdentificacaoCredito(qint64 titulo, qint64 movimento);
    /// Removes every rebate link of the title's receipts on the movement, with each link's instruction
    /// and its approvals; the movement's other receipts keep theirs.
    static bool ExcluiVinculosRetorno(qint64 movimento, qint64 titulo);
    /// Copies the posted transaction TransacaoModelo into a new provisional one, the mirror, with
    /// nothing liquidated yet, and returns its key. The copy is one database transaction: a failure
    /// leaves no mirror, is shown, and returns 0.
    qint64 CriarEspelhoTransacao(qint64 TransacaoModelo);
    /// Copies the payment items of one payment-type row to another.
    static void CopiaRecebimentosEspelho(qint64 antigo, qint64 novo);
    /// Runs one statement of the copy; its failure fails the copy.
    static void ExecutaSQLEspelho(const QString& sql, const ParamList& parametros);

    // Handlers.
    void edtContaExit();
    void b_contaClick();
    void b_executaClick();
    void CheckBoxCaixaClick();
    void CheckBoxRetornoClick();
    void DBLookupComboBox1CloseUp();
    void B_Cancelar_IntegralClick();
    /// Partial cancellation: the transaction is copied into a mirror, which the liquidation editor
    /// opens on; posting the mirror there cancels the transaction (TF_Cancelamento_Liquidacao_Titulo_Parcial.cpp).
    void B_Cancelar_ParcialClick();
    void B_DetalheClick();
    void B_ReaberturaClick();
    /// The button rule, at every row change and when the list opens.
    void AplicaRegraBotoes();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateDatasets();
    void CreateControls();
    void ligaEventos();
    void marcaCaixa(QCheckBox* marcada, QCheckBox* outra);
    void Q_TransacaoAfterOpen();
    void Q_TransacaoAfterClose();
    void cancelaRetorno(qint64 movimento, qint64 titulo, bool plugBoleto);
    /// With authentication printing, carimbo receives the dialog that stamps the stored "-" rows once
    /// the cancellation is committed.
    void cancelaTransacao(qint64 transacao, const QString& tipoBaixa, std::unique_ptr<TF_Liquidacao_Titulo_Autenticacao>& carimbo);

    ConsultasDaJanela m_queries;
    bool m_retornoPesquisado = false;
};

/// The cancellation window while one exists.
extern QPointer<TF_Cancelamento_Liquidacao_Titulo> F_Cancelamento_Liquidacao_Titulo;
