// The boleto issue dialog of one receivable title: data base, justification and value option, then
// view, print or e-mail. Accounts registered through the outside boleto service ("PM", "PA") go to its
// client; the others to the boleto engine. In a batch of the title register the dialog is shown for the
// first title only and clicked for the others; failures then become inconsistencies of the title.
#pragma once

#include "framework/reports/TF_Print_Form5.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class DateEdit;
class Panel;
class QLabel;
class QPlainTextEdit;
class Query;
class RadioGroup;
class TF_eDocImpressaoBoleto;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    Panel* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    DateEdit* edtDataBase = nullptr;
    RadioGroup* rdgValorDocumento = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
    Query* qryParametrosFinanceiro = nullptr;
    Query* Q_ParametrosPlugBoleto = nullptr;
    Query* Q_Obs_Banco = nullptr;
    Query* Q_SolicitaPlugBoleto = nullptr;
    /// The boleto engine, owned by the dialog.
    TF_eDocImpressaoBoleto* eDocImpressaoBoleto = nullptr;

    /// Set by the batch caller: the dialog runs inside a batch of the title register.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    /// Stores the title and lists it alone under key 10 of the IN-clause table.
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);

    void FormCreate();
    void FormShow() override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void B_EnviaClick();
    void rdgValorDocumentoClick();

    /// Tests give the dialog an engine of their own; an empty function restores the real one.
    using FabricaMotor = std::function<TF_eDocImpressaoBoleto*(QWidget* dono)>;
    static void setFabricaMotorParaTeste(FabricaMotor fabrica);

private:
    void CreateControls();
    void ImprimeVisualiza(bool visualiza);
    void ValidaDataBase();
    QString TipoRemessaTitulo();
    void ReabreConsultasPlugBoleto();
    void RestauraSQLPlugBoleto();
    void GeraNossoNumeroTitulo(double titulo);
    QDate DataBaseInformada() const;
    QString Justificativa() const;

    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
    QString FSQLPlugBoleto;
    std::vector<std::unique_ptr<Query>> m_consultas;
};
