// The cash-register dialog of the liquidation window: opens, transfers from or to, and closes
// (totally or partially) the register the cashier receives on, after re-checking the cashier's
// database password; writes one journal row per operation.
#pragma once

#include "framework/TFilter.h"

#include <QString>

#include <functional>

class Panel;
class QCheckBox;
class QLabel;
class QLineEdit;
class RadioGroup;
class SpeedButton;
class TF_Liquidacao_Titulo;
class TNumEdit;

class TF_Liquidacao_Titulo_Caixa : public TFilter
{
    Q_OBJECT
public:
    /// Operations in the order of the radio group.
    enum Operacao { Abertura = 0, Transferencia = 1, Fechamento = 2, FechamentoParcial = 3 };

    /// janela gives the local company and the current printer's name; without it company 0.
    explicit TF_Liquidacao_Titulo_Caixa(TF_Liquidacao_Titulo* janela = nullptr, QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Caixa() override;

    /// The pause before the journal row (the printer needs it after its reset); tests put a recorder here.
    std::function<void(int milissegundos)> Espera;

    int utiliza_empresa_local = 0;
    /// Authentication printing (the configuration, the company's line of business and the printer).
    bool vImprime = false;
    qint64 vEmpresa = 0;
    QString vImpressora;
    QString vRamoAtividade;
    double vSaldo = 0;

    TNumEdit* edtCaixa = nullptr;
    SpeedButton* b_caixa = nullptr;
    QLabel* lblNomeCaixa = nullptr;
    Panel* pnlSaldo = nullptr;
    QLabel* lblSaldo = nullptr;
    RadioGroup* rgOperacao = nullptr;
    QLineEdit* edtSenha = nullptr;
    QCheckBox* cbTransferencia = nullptr;
    RadioGroup* rgTipo = nullptr;
    TNumEdit* edtConta = nullptr;
    SpeedButton* b_conta = nullptr;
    QLabel* lblConta = nullptr;
    TNumEdit* edtHistorico = nullptr;
    SpeedButton* b_historico = nullptr;
    QLabel* lblHistorico = nullptr;
    QLineEdit* edtDocumento = nullptr;
    QLineEdit* edtComplemento = nullptr;
    TNumEdit* edtValor = nullptr;
    SpeedButton* B_Espaco = nullptr;

    void FormShow() override;
    /// Leaving "Caixa Recebedor": name, balance and the operations the register's state allows.
    void edtCaixaExit();
    void b_caixaClick();
    void rgOperacaoClick();
    void cbTransferenciaClick();
    void edtContaExit();
    void b_contaClick();
    void edtHistoricoExit();
    void b_historicoClick();
    void B_OKClick() override;
    void B_EspacoClick();

    /// The register text of an operation: separator, centred title, authentication line, separator.
    static QString TextoCaixa(const QString& titulo, qint64 empresa, qint64 sequencial, const QDate& data,
                              const QString& usuario, double valor, QChar sinal);
    /// Printed after a total closing: what the register received per payment type since this
    /// user's latest opening, and what it sent per history and destination.
    static QString ResumoTipoBaixa(const QString& numeroConta);
    static QString ResumoTransferencias(const QString& numeroConta);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    /// Transfer editing follows the box: writable and enabled only when it is ticked and enabled.
    void AplicaTransferencia();
    bool transfere() const;

    TF_Liquidacao_Titulo* m_janela = nullptr;
};
