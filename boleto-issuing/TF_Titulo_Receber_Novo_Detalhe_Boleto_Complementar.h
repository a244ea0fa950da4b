// The complementary ("C") or substitute ("S") boleto of a receivable title: proposes the new title's
// number, ledger account, collection species, bank, account, due date and value basis from the title
// the register shows, creates the new title (and the conversion that settles the source) through the
// database package, undoes that while no boleto of the new title exists, and issues or prints the new
// title's boleto. What it reads of the register and detail windows comes through janelasTituloReceber().
#pragma once

#include "framework/TF_Consult_Form5.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class DataSource;
class DateEdit;
class QLineEdit;
class QPushButton;
class Query;
class RadioGroup;
class TNumEdit;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    /// "C" complementary or "S" substitute; set by the caller before showing.
    QString v_origem_processo = QStringLiteral("C");

    SpeedButton* B_Gravar = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLineEdit* edtTitulo = nullptr;
    TNumEdit* edtContaContabil = nullptr;
    QPushButton* btnContaContabil = nullptr;
    QLineEdit* txtDescricaoContaContabil = nullptr;
    TNumEdit* edtEspecieCobranca = nullptr;
    QPushButton* btnEspecieCobranca = nullptr;
    QLineEdit* txtDescricaoEspecieCobranca = nullptr;
    TNumEdit* edtBanco = nullptr;
    QPushButton* btnBanco = nullptr;
    QLineEdit* txtDescricaoBanco = nullptr;
    TNumEdit* edtContaCorrente = nullptr;
    QPushButton* btnContaCorrente = nullptr;
    QLineEdit* txtDescricaoContaCorrente = nullptr;
    DateEdit* edtDataVencimento = nullptr;
    QLineEdit* txtValor = nullptr;
    /// "Aberto" (code "VA") or "Atualizado" (code "VT", the default).
    RadioGroup* cxRadioGroupValor = nullptr;

    Query* Q_NumeroTitulo = nullptr;
    Query* Q_LocalizaTitulo = nullptr;
    Query* Q_VerificaBoleto = nullptr;
    Query* Q_TituloReceberGerado = nullptr;
    DataSource* DS_TituloReceberGerado = nullptr;
    Query* Q_ParametrosPlugBoleto = nullptr;
    Query* Q_Obs_Banco = nullptr;
    Query* Q_SolicitaPlugBoleto = nullptr;

    void FormShow() override;
    /// The caption of the process in v_origem_processo; FormShow sets it.
    void AjustaLegenda();
    /// Creates the new title, or undoes it while the button reads "&Desfazer".
    void B_GravarClick();
    void b_imprimeClick();
    void b_detalheClick();
    void cxRadioGroupValorClick();

    /// TIPO_REMESSA of the title's account; empty without account.
    QString TipoParametrizacao(double ATituloReceber);
    /// The account search of the chosen bank; the chosen row's column colunaRetorno (1-based), null
    /// when cancelled.
    QVariant pesquisaContaCorrente(int colunaRetorno);
    void habilitaQueriesPlugBoleto();
    void fechaQueriesPlugBoleto();

    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteEnter();
    void edtContaCorrenteExit();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();

protected:
    // The three ways to the new title's boleto, apart so that tests can watch the routing.
    /// The stored boleto through the boleto engine, viewed.
    virtual void ImprimeBoletoGerado(double titulo);
    /// The boleto service's batch print of the title in Q_ParametrosPlugBoleto.
    virtual void ImprimeBoletoServico();
    /// The issue dialog for a title without boleto.
    virtual void AbreEmissao(double titulo, bool habilitaOpcaoValorDocumento);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QWidget* linhaPesquisa(TNumEdit*& edit, QPushButton*& botao, QLineEdit*& descricao);
    QString ProximoNumeroTitulo(double titulo);
    void LimpaContaCorrente();
    void ReabreTitulosGerados();
    bool TemBoletoGerado(double titulo);
    /// Restricts account statements to the register title's local company and its branches when asked.
    QString restricaoEmpresa(const QString& coluna) const;
    QVariant pesquisa(const QString& sql, int resultado, const QVariantMap& parametros = {});
    static void ajustaBotaoBanco(TNumEdit* edit, QPushButton* botao, bool habilita);

    Query* cria();

    std::vector<std::unique_ptr<Query>> m_consultas;
    /// Every column of the row last chosen in a search.
    QVariantList m_ultimaPesquisa;
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    double OldCodBanco = 0;
    double NewCodBanco = 0;
};
